#pragma once
// The room's participant model: a QStandardItemModel to all that read it (the page's queries, the output tables, the
// pickers and their filter models), whose rows are kept as plain values instead of items. The nine shown columns of a
// row are its values, the output columns have headers and hold nothing.
//
// An item model searches, for each item it lets go, the item's place among all the cells of its parent (one slot for
// each of the 101 columns of each row), starting where the item last stood. Once rows were inserted or removed above
// it, that search runs over every cell between: removing k of n rows costs k x n, and at 10,000 people a meeting that
// empties kept the window from answering for seconds. Here a block of rows is inserted or removed at the cost of the
// rows it holds, and a change of most of the rows is one reset.
//
// The items of QStandardItemModel are not used: item(), itemFromIndex(), findItems() and the other item functions of
// the base find nothing; read and write through the model's interface (index(), data(), setData()) or cell().

#include <QHash>
#include <QStandardItemModel>

#include <array>
#include <vector>

#include "common/ParticipantColumns.h"

class ParticipantListModel : public QStandardItemModel {
    Q_OBJECT
public:
    // The values of a row's shown columns, in column order.
    using Row = std::array<QVariant, ParticipantColumns::ShownColumns>;

    // No rows, every column labelled.
    explicit ParticipantListModel(QObject *parent = nullptr);

    // A shown cell's value; an empty value outside the rows or in an output column.
    const QVariant &cell(int row, int column) const;
    // Writes a shown cell and tells of the change, when the value differs (in type or value); false when it does not.
    bool writeCell(int row, int column, const QVariant &value);
    // The rows put in at `row` in one insertion.
    void insertBlock(int row, std::vector<Row> rows);
    // Every row replaced by these, in one reset.
    void replaceAll(std::vector<Row> rows);
    // Every row removed, in one removal.
    void clear();

    using QObject::parent;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QMap<int, QVariant> itemData(const QModelIndex &index) const override;
    bool setItemData(const QModelIndex &index, const QMap<int, QVariant> &roles) override;
    bool clearItemData(const QModelIndex &index) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    // Empty rows (every shown cell an empty value).
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    // The columns are fixed.
    bool insertColumns(int, int, const QModelIndex & = QModelIndex()) override { return false; }
    bool removeColumns(int, int, const QModelIndex & = QModelIndex()) override { return false; }
    // The rows keep the order of the list they were given.
    void sort(int, Qt::SortOrder = Qt::AscendingOrder) override {}
    QStringList mimeTypes() const override { return {}; }
    QMimeData *mimeData(const QModelIndexList &) const override { return nullptr; }

    // Look-ups by the Id and GUID columns. After the rows changed, the first few look-ups walk the column; once as
    // many have walked as making an index of it costs, the column's rows are indexed and every further look-up is a
    // hash look-up (a row appended at the end is added to the index as it comes). So a list's change followed by a few
    // look-ups costs a few walks, and a notice that names a thousand people costs a thousand look-ups, not a thousand
    // walks. The Id column matches a user id held as the number or as its exact decimal text; the GUID column its text.
    // The one row holding this user id; -1 when none or several do.
    int onlyRowOfUser(int userId) const;
    // How many rows hold this user id.
    int rowsHoldingUser(int userId) const;
    // The one row holding this GUID; -1 when none or several do.
    int onlyRowOfGuid(const QString &guid) const;

    // Gives back the memory the rows of a larger meeting held, once fewer than half the most rows since it last did are
    // left: the rows' own, and the pages of the heap left free once they and what every view kept of them went.
    void squeeze();

private:
    bool shownCell(const QModelIndex &index) const;
    // The index follows the rows: a change of a row's Id or GUID, or of which rows there are, drops it, and the next
    // look-up makes it again from the rows.
    struct Held {
        int row = -1; // the first row holding the key
        int count = 0;
    };
    // Each column's index is made on its own (the GUIDs' is dearer to make), once kWalksBeforeIndex look-ups of it
    // have walked the rows since they changed.
    static constexpr int kWalksBeforeIndex = 16;
    bool indexUsers() const;
    bool indexGuids() const;
    void dropIndex();
    void indexRowUser(int row) const;
    void indexRowGuid(int row) const;
    void makeUserIndex() const;
    void makeGuidIndex() const;
    std::vector<Row> m_rows;
    size_t m_most = 0; // the most rows since the last squeeze
    mutable QHash<int, Held> m_byUser;
    mutable QHash<QString, Held> m_byGuid;
    mutable bool m_usersIndexed = false;
    mutable bool m_guidsIndexed = false;
    mutable int m_userWalks = 0;
    mutable int m_guidWalks = 0;
};
