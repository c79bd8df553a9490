#pragma once
// Where one output channel's requests stand, the same for the three families (NDI, HWIO, Dante): what the room last
// confirmed, what was asked of it and is not answered yet, and the room's last refusal with its code. `T` is what a
// channel carries in its family (an NDI source, a hardware direction and assignment, a Dante binding). A row shows
// what was asked while it waits, else what the room confirmed, and the refusal until the operator acts or the room
// says what the channel holds. Which report answers which request, and when a report shows a request taken, is each
// family's own; so is the clock that gives a request up (RequestedChannels).

#include <QString>

#include <optional>

#include "outputs/RequestedChannels.h"

template <typename T> class ChannelRequestState {
public:
    T confirmed;            // the room's state of the channel, as its reports give it
    std::optional<T> asked; // asked of the room and not answered yet

    const T &shown() const { return asked ? *asked : confirmed; }
    bool pending() const { return asked.has_value(); }

    bool refused() const { return !m_refusal.isEmpty(); }
    // What the row shows for the refusal ("Refused: " and why), empty without one.
    const QString &refusal() const { return m_refusal; }
    // Why the request was refused.
    const QString &reason() const { return m_reason; }
    // The code the refusal came with, 0 for one without a code (the room's silence, a report that kept the rest).
    int refusalCode() const { return m_code; }
    // The refusal is the room's silence: no answer within the answer window.
    bool unanswered() const { return m_unanswered; }

    // A request goes out: the row shows it until the room answers, and the last refusal is done with.
    void ask(const T &request) {
        asked = request;
        clearRefusal();
    }
    // The room answered the request (or it is not waited for any more); a refusal the answer brings is told apart.
    void answered() { asked.reset(); }
    // The room took the request, or what was asked and refused is forgotten.
    void clear() {
        asked.reset();
        clearRefusal();
    }
    // The room refused with a code of the family (the code follows the reason in the row's text `withCode`).
    void refuse(RequestedChannels::ResultCodes codes, int result, bool withCode = false) {
        setRefusal(RequestedChannels::refusalReason(codes, result, withCode), result, false);
    }
    // The room's answer refused the request without a code.
    void refuse(const QString &reason) { setRefusal(reason, 0, false); }
    // No answer within the answer window: the request is given up and the row says so.
    void giveUp() {
        asked.reset();
        setRefusal(RequestedChannels::noAnswerReason(), 0, true);
    }
    void clearRefusal() { setRefusal(QString(), 0, false); }

private:
    void setRefusal(const QString &reason, int code, bool unanswered) {
        m_reason = reason;
        m_refusal = reason.isEmpty() ? QString() : RequestedChannels::refusedText(reason);
        m_code = code;
        m_unanswered = unanswered;
    }

    QString m_refusal;
    QString m_reason;
    int m_code = 0;
    bool m_unanswered = false;
};
