/*
 * Presents the NDI, hardware and Dante output tables to assistive technology as a grid of column
 * headers, row headers and cells. The factory wraps a table in an OutputTableAccessible, which
 * creates an OutputCellAccessible when an index is first asked for, registers it and keeps its id
 * in m_children. The cells hold no text: they ask the table interface's static helpers, which read
 * the outputs model first and then the table's items and cell widgets. childIndex and child have
 * to agree on one numbering, because the kept ids are keyed by it.
 */
#include "outputs/OutputTableAccessible.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>

#include "common/NamedComboBoxAccessible.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"

namespace {
// The room's model of the table's outputs: what its cells show.
const QAbstractItemModel *shownModel(const QTableWidget *table) {
    // A QTableWidget's own model() holds its items, so the outputs model has to come from the
    // concrete class. For another table the result is null, and shownData reads the items alone.
    if (const auto *ndi = qobject_cast<const KRNDITableWidget *>(table)) return ndi->outputsModel();
    if (const auto *hwio = qobject_cast<const KRHWIOTableWidget *>(table)) return hwio->outputsModel();
    if (const auto *dante = qobject_cast<const KRDanteTableWidget *>(table)) return dante->outputsModel();
    return nullptr;
}

// The model wins wherever it gives a valid value, and a valid but empty string counts as one. A
// row or column beyond the model, or an invalid value, falls back to the table's item, if there is
// one.
QVariant shownData(const QTableWidget *table, int row, int column, int role) {
    const QAbstractItemModel *model = shownModel(table);
    if (model && row < model->rowCount() && column < model->columnCount()) {
        const QVariant value = model->index(row, column).data(role);
        if (value.isValid()) return value;
    }
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->data(role) : QVariant();
}

// A column header, a row header or a cell of an output table.
class OutputCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // A column header is made with row -1 and a row header with column -1; the role tells which
    // coordinate counts.
    OutputCellAccessible(QTableWidget *table, int row, int column, QAccessible::Role role)
        : m_table(table), m_row(row), m_column(column), m_role(role) {}

    // Headers skip the check of the coordinate they hold as -1. A cell turns invalid when the
    // table is destroyed or shrinks below its row or column, so the methods that read the table
    // test this first.
    bool isValid() const override {
        if (!m_table) return false;
        const bool rowOk = m_role == QAccessible::ColumnHeader || (m_row >= 0 && m_row < m_table->rowCount());
        const bool columnOk = m_role == QAccessible::RowHeader || (m_column >= 0 && m_column < m_table->columnCount());
        return rowOk && columnOk;
    }
    // With no QObject behind the cell, no object's destruction makes Qt drop the registered
    // interface: forgetChildren has to delete it by its id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return tableInterface() ? tableInterface()->window() : nullptr; }
    QAccessibleInterface *parent() const override { return tableInterface(); }

    // The combo box or button in the cell, its only possible child. Headers, invalid cells and
    // cells with another kind of widget have none.
    QWidget *cellControl() const {
        return m_role == QAccessible::Cell && isValid() ? OutputTableAccessible::control(m_table, m_row, m_column)
                                                        : nullptr;
    }
    int childCount() const override { return cellControl() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override {
        QWidget *control = index == 0 ? cellControl() : nullptr;
        return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    }
    // Compares the widgets behind the interfaces, not the interface pointers.
    int indexOfChild(const QAccessibleInterface *child) const override {
        QWidget *control = cellControl();
        return control && child && child->object() == control ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        QAccessibleInterface *control = child(0);
        return control && control->rect().contains(x, y) ? control : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (m_role == QAccessible::ColumnHeader) {
            if (t == QAccessible::Name) return OutputTableAccessible::columnTitle(m_table, m_column);
            if (t == QAccessible::Description)
                return m_table->model()->headerData(m_column, Qt::Horizontal, Qt::ToolTipRole).toString();
            return {};
        }
        if (m_role == QAccessible::RowHeader)
            return t == QAccessible::Name ? m_table->model()->headerData(m_row, Qt::Vertical).toString() : QString();
        if (t == QAccessible::Name) return OutputTableAccessible::cellText(m_table, m_row, m_column);
        if (t == QAccessible::Description) return OutputTableAccessible::cellToolTip(m_table, m_row, m_column);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    // In screen coordinates, as QAccessible expects. Headers are measured in the header view and
    // cells in the viewport, so scrolling is already in the positions.
    QRect rect() const override {
        if (!isValid()) return {};
        QRect local;
        const QWidget *on = m_table->viewport();
        if (m_role == QAccessible::ColumnHeader) {
            const QHeaderView *header = m_table->horizontalHeader();
            local =
                QRect(header->sectionViewportPosition(m_column), 0, header->sectionSize(m_column), header->height());
            on = header;
        } else if (m_role == QAccessible::RowHeader) {
            const QHeaderView *header = m_table->verticalHeader();
            local = QRect(0, header->sectionViewportPosition(m_row), header->width(), header->sectionSize(m_row));
            on = header;
        } else {
            // The whole cell, its grid line included: the control placed in it covers as much.
            local = QRect(m_table->columnViewportPosition(m_column), m_table->rowViewportPosition(m_row),
                          m_table->columnWidth(m_column), m_table->rowHeight(m_row));
        }
        // Only the corner is mapped; the size is the same in both coordinate systems.
        return QRect(on->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // A cell scrolled wholly out of the viewport stays valid and is marked offscreen; one
        // still partly in view is not.
        const QRect shown = m_table->viewport()->rect();
        if (m_role == QAccessible::Cell &&
            !shown.intersects(m_table->visualRect(m_table->model()->index(m_row, m_column))))
            s.offscreen = true;
        if (m_role == QAccessible::ColumnHeader && m_table->horizontalHeader()->isHidden()) s.invisible = true;
        if (m_role == QAccessible::RowHeader && m_table->verticalHeader()->isHidden()) s.invisible = true;
        s.disabled = !m_table->isEnabled();
        return s;
    }
    // The cast to the exact base matters: with two base classes, the cell part lies at another
    // address than this, and the void pointer loses the type.
    void *interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface && m_role == QAccessible::Cell
                   ? static_cast<QAccessibleTableCellInterface *>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override {
        auto *t = tableInterface();
        QAccessibleInterface *header = t ? t->child(t->childIndex(-1, m_column)) : nullptr;
        return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
    }
    // Column -1 addresses the row's header: with 4 columns, row 2 gives 4 + 2 * 5 - 1 + 1 = 14.
    QList<QAccessibleInterface *> rowHeaderCells() const override {
        auto *t = tableInterface();
        QAccessibleInterface *header = t ? t->child(t->childIndex(m_row, -1)) : nullptr;
        return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
    }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return tableInterface(); }

private:
    // Null once the table is gone, or when Qt's interface for it is of another class; callers
    // check for it.
    OutputTableAccessible *tableInterface() const {
        return m_table ? dynamic_cast<OutputTableAccessible *>(QAccessible::queryAccessibleInterface(m_table.data()))
                       : nullptr;
    }

    // Becomes null by itself when the table is destroyed, which may happen while a client still
    // holds this cell.
    QPointer<QTableWidget> m_table;
    int m_row;
    int m_column;
    QAccessible::Role m_role;
};

// Qt tries the factories with the object's class name and then those of its base classes. Null for
// other names lets it go on to the next factory or class.
QAccessibleInterface *outputTableFactory(const QString &className, QObject *object) {
    if (className != QLatin1String("KRNDITableWidget") && className != QLatin1String("KRHWIOTableWidget") &&
        className != QLatin1String("KRDanteTableWidget"))
        return nullptr;
    auto *table = qobject_cast<QTableWidget *>(object);
    return table ? new OutputTableAccessible(table) : nullptr;
}
} // namespace

OutputTableAccessible::OutputTableAccessible(QTableWidget *table) : QAccessibleWidget(table, QAccessible::Table) {}

// The cells are registered with Qt, which would keep them after the table's interface is gone.
OutputTableAccessible::~OutputTableAccessible() { forgetChildren(); }

void OutputTableAccessible::install() {
    // The static's initialiser runs once, so calling install again does not register the factory
    // twice.
    static const bool installed = [] {
        QAccessible::installFactory(outputTableFactory);
        return true;
    }();
    (void)installed;
    NamedComboBoxAccessible::install();
}

// The cast holds because the constructor accepts nothing but a QTableWidget.
QTableWidget *OutputTableAccessible::table() const { return static_cast<QTableWidget *>(widget()); }

// Takes the first text that is not empty: the accessible text, the display text, then what the
// cell's widget offers.
QString OutputTableAccessible::cellText(const QTableWidget *table, int row, int column) {
    QString text = shownData(table, row, column, Qt::AccessibleTextRole).toString();
    if (text.isEmpty()) text = shownData(table, row, column, Qt::DisplayRole).toString();
    if (!text.isEmpty()) return text;
    // A control shows its own choice where the model has no text for the cell; the marker of automatic assignment
    // has its name.
    if (const QWidget *widget = table->cellWidget(row, column);
        widget && !widget->accessibleName().isEmpty() && !control(table, row, column))
        return widget->accessibleName();
    // A box or button with an accessible name gets here too, since control() is not null for it:
    // the cell gives the current choice, not the control's name.
    if (const auto *box = qobject_cast<const QComboBox *>(table->cellWidget(row, column))) return box->currentText();
    if (const auto *button = qobject_cast<const QAbstractButton *>(table->cellWidget(row, column)))
        return button->text();
    return {};
}

QString OutputTableAccessible::cellToolTip(const QTableWidget *table, int row, int column) {
    const QString tip = shownData(table, row, column, Qt::ToolTipRole).toString();
    if (!tip.isEmpty()) return tip;
    const QWidget *widget = table->cellWidget(row, column);
    return widget ? widget->toolTip() : QString();
}

// The accessible text comes first, so a column whose visible title is blank can still be named.
QString OutputTableAccessible::columnTitle(const QTableWidget *table, int column) {
    const QAbstractItemModel *model = table->model();
    const QString name = model->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    return name.isEmpty() ? model->headerData(column, Qt::Horizontal).toString() : name;
}

// qobject_cast gives null for a null widget, so an empty cell needs no check of its own.
QWidget *OutputTableAccessible::control(const QTableWidget *table, int row, int column) {
    QWidget *widget = table->cellWidget(row, column);
    return qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractButton *>(widget) ? widget : nullptr;
}

int OutputTableAccessible::columnCount() const { return table()->columnCount(); }
int OutputTableAccessible::rowCount() const { return table()->rowCount(); }

// Column headers come first, then each row as its header followed by its cells. With 4 columns the
// headers are 0 to 3, row 0's header is 4, its cells 5 to 8, and row 1's header is 9.
int OutputTableAccessible::childIndex(int row, int column) const {
    if (row < 0) return column;
    return columnCount() + row * (columnCount() + 1) + column + 1;
}

int OutputTableAccessible::childCount() const { return columnCount() + rowCount() * (columnCount() + 1); }

// The same index gives the same interface until forgetChildren runs. Null for an index out of
// range.
QAccessibleInterface *OutputTableAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    if (const auto found = m_children.constFind(index); found != m_children.constEnd())
        return QAccessible::accessibleInterface(*found);
    const int columns = columnCount();
    OutputCellAccessible *cell = nullptr;
    if (index < columns) {
        cell = new OutputCellAccessible(table(), -1, index, QAccessible::ColumnHeader);
    } else {
        // The reverse of childIndex: with 4 columns, index 16 gives at 12, row 12 / 5 = 2 and
        // column 12 % 5 - 1 = 1. A remainder of 0 gives column -1, the row's header.
        const int at = index - columns;
        const int row = at / (columns + 1);
        const int column = at % (columns + 1) - 1;
        cell = new OutputCellAccessible(table(), row, column, column < 0 ? QAccessible::RowHeader : QAccessible::Cell);
    }
    // Registering hands the cell to Qt and yields the id by which it is later found and deleted.
    m_children.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

// Finds only interfaces that child() has handed out and that are still kept; anything else gives
// -1.
int OutputTableAccessible::indexOfChild(const QAccessibleInterface *child) const {
    if (!child) return -1;
    if (child->role() == QAccessible::ColumnHeader || child->role() == QAccessible::RowHeader ||
        child->role() == QAccessible::Cell) {
        for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    }
    return -1;
}

// The range check can't be left to child(): with 4 columns, row 0 and column 4 would number 9,
// which is row 1's header.
QAccessibleInterface *OutputTableAccessible::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    return child(childIndex(row, column));
}

// Tries the visible headers before the cells, mapping the point into each widget's own
// coordinates. Past a header's last section logicalIndexAt gives -1, and the result is null.
QAccessibleInterface *OutputTableAccessible::childAt(int x, int y) const {
    const QTableWidget *t = table();
    const QPoint onHeader = t->horizontalHeader()->mapFromGlobal(QPoint(x, y));
    if (t->horizontalHeader()->isVisible() && t->horizontalHeader()->rect().contains(onHeader)) {
        const int column = t->horizontalHeader()->logicalIndexAt(onHeader);
        return column >= 0 ? child(childIndex(-1, column)) : nullptr;
    }
    const QPoint onRows = t->verticalHeader()->mapFromGlobal(QPoint(x, y));
    if (t->verticalHeader()->isVisible() && t->verticalHeader()->rect().contains(onRows)) {
        const int row = t->verticalHeader()->logicalIndexAt(onRows);
        return row >= 0 ? child(childIndex(row, -1)) : nullptr;
    }
    const QModelIndex index = t->indexAt(t->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

QAccessibleInterface *OutputTableAccessible::focusChild() const {
    // The table takes no focus itself: a control of one of its cells does.
    const QWidget *focus = table()->focusWidget();
    // The test of focus is needed for more than speed: control() is null for a cell without one,
    // and would match a null focus at the first such cell.
    for (int row = 0; focus && row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            if (control(table(), row, column) == focus) return cellAt(row, column);
    return nullptr;
}

void *OutputTableAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString OutputTableAccessible::columnDescription(int column) const { return columnTitle(table(), column); }

QString OutputTableAccessible::rowDescription(int row) const {
    return table()->model()->headerData(row, Qt::Vertical).toString();
}

// A change of columns renumbers the rows: index 9 is row 1's header with 4 columns, but row 0's
// column 3 with 5. So any change but DataChanged drops all kept ids, and child() makes the cells
// anew.
void OutputTableAccessible::modelChange(QAccessibleTableModelChangeEvent *event) {
    // A cell's interface reads its row and column afresh each time; only cells of rows or columns gone are let go.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) forgetChildren();
}

// Deletes the interfaces themselves, so a pointer got from child() earlier must not be used
// afterwards. Clearing the ids lets child() start afresh.
void OutputTableAccessible::forgetChildren() {
    for (QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
    m_children.clear();
}
