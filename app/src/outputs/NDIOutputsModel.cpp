#include "outputs/NDIOutputsModel.h"

NDIOutputsModel::NDIOutputsModel(QObject *parent) : QAbstractTableModel(parent) {}

int NDIOutputsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 0; }

int NDIOutputsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 0; }

QVariant NDIOutputsModel::data(const QModelIndex &, int) const { return {}; }
