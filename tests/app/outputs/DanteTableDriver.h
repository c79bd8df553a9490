#pragma once
// Reads and works the Dante table's cells as the operator sees them: its content and signal boxes, the participant
// button, the status label and the automatic assignment's mark.

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <cstdlib>

#include "outputs/DanteOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"

namespace dantetable {

inline QComboBox *content(const KRDanteTableWidget *table, int row) {
    return qobject_cast<QComboBox *>(table->cellWidget(row, DanteOutputsModel::ColContent));
}

inline QComboBox *signal(const KRDanteTableWidget *table, int row) {
    return qobject_cast<QComboBox *>(table->cellWidget(row, DanteOutputsModel::ColSignal));
}

inline QPushButton *button(const KRDanteTableWidget *table, int row) {
    return qobject_cast<QPushButton *>(table->cellWidget(row, DanteOutputsModel::ColSelection));
}

inline QLabel *statusLabel(const KRDanteTableWidget *table, int row) {
    QWidget *cell = table->cellWidget(row, DanteOutputsModel::ColStatus);
    return cell ? cell->findChild<QLabel *>() : nullptr;
}

// The state the status label shows, whole (the label elides it where the column is too narrow); "" without one.
inline QString status(const KRDanteTableWidget *table, int row) {
    const QLabel *label = statusLabel(table, row);
    return label ? label->accessibleName() : QString();
}

// What the participant cell shows: the button's text, "" without a button.
inline QString selection(const KRDanteTableWidget *table, int row) {
    const QPushButton *b = button(table, row);
    return b ? b->text() : QString();
}

// Whether the widget is drawn with pixels of about this colour (its text's strokes, antialiased against white).
inline bool drawnIn(QWidget *widget, const QColor &color) {
    if (widget->size().isEmpty()) widget->resize(widget->sizeHint().expandedTo(QSize(200, 30)));
    const QImage shot = widget->grab().toImage();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                    std::abs(c.blue() - color.blue()) <
                40)
                return true;
        }
    return false;
}

inline bool marked(const KRDanteTableWidget *table, int row) {
    return table->cellWidget(row, DanteOutputsModel::ColAutoAssign) != nullptr;
}

} // namespace dantetable
