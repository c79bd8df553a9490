#pragma once
// Says a change to a screen reader when it happens, wherever the reader's focus is, and without taking the focus: a
// search's result, a join or a leave, a meeting joined or left, a room unpaired, a pairing that failed. Each window
// that has something to say holds one announcer, a child without size or focus; saying a line shows a notification
// named with the line inside it and tells the desktop it appeared, which the desktop's screen reader speaks once, as it
// speaks any notification that shows (the accessibility interface of this Qt has no event of its own for an
// announcement).

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class Announcer : public QWidget {
    Q_OBJECT
public:
    // Says `text` from the window of `from` (its top-level widget); nothing for an empty text, or when `from` is not
    // shown. Said again when the same text comes again: each is a change of its own.
    static void say(QWidget *from, const QString &text);
    // The window's announcer, made the first time the window says something; null when `from` is null.
    static Announcer *of(QWidget *from);
signals:
    // A line was said.
    void said(const QString &text);

private:
    explicit Announcer(QWidget *window);
    void announce(const QString &text);
    // Tells the desktop the line now, as a notification of its own (a reader reads the name when it takes the event, so
    // one notification renamed for the next line would be read with that line); lines come at least kSpacingMs apart.
    void present(const QString &text);
    static constexpr int kSpacingMs = 600;
    QStringList m_waiting;
    QElapsedTimer m_last;
    QTimer *m_spacer = nullptr;
};
