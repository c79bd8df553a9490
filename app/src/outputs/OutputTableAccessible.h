#pragma once
// What a screen reader is told of an output table. The tables are frames of cell widgets over empty items, which the
// desktop's table interface reads as empty cells and whose boxes and buttons it leaves out. Here every cell is named
// by what it shows, as the room's outputs model gives it (the status "● Active", the participant's name, the chosen
// content), with the cell's tooltip as its description, and a cell holding a box or a button has that control as its
// one child, named by its column and row (OutputTableCells::nameControls). The children are the column headers, then
// for every row its header and its cells.

#include <QAccessibleWidget>
#include <QHash>

class QAbstractItemModel;
class QTableWidget;
class QWidget;

class OutputTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit OutputTableAccessible(QTableWidget *table);
    ~OutputTableAccessible() override;

    // Makes the NDI, HWIO and Dante tables (and the custom settings' combo boxes) use these interfaces; once is
    // enough, later calls do nothing.
    static void install();

    // What the cell at (row, column) shows, as a screen reader reads it.
    static QString cellText(const QTableWidget *table, int row, int column);
    static QString cellToolTip(const QTableWidget *table, int row, int column);
    static QString columnTitle(const QTableWidget *table, int column);
    // The box or button the cell holds, or null.
    static QWidget *control(const QTableWidget *table, int row, int column);

    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    QTableWidget *table() const;
    // The child index of the cell (row, column); column -1 is the row's header, row -1 the column headers.
    int childIndex(int row, int column) const;

private:
    void forgetChildren();

    // The interfaces of the cells read so far, by child index; let go at every change of the rows or columns.
    mutable QHash<int, QAccessible::Id> m_children;
};
