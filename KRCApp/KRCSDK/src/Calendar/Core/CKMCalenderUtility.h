#pragma once
// The calendar utility: finds the maker's meeting link, meeting number, personal link, original
// meeting number and passcode in calendar texts (descriptions, locations, links rewritten by
// mail-security services, event-directory links, Google conference data, huddle links), converts
// the providers' event records into the shared record, and offers the text, JSON and time
// helpers of the provider parsers. Static operations over tables built when the library loads;
// the only state is the web-service module, stored before the first parse.
//
// Log lines never carry a whole URL, description, location, personal link, meeting number or
// passcode: lengths or masked halves only.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Json {
class Value;
}

#include <pmx/CStringT.h>

#include <webservice/ITXWebServiceAPI.h>

#include "Calendar/Core/CalendarRequestRecords.h"
#include "Calendar/Core/GOOGCalendarEvent_s.h"

// One candidate link taken apart.
struct MeetingInfoInEvent {
    int64_t meetNo = 0;
    int64_t originalMeetingNumber = 0;
    std::string meetPersonalLink; // lower case
    std::string strJoinDomain;
    std::string strJoinUrl;
};

class CKMCalenderUtility {
public:
    using Text = Pmx::CStringT<char>;

    // Regular expressions of hosts that look like the maker's but are not.
    static const std::set<std::string> m_setNotKaloDomain;
    // Paths before a meeting number, in search order.
    static const std::vector<Pmx::CStringT<char>> m_joinSymbols;
    // Query keys of the original meeting number, plain, percent-encoded and HTML-escaped.
    static const std::vector<Pmx::CStringT<char>> m_omnSymbols;
    // Query keys of the passcode, in the same forms.
    static const std::vector<Pmx::CStringT<char>> m_pwdSymbols;
    // Google redirect links in the contexts where a wrapped meeting link begins.
    static const std::vector<Pmx::CStringT<char>> m_googleSymbols;
    // The same, percent-encoded.
    static const std::vector<Pmx::CStringT<char>> m_encodegoogleSymbols;
    // Google redirect links rewritten by Proofpoint URL Defense (v2).
    static const std::vector<Pmx::CStringT<char>> m_encodeProofPointSymbols;
    // Encoded or escaped query keys and their plain forms, walked in key order.
    static const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> m_replaceSymbols;

    static void Init(TX_webservice::ITXWebServiceAPI *module) { s_pWebService = module; }
    static TX_webservice::ITXWebServiceAPI *GetWebService() { return s_pWebService; }

    // Meeting links.
    static bool ParseNormalMeetingInfoFromDescOrLocation(const Text &text, GOOGCalendarEvent_s &event);
    static bool ParseNormalMeetingInfoFromURL(const Text &url, MeetingInfoInEvent &info);
    static bool ParseNormalMeetingInfoFromPlainURL(const Text &url, MeetingInfoInEvent &info);
    static bool ParseNormalMeetingInfoFromSafeLinksURL(const Text &url, MeetingInfoInEvent &info);
    static bool ParseKaloMeetingJoinURLFromSafeLinksURL(const Text &url, Text &joinUrl);
    static bool ParseKaloMeetingUrlFromSafeLinksCalendarBody(const Text &text, Text &url);
    static void UpdateMeetingInfo(GOOGCalendarEvent_s &event, const MeetingInfoInEvent &info);
    static bool ParseKaloMeetingPasswordFromContent(const Text &text, Text &passcode);
    static bool ParseKaloMeetingPasswordFromCalendar(const Text &text, Text &passcode);
    static bool ParseKaloMeetingPasswordFromSafeLinksCalendarBody(const Text &text, Text &passcode);
    static bool ParseKaloMeetingPlainPasswordFromCalendarBody(const Text &text, Text &passcode);
    static bool ParseKaloMeetingDomainFromURL(const Text &url, Text &domain);
    static bool ParseKaloMeetingDomainFromNormalURL(const Text &url, Text &domain);
    static bool ParseKaloMeetingDomainFromSafeLinksURL(const Text &url, Text &domain);
    static bool ParseKaloMeetingJoinURLFromURL(const Text &url, Text &joinUrl);
    static bool ParseKaloMeetingJoinURLFromNormalURL(const Text &url, Text &joinUrl);
    static bool ParseKaloOriginalMeetingNumberFromURL(const Text &url, int64_t &number);
    static bool ParseKaloMeetingNumberWithRule(const Text &text, int64_t &number);
    // 2 for the title "Instant Meeting", else 1 when the description carries "Powered by Kalo", else 0.
    static int64_t GetMeetingScheduledFromValue(const Text &title, const Text &description);

    // Further meeting sources.
    static bool ParseMeetingInfoFromDescOrLocation(const Text &text, GOOGCalendarEvent_s &event);
    static bool ParseUrlsFromCalendar(const Text &text, std::vector<Text> &urls);
    static bool GetPathOfUrl(const Text &url, Text &path);
    static bool IsEventDirectoryAttendeeJoinUrl(const Text &path);
    static bool ParseEventDirectoryFromCalendar(const Text &text, GOOGCalendarEvent_s &event);
    static int GetRoDoruCalendarEventType(const GOOGCalendarEvent_s &event);
    static int GetRoDoruCalendarEventTypeByRoDoruUrl(const Text &joinUrl, const Text &viewUrl);
    static bool ParseMeetingInfoFromGoogleInvite(const Text &text, GOOGCalendarEvent_s &event);
    static bool ParseMeetingNumFromOutlook365AddIn(Text &text, int64_t &number);
    static bool ParseEventAsConferenceData(const Text &conferenceId, const Text &providerName, const Text &phone,
                                           const Text &passcode, const Text &sip, const Text &joinUrl,
                                           int64_t &meetingNumber, Text &outPasscode);
    static bool IsParseEventContentSuccess(const GOOGCalendarEvent_s &event);
    static void ParseHuddleUrlFromLocation(const Text &location, Text &huddleUrl);
    static void ParseHuddlesLinkFromCalendar(const Text &location, Text &link);

    // Provider records to the shared record, and back.
    static void ConvertFromOutlookCalEventsToGooGCalEvents(const std::vector<TX_webservice::OutlookCalendarEvent_s> &in,
                                                           std::vector<GOOGCalendarEvent_s> &out,
                                                           const EventDataFilter &filter);
    static void ConvertFromOutlookCalEventToGooGCalEvent(const TX_webservice::OutlookCalendarEvent_s &in,
                                                         GOOGCalendarEvent_s &out, const EventDataFilter &filter);
    static void ConvertFromTXGoogleEventsToGooGCalEvents(const std::vector<TX_webservice::GoogleCalendarEvent_s> &in,
                                                         std::vector<GOOGCalendarEvent_s> &out,
                                                         const EventDataFilter &filter);
    static void ConvertFromTXGoogleEventToGooGCalEvent(const TX_webservice::GoogleCalendarEvent_s &in,
                                                       GOOGCalendarEvent_s &out, const EventDataFilter &filter);
    static void ConvertFromGooGCalEventsToOutlookCalEvents(const std::vector<GOOGCalendarEvent_s> &in,
                                                           std::vector<TX_webservice::OutlookCalendarEvent_s> &out);
    static void CutRoomsNameInLocation(Text &location, const std::vector<TX_webservice::Attendee_s> &rooms);

    // Text, JSON and time helpers.
    static bool URLEncode(const Text &text, Text &out);
    static bool URLDecode(const Text &text, Text &out, int option);
    static int64_t StringToTimeT(const Text &text);
    static bool Str2Time(const Text &text, int64_t &time, int local);
    static bool TimeIso8601ToRfc3339(const Text &in, Text &out);
    static bool GetJsonObject(const Text &text, Json::Value &value);
    // A member of that name and kind in an object: its value, and true; otherwise out is left as it was.
    static bool ParseOptionalStringChild(const Json::Value &value, const char *key, Text &out);
    static bool ParseOptionalBoolChild(const Json::Value &value, const char *key, int &out);
    static bool ParseOptionalUIntChild(const Json::Value &value, const char *key, uint32_t &out);
    static bool ParseRect(const Text &text, int &x, int &y, int &width, int &height);
    static void GetEventBodyWithoutKaloMeetingInviation(const Text &body, Text &out);

private:
    static TX_webservice::ITXWebServiceAPI *s_pWebService;
};
