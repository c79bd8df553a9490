#pragma once
// One room's Dante transmit channels of the room's network audio device, keyed by channel id: for each channel what the room last confirmed, what the operator (or automatic assignment)
// asked and the room has not answered yet, and the room's last refusal with its reason. The Dante table is a view of
// it; nothing else keeps a copy.

#include <QAbstractTableModel>

class DanteOutputsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DanteOutputsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
