#pragma once
// The room's last refusal of a request for one output channel: what the row shows ("Refused: " and why), why, the code
// the refusal came with, and whether it is the room's silence (no answer within the answer window). The words come
// from the refusal table of RequestedChannels. A channel holds one in its ChannelRequestState.

#include <QString>

#include "outputs/RequestedChannels.h"

class ChannelRefusal {
public:
    // Whether there is one.
    explicit operator bool() const { return !m_text.isEmpty(); }
    // What the row shows, empty without a refusal.
    const QString &text() const { return m_text; }
    const QString &reason() const { return m_reason; }
    // The code the refusal came with, 0 for one without a code (the room's silence, a report that kept the rest).
    int code() const { return m_code; }
    bool unanswered() const { return m_unanswered; }
    bool operator==(const ChannelRefusal &) const = default;

    // The room refused with a code of the family; `withCode`, the row's text gives the code after a known reason.
    void set(RequestedChannels::ResultCodes codes, int result, bool withCode = false);
    // The room's answer refused the request without a code.
    void set(const QString &reason);
    // The room did not answer within the answer window.
    void setUnanswered();
    void clear();

private:
    void set(const QString &reason, int code, bool unanswered);

    QString m_text;
    QString m_reason;
    int m_code = 0;
    bool m_unanswered = false;
};
