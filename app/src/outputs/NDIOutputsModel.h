#pragma once
// One room's NDI output channels, keyed by channel id: for each channel what the room last confirmed, what the operator (or automatic assignment)
// asked and the room has not answered yet, and the room's last refusal with its reason. The NDI table is a view of
// it; nothing else keeps a copy.

#include <QAbstractTableModel>

class NDIOutputsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit NDIOutputsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
