// The maker calendar API's requests that the module builds itself (KaloCalendarAPIRequests.h).
// The service speaks Google's resource model under "/kcalendar/v1": a request that mirrors a
// Google one is built by the Google form of that operation (CalendarOldRequests.cpp) under the
// maker's root; the maker's own operations are built here.
//   9606 PUT    /kcalendar/v1/calendars/<calendar>/events/<event>[?sendUpdates=]   the event
//   9609 POST   /batch/kcalendar/v1   multipart/mixed, one "PATCH /kcalendar/v1/calendars/<calendar>/events/<event>"
//               part per event
//   9640 POST   /kcalendar/v1/calendars/<calendar>/events/<event>/move?destination=<calendar>[&sendUpdates=]
//   9636 POST   /kcalendar/v1/calendars/<calendar>/events/<event>/restore
//   9611 POST   /kcalendar/v1/users/me/calendarList[?colorRgbFormat=true]
//   9613 DELETE /kcalendar/v1/users/me/calendarList/<calendar>
//   9614 GET    /kcalendar/v1/users/me/calendarList/<calendar>
//   9620 GET    /kcalendar/v1/calendars/<calendar>
//   9621 POST   /kcalendar/v1/calendars
//   9623 DELETE /kcalendar/v1/calendars/<calendar>
//   9624 PATCH  /kcalendar/v1/calendars/<calendar>
//   9627 GET    /kcalendar/v1/users/me/settings
//   9628 PATCH  /kcalendar/v1/users/me/settings   {name: value, ...}
//   9629 GET    /kcalendar/v1/calendars/<calendar>/acl[?pageToken=]
//   9630 DELETE /kcalendar/v1/calendars/<calendar>/acl/<rule>
//   9631 PATCH  /kcalendar/v1/calendars/<calendar>/acl/<rule>
//   9632 POST   /kcalendar/v1/calendars/<calendar>/acl
//   9633 GET    /kcalendar/v1/calendars/<calendar>/acl/<rule>
//   9635 GET    /kcalendar/v1/colors
//   9724 GET    /kcalendar/v1/groups/<group>/members[?calendarId=&eventId=&pageToken=]
// Bodies, encoding, authentication and results as for the Google forms.

#include <json/json.h>

#include <knetutils/KaloUrlUtils.h>

#include "webservice/KaloCalendarAPIRequests.h"

#include "CalendarOldForms.h"

namespace TX_webservice {

namespace calendar_old_requests {

namespace kalo_old_forms {

constexpr const char *kKaloRoot = "/kcalendar/v1";

struct KaloForm {
    OldForm form;
    int32_t googleType; // the Google form that builds it, 0 for the maker's own
};

const KaloForm kKaloForms[] = {
    {{kCalendarOldKaloUpdateEvent, "KaloUpdateEvent", "PUT", false}, kCalendarOldGoogleUpdateEvent},
    {{kCalendarOldKaloBatchPatchEvents, "KaloBatchPatchEvents", "POST", false}, kCalendarOldGoogleBatchPatchEvents},
    {{kCalendarOldKaloMoveEvent, "KaloMoveEvent", "POST", false}, kCalendarOldGoogleMoveEvent},
    {{kCalendarOldKaloRestoreEvent, "KaloRestoreEvent", "POST", false}, 0},
    {{kCalendarOldKaloInsertCalendarList, "KaloInsertCalendarList", "POST", false},
     kCalendarOldGoogleInsertCalendarList},
    {{kCalendarOldKaloDeleteCalendarList, "KaloDeleteCalendarList", "DELETE", true},
     kCalendarOldGoogleDeleteCalendarList},
    {{kCalendarOldKaloGetCalendarList, "KaloGetCalendarList", "GET", false}, kCalendarOldGoogleGetCalendarList},
    {{kCalendarOldKaloGetCalendar, "KaloGetCalendar", "GET", false}, kCalendarOldGoogleGetCalendar},
    {{kCalendarOldKaloInsertCalendar, "KaloInsertCalendar", "POST", false}, kCalendarOldGoogleInsertCalendar},
    {{kCalendarOldKaloDeleteCalendar, "KaloDeleteCalendar", "DELETE", true}, kCalendarOldGoogleDeleteCalendar},
    {{kCalendarOldKaloPatchCalendar, "KaloPatchCalendar", "PATCH", false}, kCalendarOldGooglePatchCalendar},
    {{kCalendarOldKaloListCalendarUserSettings, "KaloListCalendarUserSettings", "GET", false},
     kCalendarOldGoogleListCalendarUserSettings},
    {{kCalendarOldKaloUpdateUserSettings, "KaloUpdateUserSettings", "PATCH", false}, 0},
    {{kCalendarOldKaloListCalendarACLRules, "KaloListCalendarACLRules", "GET", false},
     kCalendarOldGoogleListCalendarACLRules},
    {{kCalendarOldKaloDeleteCalendarACLRules, "KaloDeleteCalendarACLRules", "DELETE", true},
     kCalendarOldGoogleDeleteCalendarACLRules},
    {{kCalendarOldKaloPatchCalendarACLRules, "KaloPatchCalendarACLRules", "PATCH", false},
     kCalendarOldGooglePatchCalendarACLRules},
    {{kCalendarOldKaloInsertCalendarACLRules, "KaloInsertCalendarACLRules", "POST", false},
     kCalendarOldGoogleInsertCalendarACLRules},
    {{kCalendarOldKaloGetCalendarACLRules, "KaloGetCalendarACLRules", "GET", false},
     kCalendarOldGoogleGetCalendarACLRules},
    {{kCalendarOldKaloGetColors, "KaloGetColors", "GET", false}, kCalendarOldGoogleGetColors},
    {{kCalendarOldKaloListGroupMembers, "KaloListGroupMembers", "GET", false}, 0},
};

const KaloForm *FindKaloForm(int32_t type) {
    for (const KaloForm &f : kKaloForms)
        if (f.form.type == type) return &f;
    return nullptr;
}

} // namespace kalo_old_forms

const OldForm *FindKaloOldForm(int32_t type) {
    const kalo_old_forms::KaloForm *f = kalo_old_forms::FindKaloForm(type);
    return f ? &f->form : nullptr;
}

bool BuildKaloOldCall(const CalendarAPIBaseRequest &request, const OldForm &form, const std::string &domain,
                      HttpJob &job, std::string &why) {
    using namespace kalo_old_forms;
    const KaloForm *kalo = FindKaloForm(form.type);
    if (!kalo) {
        why = "no form";
        return false;
    }
    if (kalo->googleType != 0) {
        const OldForm *google = FindOldForm(kalo->googleType);
        if (!google) {
            why = "no form";
            return false;
        }
        return BuildOldCall(request, *google, domain, job, why, kKaloRoot);
    }
    CalendarRequestFields fields;
    request.CollectCalendarFields(fields);
    const FieldReader r(fields);
    job.method = form.method;
    std::string url = domain + kKaloRoot;
    bool jsonBody = false;
    switch (form.type) {
    case kCalendarOldKaloRestoreEvent:
        url += "/calendars";
        if (!r.Segment(url, "calendarId")) {
            why = "no calendar id";
            return false;
        }
        url += "/events";
        if (!r.Segment(url, "eventId")) {
            why = "no event id";
            return false;
        }
        url += "/restore";
        break;
    case kCalendarOldKaloUpdateUserSettings: {
        Json::Value settings(Json::objectValue);
        for (const auto &[name, value] : fields.parts)
            if (!name.empty()) settings[name] = value;
        if (settings.empty()) {
            why = "no setting";
            return false;
        }
        url += "/users/me/settings";
        job.body = WriteCompact(settings);
        jsonBody = true;
        break;
    }
    case kCalendarOldKaloListGroupMembers:
        url += "/groups";
        if (!r.Segment(url, "groupKey")) {
            why = "no group";
            return false;
        }
        url += "/members";
        for (const char *name : {"calendarId", "eventId", "pageToken"})
            AddQueryIfNotEmpty(url, r, name);
        break;
    default:
        why = "no form";
        return false;
    }
    return FinishJsonCall(job, std::move(url), jsonBody);
}

} // namespace calendar_old_requests

} // namespace TX_webservice
