#include "outputs/TitleHeader.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QStyleOptionHeader>
#include <QToolTip>

#include <algorithm>
#include <cmath>

TitleHeader::TitleHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {
    connect(this, &QHeaderView::sectionResized, this, [this] {
        if (m_wraps) linesMayHaveChanged();
    });
}

void TitleHeader::setWrapsTitles(bool wraps) {
    m_wraps = wraps;
    linesMayHaveChanged();
    viewport()->update();
}

QStringList TitleHeader::words(const QString &title) {
    // Each piece keeps what ends it: a space (dropped where the line breaks) or a slash (kept on its line).
    QStringList pieces;
    QString piece;
    for (const QChar c : title) {
        piece += c;
        if (c == QLatin1Char(' ') || c == QLatin1Char('/')) {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty()) pieces << piece;
    return pieces;
}

int TitleHeader::wrappedTitleWidth(int logicalIndex) const {
    if (!m_wraps) return titleWidth(logicalIndex);
    const QFontMetricsF metrics(drawnFont());
    double widest = 0;
    for (const QString &word : words(fullTitle(logicalIndex)))
        widest = std::max(widest, metrics.horizontalAdvance(word.trimmed()));
    return widest > 0 ? int(std::ceil(widest)) + kTitlePadding : 0;
}

void TitleHeader::linesMayHaveChanged() {
    int tallest = 1;
    for (int i = 0; i < count(); ++i)
        if (!isSectionHidden(i)) tallest = std::max(tallest, int(shownTitle(i).count(QLatin1Char('\n'))) + 1);
    if (tallest == m_tallest) return;
    m_tallest = tallest;
    // Asks the view to measure the header again (its height is kept until the titles change).
    headerDataChanged(orientation(), 0, std::max(0, count() - 1));
}

QSize TitleHeader::sectionSizeFromContents(int logicalIndex) const {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (m_wraps && m_tallest > 1) size.rheight() += (m_tallest - 1) * QFontMetrics(drawnFont()).lineSpacing();
    return size;
}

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
    const QFontMetricsF metrics(drawnFont());
    const QString title = fullTitle(logicalIndex);
    const double room = std::max(0, sectionSize(logicalIndex) - kTitlePadding);
    if (m_wraps && metrics.horizontalAdvance(title) > room &&
        wrappedTitleWidth(logicalIndex) <= sectionSize(logicalIndex)) {
        QStringList lines{QString()};
        for (const QString &word : words(title)) {
            const QString longer = lines.last() + word;
            if (!lines.last().isEmpty() && metrics.horizontalAdvance(longer.trimmed()) > room)
                lines << word;
            else
                lines.last() = longer;
        }
        for (QString &line : lines)
            line = line.trimmed();
        return lines.join(QLatin1Char('\n'));
    }
    return QFontMetrics(drawnFont()).elidedText(title, Qt::ElideRight, int(room));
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
