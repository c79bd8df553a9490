// The Google-format event answers: the event list, one event with its sub-objects, the
// working-location list, one attendee and the Drive metadata of an attachment.

#include "Calendar/Parsers/GoogleApiParser.h"
#include <pmx/JsonValue.h>

#include <limits>

#include <pmx/Logging.h>
#include <pmx/StringNumber.h>

#include "Calendar/Parsers/GoogleApiParserJson.h"
#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/KaloCalendarTimeUtil.h"

namespace kalo_calendarapp {

namespace calendar_json {

bool ToInt32(const std::string &text, int32_t &out) { return Pmx::StringToInt(text, out); }

} // namespace calendar_json

namespace google_event_parser {

namespace cj = calendar_json;
using Text = Pmx::CStringT<char>;

// Builds the filtered text in a second buffer and swaps it in, so the string is walked once
// instead of shifting its tail for each erased character. A string without the character comes
// back with the same content.
void RemoveAll(std::string &s, char c) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s)
        if (ch != c) out += ch;
    s.swap(out);
}

// The writer settings are built once, on first use, and shared by later calls. They are jsoncpp's
// defaults, which spread the output over several lines and indent with tabs; a caller that needs
// one compact line has to strip those characters itself.
std::string WriteJson(const Json::Value &value) {
    static const Json::StreamWriterBuilder writer;
    return Json::writeString(writer, value);
}

// MIME types that SetAttachmentKind treats as Google documents. A type added here also gets its
// download flag switched off there.
const char *const kGoogleDocumentTypes[] = {
    "application/vnd.google-apps.document", "application/vnd.google-apps.spreadsheet",
    "application/vnd.google-apps.presentation", "application/vnd.google-apps.form"};

// Derives the kind from mimeType alone, so mimeType has to be filled in before the call. A match,
// ignoring case, sets kind 5, marks the record as a Google document and forces canDownload to 0,
// replacing whatever was read earlier. Any other type, including an empty one, gets kind 2 and
// leaves the other two flags as they were.
void SetAttachmentKind(TX_webservice::EventAttachment_s &attachment) {
    for (const char *type : kGoogleDocumentTypes)
        if (attachment.mimeType.CompareNoCase(type) == 0) {
            attachment.attachmentKind = 5;
            attachment.isGoogleDocument = 1;
            attachment.canDownload = 0;
            return;
        }
    attachment.attachmentKind = 2;
}

// Works in a fixed order: the texts are read first, then the all-day flag is decided from the
// JSON, and last the timestamps are computed from the texts now in the event. Moving the
// conversions above the reads would turn stale or empty texts into timestamps.
void ReadStartAndEnd(const Json::Value &start, const Json::Value &end, TX_webservice::GoogleCalendarEvent_s &event) {
    const bool startOffersDateTime =
        Pmx::JsonHas(start, "dateTime") && Pmx::JsonHas(start, "timeZone") && !start["dateTime"].isNull();
    if (startOffersDateTime) Pmx::ReadJsonText(start, "dateTime", event.startTime, true);
    Pmx::ReadJsonText(end, "dateTime", event.endTime, true);
    // Reset before the test below, so a reused event record does not keep an all-day flag from
    // earlier content.
    event.isAllDay = 0;
    const bool endHasDateTime = Pmx::JsonHas(end, "dateTime") && !end["dateTime"].isNull();
    // All-day needs both halves of the evidence: no usable dateTime on either side, and a non-null
    // date on both. A date on the start alone, for example, leaves the flag at 0.
    if (!startOffersDateTime && !endHasDateTime && !Pmx::JsonMember(start, "date").isNull() &&
        !Pmx::JsonMember(end, "date").isNull())
        event.isAllDay = 1;
    event.startTimestamp = CKMCalenderUtility::StringToTimeT(event.startTime);
    event.endTimestamp = CKMCalenderUtility::StringToTimeT(event.endTime);
}

} // namespace google_event_parser

namespace gep = google_event_parser;
namespace cj = calendar_json;

// Success means the text parsed and holds something: the JSON literal null parses without error
// but still gives 0. Arrays and plain values give 1, so a caller that needs an object must test
// for it, as ParseEventAttachmentResponse does.
int GoogleApiParser::IsSucceedWhenParseStringToJsonData(const Text &text, Json::Value &root) {
    std::string errors;
    if (!cj::ReadText(text, root, errors)) {
        PMX_LOG(4) << "[GoogleApiParser::IsSucceedWhenParseStringToJsonData] Failed to parse JSON data for:" << errors;
        return 0;
    }
    return root.isNull() ? 0 : 1;
}

// Adds one page of events to the vector without clearing it, so results of several pages can
// gather in the same vector. The result tells whether the envelope was usable, not whether events
// were found: an object with an empty items array gives 1. On a 0 result neither the tokens nor
// the vector have been touched.
int GoogleApiParser::ParseGoogleCalendarData(const Text &text, Text &nextPageToken, Text &nextSyncToken,
                                             std::vector<TX_webservice::GoogleCalendarEvent_s> &events) {
    Json::Value root;
    std::string errors;
    if (!cj::ReadText(text, root, errors)) {
        PMX_LOG(4) << "[GoogleApiParser::ParseGoogleCalendarData] Failed to parse JSON data for:" << errors;
        return 0;
    }
    if (!root.isObject()) return 0;
    const Json::Value &items = root["items"];
    if (!items.isArray()) return 0;
    Text accessRole;
    Pmx::ReadJsonText(root, "accessRole", accessRole, true);
    // Room for the whole page on top of what is already there. It is an upper bound, since items
    // that fail to parse are skipped below.
    events.reserve(events.size() + items.size());
    for (const Json::Value &item : items) {
        TX_webservice::GoogleCalendarEvent_s event;
        // An item that is no object or has no readable id is dropped alone; the rest of the page
        // is still used.
        if (!ParseGoogleCalendarEventInJson(item, event)) continue;
        // The role stands once on the list, not on the items, so it is copied into each event. An
        // empty role leaves the event's own value alone.
        if (!accessRole.IsEmpty()) event.accessRole = accessRole;
        events.push_back(std::move(event));
    }
    // Cleared before the read so that the token of the previous page cannot survive an answer that
    // carries none and make a paging caller ask for the same page again. nextSyncToken is not
    // cleared here.
    nextPageToken.clear();
    Pmx::ReadJsonText(root, "nextPageToken", nextPageToken, false);
    Pmx::ReadJsonText(root, "nextSyncToken", nextSyncToken, false);
    return 1;
}

// Parses the text twice: once through ParseGoogleCalendarData for events and tokens, once here for
// the setting on the envelope. The first result is ignored on purpose of flow, so an answer
// without an items array can still deliver the setting and return 1. A caller cannot tell from the
// result whether events were read.
int GoogleApiParser::ParseWorkingLocationsData(const Text &text, Text &nextPageToken, Text &nextSyncToken,
                                               std::vector<TX_webservice::GoogleCalendarEvent_s> &events,
                                               int &workingLocationEnabled) {
    ParseGoogleCalendarData(text, nextPageToken, nextSyncToken, events);
    Json::Value root;
    std::string errors;
    if (!cj::ReadText(text, root, errors)) {
        PMX_LOG(4) << "[GoogleApiParser::ParseWorkingLocationsData] Failed to parse JSON data for:" << errors;
        return 0;
    }
    if (!root.isObject()) return 0;
    const Json::Value &enabled = root["workingLocationEnabled"];
    // Without a boolean here the caller's variable keeps its value, so it should be initialised
    // before the call.
    if (enabled.isBool()) {
        workingLocationEnabled = enabled.asBool() ? 1 : 0;
        PMX_LOG(2) << "[GoogleApiParser::ParseWorkingLocationsData] get workingLocationEnabled param from web: "
                   << workingLocationEnabled;
    }
    return 1;
}

// Reads an answer whose root is the event itself. A root that parses but is not an object is
// turned down by the object test in ParseGoogleCalendarEventInJson.
int GoogleApiParser::ParseGoogleCalendarEvent(const Text &text, TX_webservice::GoogleCalendarEvent_s &event) {
    Json::Value root;
    std::string errors;
    if (!cj::ReadText(text, root, errors)) {
        PMX_LOG(4) << "[GoogleApiParser::ParseGoogleCalendarData] Failed to parse JSON data for:" << errors;
        return 0;
    }
    return ParseGoogleCalendarEventInJson(root, event);
}

// Fills the event from one JSON item. Only a non-object item or a missing or unreadable id makes
// it fail; trouble in other fields is at most logged. The order of the blocks matters: organizer
// comes before attendees, extended properties before conference data, and recurrence and
// recurringEventId before instanceType, because the later steps test or replace what the earlier
// ones stored.
int GoogleApiParser::ParseGoogleCalendarEventInJson(const Json::Value &item, TX_webservice::GoogleCalendarEvent_s &event) {
    // Must come first: the member lookups below work on objects, and jsoncpp rejects a lookup by
    // name on an array or a plain value. On a const object a missing name yields a null value,
    // which is why the sub-objects can be fetched first and tested with isObject afterwards.
    if (!item.isObject()) return 0;
    if (!item.isMember("id")) {
        PMX_LOG(3) << "[GoogleApiParser::ParseGoogleCalendarEventInJson] One item has no id";
        return 0;
    }
    if (!Pmx::ReadJsonText(item, "id", event.id, true)) {
        PMX_LOG(3) << "[GoogleApiParser::ParseGoogleCalendarEventInJson] parse event id failed!";
        return 0;
    }
    if (!item.isMember("iCalUID"))
        PMX_LOG(3) << "[GoogleApiParser::ParseGoogleCalendarEventInJson] One item has no iCalUID";
    else if (!Pmx::ReadJsonText(item, "iCalUID", event.iCalUID, true))
        PMX_LOG(3) << "[GoogleApiParser::ParseGoogleCalendarEventInJson] parse iCalUID failed!";

    Pmx::ReadJsonText(item, "summary", event.summary, false);
    Pmx::ReadJsonText(item, "description", event.description, false);
    const Json::Value &creator = item["creator"];
    if (creator.isObject()) {
        // Addresses are stored in lower case, as ParseCalendarAttendeeInJson also does, so the
        // creator, organizer and attendee addresses of an event can be compared directly.
        if (Pmx::ReadJsonText(creator, "email", event.creatorEmail, false))
            event.creatorEmail = cj::Lower(event.creatorEmail.str());
        Pmx::ReadJsonText(creator, "displayName", event.creatorDisplayName, false);
    }
    const Json::Value &organizer = item["organizer"];
    if (organizer.isObject()) {
        if (Pmx::ReadJsonText(organizer, "email", event.organizerEmail, false))
            event.organizerEmail = cj::Lower(event.organizerEmail.str());
        Pmx::ReadJsonText(organizer, "displayName", event.organizerDisplayName, false);
        Pmx::ReadJsonBool(organizer, "self", event.organizerSelf);
    }
    const Json::Value &start = item["start"];
    const Json::Value &end = item["end"];
    if (start.isObject() && end.isObject()) gep::ReadStartAndEnd(start, end, event);
    Pmx::ReadJsonText(item, "recurringEventId", event.recurringEventId, false);
    const Json::Value &extended = item["extendedProperties"];
    if (extended.isObject()) {
        // Shared is read before private. Where both hold the same directly stored property, such
        // as KALO_CheckInStatus, the private value is written last and stays.
        if (extended.isMember("shared")) ParseCalendarEventExtendedProperty(extended["shared"], event);
        if (extended.isMember("private")) ParseCalendarEventExtendedProperty(extended["private"], event);
    }
    // Runs after the organizer object has been read, because the attendee list fills in the
    // organizer's name and address only where they are still empty.
    if (item.isMember("attendees")) ParseCalendarAttendeesInJson(item["attendees"], event);
    Pmx::ReadJsonText(item, "location", event.location, false);
    Pmx::ReadJsonText(item, "updated", event.updated, false);
    // Runs after the extended properties: a password found there stops the search in the video
    // link, while a password given by an entry point replaces it.
    if (item.isMember("conferenceData")) ParseGoogleCalendarEventConferenceData(item["conferenceData"], event);
    Pmx::ReadJsonText(item, "status", event.status, true);
    const Json::Value &recurrence = item["recurrence"];
    if (recurrence.isArray()) {
        // Kept as JSON text on a single line. One rule is written as an opening bracket, a line
        // break, a tab, the quoted rule, a line break and a closing bracket; removing breaks and
        // tabs leaves ["RRULE:FREQ=DAILY"]. Breaks inside a rule are not affected, since JSON
        // writes them as escape sequences.
        std::string written = gep::WriteJson(recurrence);
        gep::RemoveAll(written, '\n');
        gep::RemoveAll(written, '\t');
        event.recurrence = std::move(written);
    }
    if (Pmx::ReadJsonText(item, "colorId", event.colorId, true)) {
        // The colour table is searched with the id as it came in the answer, so this has to happen
        // before colorId is handed to the conversions below. An id that is not in the table goes
        // on with an empty background.
        const auto found = m_mapEventColors.find(event.colorId);
        const Text background = found == m_mapEventColors.end() ? Text() : found->second.background;
        GoogleBkColorToKaloCalColorId(background, event.colorId);
        Text sameId = event.colorId;
        MapKaloCalColorIdAndEventColorId(event.colorId, sameId, 0);
    }
    Pmx::ReadJsonBool(item, "guestsCanInviteOthers", event.guestsCanInviteOthers);
    Pmx::ReadJsonBool(item, "guestsCanModify", event.guestsCanModify);
    Pmx::ReadJsonBool(item, "guestsCanSeeOtherGuests", event.guestsCanSeeOtherGuests);
    Text visibility;
    if (Pmx::ReadJsonText(item, "visibility", visibility, true)) {
        static const char *const names[] = {"default", "public", "private", "confidential"};
        // The stored code is the position in the table, so the order of the names is part of the
        // meaning: public gives 1 with isPrivate 0, confidential gives 3 with isPrivate 1. An
        // unknown word changes neither field.
        for (int32_t code = 0; code < 4; ++code)
            if (visibility == names[code]) {
                event.visibility = code;
                event.isPrivate = code >= 2 ? 1 : 0;
            }
    }
    const Json::Value &original = item["originalStartTime"];
    if (original.isObject()) {
        Pmx::ReadJsonText(original, "dateTime", event.originalStartTime, true);
        Pmx::ReadJsonText(original, "timeZone", event.originalStartTimeZone, true);
    }
    const Json::Value &reminders = item["reminders"];
    if (reminders.isObject()) {
        Pmx::ReadJsonBool(reminders, "useDefault", event.remindersUseDefault);
        if (reminders.isMember("overrides")) ParseCalendarReminders(reminders["overrides"], event.reminderOverrides);
    }
    // A missing transparency counts as busy. When the member is present, only the two known words
    // set the flag; for example, an unknown word leaves the value the event already had.
    if (!item.isMember("transparency")) {
        event.isBusy = 1;
    } else {
        Text transparency;
        if (Pmx::ReadJsonText(item, "transparency", transparency, true)) {
            if (transparency == "transparent") event.isBusy = 0;
            else if (transparency == "opaque") event.isBusy = 1;
        }
    }
    const Json::Value &localChange = item["guestLocalChange"];
    if (localChange.isObject()) event.guestLocalChange = gep::WriteJson(localChange);
    if (item.isMember("attachments")) ParseCalendarEventAttachmentsInJson(item["attachments"], event.attachments);
    Pmx::ReadJsonText(item, "created", event.created, false);
    Pmx::ReadJsonText(item, "htmlLink", event.htmlLink, false);
    Text eventType;
    // An unknown type is logged but does not reject the event.
    if (Pmx::ReadJsonText(item, "eventType", eventType, false) &&
        !TX_webservice::SetGoogleEventTypeFromString(event, eventType))
        PMX_LOG(4) << "ParseGoogleCalendarEventInJson" << ":" << " Unknown event type: " << eventType;
    const Json::Value &working = item["workingLocationProperties"];
    if (working.isObject()) {
        Pmx::ReadJsonText(working, "type", event.workingLocation[0], false);
        const Json::Value &custom = working["customLocation"];
        if (custom.isObject()) {
            // Each label slot is cleared once its object is present, so an object without a label
            // does not leave older text behind. Without the object the slot is not touched.
            event.workingLocation[6].clear();
            Pmx::ReadJsonText(custom, "label", event.workingLocation[6], false);
        }
        const Json::Value &office = working["officeLocation"];
        if (office.isObject()) {
            event.workingLocation[5].clear();
            Pmx::ReadJsonText(office, "label", event.workingLocation[5], false);
        }
    }
    const Json::Value &ooo = item["outOfOfficeProperties"];
    if (ooo.isObject()) {
        Pmx::ReadJsonText(ooo, "autoDeclineMode", event.oooAutoDeclineMode, false);
        Pmx::ReadJsonText(ooo, "declineMessage", event.oooDeclineMessage, false);
        const Json::Value &status = ooo["outOfOfficeStatus"];
        if (status.isInt()) event.oooStatus = status.asInt();
    }
    Pmx::ReadJsonBool(item, "attendeesOmitted", event.attendeesOmitted);

    // Derived from two fields read above. Neither recurringEventId nor recurrence gives 1,
    // recurrence alone gives 2, recurringEventId alone gives 3. With both present no branch
    // applies and the previous value stays.
    if (event.recurringEventId.IsEmpty())
        event.instanceType = event.recurrence.IsEmpty() ? 1 : 2;
    else if (event.recurrence.IsEmpty())
        event.instanceType = 3;
    // Has to follow the derivation, because it overrides it: an item with a recurringEventId and
    // no recurrence first gets 3, and singleException, in any letter case, then makes it 1.
    const Json::Value &instanceType = item["instanceType"];
    if (instanceType.isString() && Text(instanceType.asString()).CompareNoCase("singleException") == 0)
        event.instanceType = 1;

    // The result is ignored, so a malformed focus-time block costs only its own fields and not the
    // event.
    ParseCalendarEventFocusTimeProperties(item, event);
    return 1;
}

// Called once for the shared and once for the private block, both writing to the same event. Some
// names go to fields of their own, the names in kMapped go into the extendedProperties map, and
// EVENT-USER-ID goes to both. Other names are dropped, as are values that are not strings.
int GoogleApiParser::ParseCalendarEventExtendedProperty(const Json::Value &properties,
                                                        TX_webservice::GoogleCalendarEvent_s &event) {
    if (!properties.isObject()) return 0;
    static const char *const kMapped[] = {"KALO_ResourceAddressMapping", "keCalUID", "keEventId",
                                          "keGroupId", "keOrganizerEmail", "keOrganizerName"};
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        const std::string name = it.name();
        if (name.empty() || !it->isString()) continue;
        const std::string value = it->asString();
        if (name == "KALO_CheckInStatus") event.checkInStatus = value;
        if (name == "KALO_AbsentTimesForRecurringMeeting") event.absentTimesForRecurringMeeting = value;
        if (name == "KALO_ConferenceNumber") event.conferenceNumber = value;
        if (name == "KALO_ConferencePassword") event.conferencePassword = value;
        if (name == "kmMeetingNum") {
            int64_t number = 0;
            // Converted through a local variable so that text which is not a number leaves the
            // earlier meeting number in place. A realMeetingId in the conference data, read later,
            // replaces this number.
            if (Pmx::StringToInt64(value, number)) event.uniqueMeetingNumber = number;
        }
        if (name == "kmCreateEventType") event.createEventType = value;
        bool intoMap = false;
        if (name == "EVENT-USER-ID") {
            event.eventUserId = value;
            intoMap = true;
        }
        for (const char *mapped : kMapped)
            if (name == mapped) intoMap = true;
        if (intoMap) event.extendedProperties.emplace(name, value);
    }
    return 0;
}

// Splits the list into people and resources while keeping the organizer in front. Returns 1 if at
// least one attendee was usable. A value that is not an array returns at once without touching the
// event, whereas an empty array still sets the own response to "unknown".
int GoogleApiParser::ParseCalendarAttendeesInJson(const Json::Value &attendees, TX_webservice::GoogleCalendarEvent_s &event) {
    if (!attendees.isArray()) return 0;
    bool anyParsed = false;
    bool selfSeen = false;
    for (const Json::Value &element : attendees) {
        if (element.isNull()) continue;
        TX_webservice::Attendee_s attendee;
        if (!ParseCalendarAttendeeInJson(element, attendee)) continue;
        anyParsed = true;
        // A copy is pushed, since the same attendee may be needed again below: one that is both
        // resource and organizer lands in resources and in attendees.
        if (attendee.resource) event.resources.push_back(attendee);
        if (attendee.organizer) {
            // Insertion at the front puts the organizer first wherever it stood in the answer: A,
            // B, organizer C becomes C, A, B. The name and address are only fallbacks for an
            // organizer object that did not supply them.
            event.attendees.insert(event.attendees.begin(), attendee);
            if (event.organizerDisplayName.IsEmpty()) event.organizerDisplayName = attendee.displayName;
            if (event.organizerEmail.IsEmpty()) event.organizerEmail = attendee.email;
        } else if (!attendee.resource) {
            event.attendees.push_back(attendee);
        }
        if (attendee.self) {
            selfSeen = true;
            event.selfResponseStatus = attendee.responseStatus;
        }
    }
    // Set only after the whole list has been searched, so consumers can tell "no entry for this
    // user" from a status that was really given.
    if (!selfSeen) event.selfResponseStatus = "unknown";
    return anyParsed ? 1 : 0;
}

// The address is the one required field: without a readable email the attendee is refused and the
// caller skips it. A bad displayName is merely logged.
int GoogleApiParser::ParseCalendarAttendeeInJson(const Json::Value &value, TX_webservice::Attendee_s &attendee) {
    if (!value.isObject() || !value.isMember("email")) return 0;
    Text email;
    if (!Pmx::ReadJsonText(value, "email", email, true)) {
        PMX_LOG(4) << "[GoogleApiParser::ParseCalendarAttendeeInJson] parse email error";
        return 0;
    }
    attendee.email = cj::Lower(email.str());
    if (value.isMember("displayName") && !Pmx::ReadJsonText(value, "displayName", attendee.displayName, true))
        PMX_LOG(4) << "[GoogleApiParser::ParseCalendarAttendeeInJson] parse displayName error";
    if (value.isMember("group")) {
        Pmx::ReadJsonBool(value, "group", attendee.group);
        attendee.groupEmail = attendee.email;
    }
    Pmx::ReadJsonBool(value, "optional", attendee.optional);
    Pmx::ReadJsonBool(value, "resource", attendee.resource);
    Pmx::ReadJsonText(value, "responseStatus", attendee.responseStatus, true);
    Pmx::ReadJsonText(value, "comment", attendee.comment, true);
    const Json::Value &guests = value["additionalGuests"];
    // Two guards before the signed cast: isUInt turns down negative numbers and text, and the
    // limit turns down values that fit an unsigned but not an int32_t. 3000000000, for instance,
    // passes the first test, fails the second and leaves the field alone.
    if (guests.isUInt() && guests.asUInt() <= static_cast<unsigned>(std::numeric_limits<int32_t>::max()))
        attendee.additionalGuests = static_cast<int32_t>(guests.asUInt());
    const Json::Value &proposal = value["timeProposal"];
    if (proposal.isObject()) {
        const Json::Value &start = proposal["start"];
        const Json::Value &end = proposal["end"];
        const Json::Value &startAt = Pmx::JsonMember(start, "dateTime");
        const Json::Value &endAt = Pmx::JsonMember(end, "dateTime");
        // A proposal is taken over whole or not at all: with only one end given, none of the three
        // proposed fields changes. The time zone is read from the start side alone.
        if (startAt.isString() && endAt.isString() && !startAt.asString().empty() && !endAt.asString().empty()) {
            attendee.proposedStart = startAt.asString();
            attendee.proposedEnd = endAt.asString();
            attendee.proposedTimeZone.clear();
            Pmx::ReadJsonText(start, "timeZone", attendee.proposedTimeZone, false);
        }
    }
    Pmx::ReadJsonBool(value, "self", attendee.self);
    Pmx::ReadJsonBool(value, "organizer", attendee.organizer);
    return 1;
}

int GoogleApiParser::ParseCalendarAttendeeInfos(const Text &text, TX_webservice::Attendee_s &attendee) {
    Json::Value root;
    std::string errors;
    if (!cj::ReadText(text, root, errors)) {
        PMX_LOG(4) << "[GoogleApiParser::ParseCalendarAttendeeInfos] Failed to parse JSON data for:" << errors;
        return 0;
    }
    if (root.isNull()) return 0;
    return ParseCalendarAttendeeInJson(root, attendee);
}

// Gathers the join details in two stages: first the solution name, id and entry points, then a
// numeric meeting id four levels down in the add-on parameters. The second stage is optional, so
// each missing level returns 1 and keeps what the first stage stored; 0 means that the data was
// not an object.
int GoogleApiParser::ParseGoogleCalendarEventConferenceData(const Json::Value &data,
                                                            TX_webservice::GoogleCalendarEvent_s &event) {
    if (!data.isObject()) return 0;
    const Json::Value &solution = data["conferenceSolution"];
    if (solution.isObject()) Pmx::ReadJsonText(solution, "name", event.conferenceSolutionName, false);
    Pmx::ReadJsonText(data, "conferenceId", event.conferenceId, false);

    // These point into the JSON tree owned by the caller, or at jsoncpp's shared null value for a
    // missing member, so they stay valid while data lives. They are examined after the loop, which
    // means that the last phone entry and the last video entry count. A pointer can therefore be
    // set and still refer to null, hence the isString tests below.
    const Json::Value *phoneUri = nullptr, *phonePin = nullptr, *videoUri = nullptr, *password = nullptr;
    const Json::Value &entryPoints = data["entryPoints"];
    if (entryPoints.isArray()) {
        for (const Json::Value &entry : entryPoints) {
            if (!entry.isObject() || !entry.isMember("entryPointType")) continue;
            const Json::Value &type = entry["entryPointType"];
            if (!type.isString()) continue;
            if (type.asString() == "phone") {
                phoneUri = &entry["uri"];
                phonePin = &entry["pin"];
            } else if (type.asString() == "video") {
                videoUri = &entry["uri"];
                // The passcode member is used only when password is missing or null. An empty
                // password string is not null and is therefore chosen.
                password = entry["password"].isNull() ? &entry["passcode"] : &entry["password"];
            }
        }
    }
    if (password && password->isString()) event.conferencePassword = password->asString();
    if (phoneUri && phoneUri->isString()) event.phoneEntryUri = phoneUri->asString();
    if (phonePin && phonePin->isString()) event.phonePin = phonePin->asString();
    if (videoUri && videoUri->isString()) {
        const std::string uri = videoUri->asString();
        for (const char *key : {"?pwd=", "&pwd="}) {
            // The link is searched only while no password is known. One from the entry point, from
            // the extended properties or from the first key ends the loop.
            if (!event.conferencePassword.IsEmpty()) break;
            const size_t at = uri.find(key);
            // Both keys are five characters long, so at + 5 is the first character after the
            // equals sign: a link ending in "?pwd=abc" gives "abc". A key of another length would
            // need its own offset.
            if (at != std::string::npos) event.conferencePassword = uri.substr(at + 5);
        }
        event.videoEntryUri = uri;
    }

    if (!data.isMember("parameters")) return 1;
    const Json::Value &parameters = data["parameters"];
    if (parameters.isNull() || !parameters.isObject()) {
        PMX_LOG(3) << "[GoogleApiParser::ParseGoogleCalendarEventConferenceData] items_parameters.isNull():"
                   << parameters.isNull() << " , items_parameters.isObject():" << parameters.isObject();
        return 1;
    }
    const Json::Value &addOn = parameters["addOnParameters"];
    if (addOn.isNull() || !addOn.isObject()) {
        PMX_LOG(3) << "[GoogleApiParser::ParseGoogleCalendarEventConferenceData] items_addon_parameters.isNull():"
                   << addOn.isNull() << " , items_addon_parameters.isObject():" << addOn.isObject();
        return 1;
    }
    const Json::Value &inner = addOn["parameters"];
    if (inner.isNull() || !inner.isObject()) {
        PMX_LOG(3) << "[GoogleApiParser::ParseGoogleCalendarEventConferenceData] items_inner_parameters.isNull():"
                   << inner.isNull() << " , items_inner_parameters.isObject():" << inner.isObject();
        return 1;
    }
    const Json::Value &realId = inner["realMeetingId"];
    if (realId.isNull() || !realId.isString()) {
        PMX_LOG(3) << "[GoogleApiParser::ParseGoogleCalendarEventConferenceData] item_real_meeting_id.isNull():"
                   << realId.isNull() << " , item_real_meeting_id.isObject():" << realId.isObject();
        return 1;
    }
    const std::string id = realId.asString();
    // Meeting ids go to the log only through MaskFrontHalfForLog, here and for the converted
    // number below.
    PMX_LOG(2) << "[GoogleApiParser::ParseGoogleCalendarEventConferenceData] strRealMeetingID:" << MaskFrontHalfForLog(id);
    int64_t number = 0;
    // The event is written only after a successful conversion, so an id that is not numeric leaves
    // a number taken from the extended properties in force.
    if (Pmx::StringToInt64(id, number)) {
        event.uniqueMeetingNumber = number;
        PMX_LOG(2) << "[GoogleApiParser::ParseGoogleCalendarEventConferenceData] nMeetingNo:"
                   << MaskFrontHalfForLog(std::to_string(number));
    } else {
        PMX_LOG(3) << "[GoogleApiParser::ParseGoogleCalendarEventConferenceData] bConvert is PmxFalse!";
    }
    return 1;
}

// Appends to the vector without clearing it, so overrides add to any already there. An entry needs
// a known method, popup as 0 or email as 1, and an integer for minutes; others are skipped one by
// one. The result is 1 for any array, even when nothing was appended.
int GoogleApiParser::ParseCalendarReminders(const Json::Value &reminders, std::vector<TX_webservice::CalendarReminder_> &out) {
    if (!reminders.isArray()) return 0;
    for (const Json::Value &element : reminders) {
        if (!element.isObject() || !element.isMember("method") || !element.isMember("minutes")) continue;
        const Json::Value &method = element["method"];
        const Json::Value &minutes = element["minutes"];
        if (!method.isString() || !minutes.isInt()) continue;
        TX_webservice::CalendarReminder_ reminder;
        if (method.asString() == "popup") reminder.method = 0;
        else if (method.asString() == "email") reminder.method = 1;
        else continue;
        reminder.minutes = minutes.asInt();
        out.push_back(reminder);
    }
    return 1;
}

// Each element that is not null adds one record, because the result of the single-attachment
// parser is not consulted. An element that is not an object thus adds a record with its initial
// values. Returns 0 for an empty array or one holding just nulls.
int GoogleApiParser::ParseCalendarEventAttachmentsInJson(const Json::Value &attachments,
                                                         std::vector<TX_webservice::EventAttachment_s> &out) {
    if (!attachments.isArray()) return 0;
    bool any = false;
    for (const Json::Value &element : attachments) {
        if (element.isNull()) continue;
        any = true;
        TX_webservice::EventAttachment_s attachment;
        ParseCalendarEventAttachmentInJson(element, attachment);
        out.push_back(std::move(attachment));
    }
    return any ? 1 : 0;
}

int GoogleApiParser::ParseCalendarEventAttachmentInJson(const Json::Value &value, TX_webservice::EventAttachment_s &attachment) {
    if (!value.isObject()) return 1;
    Pmx::ReadJsonText(value, "fileId", attachment.fileId, true);
    Pmx::ReadJsonText(value, "title", attachment.title, true);
    Pmx::ReadJsonText(value, "fileUrl", attachment.fileUrl, true);
    Pmx::ReadJsonText(value, "iconLink", attachment.iconLink, true);
    Pmx::ReadJsonText(value, "mimeType", attachment.mimeType, true);
    // Must follow the mimeType read, from which the kind is derived.
    gep::SetAttachmentKind(attachment);
    return 1;
}

// An event without focus-time data is normal and gives 1; 0 is kept for a block that is present
// but not an object. Unknown words inside the block are logged and leave their field unchanged,
// and the result is still 1.
int GoogleApiParser::ParseCalendarEventFocusTimeProperties(const Json::Value &item, TX_webservice::GoogleCalendarEvent_s &event) {
    if (!Pmx::JsonHas(item, "focusTimeProperties")) return 1;
    const Json::Value &focus = item["focusTimeProperties"];
    if (!focus.isObject()) {
        PMX_LOG(4) << "ParseCalendarEventFocusTimeProperties" << ":" << " Invalid focusTimeProperties: "
                   << focus.toStyledString();
        return 0;
    }
    Text mode;
    if (Pmx::ReadJsonText(focus, "autoDeclineMode", mode, false)) {
        static const char *const modes[] = {"declineNone", "declineAllConflictingInvitations",
                                            "declineOnlyNewConflictingInvitations"};
        bool known = false;
        // The code is the position in the table, compared without regard to case, so
        // declineOnlyNewConflictingInvitations gives 2. An empty mode skips the loop and is logged
        // as invalid.
        for (int32_t code = 0; code < 3 && !mode.IsEmpty(); ++code)
            if (mode.CompareNoCase(modes[code]) == 0) {
                event.focusAutoDeclineMode = code;
                known = true;
            }
        if (!known)
            PMX_LOG(4) << "ParseCalendarEventFocusTimeProperties" << ":" << " Invalid FocusTimeAutoDeclineMode: " << mode;
    }
    Pmx::ReadJsonText(focus, "declineMessage", event.focusDeclineMessage, false);
    Text chat;
    if (Pmx::ReadJsonText(focus, "chatStatus", chat, false)) {
        if (chat.CompareNoCase("available") == 0) event.focusChatStatus = 0;
        else if (chat.CompareNoCase("doNotDisturb") == 0) event.focusChatStatus = 1;
        else PMX_LOG(4) << "ParseCalendarEventFocusTimeProperties" << ":" << " Invalid FocusTimeChatStatus: " << chat;
    }
    return 1;
}

// Fills the same record as the event's attachment list, but from Drive's own field names: name
// becomes title and webViewLink becomes fileUrl.
int GoogleApiParser::ParseEventAttachmentResponse(const Text &text, TX_webservice::EventAttachment_s &attachment) {
    Json::Value root;
    if (!IsSucceedWhenParseStringToJsonData(text, root) || !root.isObject()) return 0;
    Pmx::ReadJsonText(root, "id", attachment.fileId, false);
    Pmx::ReadJsonText(root, "name", attachment.title, false);
    Pmx::ReadJsonText(root, "mimeType", attachment.mimeType, false);
    Pmx::ReadJsonText(root, "iconLink", attachment.iconLink, false);
    Pmx::ReadJsonText(root, "webViewLink", attachment.fileUrl, false);
    const Json::Value &capabilities = root["capabilities"];
    if (capabilities.isObject()) Pmx::ReadJsonBool(capabilities, "canDownload", attachment.canDownload);
    Text modified;
    if (Pmx::ReadJsonText(root, "modifiedTime", modified, false))
        attachment.lastModified = KaloCalendarTimeUtil::StringToTimeT(modified);
    // Kept last for two reasons: it needs mimeType, and for Google documents its canDownload of 0
    // must win over the capability read above. A spreadsheet reported with canDownload true ends
    // up with 0.
    gep::SetAttachmentKind(attachment);
    return 1;
}

} // namespace kalo_calendarapp
