#pragma once
// Vertical header of the output tables: keeps the width of a "0" row number while the table has no rows,
// so the layout of a table that starts or ends empty stays put.

#include <QHeaderView>

class PersistentHeader : public QHeaderView {
    Q_OBJECT
public:
    PersistentHeader(Qt::Orientation orientation, QWidget *parent = nullptr);

    QSize sizeHint() const override;
};
