#pragma once
// The calendar requests of the Google-format calendar clients that the module builds itself: the
// caller creates one of the request classes below, fills its fields and the access data (domain,
// token, capability) and hands it over with ITXWebServiceAPI::EmitRequest(request, 1). The module
// puts method, URL, headers and body together from the request type and the fields (see
// src/CalendarOldRequests.cpp for each form), performs the call and, on the SDK thread, fills the
// result fields and calls OnCalendarRequestDone once. Header-only.
//
// Ownership: an accepted request is the module's until its completion runs; the module never
// destroys it after that (the completion, or whoever it hands the request to, does). A request
// that never completes (cancelled by id or by the category "CALENDAR_API_REQUEST", or marked to
// be skipped) is destroyed by the module. A request that is not accepted stays with the caller.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <pmx/CStringT.h>

#include "webservice/BaseRequest.h"
#include "webservice/CalendarEventRecords.h"

namespace TX_webservice {

// The request types built here (Google's Calendar API and the maker's calendar API, which speaks
// the same resource model under "/kcalendar/v1").
enum CalendarOldRequestType : int32_t {
    kCalendarOldGoogleUpdateEvent = 9405,
    kCalendarOldGoogleBatchPatchEvents = 9408,
    kCalendarOldGoogleInsertCalendarList = 9410,
    kCalendarOldGoogleDeleteCalendarList = 9412,
    kCalendarOldGoogleGetCalendarList = 9413,
    kCalendarOldGoogleGetUserProfile = 9414,
    kCalendarOldGoogleGetCalendar = 9418,
    kCalendarOldGoogleInsertCalendar = 9419,
    kCalendarOldGoogleDeleteCalendar = 9421,
    kCalendarOldGooglePatchCalendar = 9422,
    kCalendarOldGoogleListCalendarUserSettings = 9423,
    kCalendarOldGoogleListCalendarACLRules = 9424,
    kCalendarOldGoogleDeleteCalendarACLRules = 9425,
    kCalendarOldGooglePatchCalendarACLRules = 9426,
    kCalendarOldGoogleInsertCalendarACLRules = 9427,
    kCalendarOldGoogleGetCalendarACLRules = 9428,
    kCalendarOldGoogleGetColors = 9430,
    kCalendarOldGoogleMoveEvent = 9407, // a move carries the code of the event patch
    kCalendarOldKaloGetUserProfile = 9615,
    kCalendarOldKaloStopSubScription = 9618,
};

// The category every calendar request of the module carries (CancelRequestsByTag).
constexpr const char *kCalendarRequestCategory = "CALENDAR_API_REQUEST";

// The fields of a request as the module reads them: texts and numbers by name, and the parts of a
// batch (an id and a JSON text each).
struct CalendarRequestFields {
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::pair<std::string, int64_t>> numbers;
    std::vector<std::pair<std::string, std::string>> parts;

    void Text(const char *name, const Pmx::CStringT<char> &value) { texts.emplace_back(name, value.str()); }
    void Number(const char *name, int64_t value) { numbers.emplace_back(name, value); }
    const std::string *FindText(const std::string &name) const {
        for (const auto &[n, v] : texts)
            if (n == name) return &v;
        return nullptr;
    }
    const int64_t *FindNumber(const std::string &name) const {
        for (const auto &[n, v] : numbers)
            if (n == name) return &v;
        return nullptr;
    }
};

class CalendarAPIBaseRequest : public BaseRequest {
public:
    using Text = Pmx::CStringT<char>;

    explicit CalendarAPIBaseRequest(int32_t type) : BaseRequest(type) {}
    ~CalendarAPIBaseRequest() override = default;

    // The request's own fields for the module (the base has none).
    virtual void CollectCalendarFields(CalendarRequestFields &fields) const { (void)fields; }
    // Completion entry: called once, on the SDK thread, when the result fields are set. The base
    // does nothing (and so keeps the request alive: the caller destroys it).
    virtual void OnCalendarRequestDone() {}
    // The success tests of an HTTP status: both take a resumed upload's 308 as a success.
    virtual bool IsHttpStatusOK(int32_t status) const { return status == 200 || status == 308; }
    virtual bool IsHttpStatusOKOrResumed(int32_t status) const { return status == 200 || status == 308; }

    // The module's completion: a skipped or cancelled request gets none and is left to the module.
    BaseRequest *OnRequestDone() final {
        if (skip || (flags & kRequestFlagNoCallback)) return this;
        OnCalendarRequestDone();
        return nullptr;
    }

    bool skip = false;     // set: the completion calls nothing
    int32_t tokenKind = 1; // 1: the token goes as "Authorization: Bearer"
    Pmx::CSensitiveStringT<char> accessToken;
    Text capability;                   // the maker's "KCAL-CAP" header, when set
    Text domain;                       // scheme, host and port of the service (https only)
    Text replyId;                      // the request id again, set with the result
    std::vector<Text> responseHeaders; // "Name: value" lines of the reply
    Text responseBody;
};

namespace calendar_requests_detail {
// A request class whose fields are the calendar id and, where given, a second id.
template <int32_t Type> class CalendarIdRequest : public CalendarAPIBaseRequest {
public:
    CalendarIdRequest() : CalendarAPIBaseRequest(Type) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override { f.Text("calendarId", calendarId); }
    Text calendarId;
};
template <int32_t Type> class CalendarRuleRequest : public CalendarAPIBaseRequest {
public:
    CalendarRuleRequest() : CalendarAPIBaseRequest(Type) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("calendarId", calendarId);
        f.Text("ruleId", ruleId);
    }
    Text calendarId, ruleId;
};
template <int32_t Type> class NoFieldRequest : public CalendarAPIBaseRequest {
public:
    NoFieldRequest() : CalendarAPIBaseRequest(Type) {}
};
} // namespace calendar_requests_detail

// Calendar-list entries of the user.
class GoogleAPIInsertCalendarListRequest : public CalendarAPIBaseRequest {
public:
    GoogleAPIInsertCalendarListRequest() : CalendarAPIBaseRequest(kCalendarOldGoogleInsertCalendarList) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("calendarId", calendarId);
        f.Text("summaryOverride", summaryOverride);
        f.Text("backgroundColor", backgroundColor);
        f.Text("foregroundColor", foregroundColor);
        for (const CalendarReminder_ &r : reminders) {
            f.Number("reminderMethod", r.method);
            f.Number("reminderMinutes", r.minutes);
        }
    }
    Text calendarId, summaryOverride, backgroundColor, foregroundColor; // empty: not sent
    // The caller's 64-bit value, fifth text and value list: carried with the request, not sent.
    int64_t value = 0;
    Text text;
    std::vector<int64_t> values;
    std::vector<CalendarReminder_> reminders; // sent as the entry's default reminders
};
using GoogleAPIDeleteCalendarListRequest =
    calendar_requests_detail::CalendarIdRequest<kCalendarOldGoogleDeleteCalendarList>;
using GoogleAPIGetCalendarListRequest = calendar_requests_detail::CalendarIdRequest<kCalendarOldGoogleGetCalendarList>;

// Calendars.
using GoogleAPIGetCalendarRequest = calendar_requests_detail::CalendarIdRequest<kCalendarOldGoogleGetCalendar>;
using GoogleAPIDeleteCalendarRequest = calendar_requests_detail::CalendarIdRequest<kCalendarOldGoogleDeleteCalendar>;
class GoogleAPIInsertCalendarRequest : public CalendarAPIBaseRequest {
public:
    GoogleAPIInsertCalendarRequest() : CalendarAPIBaseRequest(kCalendarOldGoogleInsertCalendar) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("summary", summary);
        f.Text("description", description);
        f.Text("location", location);
        f.Text("timeZone", timeZone);
    }
    Text summary, description, location, timeZone; // empty: not sent (the summary is required)
};
class GoogleAPIPatchCalendarRequest : public CalendarAPIBaseRequest {
public:
    GoogleAPIPatchCalendarRequest() : CalendarAPIBaseRequest(kCalendarOldGooglePatchCalendar) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("calendarId", calendarId);
        for (const auto &[name, value] : changes)
            f.parts.emplace_back(name, value);
    }
    Text calendarId;
    std::vector<std::pair<std::string, std::string>> changes; // member name -> text value
};

// The user's settings, the colour tables and the profile.
class GoogleAPIListCalendarUserSettingsRequest : public CalendarAPIBaseRequest {
public:
    GoogleAPIListCalendarUserSettingsRequest() : CalendarAPIBaseRequest(kCalendarOldGoogleListCalendarUserSettings) {}
    // The two values are the caller's (carried back with the answer), not sent.
    int32_t value1 = 0, value2 = 0;
};
using GoogleAPIGetColorsRequest = calendar_requests_detail::NoFieldRequest<kCalendarOldGoogleGetColors>;
using GoogleAPIGetUserProfileRequest = calendar_requests_detail::NoFieldRequest<kCalendarOldGoogleGetUserProfile>;
// The maker's profile, read like Google's: a Google profile completion takes it.
class KaloCalendarAPIGetUserProfileRequest : public GoogleAPIGetUserProfileRequest {
public:
    KaloCalendarAPIGetUserProfileRequest() { requestType = kCalendarOldKaloGetUserProfile; }
};

// Access rules of a calendar. Scope types: 0 default, 1 user, 2 group, 3 domain; roles: 0 none,
// 1 freeBusyReader, 3 reader, 4 writer, 7 owner (a request with another value is not accepted).
class GoogleAPIListCalendarACLRulesRequest : public CalendarAPIBaseRequest {
public:
    GoogleAPIListCalendarACLRulesRequest() : CalendarAPIBaseRequest(kCalendarOldGoogleListCalendarACLRules) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("calendarId", calendarId);
        f.Text("pageToken", pageToken);
    }
    Text calendarId, pageToken; // page token: empty for the first page
};
class GoogleAPIInsertCalendarACLRulesRequest : public CalendarAPIBaseRequest {
public:
    GoogleAPIInsertCalendarACLRulesRequest() : CalendarAPIBaseRequest(kCalendarOldGoogleInsertCalendarACLRules) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("calendarId", calendarId);
        f.Number("scopeType", scopeType);
        f.Text("address", address);
        f.Number("role", role);
    }
    Text calendarId;
    int32_t scopeType = 0;
    Text address;
    int32_t role = 0;
};
class GoogleAPIPatchCalendarACLRulesRequest : public CalendarAPIBaseRequest {
public:
    GoogleAPIPatchCalendarACLRulesRequest() : CalendarAPIBaseRequest(kCalendarOldGooglePatchCalendarACLRules) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("calendarId", calendarId);
        f.Text("ruleId", ruleId);
        f.Number("scopeType", scopeType);
        f.Text("address", address);
        f.Number("role", role);
    }
    Text calendarId, ruleId;
    int32_t scopeType = 0;
    Text address;
    int32_t role = 0;
};
using GoogleAPIDeleteCalendarACLRulesRequest =
    calendar_requests_detail::CalendarRuleRequest<kCalendarOldGoogleDeleteCalendarACLRules>;
using GoogleAPIGetCalendarACLRulesRequest =
    calendar_requests_detail::CalendarRuleRequest<kCalendarOldGoogleGetCalendarACLRules>;

// Events. sendUpdates: 0 "all", 1 "externalOnly", 2 "none", anything else: not sent.
class GoogleAPIUpdateEventRequest : public CalendarAPIBaseRequest {
public:
    GoogleAPIUpdateEventRequest() : CalendarAPIBaseRequest(kCalendarOldGoogleUpdateEvent) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("calendarId", calendarId);
        f.Text("eventId", eventId);
        f.Text("event", eventJson);
        f.Number("sendUpdates", sendUpdates);
    }
    Text calendarId, eventId;
    Text eventJson;                // the whole event resource, a JSON object
    std::array<Text, 3> moreTexts; // the caller's fourth to sixth texts: kept with the request, not sent
    int32_t sendUpdates = -1;
};
class GoogleAPIMoveEventRequest : public CalendarAPIBaseRequest {
public:
    GoogleAPIMoveEventRequest() : CalendarAPIBaseRequest(kCalendarOldGoogleMoveEvent) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("calendarId", calendarId);
        f.Text("eventId", eventId);
        f.Text("destination", destination);
        f.Number("sendUpdates", sendUpdates);
    }
    Text calendarId, eventId, destination;
    int32_t sendUpdates = -1;
};
// Patches of several events of one calendar in one multipart call (boundary "END_OF_PART"); each
// part's Content-ID is its event id.
class GoogleAPIBatchPatchEventsRequest : public CalendarAPIBaseRequest {
public:
    GoogleAPIBatchPatchEventsRequest() : CalendarAPIBaseRequest(kCalendarOldGoogleBatchPatchEvents) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("calendarId", calendarId);
        f.parts = patches;
    }
    Text calendarId;
    std::vector<std::pair<std::string, std::string>> patches; // event id -> JSON object of the changes
};

// The end of a change subscription of the maker's calendar API (its two identifying texts).
class KaloCalendarAPIStopSubScriptionRequest : public CalendarAPIBaseRequest {
public:
    KaloCalendarAPIStopSubScriptionRequest() : CalendarAPIBaseRequest(kCalendarOldKaloStopSubScription) {}
    void CollectCalendarFields(CalendarRequestFields &f) const override {
        f.Text("id", id);
        f.Text("resourceId", resourceId);
    }
    Text id, resourceId;
};

} // namespace TX_webservice
