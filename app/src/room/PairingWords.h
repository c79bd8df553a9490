#pragma once
// What the window says of its rooms' pairings, in the order it happened: a pairing's start, what it waits for, its
// failures and its end, for every room, the one shown and those behind other tabs (named by their room). A page made
// or rebuilt for a room floods a screen reader with its changes, and a reader drops whatever is said amid them: while
// the window settles after such a change, the words wait, and once it has settled they are said in turn.

#include <QObject>
#include <QStringList>

class QTimer;
class QWidget;

class PairingWords : public QObject {
    Q_OBJECT
public:
    // How long the window takes to settle after a page was made, shown or rebuilt.
    static constexpr int kSettleMs = 2500;

    // The window's pairing words, made the first time the window has some; null when `from` is null.
    static PairingWords *of(QWidget *from);
    // A page of the window was made, shown or rebuilt: the words wait until it has settled.
    static void unsettle(QWidget *from);
    // Says `text` of the room's pairing from its page: as it is on the page shown, after the room's name on one behind
    // another tab (unless it names the room), at once when the window is settled and nothing waits, after the words
    // that wait otherwise.
    static void tell(QWidget *page, const QString &roomName, const QString &text);

    // The words that wait for the window to settle.
    QStringList waiting() const { return m_waiting; }

private:
    explicit PairingWords(QWidget *window);
    void sayWaiting();
    QWidget *m_window;
    QTimer *m_settle;
    QStringList m_waiting;
};
