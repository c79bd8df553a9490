/*
 * Gathers calendar API errors in a map under a script call id or a request id, until a caller
 * takes them as JSON, removes them or lets them expire. Both kinds of id share the map, and each
 * addition renews the age of its whole entry. A timer that runs as long as the collector sweeps
 * out old entries.
 */
#include "Calendar/Core/KMCalendarErrorCollector.h"

#include <mutex>

#include <json/json.h>

#include <pmx/Logging.h>

namespace kalo_calendarapp {

// The one collector: made by the first GetInstance (under a lock, so that two threads never make two) and freed
// when the process ends.
struct KMCalendarErrorCollectorSlot {
    std::mutex lock;
    KMCalendarErrorCollector *instance = nullptr;
    // Deleting null is harmless, so this also holds when no collector was made or DeleteInstance
    // ran before.
    ~KMCalendarErrorCollectorSlot() { delete instance; }
    static KMCalendarErrorCollectorSlot &Get() {
        static KMCalendarErrorCollectorSlot slot;
        return slot;
    }
};

namespace {
// Entries older than this (whole seconds since their latest addition) go at the next firing of the timer.
constexpr int64_t kMaxAgeSeconds = 90;
// Age is checked only when the timer fires, so an entry can outlive the limit: one aged 85 seconds
// at a firing stays and goes at the next, aged about 175.
constexpr unsigned int kExpiryIntervalMs = 90000;

// A script call id wins outright, with no second lookup: an error added under request id "r1" is
// not found when "j1" is passed along with "r1". The result refers to an argument, so it must not
// outlive it.
const CalText &ChosenErrorKey(const CalText &jsCallId, const CalText &requestId) {
    return jsCallId.IsEmpty() ? requestId : jsCallId;
}
} // namespace

// The constructor runs while the lock is held and must not call GetInstance, as std::mutex is not
// recursive.
KMCalendarErrorCollector *KMCalendarErrorCollector::GetInstance() {
    KMCalendarErrorCollectorSlot &slot = KMCalendarErrorCollectorSlot::Get();
    std::lock_guard<std::mutex> hold(slot.lock);
    if (!slot.instance) slot.instance = new KMCalendarErrorCollector();
    return slot.instance;
}

void KMCalendarErrorCollector::DeleteInstance() {
    KMCalendarErrorCollectorSlot &slot = KMCalendarErrorCollectorSlot::Get();
    std::lock_guard<std::mutex> hold(slot.lock);
    delete slot.instance;
    // Without this reset the slot's destructor would delete the collector a second time; with it,
    // the next GetInstance starts an empty one.
    slot.instance = nullptr;
}

KMCalendarErrorCollector::KMCalendarErrorCollector() { m_timer.SetTimer(kExpiryIntervalMs, this); }

// The timer first, so that no firing reaches a map being destroyed.
KMCalendarErrorCollector::~KMCalendarErrorCollector() { m_timer.KillTimer(); }

void KMCalendarErrorCollector::AddErrorByReqID(const CalText &requestId, const KMCalendarAPIErrorInfo_s &error) {
    PMX_LOG(2) << "AddErrorByReqID"
               << " reqId:" << requestId << " error type:" << error.errorType << " error code:" << error.errorCode;
    if (!requestId.IsEmpty()) AddErrorByKey(requestId, error);
}

void KMCalendarErrorCollector::AddErrorByJSCallID(const CalText &jsCallId, const KMCalendarAPIErrorInfo_s &error) {
    PMX_LOG(2) << "AddErrorByJSCallID"
               << " jsCallId:" << jsCallId << " error type:" << error.errorType << " error code:" << error.errorCode;
    if (!jsCallId.IsEmpty()) AddErrorByKey(jsCallId, error);
}

// Does not check the key itself; the callers here turn away empty ones. Repeated errors are kept,
// in order of arrival.
void KMCalendarErrorCollector::AddErrorByKey(const CalText &key, const KMCalendarAPIErrorInfo_s &error) {
    Entry &entry = m_errors[key];
    entry.errors.push_back(error);
    entry.lastAdded = Pmx::TimeTicks::Now();
}

void KMCalendarErrorCollector::RemoveErrors(const CalText &jsCallId, const CalText &requestId) {
    PMX_LOG(2) << "RemoveErrors"
               << " jsCallId:" << jsCallId << " reqId:" << requestId;
    m_errors.erase(ChosenErrorKey(jsCallId, requestId));
}

// Copies the errors and leaves the entry in place, unlike ConvertErrors. When nothing is found,
// out keeps its old content.
int KMCalendarErrorCollector::GetCurError(std::vector<KMCalendarAPIErrorInfo_s> &out, const CalText &jsCallId,
                                          const CalText &requestId) {
    PMX_LOG(2) << "GetCurError"
               << " jsCallId:" << jsCallId << " reqId:" << requestId;
    auto it = m_errors.find(ChosenErrorKey(jsCallId, requestId));
    if (it == m_errors.end()) return 0;
    out = it->second.errors;
    return 1;
}

int KMCalendarErrorCollector::ConvertErrors(CalText &out, const CalText &jsCallId, const CalText &requestId) {
    PMX_LOG(2) << "ConvertErrors"
               << " jsCallId:" << jsCallId << " reqId:" << requestId;
    auto it = m_errors.find(ChosenErrorKey(jsCallId, requestId));
    if (it == m_errors.end()) return 0;
    Json::Value list(Json::arrayValue);
    for (const KMCalendarAPIErrorInfo_s &e : it->second.errors) {
        Json::Value item(Json::objectValue);
        item["errorType"] = static_cast<Json::UInt>(e.errorType);
        item["errorCode"] = static_cast<Json::UInt>(e.errorCode);
        item["errorMsg"] = e.errorMsg.str();
        item["errorReason"] = e.errorReason.str();
        item["errorExtInfo"] = e.errorExtInfo.str();
        list.append(item);
    }
    Json::StreamWriterBuilder writer; // one line, then a line feed
    writer["indentation"] = "";
    out = Json::writeString(writer, list) + "\n";
    // Reading consumes the entry, so a second call with the same ids returns 0.
    m_errors.erase(it);
    return 1;
}

// Returns 1 only when the code was split into parts; a 0 can still mean that one error was
// recorded.
int KMCalendarErrorCollector::ParseMeetingRequestError(uint32_t code, const CalText &message, const CalText &jsCallId,
                                                       const CalText &requestId) {
    PMX_LOG(2) << "ParseMeetingRequestError"
               << " jsCallId:" << jsCallId << " reqId:" << requestId;
    const CalText key = ChosenErrorKey(jsCallId, requestId);
    if (key.IsEmpty()) {
        PMX_LOG(4) << "ParseMeetingRequestError"
                   << " req key is empty";
        return 0;
    }
    KMCalendarAPIErrorInfo_s record;
    record.errorType = 0;
    record.errorCode = 4294967295u;
    record.errorExtInfo = "Meeting request.";
    // 1200345 gives type 9 code 12, type 1 code 0 and type 7 code 345 with the message. 1207000
    // gives 12 and 7 and no third record, because its remainder 7000 is above 999.
    if (code >= 100000u && code < 2000000000u) {
        KMCalendarAPIErrorInfo_s part = record;
        part.errorType = 9;
        part.errorCode = code / 100000u;
        AddErrorByKey(key, part);
        part.errorType = 1;
        part.errorCode = (code % 100000u) / 1000u;
        AddErrorByKey(key, part);
        if (code % 100000u <= 999u) {
            part.errorType = 7;
            part.errorCode = code % 1000u;
            part.errorMsg = message;
            AddErrorByKey(key, part);
        } else {
            PMX_LOG(2) << "ParseMeetingRequestError"
                       << " libcurl error, no meeting server response";
        }
        return 1;
    }
    // Codes outside the range, such as 99999, are stored whole.
    record.errorType = 7;
    record.errorCode = code;
    record.errorMsg = message;
    AddErrorByKey(key, record);
    PMX_LOG(4) << "ParseMeetingRequestError"
               << " error code is not kalo error code";
    return 0;
}

// Returns the first code that is neither 0 nor the unset value 4294967295, so for a split 1200345
// it is 12. A 0 means no entry or no such code.
uint32_t KMCalendarErrorCollector::GetErrorByJsCallID(const CalText &key) const {
    auto it = m_errors.find(key);
    if (it == m_errors.end()) return 0;
    for (const KMCalendarAPIErrorInfo_s &e : it->second.errors)
        if (e.errorCode != 0 && e.errorCode != 4294967295u) return e.errorCode;
    return 0;
}

void KMCalendarErrorCollector::OnTimer(void *, unsigned int, Pmx::RunLoopTimerRef, unsigned long) {
    const Pmx::TimeTicks now = Pmx::TimeTicks::Now();
    for (auto it = m_errors.begin(); it != m_errors.end();) {
        // The comparison is strict: an entry of exactly 90 whole seconds stays.
        if ((now - it->second.lastAdded).InSeconds() > kMaxAgeSeconds)
            it = m_errors.erase(it);
        else
            ++it;
    }
}

} // namespace kalo_calendarapp
