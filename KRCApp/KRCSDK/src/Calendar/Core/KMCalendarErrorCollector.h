#pragma once
// Gathers the errors of calendar requests under a key (a request id or a script call id) until the
// party that started the request collects them; entries nobody collects are dropped after about
// 90 seconds by a repeating run-loop timer on the creating thread. Used on that thread only; the collector lives
// until the process ends.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/Time.h>
#include <pmx/Timer.h>

#include "Calendar/Core/CalendarRequestRecords.h"

namespace kalo_calendarapp {

class KMCalendarErrorCollector : public Pmx::CTimer {
public:
    static KMCalendarErrorCollector *GetInstance();
    // Stops the timer and frees the collector (tests; the process otherwise keeps it).
    static void DeleteInstance();

    void AddErrorByReqID(const CalText &requestId, const KMCalendarAPIErrorInfo_s &error);
    void AddErrorByJSCallID(const CalText &jsCallId, const KMCalendarAPIErrorInfo_s &error);
    void AddErrorByKey(const CalText &key, const KMCalendarAPIErrorInfo_s &error);
    void RemoveErrors(const CalText &jsCallId, const CalText &requestId);
    int GetCurError(std::vector<KMCalendarAPIErrorInfo_s> &out, const CalText &jsCallId, const CalText &requestId);
    // The key's errors as one line of JSON; the entry is erased.
    int ConvertErrors(CalText &out, const CalText &jsCallId, const CalText &requestId);
    int ParseMeetingRequestError(uint32_t code, const CalText &message, const CalText &jsCallId,
                                 const CalText &requestId);
    uint32_t GetErrorByJsCallID(const CalText &key) const;

    void OnTimer(void *param, unsigned int msg, Pmx::RunLoopTimerRef timer, unsigned long time) override;

private:
    friend struct KMCalendarErrorCollectorSlot;
    KMCalendarErrorCollector();
    ~KMCalendarErrorCollector() override;

    struct Entry {
        std::vector<KMCalendarAPIErrorInfo_s> errors;
        Pmx::TimeTicks lastAdded;
    };
    Pmx::CTimerID m_timer; // the expiry timer
    std::unordered_map<CalText, Entry> m_errors;
};

} // namespace kalo_calendarapp
