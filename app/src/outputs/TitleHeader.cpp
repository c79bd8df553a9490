#include "outputs/TitleHeader.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QStyleOptionHeader>
#include <QToolTip>

#include <algorithm>
#include <cmath>

TitleHeader::TitleHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

QString TitleHeader::fullTitle(int logicalIndex) const {
    return model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
}

QFont TitleHeader::drawnFont() const {
    // The style sheet draws the titles semibold, whatever the header's own font says.
    QFont drawn = font();
    drawn.setWeight(QFont::DemiBold);
    return drawn;
}

QString TitleHeader::shownTitle(int logicalIndex) const {
    return QFontMetrics(drawnFont())
        .elidedText(fullTitle(logicalIndex), Qt::ElideRight, std::max(0, sectionSize(logicalIndex) - kTitlePadding));
}

int TitleHeader::titleWidth(int logicalIndex) const {
    const QString title = fullTitle(logicalIndex);
    // The advance rounded up: a title measured a fraction of a pixel short of its width is elided where it is drawn.
    return title.isEmpty() ? 0 : int(std::ceil(QFontMetricsF(drawnFont()).horizontalAdvance(title))) + kTitlePadding;
}

void TitleHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // The base measures the title in a box the style sheet's padding does not narrow: it was cut at the column's
    // edge with no sign that anything was missing.
    option->text = shownTitle(logicalIndex);
}

bool TitleHeader::event(QEvent *event) {
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const int section = logicalIndexAt(help->pos());
        if (section >= 0 && model() && !model()->headerData(section, orientation(), Qt::ToolTipRole).isValid()) {
            const QString full = fullTitle(section);
            if (shownTitle(section) != full) {
                QToolTip::showText(help->globalPos(), full, this);
                return true;
            }
        }
    }
    return QHeaderView::event(event);
}
