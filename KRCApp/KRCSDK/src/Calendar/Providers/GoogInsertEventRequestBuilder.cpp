#include "Calendar/Providers/GoogInsertEventRequestBuilder.h"

#include <json/json.h>

#include <algorithm>
#include <string>

#include <pmx/Logging.h>

#include "Calendar/Providers/GoogleWebAPIRequestFactory.h"
#include "Common/KRCCalendarApiConstants.h"
#include <pmx/JsonParse.h>

namespace kalo_calendarapp {

namespace goog_insert_event_builder {

constexpr int32_t kMaxReminderMinutes = 40320; // four weeks

void InsertSet(Json::Value &body, const char *key, const CalText &value) {
    if (!value.IsEmpty()) body[key] = value.str();
}

} // namespace goog_insert_event_builder

bool ConvertAttendee2JS(const TX_webservice::Attendee_s &attendee, Json::Value &out) {
    if (!attendee.displayName.IsEmpty()) out["displayName"] = attendee.displayName.str();
    if (attendee.email.IsEmpty()) {
        PMX_LOG(4) << "[ConvertAttendee2JS] attendee email is empty!";
        return false;
    }
    out["email"] = attendee.email.str();
    out["optional"] = attendee.optional != 0;
    out["resource"] = attendee.resource != 0;
    if (!attendee.responseStatus.IsEmpty()) out["responseStatus"] = attendee.responseStatus.str();
    return true;
}

int GoogInsertEventRequestBuilder::ComposeUrlAndMethod(const Param &p, TX_webservice::ExternalRequestType code,
                                                       Request &request, KMCalendarAPIErrorInfo_s &error) const {
    auto refuse = [&](const char *message) {
        error.errorCode = 5001;
        error.errorMsg = message;
        return 0;
    };
    if (p.start.IsEmpty()) return refuse("Start Time is Empty");
    if (p.end.IsEmpty()) return refuse("End Time is Empty");
    if (p.calendarId.IsEmpty()) return refuse("Calendar ID is Empty");
    const bool maker = code == TX_webservice::KaloCalendarAPI_InsertCalendarEvent;
    if (maker) {
        request.url += "/kcalendar/v1/calendars/";
    } else if (code == TX_webservice::GoogleAPI_InsertCalendarEvent) {
        request.url = KRC::CalendarApi::GoogleCalendarApiDomain() + "/calendar/v3/calendars/";
    } else {
        return refuse("Invalid Request Type");
    }
    request.url += GoogleWebAPIRequestFactory::EncodeUrlValue(p.calendarId) + "/events" + "?sendUpdates=";
    switch (p.sendUpdates) {
    case 0:
        request.url += "all";
        break;
    case 1:
        request.url += "externalOnly";
        break;
    case 2:
        request.url += "none";
        break;
    default:
        break;
    }
    if (maker && !p.cid.IsEmpty()) request.url += "&cid=" + GoogleWebAPIRequestFactory::EncodeUrlValue(p.cid);
    if (!p.attachments.empty()) request.url += "&supportsAttachments=true";
    const CalText zone = GoogleWebAPIRequestFactory::EncodeUrlValue(p.encodedText);
    if (!zone.IsEmpty()) request.url += "&timeZone=" + zone;
    request.method = 1;
    error.errorCode = 0;
    return 1;
}

int GoogInsertEventRequestBuilder::BuildRequest(const Param &p, TX_webservice::ExternalRequestType code,
                                                Request &request, KMCalendarAPIErrorInfo_s &error) {
    Json::Value body;
    InsertEventIdAndSummary(p, body).InsertEventDateTime(p, body).InsertEventRecurrence(p, body);
    InsertEventTypeSpecificProperties(p, code, body);
    Json::StreamWriterBuilder writer;
    request.body = Json::writeString(writer, body);
    request.bodyType = 2;
    error.errorCode = 0;
    return 1;
}

void GoogInsertEventRequestBuilder::InsertEventTypeSpecificProperties(const Param &p,
                                                                      TX_webservice::ExternalRequestType,
                                                                      Json::Value &body) {
    InsertEventVisibility(p, body)
        .InsertEventAttendeesAndRooms(p, body)
        .InsertEventDescription(p, body)
        .InsertEventExtendedProperties(p, body)
        .InsertEventLocation(p, body)
        .InsertEventColorId(p, body)
        .InsertEventTransparency(p, body)
        .InsertEventAttachments(p, body)
        .InsertEventGuestProperties(p, body)
        .InsertEventReminders(p, body);
}

GoogInsertEventRequestBuilder &GoogInsertEventRequestBuilder::InsertEventIdAndSummary(const Param &p,
                                                                                      Json::Value &body) {
    goog_insert_event_builder::InsertSet(body, "id", p.id);
    goog_insert_event_builder::InsertSet(body, "summary", p.summary);
    return *this;
}

GoogInsertEventRequestBuilder &GoogInsertEventRequestBuilder::InsertEventDateTime(const Param &p, Json::Value &body) {
    if (p.isAllDay != 0) {
        body["start"]["date"] = p.start.str();
        body["end"]["date"] = p.end.str();
    } else {
        body["end"]["dateTime"] = p.end.str();
        body["end"]["timeZone"] = p.timeZone.str();
        body["start"]["dateTime"] = p.start.str();
        body["start"]["timeZone"] = p.timeZone.str();
    }
    return *this;
}

GoogInsertEventRequestBuilder &GoogInsertEventRequestBuilder::InsertEventRecurrence(const Param &p, Json::Value &body) {
    if (p.recurrence.IsEmpty()) return *this;
    Json::Reader reader(Json::Features::all());
    Json::Value parsed;
    if (Pmx::ParseJson(reader, p.recurrence.str(), parsed, true))
        body["recurrence"] = parsed;
    else
        PMX_LOG(4) << "InsertEventRecurrence"
                   << ":"
                   << " Failed to parse JSON data for Recurrence: " << reader.getFormattedErrorMessages();
    return *this;
}

GoogInsertEventRequestBuilder &GoogInsertEventRequestBuilder::InsertEventVisibility(const Param &p, Json::Value &body) {
    static const char *const kNames[] = {"default", "public", "private", "confidential"};
    const auto index = static_cast<uint32_t>(p.visibility);
    if (index < 4) body["visibility"] = kNames[index];
    return *this;
}

GoogInsertEventRequestBuilder &GoogInsertEventRequestBuilder::InsertEventAttendeesAndRooms(const Param &p,
                                                                                           Json::Value &body) {
    if (p.attendees.empty() && p.rooms.empty()) return *this;
    Json::Value list(Json::arrayValue);
    for (const auto *group : {&p.attendees, &p.rooms})
        for (const TX_webservice::Attendee_s &attendee : *group) {
            Json::Value one(Json::objectValue);
            if (ConvertAttendee2JS(attendee, one)) list.append(one);
        }
    body["attendees"] = list;
    return *this;
}

GoogInsertEventRequestBuilder &GoogInsertEventRequestBuilder::InsertEventDescription(const Param &p,
                                                                                     Json::Value &body) {
    goog_insert_event_builder::InsertSet(body, "description", p.description);
    return *this;
}

GoogInsertEventRequestBuilder &GoogInsertEventRequestBuilder::InsertEventExtendedProperties(const Param &p,
                                                                                            Json::Value &body) {
    Json::Value shared;
    if (p.checkInStatus != 0) shared["KALO_CheckInStatus"] = "1";
    goog_insert_event_builder::InsertSet(shared, "EVENT-USER-ID", p.eventUserId);
    goog_insert_event_builder::InsertSet(shared, "KALO_ConferenceNumber", p.conferenceNumber);
    goog_insert_event_builder::InsertSet(shared, "KALO_ConferencePassword", p.conferencePassword);
    goog_insert_event_builder::InsertSet(shared, "kmMeetingNum", p.meetingNumber);
    goog_insert_event_builder::InsertSet(shared, "kmCreateEventType", p.createEventType);
    for (const auto &[key, value] : p.extendedProperties)
        shared[key.str()] = value.str();
    body["extendedProperties"]["shared"] = shared;
    return *this;
}

GoogInsertEventRequestBuilder &GoogInsertEventRequestBuilder::InsertEventLocation(const Param &p, Json::Value &body) {
    goog_insert_event_builder::InsertSet(body, "location", p.location);
    return *this;
}

GoogInsertEventRequestBuilder &GoogInsertEventRequestBuilder::InsertEventColorId(const Param &p, Json::Value &body) {
    goog_insert_event_builder::InsertSet(body, "colorId", p.colorId);
    return *this;
}

GoogInsertEventRequestBuilder &GoogInsertEventRequestBuilder::InsertEventTransparency(const Param &p,
                                                                                      Json::Value &body) {
    if (p.transparency == 0) body["transparency"] = "transparent";
    return *this;
}

GoogInsertEventRequestBuilder &GoogInsertEventRequestBuilder::InsertEventAttachments(const Param &p,
                                                                                     Json::Value &body) {
    if (p.attachments.empty()) return *this;
    Json::Value list(Json::arrayValue);
    for (const TX_webservice::EventAttachment_s &a : p.attachments) {
        if (a.title.IsEmpty() || a.fileId.IsEmpty()) continue;
        Json::Value one(Json::objectValue);
        one["title"] = a.title.str();
        one["fileId"] = a.fileId.str();
        goog_insert_event_builder::InsertSet(one, "fileUrl", a.fileUrl);
        goog_insert_event_builder::InsertSet(one, "iconLink", a.iconLink);
        goog_insert_event_builder::InsertSet(one, "mimeType", a.mimeType);
        list.append(one);
    }
    body["attachments"] = list;
    return *this;
}

GoogInsertEventRequestBuilder &GoogInsertEventRequestBuilder::InsertEventGuestProperties(const Param &p,
                                                                                         Json::Value &body) {
    body["guestsCanInviteOthers"] = p.guestsCanInviteOthers != 0;
    body["guestsCanModify"] = p.guestsCanModify != 0;
    body["guestsCanSeeOtherGuests"] = p.guestsCanSeeOtherGuests != 0;
    return *this;
}

GoogInsertEventRequestBuilder &GoogInsertEventRequestBuilder::InsertEventReminders(const Param &p, Json::Value &body) {
    if (p.eventKind == 1 || p.eventKind == 3) return *this;
    Json::Value &reminders = body["reminders"];
    if (p.remindersUseDefault != 0) {
        reminders["useDefault"] = true;
        return *this;
    }
    reminders["useDefault"] = false;
    Json::Value overrides(Json::arrayValue);
    for (const TX_webservice::CalendarReminder_ &r : p.reminderOverrides) {
        Json::Value one(Json::objectValue);
        if (r.method == 0)
            one["method"] = "popup";
        else if (r.method == 1)
            one["method"] = "email";
        // A negative lead time is no reminder time at all: it goes out as 0, not as a huge number.
        one["minutes"] =
            static_cast<Json::UInt>(std::clamp(r.minutes, 0, goog_insert_event_builder::kMaxReminderMinutes));
        overrides.append(one);
    }
    reminders["overrides"] = overrides;
    return *this;
}

void GoogInsertFocusTimeEventRequestBuilder::InsertEventTypeSpecificProperties(const Param &p,
                                                                               TX_webservice::ExternalRequestType,
                                                                               Json::Value &body) {
    body["eventType"] = "focusTime";
    InsertEventVisibility(p, body)
        .InsertEventAttendeesAndRooms(p, body)
        .InsertEventDescription(p, body)
        .InsertEventExtendedProperties(p, body)
        .InsertEventLocation(p, body)
        .InsertEventColorId(p, body)
        .InsertEventTransparency(p, body)
        .InsertEventAttachments(p, body);
    InsertEventFocusTimeProperties(p, body);
}

GoogInsertFocusTimeEventRequestBuilder &
GoogInsertFocusTimeEventRequestBuilder::InsertEventFocusTimeProperties(const Param &p, Json::Value &body) {
    static const char *const kModes[] = {"declineNone", "declineAllConflictingInvitations",
                                         "declineOnlyNewConflictingInvitations"};
    Json::Value props(Json::objectValue);
    if (p.focusAutoDeclineMode >= 0 && p.focusAutoDeclineMode < 3) {
        props["autoDeclineMode"] = kModes[p.focusAutoDeclineMode];
    } else {
        props["autoDeclineMode"] = kModes[0];
        PMX_LOG(4) << "InsertEventFocusTimeProperties"
                   << ":"
                   << " Invalid autoDeclineMode enum: " << p.focusAutoDeclineMode;
    }
    props["declineMessage"] = p.focusDeclineMessage.str();
    if (p.focusChatStatus == 1) {
        props["chatStatus"] = "doNotDisturb";
    } else {
        props["chatStatus"] = "available";
        if (p.focusChatStatus != 0)
            PMX_LOG(4) << "InsertEventFocusTimeProperties"
                       << ":"
                       << " Invalid chatStatus enum: " << p.focusChatStatus;
    }
    body["focusTimeProperties"] = props;
    return *this;
}

void GoogInsertOOOEventRequestBuilder::InsertEventTypeSpecificProperties(const Param &p,
                                                                         TX_webservice::ExternalRequestType code,
                                                                         Json::Value &body) {
    body["eventType"] = "outOfOffice";
    InsertEventVisibility(p, body);
    InsertEventOOOProperties(code, p, body);
}

GoogInsertOOOEventRequestBuilder &
GoogInsertOOOEventRequestBuilder::InsertEventOOOProperties(TX_webservice::ExternalRequestType code, const Param &p,
                                                           Json::Value &body) {
    Json::Value &props = body["outOfOfficeProperties"];
    goog_insert_event_builder::InsertSet(props, "autoDeclineMode", p.oooAutoDeclineMode);
    props["declineMessage"] = p.oooDeclineMessage.str();
    if (code == TX_webservice::KaloCalendarAPI_InsertCalendarEvent) props["outOfOfficeStatus"] = p.oooStatus;
    return *this;
}

void GoogInsertWorkLocEventRequestBuilder::InsertEventTypeSpecificProperties(const Param &p,
                                                                             TX_webservice::ExternalRequestType,
                                                                             Json::Value &body) {
    body["eventType"] = "workingLocation";
    body["visibility"] = "public";
    body["transparency"] = "transparent";
    InsertEventAttendeesAndRooms(p, body)
        .InsertEventDescription(p, body)
        .InsertEventExtendedProperties(p, body)
        .InsertEventLocation(p, body)
        .InsertEventColorId(p, body)
        .InsertEventAttachments(p, body);
    InsertEventWorkLocProperties(p, body);
}

GoogInsertWorkLocEventRequestBuilder &
GoogInsertWorkLocEventRequestBuilder::InsertEventWorkLocProperties(const Param &p, Json::Value &body) {
    Json::Value &props = body["workingLocationProperties"];
    const WorkingLocationProperties_ &w = p.workingLocation;
    props["type"] = w.type.str();
    if (w.type == "customLocation")
        props["customLocation"]["label"] = w.customLabel.str();
    else if (w.type == "officeLocation")
        props["officeLocation"]["label"] = w.officeLabel.str();
    return *this;
}

} // namespace kalo_calendarapp
