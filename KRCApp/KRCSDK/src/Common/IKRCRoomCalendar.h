#pragma once
// What the common service asks of the room's calendar, which it owns: take the room's calendar
// configuration, tell whether a configuration names the calendar it has, take over refreshed
// tokens, and let go of the provider at logout. The calendar wing implements it; the common
// service is handed the maker of its calendar when it is built (KRCCommonService::Create).

#include <functional>
#include <memory>

#include "Util/KRCCalendarInfo.h"

namespace KRC {

class IKRCRoomCalendar {
public:
    virtual ~IKRCRoomCalendar() = default;
    virtual int ConfigCalendarInfo(const KRCCalendarInfo &info) = 0;
    virtual void Cleanup() = 0;
    virtual bool HasSameCalendarInfo(const KRCCalendarInfo &info) const = 0;
    virtual bool UpdateCalendarInfo(const KRCCalendarInfo &info) = 0;
};

// Makes the room's calendar; empty: the service has none.
using KRCRoomCalendarMaker = std::function<std::unique_ptr<IKRCRoomCalendar>()>;

// The room's calendar that the service manager's common service is built with; defined by the
// calendar wing.
std::unique_ptr<IKRCRoomCalendar> MakeRoomCalendar();

} // namespace KRC
