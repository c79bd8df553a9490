#pragma once
// One handshake request of a link (the verify or the init request) and the answer it awaits. A room's answer may come
// twice (a broker delivers at least once), late, or unasked: only the first answer while the request awaits one is
// taken, and only when the request id it echoes, if it echoes one, is the request's. Anything else is dropped, with
// one log line of each kind a link.

#include <string>

#include <pmx/CStringT.h>

namespace KRC {

class KRCAwaitedAnswer {
public:
    enum class Verdict { Taken, Copy, Unasked };

    // The request went out with this id (empty when it carries none): an answer is awaited.
    void Sent(const Pmx::CStringT<char> &requestId) {
        m_id = requestId.str();
        m_awaited = true;
    }
    // The link ended: nothing is awaited, and the next link logs its drops anew.
    void Reset() { *this = KRCAwaitedAnswer(); }
    bool Awaited() const { return m_awaited; }

    // An answer echoing echoedId (empty: it echoes none). A copy is an answer to the request already answered (its
    // id, or none); an unasked one echoes an id that is not the request's, or comes while no request of its kind was
    // sent on the link.
    Verdict Take(const Pmx::CStringT<char> &echoedId) {
        const bool ours = echoedId.empty() || (!m_id.empty() && echoedId.str() == m_id);
        if (m_awaited && ours) {
            m_awaited = false;
            m_answered = true;
            return Verdict::Taken;
        }
        return m_answered && ours ? Verdict::Copy : Verdict::Unasked;
    }
    // True the first time a drop of this verdict is to be logged on the link.
    bool FirstDrop(Verdict verdict) {
        bool &told = verdict == Verdict::Copy ? m_toldCopy : m_toldUnasked;
        if (told) return false;
        told = true;
        return true;
    }

private:
    std::string m_id;
    bool m_awaited = false;
    bool m_answered = false;
    bool m_toldCopy = false;
    bool m_toldUnasked = false;
};

} // namespace KRC
