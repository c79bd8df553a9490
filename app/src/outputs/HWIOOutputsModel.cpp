#include "outputs/HWIOOutputsModel.h"

HWIOOutputsModel::HWIOOutputsModel(QObject *parent) : QAbstractTableModel(parent) {}

int HWIOOutputsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 0; }

int HWIOOutputsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 0; }

QVariant HWIOOutputsModel::data(const QModelIndex &, int) const { return {}; }
