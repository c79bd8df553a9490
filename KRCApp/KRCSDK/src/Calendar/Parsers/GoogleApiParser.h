#pragma once
// Reads the answers of the Google-format calendar API (events, calendar lists and folders, access
// rules, user settings, free/busy, the user profile, colours and the multipart batch answers) into
// the calendar core's provider records. The only state is the colour tables; everything else reads
// its input and fills what it is given. Every operation returns 1 for success and 0 for failure.
//
// JSON is read with jsoncpp (comments allowed); a text that does not read is logged with the
// reader's error text only: no answer text, identifier or name reaches the log.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <pmx/CStringT.h>

#include <webservice/CalendarEventRecords.h>

#include "Calendar/Core/CalendarRequestRecords.h"

namespace Json {
class Value;
}

namespace kalo_calendarapp {

class GoogleApiParser {
public:
    using Text = Pmx::CStringT<char>;
    using HeaderMap = std::map<Text, Text>;

    GoogleApiParser() = default;
    virtual ~GoogleApiParser() = default;

    // Events.
    static int IsSucceedWhenParseStringToJsonData(const Text &text, Json::Value &root);
    int ParseGoogleCalendarData(const Text &text, Text &nextPageToken, Text &nextSyncToken,
                                std::vector<TX_webservice::GoogleCalendarEvent_s> &events);
    int ParseWorkingLocationsData(const Text &text, Text &nextPageToken, Text &nextSyncToken,
                                  std::vector<TX_webservice::GoogleCalendarEvent_s> &events,
                                  int &workingLocationEnabled);
    int ParseGoogleCalendarEvent(const Text &text, TX_webservice::GoogleCalendarEvent_s &event);
    int ParseGoogleCalendarEventInJson(const Json::Value &item, TX_webservice::GoogleCalendarEvent_s &event);
    static int ParseCalendarEventExtendedProperty(const Json::Value &properties,
                                                  TX_webservice::GoogleCalendarEvent_s &event);
    static int ParseCalendarAttendeesInJson(const Json::Value &attendees, TX_webservice::GoogleCalendarEvent_s &event);
    static int ParseCalendarAttendeeInJson(const Json::Value &value, TX_webservice::Attendee_s &attendee);
    static int ParseCalendarAttendeeInfos(const Text &text, TX_webservice::Attendee_s &attendee);
    static int ParseGoogleCalendarEventConferenceData(const Json::Value &data,
                                                      TX_webservice::GoogleCalendarEvent_s &event);
    static int ParseCalendarReminders(const Json::Value &reminders, std::vector<TX_webservice::CalendarReminder_> &out);
    static int ParseCalendarEventAttachmentsInJson(const Json::Value &attachments,
                                                   std::vector<TX_webservice::EventAttachment_s> &out);
    static int ParseCalendarEventAttachmentInJson(const Json::Value &value,
                                                  TX_webservice::EventAttachment_s &attachment);
    static int ParseCalendarEventFocusTimeProperties(const Json::Value &item,
                                                     TX_webservice::GoogleCalendarEvent_s &event);
    static int ParseEventAttachmentResponse(const Text &text, TX_webservice::EventAttachment_s &attachment);

    // Calendars, folders, access rules, settings, free/busy and the user profile.
    int ParseGoogleCalendarList(const Text &text, std::vector<CalendarListResource_> &calendars,
                                std::vector<CalendarFolder_> &folders, Text &nextPageToken);
    int ParseGoogleCalendarList(const Text &text, CalendarListResource_ &calendar);
    int ParseGoogleCalendarListInJson(const Json::Value &value, CalendarListResource_ &calendar);
    static int ParseCalendarFoldersInJson(const Json::Value &folders, std::vector<CalendarFolder_> &out);
    static int ParseCalendarFolderInJson(const Json::Value &value, CalendarFolder_ &folder);
    static int ParseGoogleCalendarInfo(const Text &text, CalendarResource_ &calendar);
    static int ParseGoogleCalendarAclRules(const Text &text, std::vector<CalendarACLRule_> &rules);
    static int ParseGoogleCalendarAclRule(const Text &text, CalendarACLRule_ &rule);
    static int ParseGoogleCalendarAclRuleInJson(const Json::Value &value, CalendarACLRule_ &rule);
    static int ParseGoogleCalendarUserSettings(const Text &text, CalendarUserSettings_ &settings);
    static int ParseGoogleCalendarWorkingHours(const Text &text, Text &workingHours);
    static int ParseGoogleCalendarBusyStatus(const Text &text, GoogleCalendarGetFreeBusyResponse_ &response);
    static int ParseGoogleCalendarBusyPeriods(const Json::Value &calendars,
                                              GoogleCalendarGetFreeBusyResponse_ &response);
    static int ParseGoogleUserProfile(const Text &text, kalo_data::GoogleUserProfile_s &profile);

    // Multipart batch answers. The content type is the answer's "Content-Type" header value, read as
    // "multipart/mixed; boundary=" and the boundary; 1 with one record a part (in body order) when
    // the boundary occurs at least twice, else 0. A part is read only within the body. An answer
    // holds at most kMaxBatchParts parts (the most requests one batch carries): further parts are
    // ignored and logged once.
    static constexpr size_t kMaxBatchParts = 1000;
    int ParseGoogleBatchPatchEventsResponse(const Text &body, Text contentType,
                                            std::vector<TX_webservice::GCCalendarBatchResponse_s> &out);
    int ParseBatchListEventsResponse(const Text &body, Text contentType,
                                     std::vector<TX_webservice::GCCalendarBatchListEventsResponse_s> &out);
    static int ParseBatchGetCalendarUserSettingsResponse(const Text &body, Text contentType,
                                                         std::vector<GCCalendarBatchGetUserSettingsResponse_s> &out);
    static int ParseGoogleBatchResponseHeader(const Text &header, HeaderMap &headers, Text &requestId);
    static int ParseGoogleBatchRepsonseHeaderOfBody(const Text &part, Text &json, HeaderMap &headers,
                                                    unsigned int &status);
    int ParseGoogleBatchPatchEventsRepsonseBody(const Text &part, TX_webservice::GCCalendarBatchResponse_s &response);

    // Colours.
    void InitGoogleOldColors2NewColorsMap();
    void InitGoogleBkColor2KaloCalColorIdVec();
    void InitKaloCalColorId2EventColorIdMap(const Text &version);
    void GoogleOldColorsMatchNewColors(const Text &color, Text &result) const;
    void GoogleBkColorToKaloCalColorId(const Text &background, Text &colorId) const;
    void MapKaloCalColorIdAndEventColorId(Text &calendarColorId, Text &eventColorId, int direction) const;
    void KaloToGoogleColorId(const Text &kaloColorId, Text &googleColorId, int eventPalette) const;
    static int NeedAddForegroundColorForCustomColor(const Text &color);
    int ParseGoogleColors(const Text &text, CalendarColorsResource &resource);
    int ParseColorValues(const Json::Value &palette, std::map<Text, Colors_> &out) const;

private:
    std::map<Text, Text> m_mapGoogleOldToNewColor;
    std::map<Text, Colors_> m_mapEventColors;
    std::map<Text, Colors_> m_mapCalendarColors;
    std::vector<std::pair<Text, Text>> m_vecBkColorToKaloCalColorId;
    std::map<Text, Text> m_mapKaloCalColorIdToEventColorId;
};

} // namespace kalo_calendarapp
