#pragma once
// Reads the Microsoft Graph JSON answers into the calendar records: events and pages of events
// (with attendees, the maker's extended properties and attachments), calendars, the signed-in
// user's profile and the item-not-found error of an event request. Results are 0, or 5002 for an
// answer that cannot be used; outputs are appended to, never cleared. Answer texts are never
// logged, identifiers only half.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <json/json.h>

#include "Calendar/Core/IKMCalendarServiceSink.h"

namespace TX_webservice {

// One part of a batch, schedule or search answer: status 0 for a successful part, the sub-request's
// id (the schedule id of a schedule), its next link and events.
struct OutlookCalendarBatchListEventsResponse {
    int32_t status = -1;
    Pmx::CStringT<char> nextLink;
    Pmx::CStringT<char> id;
    std::vector<OutlookCalendarEvent_s> events;
};

// One part of a batch get answer.
struct OutlookCalendarBatchGetEventsResponse {
    int32_t status = -1;
    OutlookCalendarEvent_s event;
};

} // namespace TX_webservice

namespace kalo_calendarapp {

class MicrosoftGraphApiParser {
public:
    static constexpr uint32_t kUnusableAnswer = 5002;
    static constexpr uint32_t kEventGone = 5035;

    // Fills the automatic palette and the colour-id table.
    MicrosoftGraphApiParser();

    // Reads a JSON text (comments allowed); errors gets the reader's messages.
    static bool ReadJson(const CalText &text, Json::Value &root, std::string &errors);

    uint32_t ParseOutlookCalendarEventInfos(const CalText &text,
                                            std::vector<TX_webservice::OutlookCalendarEvent_s> &events,
                                            CalText &nextLink) const;
    uint32_t ParseOutlookCalendarEventInfo(const CalText &text, TX_webservice::OutlookCalendarEvent_s &event) const;
    uint32_t ParseOutlookCalendarEventInfoInJson(const Json::Value &json,
                                                 TX_webservice::OutlookCalendarEvent_s &event) const;
    uint32_t ParseOutlookEmailInJson(const Json::Value &json, CalText &name, CalText &address) const;
    uint32_t ParseEventAttendees(const Json::Value &json, TX_webservice::OutlookCalendarEvent_s &event) const;
    uint32_t ParseCustomProperty(const Json::Value &json, TX_webservice::OutlookCalendarEvent_s &event) const;
    uint32_t ParseAttachmentsInJson(const Json::Value &json, std::vector<TX_webservice::EventAttachment_s> &out) const;
    // 1 when the attachment was read, 0 otherwise.
    uint32_t ParseAttachmentInJson(const Json::Value &json, TX_webservice::EventAttachment_s &out) const;

    uint32_t ParseOutlookCalendarEventSearchResults(const CalText &text,
                                                    std::vector<TX_webservice::OutlookCalendarEvent_s> &events) const;
    // The batch answers ("responses" with "id", "status" and "body" per part); false when the
    // answer has no "responses" array.
    bool ParseBatchListEventsResponse(const CalText &text,
                                      std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> &out) const;
    bool ParseBatchSearchEventsResponse(const CalText &text,
                                        std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> &out) const;
    bool ParseBatchGetEventsResponse(const CalText &text,
                                     std::vector<TX_webservice::OutlookCalendarBatchGetEventsResponse> &out) const;
    // The getSchedule answer: one record per schedule, its items as events.
    bool ParseGetScheduleResponse(const CalText &text,
                                  std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> &out) const;

    // Calendars, with their colour: a Graph colour name or hex colour becomes the system's colour
    // id; an automatic colour is taken from a palette, the same one for a calendar seen again.
    uint32_t ParseOutlookCalendarInfos(const CalText &text, std::vector<CalendarListResource_> &calendars,
                                       CalText &nextLink);
    uint32_t ParseOutlookCalendarInfo(const CalText &text, CalendarListResource_ &calendar);
    uint32_t ParseOutlookCalendarInfoInJson(const Json::Value &json, CalendarListResource_ &calendar);
    void ColorIdToBkColor(CalendarListResource_ &calendar);
    void AutoColorToBkColor(CalendarListResource_ &calendar);
    void BkColorToKaloColorId(CalendarListResource_ &calendar) const;

    // A created or renamed calendar: its id and its name.
    uint32_t ParseOutlookCalendarInfo(const CalText &text, CalendarResource_ &calendar) const;
    uint32_t ParseOutlookCalendarInfoInJson(const Json::Value &json, CalendarResource_ &calendar) const;
    uint32_t ParseOutlookCalendarACLRules(const CalText &text, std::vector<CalendarACLRule_> &rules,
                                          CalText &nextLink) const;
    uint32_t ParseOutlookCalendarACLRule(const CalText &text, CalendarACLRule_ &rule) const;
    uint32_t ParseOutlookCalendarACLRuleInJson(const Json::Value &json, CalendarACLRule_ &rule) const;
    uint32_t ParseUploadAttachmentResponse(const CalText &text, TX_webservice::EventAttachment_s &attachment) const;
    // A downloaded attachment: its Base64 content as received and its name.
    uint32_t ParseDownloadAttachmentInJson(const Json::Value &json, Attachment_ &attachment) const;
    uint32_t ParseDownAttachmentResponse(const CalText &text, Attachment_ &attachment) const;

    // The busy periods of a getSchedule answer asked in one zone.
    uint32_t ParseOutlookCalendarBusyStatus(const CalText &text, GoogleCalendarGetFreeBusyResponse_ &response) const;
    uint32_t ParseOutlookCalendarBusyPeriods(const Json::Value &json,
                                             GoogleCalendarGetFreeBusyResponse_ &response) const;

    uint32_t ParseUserProfile(const CalText &text, KMCalendarUserProfileNameInfo &profile) const;
    // 5035 when the body is Graph's "ErrorItemNotFound" error, else code.
    uint32_t HandErrorCodeForGetEventRequest(const CalText &text, uint32_t code) const;

private:
    std::vector<CalText> m_autoPalette;                // the 14 colours given to automatic calendars, in turn
    std::map<CalText, CalText> m_colorIds;             // background colour -> the system's colour id
    std::unordered_map<CalText, CalText> m_autoColors; // calendar id -> the palette colour it was given
};

} // namespace kalo_calendarapp
