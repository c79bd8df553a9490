#pragma once
// Shares an output table's width among its columns by what each one's content needs. While the width allows, every
// column gets its need and the growing column the rest; a narrower table takes width from the columns in the order
// they are given, each down to its floor (a text cut there is elided and read whole in its tooltip), and a table
// whose floors pass its width scrolls sideways. The shares follow the table's width, its rows' texts and the boxes its
// cells hold.

#include <QObject>

#include <functional>
#include <vector>

class QTableView;

class ColumnShare : public QObject {
public:
    static constexpr int kWhole = -1;
    static constexpr int kCellPadding = 16;
    static constexpr int kBoxPadding = 64;
    struct Column {
        int column;
        // Never narrower; a title wider than the floor is elided there. kWhole: never narrower than its need.
        int floor;
        // The width the column's content needs, at least its title's: this, and when `measured`, the widest of its
        // rows' texts and controls.
        int need;
        bool measured = false;
        // Around a measured text: a cell's margins, or more where a box or button holds the text (its frame and
        // arrow).
        int around = kCellPadding;
        // Never narrower than the widest box its cells hold either: a box's choice is never cut, a button's text is
        // elided.
        bool boxesWhole = false;
        // Where the header wraps its titles: how far the column narrows once every column is at its floor and the
        // table is still too wide, its title then on more lines (never below its widest word, nor below its widest
        // box when `boxesWhole`). kSame: the floor.
        int lastFloor = kSame;
    };
    static constexpr int kSame = -2;
    // `columns` in the order they give up width; `grow` takes what is left when every column has its need.
    ColumnShare(QTableView *table, std::vector<Column> columns, int grow);

    // The widths for `width` pixels, in the order of `columns` (grow included where it is listed); exposed for the
    // table's tests.
    static std::vector<int> share(const std::vector<int> &needs, const std::vector<int> &floors, int growAt, int width);
    // The same, then, while the table is still too wide, each column in the same order down to its last floor.
    static std::vector<int> share(const std::vector<int> &needs, const std::vector<int> &floors,
                                  const std::vector<int> &lastFloors, int growAt, int width);
    void apply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void later();
    int titleWidth(int column) const;
    int measuredNeed(int column, int around) const;
    // The widest of the boxes the column's cells hold, 0 when they hold none.
    int widestBox(int column) const;

    QTableView *m_table;
    // The widgets watched, kept from the start: while the table is being destroyed its own calls are no longer safe.
    const QObject *m_viewport;
    const QObject *m_header;
    std::vector<Column> m_columns;
    int m_grow;
    bool m_queued = false;
};
