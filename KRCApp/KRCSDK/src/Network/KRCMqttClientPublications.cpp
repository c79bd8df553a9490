// The MQTT client's publications until the broker acknowledged them: what no subscriber took goes
// out again while its room may be moving between broker nodes, and what is not received in the
// end fails where its owner hears it.

#include "Network/KRCMqttClient.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Network/IKRCMqttSink.h"
#include "Network/KRCMqttInfo.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace {

// The pause doubles per round and is capped: rounds 0 to 3 give 100, 200, 400 and 800 ms, and
// round 4 reaches 1600, which is cut to 1000. The loop stops once the cap is passed, so a large
// round cannot overflow.
Pmx::TimeDelta PauseBeforeRound(int round) {
    int64_t ms = KRCMqttClient::kFirstPauseMs;
    for (int i = 0; i < round && ms < KRCMqttClient::kLongestPauseMs; ++i)
        ms *= 2;
    return Pmx::TimeDelta::FromMilliseconds(std::min(ms, KRCMqttClient::kLongestPauseMs));
}

} // namespace

size_t KRCMqttClient::GetKeptPublicationCount() const {
    size_t count = m_unacknowledged.size();
    for (const auto &entry : m_unmatched)
        count += entry.second.queue.size() + entry.second.held.size();
    return count;
}

bool KRCMqttClient::MayKeep(size_t bytes) const {
    // The new payload is compared with the limit by itself first, because the subtraction that
    // follows is unsigned and would wrap for a larger one.
    return GetKeptPublicationCount() < kMaxKeptPublications && bytes <= kMaxKeptBytes &&
           m_keptBytes <= kMaxKeptBytes - bytes;
}

int KRCMqttClient::PublishKept(Publication p) {
    // Sequence 0 marks a first sending. A repeat keeps its sequence and deadline, so its place in
    // the order and its window still count from the first one.
    if (p.sequence == 0) {
        p.sequence = m_nextSequence++;
        p.deadline = Pmx::Time::Now() + Pmx::TimeDelta::FromMilliseconds(kUnmatchedWindowMs);
    }
    const int packetId = PublishMQTTNotification(p.topic, p.controllerClientId, p.kind, p.payload);
    // Without a usable 16-bit packet id nothing is kept or counted. The caller still has its own
    // copy, since p came by value, and decides what becomes of it.
    if (packetId <= 0 || packetId > 0xFFFF) return packetId;
    ++p.tries;
    m_keptBytes += p.payload.length();
    // A packet id is used again only once its acknowledgement came: whatever still holds it is stale.
    const auto stale = m_unacknowledged.find(static_cast<unsigned short>(packetId));
    if (stale != m_unacknowledged.end()) {
        m_keptBytes -= stale->second.payload.length();
        m_unacknowledged.erase(stale);
    }
    m_unacknowledged.emplace(static_cast<unsigned short>(packetId), std::move(p));
    return packetId;
}

// Takes over a publication that is no longer in m_unacknowledged. Its bytes are counted anew here,
// so they must already have been taken off m_keptBytes.
void KRCMqttClient::OnPublicationUnmatched(Publication p) {
    Unmatched &waiting = m_unmatched[p.controllerClientId];
    const Pmx::Time now = Pmx::Time::Now();
    // Only the first one to wait starts the pause; those that follow join the round already
    // scheduled instead of pushing it back.
    if (waiting.queue.empty()) waiting.nextTry = now + PauseBeforeRound(waiting.round);
    KRC_LOG(2) << "no subscriber took it, sending again after a pause, tries = " << p.tries
               << ", KRC client ID: " << MaskFrontHalfForLog(p.controllerClientId.str());
    // In the order of first sending: bytes sent after this one may already wait.
    const auto at = std::upper_bound(waiting.queue.begin(), waiting.queue.end(), p.sequence,
                                     [](uint64_t sequence, const Publication &q) { return sequence < q.sequence; });
    m_keptBytes += p.payload.length();
    waiting.queue.insert(at, std::move(p));
    if (!m_retryTimer.IsRunning()) m_retryTimer.SetTimer(kRetryTickMs, &m_retryTimer);
}

void KRCMqttClient::FailPublication(const Publication &p, unsigned int reason) {
    KRCMqttInfo *info = GetMqttInfoWithControllerClientID(p.controllerClientId);
    if (!info) return;
    KRC_LOG(3) << (p.registration ? "registration" : "room data") << " not received, reason = " << reason
               << ", tries = " << p.tries << ", KRC client ID: " << MaskFrontHalfForLog(p.controllerClientId.str());
    // Read before the entry is closed below, after which info must not be used.
    IKRCMqttSink *sink = info->m_sink;
    if (!p.registration) {
        if (sink)
            sink->OnMqttSendWithReason(static_cast<int>(reason));
        else
            KRC_LOG(4) << "Unsafe Call: [m_sink](nullptr) call OnMqttSendWithReason(reason)";
        return;
    }
    // Unregistered, the room never comes online: the connect has failed.
    if (info->m_roomOnline) return;
    const Pmx::CStringT<char> id = p.controllerClientId;
    CloseConnection(id, true);
    if (sink) sink->OnMqttConnect(static_cast<int>(reason));
}

// Everything is taken out of the shared containers before the first sink call, because a sink may
// close or send from inside it and change them. Registrations stay where they are.
KRCMqttInfo *KRCMqttClient::FailKeptRoomData(const Pmx::CStringT<char> &controllerClientId, int reason) {
    const Pmx::CStringT<char> id = controllerClientId; // the caller's text may belong to the entry
    std::vector<Publication> kept;
    for (auto it = m_unacknowledged.begin(); it != m_unacknowledged.end();) {
        if (it->second.controllerClientId == id && !it->second.registration) {
            kept.push_back(std::move(it->second));
            it = m_unacknowledged.erase(it);
        } else {
            ++it;
        }
    }
    const auto waiting = m_unmatched.find(id);
    if (waiting != m_unmatched.end()) {
        for (std::deque<Publication> *list : {&waiting->second.queue, &waiting->second.held}) {
            std::deque<Publication> registrations;
            for (Publication &p : *list) {
                if (p.registration)
                    registrations.push_back(std::move(p));
                else
                    kept.push_back(std::move(p));
            }
            list->swap(registrations);
        }
    }
    // Uncounted before any sink is called: if a sink closes the entry, ForgetPublications no
    // longer finds these and so cannot subtract them a second time.
    for (const Publication &p : kept)
        m_keptBytes -= p.payload.length();
    // m_unacknowledged is ordered by packet id, which wraps: id 1 may have been sent after id
    // 65535. Only the sequence gives the order of sending.
    std::sort(kept.begin(), kept.end(),
              [](const Publication &a, const Publication &b) { return a.sequence < b.sequence; });
    for (size_t i = 0; i < kept.size(); ++i) {
        // Looked up again for each one, since the previous sink call may have removed the entry
        // and left an older pointer dangling.
        KRCMqttInfo *info = GetMqttInfoWithControllerClientID(id);
        if (!info) {
            KRC_LOG(3) << "room link closed by its owner, " << kept.size() - i << " room data not told as not received"
                       << ", KRC client ID: " << MaskFrontHalfForLog(id.str());
            return nullptr;
        }
        KRC_LOG(3) << "room data not received, reason = " << reason << ", tries = " << kept[i].tries
                   << ", the link ended, KRC client ID: " << MaskFrontHalfForLog(id.str());
        if (info->m_sink)
            info->m_sink->OnMqttSendWithReason(reason);
        else
            KRC_LOG(4) << "Unsafe Call: [m_sink](nullptr) call OnMqttSendWithReason(reason)";
    }
    return GetMqttInfoWithControllerClientID(id);
}

void KRCMqttClient::OnRetryTimer() {
    StepResume();
    // The ids are copied first because RetryUnmatched can reach a sink that erases from
    // m_unmatched, which would invalidate an iterator over it.
    std::vector<Pmx::CStringT<char>> ids;
    for (const auto &entry : m_unmatched)
        if (!entry.second.queue.empty()) ids.push_back(entry.first);
    for (const auto &id : ids)
        RetryUnmatched(id);
    const bool waiting = std::any_of(m_unmatched.begin(), m_unmatched.end(),
                                     [](const auto &entry) { return !entry.second.queue.empty(); });
    // The same timer drives StepResume, so it keeps running while a session is being taken up,
    // even with no publication queued.
    if (!waiting && !m_resume.active) m_retryTimer.KillTimer();
}

void KRCMqttClient::RetryUnmatched(const Pmx::CStringT<char> &controllerClientId) {
    const Pmx::CStringT<char> id = controllerClientId;
    const Pmx::Time now = Pmx::Time::Now();
    // What has waited its whole window fails, oldest first; a sink may close or send meanwhile.
    for (;;) {
        const auto it = m_unmatched.find(id);
        if (it == m_unmatched.end() || it->second.queue.empty()) return;
        Publication &front = it->second.queue.front();
        // The queue is in sending order, so the front has the earliest deadline. Counting from
        // round 0 and ignoring delays, repeats go out at 100, 300, 700, 1500 ms and then each
        // second up to 7500: 11 sendings, so the 8000 ms deadline usually comes before the 12th
        // try.
        if (now < front.deadline && front.tries < kMaxTries) break;
        const Publication expired = std::move(front);
        // Removed and uncounted before the failure is told, so a sink that closes or sends
        // meanwhile finds the queue and the byte total consistent.
        it->second.queue.pop_front();
        m_keptBytes -= expired.payload.length();
        // Past its deadline because its link was away, or because no subscriber took it.
        FailPublication(expired, expired.heldFor ? expired.heldFor : kReasonNoMatchingSubscribers);
    }
    // Until the broker session is back, it only waits.
    if (!m_connected) return;
    const auto it = m_unmatched.find(id);
    if (it == m_unmatched.end() || now < it->second.nextTry) return;
    // The whole queue goes out in one round, in order. It is emptied first so that whatever comes
    // back unmatched starts a new queue, with the longer pause of the raised round.
    std::deque<Publication> again;
    again.swap(it->second.queue);
    ++it->second.round;
    it->second.nextTry = now + PauseBeforeRound(it->second.round);
    // PublishKept counts each payload again when it is sent, so all are taken off here. Those
    // dropped or failed below then need no further correction.
    for (const Publication &p : again)
        m_keptBytes -= p.payload.length();
    for (size_t i = 0; i < again.size(); ++i) {
        if (!GetMqttInfoWithControllerClientID(id)) return; // closed meanwhile: the rest is dropped
        // PublishKept gets a copy, which leaves again[i] intact for reporting. One that cannot be
        // sent fails at once and is not queued for another round.
        if (PublishKept(again[i]) <= 0) FailPublication(again[i], kReasonNoMatchingSubscribers);
    }
}

// Drops everything kept for this id, registrations included, without telling a sink. The retry
// round goes too, so later publications start again from the shortest pause.
void KRCMqttClient::ForgetPublications(const Pmx::CStringT<char> &controllerClientId) {
    for (auto it = m_unacknowledged.begin(); it != m_unacknowledged.end();) {
        if (it->second.controllerClientId == controllerClientId) {
            m_keptBytes -= it->second.payload.length();
            it = m_unacknowledged.erase(it);
        } else {
            ++it;
        }
    }
    const auto waiting = m_unmatched.find(controllerClientId);
    if (waiting == m_unmatched.end()) return;
    for (const Publication &p : waiting->second.queue)
        m_keptBytes -= p.payload.length();
    for (const Publication &p : waiting->second.held)
        m_keptBytes -= p.payload.length();
    m_unmatched.erase(waiting);
}

// Relies on m_resumingIds and m_resume.reason being set already: the first decides whose data is
// kept, the second what it fails with later. Packet ids belong to the ended session, so nothing
// may stay under them.
void KRCMqttClient::HoldForResume() {
    std::vector<Publication> kept;
    for (auto &entry : m_unacknowledged)
        kept.push_back(std::move(entry.second));
    m_unacknowledged.clear();
    for (auto &entry : m_unmatched) {
        for (Publication &p : entry.second.queue)
            kept.push_back(std::move(p));
        entry.second.queue.clear();
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Publication &a, const Publication &b) { return a.sequence < b.sequence; });
    for (Publication &p : kept) {
        if (p.registration || !m_resumingIds.count(p.controllerClientId)) {
            m_keptBytes -= p.payload.length(); // made anew, or of a room not online
            continue;
        }
        // Makes RetryUnmatched report the end of the session once the deadline has passed: after a
        // lost connection the sink hears 7, not 16.
        p.heldFor = m_resume.reason;
        std::deque<Publication> &held = m_unmatched[p.controllerClientId].held;
        // The list may still hold data from an earlier session end, so each one is placed by
        // sequence rather than appended.
        const auto at = std::upper_bound(held.begin(), held.end(), p.sequence,
                                         [](uint64_t sequence, const Publication &q) { return sequence < q.sequence; });
        held.insert(at, std::move(p)); // its bytes are counted already
    }
}

// Clears publications of every entry at once and tells no sink. m_nextSequence runs on, so later
// sequences stay above all earlier ones.
void KRCMqttClient::ForgetAllPublications() {
    m_unacknowledged.clear();
    m_unmatched.clear();
    m_keptBytes = 0;
    m_retryTimer.KillTimer();
}

} // namespace KRC
