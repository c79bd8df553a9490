#pragma once
// The participant picker's table as the operator sees it: the columns the picker lists of the search's rows (name,
// role, audio, video, screenshare, hand, interpreter), in the model's order, and the search's rows one for one. A view
// given every column of the participant model, the hidden ones too, hands an accessibility client (a screen reader)
// all 101 of them, and a client that read the table then holds a cell, and an index into the rows, for each hidden
// one: every search, join and leave then moves and drops ninety-four of them for each seven the operator sees.

#include <QAbstractProxyModel>
#include <QMetaObject>
#include <QPersistentModelIndex>

#include <functional>
#include <utility>
#include <vector>

class ParticipantsListedColumns : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit ParticipantsListedColumns(QObject *parent = nullptr);

    // Whether the picker lists the participant model's `column`.
    static bool listed(int column);

    void setSourceModel(QAbstractItemModel *source) override;
    // Runs `change` of the source's rows (a new search) as one reset of these rows: a view, and a screen reader through
    // it, meet one change rather than one for each run of rows the search hides or shows (each of which walks every
    // cell the reader holds).
    void refilter(const std::function<void()> &change);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    QModelIndex sibling(int row, int column, const QModelIndex &) const override { return index(row, column); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxy) const override;
    QModelIndex mapFromSource(const QModelIndex &source) const override;
    // A header or a name cut to its column's width has its whole text as its tooltip.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    void listColumns();
    // The listed column showing the model's `column`; -1 when none does.
    int listedAt(int column) const;
    // The listed columns from the first at or after `first` to the last at or before `last`; empty when none is.
    std::pair<int, int> listedBetween(int first, int last) const;
    void follow(QAbstractItemModel *source);

    std::vector<int> m_listed; // the model's columns listed, in order
    std::vector<QMetaObject::Connection> m_followed;
    std::vector<std::pair<QModelIndex, QPersistentModelIndex>> m_laidOut; // during a layout change
    bool m_moving = false;
    bool m_refiltering = false; // inside refilter: the source's changes are the reset's
};
