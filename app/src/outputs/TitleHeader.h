#pragma once
// The column titles of the output tables: a title wider than its column is elided at its end, in the type the
// application's style sheet draws it in, and read whole in its tooltip. A header that wraps its titles breaks such a
// title onto more lines first (at its spaces and after a slash), the header as high as its tallest title, and elides
// it only when a word of it is wider than the column.

#include <QHeaderView>

class TitleHeader : public QHeaderView {
    Q_OBJECT
public:
    // A title's padding in the header: the style sheet's 8 px each side and the section's border.
    static constexpr int kTitlePadding = 20;

    explicit TitleHeader(QWidget *parent = nullptr);

    // The width the column needs for its title to show whole on one line, padding included.
    int titleWidth(int logicalIndex) const;
    // The width the column needs for its title to show whole on as many lines as it takes, padding included: its
    // widest word's. The title's one-line width when the header does not wrap its titles.
    int wrappedTitleWidth(int logicalIndex) const;
    void setWrapsTitles(bool wraps);
    bool wrapsTitles() const { return m_wraps; }

    QSize sectionSizeFromContents(int logicalIndex) const override;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
    bool event(QEvent *event) override;

private:
    QString fullTitle(int logicalIndex) const;
    // The title of the column as the header shows it in its current width.
    QString shownTitle(int logicalIndex) const;
    QFont drawnFont() const;
    // The title's pieces that a line may end after.
    static QStringList words(const QString &title);
    // A header of wrapped titles is as high as its tallest; it is measured again when a column's lines change.
    void linesMayHaveChanged();

    bool m_wraps = false;
    int m_tallest = 1;
};
