#pragma once
// Cell widgets and look-ups shared by the NDI, HWIO and Dante output tables.

#include <QComboBox>
#include <QHash>
#include <QList>
#include <QPushButton>
#include <QSet>
#include <QString>

#include <functional>

class QFont;
class QHeaderView;
class QLabel;
class QPixmap;
class QAbstractItemModel;
class QTableView;
class QTableWidget;
class QWidget;

class OutputTableCells {
public:
    // A combo box that says when its drop-down list closes (the operator chose or left it).
    class PopupComboBox : public QComboBox {
    public:
        PopupComboBox(QWidget *parent, std::function<void(QWidget *)> closed)
            : QComboBox(parent), m_closed(std::move(closed)) {}
        void hidePopup() override;

    private:
        std::function<void(QWidget *)> m_closed;
    };

    // A participant's button: a name wider than the button is drawn elided in its middle, so that two long names that
    // start alike still differ; the tooltip and a screen reader read it whole.
    class NameButton : public QPushButton {
    public:
        using QPushButton::QPushButton;

    protected:
        void paintEvent(QPaintEvent *) override;
    };

    static const QString &activeStatusText();
    // Makes the table a frame of its cell widgets alone: it takes no focus, selects and edits nothing, and Tab goes
    // from one cell's control to the next. A view that took the focus would make a cell its current one (its first,
    // where none was) and paint it so; a cell shows the room's state, never where the keys or a click were.
    static void showOnly(QTableView *table);
    // The first of the table's controls the keys reach, row by row and left to right; null when it has none.
    static QWidget *firstControl(const QTableWidget *table);
    // The column titles of the three tables, one look: 16 px semibold (at 20 px the hardware table's titles alone are
    // wider than a window 1,024 pixels wide), set on the header itself, as the application's style sheet gives every
    // widget its body size.
    static void titleHeader(QHeaderView *header);
    // The status of a participant channel with nobody on it yet, the same in the three tables.
    static const QString &choosingStatusText();
    // Fixes the header's status column at the width of the longest of `texts` in the status cells' 16 px type, and at
    // least `marker` pixels (a marker a cell shows in place of a text): the column does not jump as its text changes,
    // and a text it cannot hold (a refusal code no one expected) is elided, read whole in its tooltip.
    static void fixStatusColumn(QHeaderView *header, int column, const QStringList &texts, int marker = 0);
    // That width.
    static int statusWidth(const QHeaderView *header, int column, const QStringList &texts, int marker = 0);
    // A transparent container with one label, the status of a channel.
    static QWidget *makeStatusCell(const QString &html, QWidget *parent = nullptr);
    // The marker of the next channel that automatic assignment fills.
    static QLabel *makeAutoAssignIcon(QWidget *parent = nullptr);
    // The same marker as a model's picture of a cell (20 x 20), and its tooltip.
    static const QPixmap &autoAssignMark();
    static const QString &autoAssignToolTip();
    // The name a screen reader gives the marker's column, whose header shows the marker itself, and the name of a
    // cell that shows it.
    static const QString &autoAssignColumnName();
    static const QString &autoAssignCellName();
    // The marker's column: wide enough for the marker in its header.
    static constexpr int kAutoAssignColumnWidth = 40;
    // Gives the table's marker column its header: the marker, a tooltip that says what it means, and its name.
    static void titleAutoAssignColumn(QTableWidget *table, int column);
    // Look-ups in the room's participant model (columns 0 Name, 1 Id, 2 GUID): the Id column matches the user id's
    // decimal text exactly (a number stored there matches its own decimal text). The room's ParticipantListModel
    // answers each from its index of those columns; any other model is walked, one column.
    // The rows holding this user id, top down.
    static QList<int> participantRows(const QAbstractItemModel *model, int userId);
    // The one row holding this GUID; -1 when none or several do.
    static int findGuidRow(const QAbstractItemModel *model, const QString &guid);
    // The one row holding this user id; -1 when none or several do.
    static int findParticipantRow(const QAbstractItemModel *model, int userId);
    // The display name of that one row, or an empty string.
    static QString participantName(const QAbstractItemModel *model, int userId);
    // The display names of these user ids, each as participantName gives it (ids without one are left out): a table
    // asks for all of its channels' participants at once.
    static QHash<int, QString> participantNames(const QAbstractItemModel *model, const QSet<int> &userIds);
    // The one row holding each of these GUIDs, as findGuidRow gives it (GUIDs on no row or on several are left out).
    static QHash<QString, int> guidRows(const QAbstractItemModel *model, const QSet<QString> &guids);
    // Names every box and button of the row by its column's title and the row, as "Selection, HDMI Out 1": a screen
    // reader that reaches a control tells which channel it changes.
    static void nameControls(QTableWidget *table, int row, const QString &rowName);
    // Gives the box a wheel filter of its own.
    static void guardWheel(QComboBox *box);
    // Keeps the box's drop-down list out of the box's enabling while it is closed: it is enabled as it opens. The list
    // and its dozen hidden parts would otherwise each tell a screen reader of every enabling and disabling of the box
    // (the Dante rows', at every meeting that starts or ends), a flood in which a reader drops what it was to say.
    static void quietClosedList(QComboBox *box);
    // A selection box of numbered items ("Gallery Page 1" ...), nothing chosen, with its "role"; `closed` is told when
    // its drop-down list closes.
    static QComboBox *makeNumberedBox(const QString &role, const QString &prefix, int count, QWidget *parent = nullptr,
                                      std::function<void(QWidget *)> closed = {});
};
