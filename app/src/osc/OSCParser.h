#pragma once
// Reads the address of an OSC command: "/kalorooms/<command>" is a global command, "/kalorooms/<selector>/<command>"
// a command for the rooms that the selector ("roomid", "roomname", "roomindex", "allrooms") and the first argument
// pick among the main window's rooms. Addresses are matched in lower case; room ids and names in arguments exactly.

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class MainWindow;

class OSCParser : public QObject {
    Q_OBJECT
public:
    // The rooms are the window's: its room model and its room pages. The window is not owned and must outlive the
    // parser.
    OSCParser(MainWindow *mainWindow, QObject *parent = nullptr);

public slots:
    void parseOSCMessage(const QString &pattern, const QList<QString> &args);

signals:
    void roomCommand(const QList<QString> &roomList, const QString &command, const QList<QString> &args);
    void globalCommand(const QString &command, const QList<QString> &args);

private:
    // The room ids the selector picks; false (after the log line) when it picks no known room.
    bool selectRooms(const QString &selector, const QList<QString> &args, QList<QString> &roomList) const;

    MainWindow *m_mainWindow;
    QSet<QString> m_selectors;
};
