/*
 * Measures a stand-by size for a header whose ordinary size hint is empty, by asking the style to
 * size a section reading "0".
 */
#include "outputs/PersistentHeader.h"

#include <QStyle>
#include <QStyleOptionHeader>

PersistentHeader::PersistentHeader(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent) {}

QSize PersistentHeader::sizeHint() const {
    const QSize ordinary = QHeaderView::sizeHint();
    if (ordinary.width() > 0 || ordinary.height() > 0) return ordinary;

    // Polishing first lets the style settle the font that the measurement below copies and sets
    // bold.
    ensurePolished();
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.section = 0;
    opt.text = QStringLiteral("0");
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    opt.fontMetrics = QFontMetrics(bold);
    if (isSortIndicatorShown()) opt.sortIndicator = QStyleOptionHeader::SortDown;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(-1, -1), this);
}
