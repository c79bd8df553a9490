/*
 * Reads Exchange SOAP answers into calendar events and maps response and fault codes to the
 * parser's result codes. Each entry point parses the text into its own tinyxml2 document, finds
 * the SOAP body and walks down to the response message by literal prefixed element names. FindItem
 * yields just ids and change keys, while both GetItem readers share one function that fills a
 * whole event. That function passes extended properties, attendees and response types to smaller
 * helpers, and every meeting number found goes through one place that notices disagreement.
 * Elements point into the local document, so texts are copied into the event before it goes away.
 */
#include "Calendar/Parsers/MicrosoftEWSApiParser.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <json/json.h>
#include <tinyxml2.h>

#include <pmx/Logging.h>

#include "Calendar/Core/KaloCalendarTimeUtil.h"
#include "Calendar/Core/RecurrenceRuleHelper.h"
#include "Calendar/Providers/CalendarServiceHelpers.h"
#include "Calendar/Core/CKMCalenderUtility.h"
#include <pmx/JsonParse.h>

namespace kalo_calendarapp {

namespace ews_parser {

using tinyxml2::XMLElement;
using Text = MicrosoftEWSApiParser::Text;

// Accepts a null parent, which lets callers nest several lookups and test just the last result.
// tinyxml2 does not resolve namespaces, so the name must include the prefix exactly as it stands
// in the answer.
const XMLElement *EwsChild(const XMLElement *e, const char *name) { return e ? e->FirstChildElement(name) : nullptr; }

// Servers may bind the same namespace to different prefixes. The second name is tried only when
// the first finds nothing.
const XMLElement *EwsChildOf(const XMLElement *e, const char *name, const char *other) {
    const XMLElement *c = EwsChild(e, name);
    return c ? c : EwsChild(e, other);
}

// The element's own text; null when it has none.
const char *EwsTextOf(const XMLElement *e) { return e ? e->GetText() : nullptr; }

// Null text equals nothing, so an element without text can be passed straight in.
bool EwsEqualsNoCase(const char *text, const char *word) { return text && Text(text).CompareNoCase(word) == 0; }

// Accepts only a complete decimal number: "15" gives 15, while "15x", an empty text and a missing
// attribute are refused with out unchanged.
bool EwsReadInt(const char *text, int32_t &out) {
    if (!text || !*text) return false;
    char *end = nullptr;
    // strtol reports overflow through errno but never resets it, so an old error would otherwise
    // reject a good number. The explicit range test below is still needed where long is wider than
    // 32 bits.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// The envelope's body element, or null when the text is no SOAP envelope.
const XMLElement *EwsSoapBody(tinyxml2::XMLDocument &doc, const Text &body, const XMLElement **envelopeOut = nullptr) {
    // The returned elements are owned by doc and stay valid only as long as it does, so the caller
    // must keep the document alive while reading. The root's own name is not checked; what counts
    // is whether it has a body child.
    if (doc.Parse(body.c_str(), body.GetLength()) != tinyxml2::XML_SUCCESS) return nullptr;
    const XMLElement *envelope = doc.FirstChildElement();
    if (!envelope) return nullptr;
    if (envelopeOut) *envelopeOut = envelope;
    return EwsChildOf(envelope, "s:Body", "soap:Body");
}

// 5030 when the answer's version is of a newer class than the stored one (then stored); 0 otherwise.
int32_t EwsLearnServerVersion(const XMLElement *envelope, TX_webservice::ServerVersionInfo_s &stored) {
    const XMLElement *header = EwsChildOf(envelope, "s:Header", "soap:Header");
    const XMLElement *info = EwsChildOf(header, "h:ServerVersionInfo", "t:ServerVersionInfo");
    if (!info) return 0;
    int32_t major = 0, minor = 0;
    if (!EwsReadInt(info->Attribute("MajorVersion"), major)) return 0;
    if (!EwsReadInt(info->Attribute("MinorVersion"), minor)) minor = 0;
    bool newerClass = false;
    // Only crossing a class boundary counts as newer. With 8.1 stored, an answer of 15.0 stores
    // 15.0 and returns 5030; the next 15.0 answer finds 15 stored and returns 0. An answer of 8.0
    // with nothing stored (major 0) is recorded quietly by the last branch and also returns 0.
    if (major >= 14)
        newerClass = stored.major <= 13;
    else if (major >= 8 && minor >= 1)
        newerClass = stored.major <= 7;
    else if (stored.major == 0) {
        stored.major = major;
        stored.minor = minor;
        return 0;
    }
    if (!newerClass) return 0;
    stored.major = major;
    stored.minor = minor;
    return EWSParse_NewerServerVersion;
}

// Cuts a date-time text to its date.
void EwsCutToDate(Text &text) {
    const size_t t = text.Find('T');
    if (t != static_cast<size_t>(-1)) text = Text(text.str().substr(0, t));
}

} // namespace ews_parser

using namespace ews_parser;

// The reader builds element names from these texts, so they must match the server's spelling and
// case. The empty text is reached only by a value outside the enumeration.
const char *EwsEffectiveRightName(EWS_EffectiveRights right) {
    switch (right) {
    case EWS_EffectiveRights::CreateAssociated:
        return "CreateAssociated";
    case EWS_EffectiveRights::CreateContents:
        return "CreateContents";
    case EWS_EffectiveRights::CreateHierarchy:
        return "CreateHierarchy";
    case EWS_EffectiveRights::Delete:
        return "Delete";
    case EWS_EffectiveRights::Modify:
        return "Modify";
    case EWS_EffectiveRights::Read:
        return "Read";
    case EWS_EffectiveRights::ViewPrivateItems:
        return "ViewPrivateItems";
    }
    return "";
}

int32_t MicrosoftEWSApiParser::ParseOutCalendarEventInfoForFindItem(const Text &body,
                                                                    TX_webservice::ServerVersionInfo_s &version,
                                                                    std::vector<Event> &events) {
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const XMLElement *envelope = nullptr;
    const XMLElement *soapBody = EwsSoapBody(doc, body, &envelope);
    if (!soapBody) return EWSParse_Unrecognised;
    // The version is checked before any item is read, so a 5030 result comes with no events even
    // if the answer held some. The new version is already stored by then, and parsing the same
    // answer again would go on to the items.
    if (EwsLearnServerVersion(envelope, version) == EWSParse_NewerServerVersion) return EWSParse_NewerServerVersion;

    const XMLElement *response = EwsChild(soapBody, "m:FindItemResponse");
    if (!response) {
        // A refused request has a SOAP fault in place of the response. Fault codes are compared
        // with their "a:" prefix, unlike the response codes further down, which have none.
        const char *fault = EwsTextOf(EwsChild(EwsChild(soapBody, "s:Fault"), "faultcode"));
        PMX_LOG(2) << "ParseOutCalendarEventInfoForFindItem"
                   << ":"
                   << " fault code: " << (fault ? fault : "");
        if (fault && std::strcmp(fault, "a:ErrorImpersonateUserDenied") == 0) return EWSParse_ImpersonateUserDenied;
        if (fault && std::strcmp(fault, "a:ErrorNonExistentMailbox") == 0) return EWSParse_NonExistentMailbox;
        return EWSParse_Unrecognised;
    }
    const XMLElement *message = EwsChild(EwsChild(response, "m:ResponseMessages"), "m:FindItemResponseMessage");
    const XMLElement *codeElement = EwsChild(message, "m:ResponseCode");
    if (!codeElement) return EWSParse_Unrecognised;
    const char *code = EwsTextOf(codeElement);
    PMX_LOG(2) << "ParseOutCalendarEventInfoForFindItem"
               << ":"
               << " response code: " << (code ? code : "");
    // Only these two codes get a result of their own. Any other code falls through, and the answer
    // is then judged by whether it has an item list: without one it is unrecognised, and with an
    // empty one it is a success that adds no events.
    if (code && std::strcmp(code, "ErrorFolderNotFound") == 0) return EWSParse_FolderNotFound;
    if (code && std::strcmp(code, "ErrorNonExistentMailbox") == 0) return EWSParse_NonExistentMailbox;
    const XMLElement *items = EwsChild(EwsChild(message, "m:RootFolder"), "t:Items");
    if (!items) return EWSParse_Unrecognised;
    for (const XMLElement *item = items->FirstChildElement("t:CalendarItem"); item;
         item = item->NextSiblingElement("t:CalendarItem")) {
        Event event;
        if (const XMLElement *id = EwsChild(item, "t:ItemId")) {
            event.id = id->Attribute("Id");
            event.changeKey = id->Attribute("ChangeKey");
        }
        events.push_back(std::move(event));
    }
    return EWSParse_OK;
}

// A message without a calendar item, as for an id the server could not return, is skipped and does
// not fail the batch. The result can therefore be OK with fewer events than were requested, so
// match them by id and not by position.
int32_t MicrosoftEWSApiParser::ParseOutCalendarEventDatas(const Text &body, std::vector<Event> &events) {
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const XMLElement *soapBody = EwsSoapBody(doc, body);
    if (!soapBody) return EWSParse_Unrecognised;
    const XMLElement *messages = EwsChild(EwsChild(soapBody, "m:GetItemResponse"), "m:ResponseMessages");
    if (!messages) return EWSParse_Unrecognised;
    for (const XMLElement *m = messages->FirstChildElement("m:GetItemResponseMessage"); m;
         m = m->NextSiblingElement("m:GetItemResponseMessage")) {
        Event event;
        if (ParseOutlookCalendarEventInXML(m, event) == 1) events.push_back(std::move(event));
    }
    return EWSParse_OK;
}

int32_t MicrosoftEWSApiParser::ParseOutCalendarEventInfo(const Text &body, Event &event) {
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const XMLElement *soapBody = EwsSoapBody(doc, body);
    // The nested lookups tolerate null at each level, so text that is not XML, a missing body and
    // a different kind of response all end in the one test below.
    const XMLElement *message =
        EwsChild(EwsChild(EwsChild(soapBody, "m:GetItemResponse"), "m:ResponseMessages"), "m:GetItemResponseMessage");
    if (!message) return EWSParse_Unrecognised;
    const char *code = EwsTextOf(EwsChild(message, "m:ResponseCode"));
    // Tested before the item is read, because otherwise a deleted item would be reported as an
    // unrecognised answer.
    if (code && std::strcmp(code, "ErrorItemNotFound") == 0) return EWSParse_ItemNotFound;
    return ParseOutlookCalendarEventInXML(message, event) == 1 ? EWSParse_OK : EWSParse_Unrecognised;
}

// Success depends on the ResponseClass attribute of the first response message alone. A warning,
// an error or an unreadable answer all give 5002.
int32_t MicrosoftEWSApiParser::ParseDeleteItemResponseInfo(const Text &body) {
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const XMLElement *soapBody = EwsSoapBody(doc, body);
    const XMLElement *message = EwsChild(EwsChild(EwsChild(soapBody, "m:DeleteItemResponse"), "m:ResponseMessages"),
                                         "m:DeleteItemResponseMessage");
    const char *cls = message ? message->Attribute("ResponseClass") : nullptr;
    return cls && std::strcmp(cls, "Success") == 0 ? EWSParse_OK : EWSParse_Unrecognised;
}

// Takes the response message, not the item, and returns 0 with the event untouched when no
// calendar item is inside. Most fields are written only when their element is present, so the
// event should start out fresh; values from an earlier item would otherwise remain.
int MicrosoftEWSApiParser::ParseOutlookCalendarEventInXML(const XMLElement *responseMessage, Event &event) {
    const XMLElement *item = EwsChild(EwsChild(responseMessage, "m:Items"), "t:CalendarItem");
    if (!item) return 0;
    if (const XMLElement *e = EwsChild(item, "t:IsCancelled"))
        event.isCancelled = EwsEqualsNoCase(EwsTextOf(e), "true") ? 1 : 0;
    if (const XMLElement *e = EwsChild(item, "t:ItemId")) {
        event.id = e->Attribute("Id");
        event.changeKey = e->Attribute("ChangeKey");
    }
    if (const char *t = EwsTextOf(EwsChild(item, "t:Subject"))) event.subject = t;
    // The server's word is kept as it came. A word outside the four known ones leaves
    // sensitivityCode as it was.
    if (const char *t = EwsTextOf(EwsChild(item, "t:Sensitivity"))) {
        event.sensitivity = t;
        if (EwsEqualsNoCase(t, "normal") || EwsEqualsNoCase(t, "personal"))
            event.sensitivityCode = 1;
        else if (EwsEqualsNoCase(t, "private"))
            event.sensitivityCode = 2;
        else if (EwsEqualsNoCase(t, "confidential"))
            event.sensitivityCode = 3;
    }
    // The set gains only rights reported as exactly "true", under the name without its prefix:
    // t:Read holding "true" adds "Read". A right that is false or absent looks the same to the
    // reader of the set.
    if (const XMLElement *rights = EwsChild(item, "t:EffectiveRights")) {
        for (const EWS_EffectiveRights right : kEwsEffectiveRights) {
            const char *name = EwsEffectiveRightName(right);
            const char *t = EwsTextOf(EwsChild(rights, (std::string("t:") + name).c_str()));
            if (t && std::strcmp(t, "true") == 0) event.effectiveRights.insert(Text(name));
        }
    }
    if (const XMLElement *e = EwsChild(item, "t:Body")) {
        if (const char *t = EwsTextOf(e)) {
            event.body = t;
        } else {
            // GetText gives null when the first child is not text, for instance when the body
            // holds markup as real elements. The whole element is then printed in compact form, so
            // the result includes the t:Body tags themselves.
            tinyxml2::XMLPrinter printer(nullptr, true);
            e->Accept(&printer);
            event.body = printer.CStr();
        }
    }
    if (const char *t = EwsTextOf(EwsChild(item, "t:Location"))) event.location = t;
    if (const char *t = EwsTextOf(EwsChild(item, "t:Start"))) event.start = t;
    if (const char *t = EwsTextOf(EwsChild(item, "t:End"))) event.end = t;
    if (const char *t = EwsTextOf(EwsChild(item, "t:OriginalStart"))) event.originalStart = t;
    // A missing status counts as busy. When there is one, only "free" and "busy" set isBusy;
    // others, such as "Tentative" or "OOF", leave it at the value the event already had, with
    // "OOF" also setting showAsCode to 2.
    if (const char *t = EwsTextOf(EwsChild(item, "t:LegacyFreeBusyStatus"))) {
        event.freeBusyStatus = t;
        if (EwsEqualsNoCase(t, "free"))
            event.isBusy = 0;
        else if (EwsEqualsNoCase(t, "busy"))
            event.isBusy = 1;
        if (EwsEqualsNoCase(t, "oof")) event.showAsCode = 2;
    } else {
        event.isBusy = 1;
    }
    if (const char *t = EwsTextOf(EwsChild(item, "t:CalendarItemType"))) {
        const std::string type = t;
        // These names are matched with their exact case, and an unknown one gives 0.
        event.eventType = type == "Single"            ? 1
                          : type == "RecurringMaster" ? 2
                          : type == "Occurrence"      ? 3
                          : type == "Exception"       ? 4
                                                      : 0;
    }
    for (const XMLElement *p = item->FirstChildElement("t:ExtendedProperty"); p;
         p = p->NextSiblingElement("t:ExtendedProperty")) {
        const XMLElement *uri = EwsChild(p, "t:ExtendedFieldURI");
        const char *value = EwsTextOf(EwsChild(p, "t:Value"));
        // The return value is ignored on purpose of the loop: a property that is unknown or cannot
        // be read must not cost the event its other fields. Several properties may carry a meeting
        // number, and the last valid one in document order stays in the event.
        if (uri && value) ParseExtendedProperty(Text(uri->Attribute("PropertyName")), Text(value), event);
    }
    if (const XMLElement *mailbox = EwsChild(EwsChild(item, "t:Organizer"), "t:Mailbox")) {
        if (const char *t = EwsTextOf(EwsChild(mailbox, "t:Name"))) event.organizerName = t;
        if (const char *t = EwsTextOf(EwsChild(mailbox, "t:EmailAddress"))) event.organizerEmail = t;
    }
    if (const char *t = EwsTextOf(EwsChild(item, "t:IsOrganizer"))) {
        event.hasIsOrganizer = 1;
        event.isOrganizer = EwsEqualsNoCase(t, "true") ? 1 : 0;
    }
    // Required and optional attendees go into the same list, told apart by their optional flag,
    // with the required ones first. Resources such as rooms are kept in a list of their own.
    ParseAttendeesData(item, event.attendees, ExchangeAttendee_Required);
    ParseAttendeesData(item, event.attendees, ExchangeAttendee_Optional);
    ParseAttendeesData(item, event.resources, ExchangeAttendee_Resources);
    if (const char *t = EwsTextOf(EwsChild(item, "t:IsAllDayEvent")))
        event.isAllDay = std::strcmp(t, "true") == 0 ? 1 : 0;
    // This must follow the reading of start and end above, since it shortens them in place:
    // "2024-03-05T00:00:00Z" becomes "2024-03-05". No time zone conversion is made; the date is
    // taken as written and the local zone is attached to it.
    if (event.isAllDay) {
        event.timeZone = KaloCalendarTimeUtil::GetLocalTimeZone();
        EwsCutToDate(event.start);
        EwsCutToDate(event.end);
    }
    if (const char *t = EwsTextOf(EwsChild(item, "t:UID"))) event.uid = t;
    if (const char *t = EwsTextOf(EwsChild(item, "t:LastModifiedTime"))) event.lastModified = t;
    // Assigned without a presence test, so an event lacking the element ends up with "needsAction"
    // and not an empty status.
    event.responseStatus = ParseResonseType(EwsChild(item, "t:MyResponseType"));
    if (const char *t = EwsTextOf(EwsChild(item, "t:IsResponseRequested")))
        event.responseRequested = std::strcmp(t, "true") == 0 ? 1 : 0;
    if (const XMLElement *e = EwsChild(item, "t:Recurrence")) {
        Text rule;
        RecurrenceRuleHelper::GetInstance()->ConvertExchangeRRuleToRFCRRule(e, rule);
        event.recurrence = rule;
    }
    return 1;
}

// Dispatches on the exact property name and returns true once the value has been accepted. False
// covers both an unknown name and a value with no readable number, and in either case the event is
// unchanged.
bool MicrosoftEWSApiParser::ParseExtendedProperty(const Text &propertyName, const Text &value, Event &event) {
    const std::string &name = propertyName.str();
    if (name == "EVENT-USER-ID") {
        event.eventUserId = value;
        return true;
    }
    if (name == "KALO_ConferenceNumber") {
        event.conferenceNumber = value;
        return true;
    }
    if (name == "KALO_ConferencePassword") {
        event.conferencePassword = value;
        return true;
    }
    if (name == "kmMeetingNum" || name == "mapi_kaloMeetingKey") {
        int64_t number = 0;
        if (!Pmx::StringToInt64(value, number)) return false;
        SaveUniqueMeetingNumInfo(number, event);
        return true;
    }
    if (name == "UCInband") {
        std::string plain = value.str();
        // The JSON may arrive with its quotes escaped, so every backslash is dropped before
        // parsing: {\"meetingKey\":\"123\"} becomes {"meetingKey":"123"}, which gives 123.
        plain.erase(std::remove(plain.begin(), plain.end(), '\\'), plain.end());
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        if (!Pmx::ParseJson(*reader, plain.data(), plain.data() + plain.size(), &root, &errors) || !root.isObject()) return false;
        const Json::Value &key = root["meetingKey"];
        int64_t number = 0;
        // The key has to be a JSON string; a bare number is refused.
        if (!key.isString() || !Pmx::StringToInt64(Text(key.asString()), number)) return false;
        SaveUniqueMeetingNumInfo(number, event);
        PMX_LOG(2) << "ParseExtendedProperty"
                   << ":"
                   << " Mac plugin event._unique_meeting_num:" << event.uniqueMeetingNumber;
        return true;
    }
    // All four names are handled alike: the helper looks for a meeting number in the value, and
    // nothing is stored unless it finds one.
    if (name == "cecp-a7ca6c74-33fb-43a4-a3e4-781078f0eff5" || name == "cecp-c7740fe1-f1ea-4869-9bec-fc827930b38f" ||
        name == "cecp-67ca6c74-33fb-43a4-a3e4-981078f0eff3" || name == "cecp-4fa924b8-3de1-4c8a-9f6d-c093ee6311e0") {
        Text addIn = value;
        int64_t number = 0;
        if (!CKMCalenderUtility::ParseMeetingNumFromOutlook365AddIn(addIn, number)) return false;
        SaveUniqueMeetingNumInfo(number, event);
        return true;
    }
    return false;
}

// Appends to the list, so calls for different kinds can share one. The result 1 means that the
// group element exists, even if none of its attendees could be used; 0 means there was no item, no
// such group or an unknown kind.
int MicrosoftEWSApiParser::ParseAttendeesData(const XMLElement *calendarItem,
                                              std::vector<TX_webservice::Attendee_s> &list,
                                              ExchangeAttendeeElementType kind) {
    if (!calendarItem) return 0;
    const char *name = kind == ExchangeAttendee_Required    ? "t:RequiredAttendees"
                       : kind == ExchangeAttendee_Optional  ? "t:OptionalAttendees"
                       : kind == ExchangeAttendee_Resources ? "t:Resources"
                                                            : nullptr;
    if (!name) return 0;
    const XMLElement *group = EwsChild(calendarItem, name);
    if (!group) return 0;
    for (const XMLElement *a = group->FirstChildElement("t:Attendee"); a; a = a->NextSiblingElement("t:Attendee")) {
        TX_webservice::Attendee_s attendee;
        attendee.optional = kind == ExchangeAttendee_Optional ? 1 : 0;
        if (ParseAttendeeData(a, attendee) == 1) list.push_back(std::move(attendee));
    }
    return 1;
}

// The email address is the one required part, and an attendee without it is dropped by the caller.
// The optional flag is not touched here, as the caller sets it beforehand.
int MicrosoftEWSApiParser::ParseAttendeeData(const XMLElement *attendee, TX_webservice::Attendee_s &out) {
    const XMLElement *mailbox = EwsChild(attendee, "t:Mailbox");
    const char *email = EwsTextOf(EwsChild(mailbox, "t:EmailAddress"));
    if (!email) return 0;
    out.email = email;
    if (const char *t = EwsTextOf(EwsChild(mailbox, "t:Name"))) out.displayName = t;
    out.responseStatus = ParseResonseType(EwsChild(attendee, "t:ResponseType"));
    return 1;
}

// Translates Exchange's response words into the status words stored in events. The organizer
// counts as having accepted, and a missing, empty or unlisted word, such as "NoResponseReceived",
// becomes "needsAction".
MicrosoftEWSApiParser::Text MicrosoftEWSApiParser::ParseResonseType(const XMLElement *responseType) {
    const char *t = EwsTextOf(responseType);
    if (!t) return "needsAction";
    if (EwsEqualsNoCase(t, "Accept") || EwsEqualsNoCase(t, "Organizer")) return "accepted";
    if (EwsEqualsNoCase(t, "Decline")) return "declined";
    if (EwsEqualsNoCase(t, "Tentative")) return "tentative";
    return "needsAction";
}

// Keeps the latest number and remembers whether two sources ever disagreed. With 111 followed by
// 222, the event holds 222 and the conflict flag is 1; a further 222 leaves both as they are,
// since the flag is never lowered here. Repeating the same number raises no conflict, and zero or
// negative numbers are ignored, so they cannot erase a good one.
void MicrosoftEWSApiParser::SaveUniqueMeetingNumInfo(int64_t meetingNumber, Event &event) {
    if (meetingNumber <= 0) return;
    if (event.hasConflictingMeetingNumbers == 0 && event.uniqueMeetingNumber > 0 &&
        event.uniqueMeetingNumber != meetingNumber)
        event.hasConflictingMeetingNumbers = 1;
    event.uniqueMeetingNumber = meetingNumber;
}

} // namespace kalo_calendarapp
