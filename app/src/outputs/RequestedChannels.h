#pragma once
// The answer clock of one room's output requests, one for each of the room's output models (NDI, HWIO, Dante) and the
// same for all three: a channel asked of the room waits for the room's answer (a confirmation or a refusal with the
// room's reason) for at most one answer window. The model tells the clock when it asks and when the room answered; a
// channel whose window passes without an answer is told once through unanswered(), and the model shows it as "no
// answer from the room" beside what the room last confirmed (ChannelRequestState::giveUp). The clock is a timer:
// nothing waits for the room.

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;

class RequestedChannels : public QObject {
    Q_OBJECT
public:
    // A channel: its device id (0 for a family without devices) and its channel id.
    using Key = quint64;
    static constexpr int kDefaultWindowMs = 5000;

    explicit RequestedChannels(QObject *parent = nullptr);

    static Key key(int device, int channel) { return (Key(quint32(device)) << 32) | quint32(channel); }
    static int deviceOf(Key k) { return int(quint32(k >> 32)); }
    static int channelOf(Key k) { return int(quint32(k)); }

    // A request for the channel went out: its clock starts again.
    void ask(Key k);
    // The room answered the channel's request (took or refused it), or the request is given up: its clock stops.
    void answered(Key k);
    void clear();
    bool waiting(Key k) const { return m_asked.contains(k); }

    // How long a request waits for the room's answer.
    void setWindow(int ms);
    int window() const { return m_windowMs; }
    // The reason a row shows for a request the room did not answer within the window.
    static QString noAnswerReason() { return QStringLiteral("no answer from the room"); }

    // The codes a refusal carries: the SDK's result codes (Dante; NDI, which has two codes of its own too) or the
    // room's results of a hardware assignment, which have codes of their own.
    enum class ResultCodes { Sdk, Ndi, Hwio };
    // Why the room refused a request, one text a code of its family ("error N" for a code without one); with the
    // code, a known code's text is followed by the code (an unknown code's text names it already).
    static QString refusalReason(ResultCodes codes, int result, bool withCode = false);
    // What a row shows for a refusal: "Refused: " and the reason.
    static QString refusedText(const QString &reason) { return QStringLiteral("Refused: ") + reason; }
    // Every refusal text of the family's known codes and of a request left unanswered (what a status column fits).
    static QStringList refusalTexts(ResultCodes codes);

    // Gives up every request older than the window now (what the timer does when it fires).
    void expire();

signals:
    // The window passed without the room's answer to the channel's request.
    void unanswered(RequestedChannels::Key k);
    // Once after the channels given up together were told: the room may have taken them all the same, and is to be
    // asked what it holds.
    void givenUp();

private:
    void arm();

    QHash<Key, qint64> m_asked; // when each waiting channel was asked
    QElapsedTimer m_clock;
    QTimer *m_timer;
    int m_windowMs = kDefaultWindowMs;
};
