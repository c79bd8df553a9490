#pragma once
// One room's hardware video and audio channels, keyed by (device id, channel id): for each channel what the room last confirmed, what the operator (or automatic assignment)
// asked and the room has not answered yet, and the room's last refusal with its reason. The HWIO table is a view of
// it; nothing else keeps a copy.

#include <QAbstractTableModel>

class HWIOOutputsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit HWIOOutputsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
