#include "outputs/DanteOutputsModel.h"

DanteOutputsModel::DanteOutputsModel(QObject *parent) : QAbstractTableModel(parent) {}

int DanteOutputsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 0; }

int DanteOutputsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 0; }

QVariant DanteOutputsModel::data(const QModelIndex &, int) const { return {}; }
