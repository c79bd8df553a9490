/*
 * Turns a result code, a bare reason or a silence into one reason, code and unanswered flag, which
 * the private set() stores together.
 */
#include "outputs/ChannelRefusal.h"

void ChannelRefusal::set(RequestedChannels::ResultCodes codes, int result, bool withCode) {
    set(RequestedChannels::refusalReason(codes, result, withCode), result, false);
}

void ChannelRefusal::set(const QString &reason) { set(reason, 0, false); }

void ChannelRefusal::setUnanswered() { set(RequestedChannels::noAnswerReason(), 0, true); }

void ChannelRefusal::clear() { *this = ChannelRefusal(); }

void ChannelRefusal::set(const QString &reason, int code, bool unanswered) {
    m_reason = reason;
    // operator bool tests this text, not the code, so a refusal with code 0 still counts.
    m_text = RequestedChannels::refusedText(reason);
    m_code = code;
    m_unanswered = unanswered;
}
