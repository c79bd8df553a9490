#include "outputs/ColumnShare.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

#include <algorithm>

#include "outputs/TitleHeader.h"

ColumnShare::ColumnShare(QTableView *table, std::vector<Column> columns, int grow)
    : QObject(table), m_table(table), m_viewport(table->viewport()), m_header(table->horizontalHeader()),
      m_columns(std::move(columns)), m_grow(grow) {
    QHeaderView *header = table->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    int narrowest = header->minimumSectionSize();
    for (const Column &c : m_columns)
        if (c.floor > 0) narrowest = std::min(narrowest, c.floor);
    header->setMinimumSectionSize(narrowest);
    // A table that scrolls sideways moves by pixels, not by whole columns.
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->viewport()->installEventFilter(this);
    header->installEventFilter(this);
    if (QAbstractItemModel *model = table->model()) {
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, &ColumnShare::later);
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnShare::later);
        connect(model, &QAbstractItemModel::dataChanged, this, &ColumnShare::later);
    }
    apply();
}

std::vector<int> ColumnShare::share(const std::vector<int> &needs, const std::vector<int> &floors, int growAt,
                                    int width) {
    return share(needs, floors, floors, growAt, width);
}

std::vector<int> ColumnShare::share(const std::vector<int> &needs, const std::vector<int> &floors,
                                    const std::vector<int> &lastFloors, int growAt, int width) {
    std::vector<int> widths = needs;
    int total = 0;
    for (int w : widths)
        total += w;
    if (total <= width) {
        if (growAt >= 0 && growAt < int(widths.size())) widths[size_t(growAt)] += width - total;
        return widths;
    }
    int over = total - width;
    for (const std::vector<int> *down : {&floors, &lastFloors})
        for (size_t i = 0; i < widths.size() && over > 0; ++i) {
            const int give = std::min(over, std::max(0, widths[i] - (*down)[i]));
            widths[i] -= give;
            over -= give;
        }
    return widths;
}

int ColumnShare::titleWidth(int column) const {
    const QHeaderView *header = m_table->horizontalHeader();
    // A header of titles measures them as it draws them.
    if (const auto *titles = qobject_cast<const TitleHeader *>(header)) return titles->titleWidth(column);
    const QString title =
        m_table->model() ? m_table->model()->headerData(column, Qt::Horizontal).toString() : QString();
    return title.isEmpty() ? 0 : QFontMetrics(header->font()).horizontalAdvance(title) + TitleHeader::kTitlePadding;
}

int ColumnShare::measuredNeed(int column, int around) const {
    const QAbstractItemModel *model = m_table->model();
    int widest = 0;
    if (!model) return widest;
    // The rows of an output table are a room's channels: a few dozen at most are measured.
    const QFontMetrics metrics(m_table->font());
    const int rows = std::min(model->rowCount(), 256);
    for (int r = 0; r < rows; ++r)
        widest = std::max(widest, metrics.horizontalAdvance(model->index(r, column).data().toString()));
    if (widest) widest += around;
    widest = std::max(widest, widestBox(column));
    // The delegate's own hint: a control's width where the cell holds one.
    return std::max(widest, static_cast<const QAbstractItemView *>(m_table)->sizeHintForColumn(column));
}

int ColumnShare::widestBox(int column) const {
    const QAbstractItemModel *model = m_table->model();
    int widest = 0;
    if (!model) return widest;
    // A box in a cell is as wide as its widest choice, in the type and frame the style sheet gives it; rows out of
    // view count as well.
    const int rows = std::min(model->rowCount(), 256);
    for (int r = 0; r < rows; ++r)
        if (const auto *box = qobject_cast<const QComboBox *>(m_table->indexWidget(model->index(r, column)))) {
            box->ensurePolished();
            widest = std::max(widest, box->sizeHint().width());
        }
    // The cell gives its box its width less the grid line.
    return widest && m_table->showGrid() ? widest + 1 : widest;
}

void ColumnShare::apply() {
    m_queued = false;
    QHeaderView *header = m_table->horizontalHeader();
    std::vector<int> needs, floors, lastFloors;
    int growAt = -1;
    // A header that wraps its titles lets a column narrow at last to its title's widest word, the title on more lines.
    const auto *titles = qobject_cast<const TitleHeader *>(header);
    const bool wraps = titles && titles->wrapsTitles();
    for (const Column &c : m_columns) {
        if (c.column == m_grow) growAt = int(needs.size());
        const int content = std::max(c.need, c.measured ? measuredNeed(c.column, c.around) : 0);
        const int need = std::max({c.floor, titleWidth(c.column), content});
        needs.push_back(need);
        const int floor = c.floor < 0 ? need : c.boxesWhole ? std::max(c.floor, widestBox(c.column)) : c.floor;
        floors.push_back(floor);
        if (!wraps) {
            lastFloors.push_back(floor);
            continue;
        }
        const int title = titles->wrappedTitleWidth(c.column);
        const int last = c.lastFloor == kSame ? c.floor : c.lastFloor;
        lastFloors.push_back(std::min(floor, last < 0       ? std::max(title, content)
                                             : c.boxesWhole ? std::max({last, widestBox(c.column), title})
                                                            : std::max(last, title)));
    }
    const int width = m_table->viewport()->width();
    const std::vector<int> widths = share(needs, floors, lastFloors, growAt, width);
    int total = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        total += widths[i];
        if (header->sectionSize(m_columns[i].column) != widths[i])
            header->resizeSection(m_columns[i].column, widths[i]);
    }
    // Columns at their floors that still pass the width scroll; the bar is always there then, so the table's height
    // (as high as its rows) takes it in and no row goes under it.
    const Qt::ScrollBarPolicy bar = total > width ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (m_table->horizontalScrollBarPolicy() != bar) m_table->setHorizontalScrollBarPolicy(bar);
}

void ColumnShare::later() {
    if (m_queued) return;
    m_queued = true;
    QTimer::singleShot(0, this, &ColumnShare::apply);
}

bool ColumnShare::eventFilter(QObject *watched, QEvent *event) {
    if ((watched == m_viewport && event->type() == QEvent::Resize) ||
        (watched == m_header && event->type() == QEvent::FontChange))
        apply();
    // A control placed in a cell or taken out of one (a box the table shows only for some rows) changes what its
    // column needs, with no word from the model.
    else if (watched == m_viewport && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved))
        later();
    return QObject::eventFilter(watched, event);
}
