#pragma once
// The column titles of the output tables: a title wider than its column is elided at its end, in the type the
// application's style sheet draws it in, and read whole in its tooltip.

#include <QHeaderView>

class TitleHeader : public QHeaderView {
    Q_OBJECT
public:
    // A title's padding in the header: the style sheet's 8 px each side and the section's border.
    static constexpr int kTitlePadding = 20;

    explicit TitleHeader(QWidget *parent = nullptr);

    // The width the column needs for its title to show whole, padding included.
    int titleWidth(int logicalIndex) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
    bool event(QEvent *event) override;

private:
    QString fullTitle(int logicalIndex) const;
    // The title of the column as the header shows it in its current width.
    QString shownTitle(int logicalIndex) const;
    QFont drawnFont() const;
};
