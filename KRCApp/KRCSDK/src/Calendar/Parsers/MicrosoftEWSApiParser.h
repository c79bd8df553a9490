#pragma once
// Reads the SOAP answers of the Exchange requests (tinyxml2) into Outlook-format provider events
// and calendar result codes. Stateless; the FindItem reader also learns the server's version from
// the SOAP header and stores it in the version record it is given. Event data never reaches the
// log.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

#include <webservice/CalendarEventRecords.h>

#include "Calendar/Core/CalendarServiceConfigDataHelper.h"

namespace tinyxml2 {
class XMLElement;
}

namespace kalo_calendarapp {

// Result codes of the readers.
enum MicrosoftEWSParseResult : int32_t {
    EWSParse_OK = 0,
    EWSParse_Unrecognised = 5002,
    EWSParse_NewerServerVersion = 5030,
    EWSParse_FolderNotFound = 5032,
    EWSParse_ImpersonateUserDenied = 5033,
    EWSParse_NonExistentMailbox = 5034,
    EWSParse_ItemNotFound = 5035,
};

enum ExchangeAttendeeElementType : int32_t {
    ExchangeAttendee_Required = 1,
    ExchangeAttendee_Optional = 2,
    ExchangeAttendee_Resources = 3,
};

// The rights on an item that the server reports in its t:EffectiveRights, in the order the reader takes them.
enum class EWS_EffectiveRights : int32_t {
    CreateAssociated,
    CreateContents,
    CreateHierarchy,
    Delete,
    Modify,
    Read,
    ViewPrivateItems,
};
inline constexpr EWS_EffectiveRights kEwsEffectiveRights[] = {
    EWS_EffectiveRights::CreateAssociated, EWS_EffectiveRights::CreateContents, EWS_EffectiveRights::CreateHierarchy,
    EWS_EffectiveRights::Delete,           EWS_EffectiveRights::Modify,         EWS_EffectiveRights::Read,
    EWS_EffectiveRights::ViewPrivateItems,
};
// The right's name: that of its element (after "t:") and the text the event's effective-rights set holds.
const char *EwsEffectiveRightName(EWS_EffectiveRights right);

class MicrosoftEWSApiParser {
public:
    using Text = Pmx::CStringT<char>;
    using Event = TX_webservice::OutlookCalendarEvent_s;

    // FindItem and the instance listing: one event per t:CalendarItem, with item id and change key.
    static int32_t ParseOutCalendarEventInfoForFindItem(const Text &body, TX_webservice::ServerVersionInfo_s &version,
                                                        std::vector<Event> &events);
    // GetItem of many items: one full event per response message that holds a calendar item.
    static int32_t ParseOutCalendarEventDatas(const Text &body, std::vector<Event> &events);
    // GetItem of one item.
    static int32_t ParseOutCalendarEventInfo(const Text &body, Event &event);
    // DeleteItem: 0 or 5002.
    static int32_t ParseDeleteItemResponseInfo(const Text &body);

    static int ParseOutlookCalendarEventInXML(const tinyxml2::XMLElement *responseMessage, Event &event);
    static bool ParseExtendedProperty(const Text &propertyName, const Text &value, Event &event);
    static int ParseAttendeesData(const tinyxml2::XMLElement *calendarItem,
                                  std::vector<TX_webservice::Attendee_s> &list, ExchangeAttendeeElementType kind);
    static int ParseAttendeeData(const tinyxml2::XMLElement *attendee, TX_webservice::Attendee_s &out);
    static Text ParseResonseType(const tinyxml2::XMLElement *responseType);
    static void SaveUniqueMeetingNumInfo(int64_t meetingNumber, Event &event);
};

} // namespace kalo_calendarapp
