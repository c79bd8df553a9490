#include "Calendar/Parsers/KaloCalendarApiParser.h"

#include <pmx/Logging.h>

#include "Calendar/Parsers/GoogleApiParserJson.h"
#include <pmx/JsonValue.h>

namespace kalo_calendarapp {

namespace kalo_api_parser {

namespace cj = calendar_json;
using Text = Pmx::CStringT<char>;

// The classic read of the attendee, group and attachment answers: a text that does not read is
// logged with the reader's messages.
bool ReadClassic(const Text &text, Json::Value &root, const char *function) {
    std::string errors;
    if (cj::ReadText(text, root, errors)) return true;
    PMX_LOG(4) << "[KaloCalendarApiParser::" << function << "] Failed to parse JSON data for:" << errors;
    return false;
}

// One non-empty string member of the root object into the output: 1, else 0 with it unchanged.
int RootText(const Json::Value &root, const char *key, Text &out) {
    return Pmx::ReadJsonText(root, key, out, true) ? 1 : 0;
}

// What a search line shows of an answer: the answer itself, or a mask where it lists calendars,
// whose ids are the people's e-mail addresses.
std::string Shown(const Json::Value &value, bool masked) {
    return masked ? std::string("*****") : value.toStyledString();
}

// The shared frame of the two searches: 0 with the function's line for an answer that is not an
// object with an "items" array; otherwise the items.
const Json::Value *SearchItems(const Text &text, const char *function, const char *what, bool masked,
                               Json::Value &root) {
    if (!GoogleApiParser::IsSucceedWhenParseStringToJsonData(text, root) || !root.isObject()) {
        PMX_LOG(4) << "[KaloCalendarApiParser::" << function << "] Failed to parse search " << what << " result";
        return nullptr;
    }
    if (!root.isMember("items")) {
        PMX_LOG(4) << "[KaloCalendarApiParser::" << function << "] Invalid search " << what
                   << " result: " << Shown(root, masked);
        return nullptr;
    }
    if (!root["items"].isArray()) {
        PMX_LOG(4) << "[KaloCalendarApiParser::" << function << "] Invalid search " << what
                   << " result, an array is expected: " << Shown(root, masked);
        return nullptr;
    }
    return &root["items"];
}

} // namespace kalo_api_parser

namespace kap = kalo_api_parser;
namespace cj = calendar_json;

int KaloCalendarApiParser::ParseKaloCalendarAttendee(const Text &text, GoogleCalendarAttendee_ &attendee) {
    Json::Value root;
    if (!kap::ReadClassic(text, root, "ParseKaloCalendarAttendee") || root.isNull()) return 0;
    return ParseKaloCalendarAttendeeInJson(root, attendee);
}

int KaloCalendarApiParser::ParseKaloCalendarAttendeeInJson(const Json::Value &value, GoogleCalendarAttendee_ &attendee) {
    if (!value.isObject()) return 0;
    Text email;
    if (!Pmx::ReadJsonText(value, "email", email, true)) {
        PMX_LOG(4) << "[KaloCalendarApiParser::ParseKaloCalendarAttendee] parse email error";
        return 0;
    }
    attendee.email = cj::Lower(email.str());
    if (!Pmx::ReadJsonText(value, "displayName", attendee.displayName, true))
        PMX_LOG(4) << "[KaloCalendarApiParser::ParseKaloCalendarAttendee] parse displayName error";
    Pmx::ReadJsonBool(value, "optional", attendee.optional);
    Pmx::ReadJsonBool(value, "resource", attendee.resource);
    Text status;
    if (Pmx::ReadJsonText(value, "responseStatus", status, true)) {
        static const char *const names[] = {"needsAction", "accepted", "declined", "tentative"};
        int code = -1;
        for (int i = 0; i < 4; ++i)
            if (status == names[i]) code = i;
        if (code < 0) {
            PMX_LOG(4) << "[KaloCalendarApiParser::ParseKaloCalendarAttendee] parse responseStatus error";
            return 0;
        }
        attendee.responseStatus = code;
    }
    Pmx::ReadJsonText(value, "comment", attendee.comment, true);
    Pmx::ReadJsonUInt(value, "additionalGuests", attendee.additionalGuests);
    const Json::Value &proposal = value["timeProposal"];
    if (proposal.isObject()) {
        Text start, end;
        if (Pmx::ReadJsonText(proposal, "start", start, true) && Pmx::ReadJsonText(proposal, "end", end, true)) {
            attendee.proposedStart = start;
            attendee.proposedEnd = end;
        }
    }
    return 1;
}

int KaloCalendarApiParser::ParseKaloListGroups(const Text &text, std::vector<KaloGroupInfo_> &groups) {
    Json::Value root;
    if (!kap::ReadClassic(text, root, "ParseKaloListGroups")) return 0;
    const Json::Value &list = Pmx::JsonMember(root, "groups");
    if (!list.isArray()) return 0;
    for (const Json::Value &element : list) {
        const Json::Value &email = Pmx::JsonMember(element, "groupEmail");
        const Json::Value &name = Pmx::JsonMember(element, "groupName");
        if (!email.isString() || !name.isString() || email.asString().empty() || name.asString().empty()) continue;
        KaloGroupInfo_ group;
        group.email = cj::Lower(email.asString());
        group.name = name.asString();
        groups.push_back(std::move(group));
    }
    return 1;
}

int KaloCalendarApiParser::ParseKaloListGroupMembers(const Text &text, std::vector<GoogleCalendarAttendee_> &members,
                                                     Text &nextPageToken) {
    Json::Value root;
    if (!kap::ReadClassic(text, root, "ParseKaloListGroupMembers")) return 0;
    const Json::Value &list = Pmx::JsonMember(root, "members");
    if (!list.isArray()) return 0;
    for (const Json::Value &element : list) {
        if (element.isNull()) continue;
        GoogleCalendarAttendee_ member;
        if (ParseKaloCalendarAttendeeInJson(element, member)) members.push_back(std::move(member));
    }
    nextPageToken.clear();
    Pmx::ReadJsonText(root, "nextPageToken", nextPageToken, false);
    return 1;
}

int KaloCalendarApiParser::ParseKaloUploadAttachmentsResponse(const Text &text, Text &fileId) {
    Json::Value root;
    if (!kap::ReadClassic(text, root, "ParseKaloUploadAttachmentsResponse")) return 0;
    return kap::RootText(root, "fileId", fileId);
}

int KaloCalendarApiParser::ParseKaloDownloadAttachment(const Text &text, Text &content) {
    Json::Value root;
    if (!kap::ReadClassic(text, root, "ParseKaloDownloadAttachment")) return 0;
    return kap::RootText(root, "data", content);
}

int KaloCalendarApiParser::ParseKaloExportIcsFileData(const Text &text, Text &data) {
    data.clear();
    Json::Value root;
    if (!IsSucceedWhenParseStringToJsonData(text, root)) return 0;
    return kap::RootText(root, "data", data);
}

int KaloCalendarApiParser::ParseKaloRoomResources(const Text &text, std::vector<TX_webservice::KaloRoomResource_s> &resources,
                                                  Text &nextPageToken) {
    Json::Value root;
    IsSucceedWhenParseStringToJsonData(text, root);
    if (!root.isObject()) return 0;
    if (root.isMember("items")) {
        const Json::Value &items = root["items"];
        if (!items.isArray()) return 0;
        for (const Json::Value &element : items) {
            if (element.isNull()) continue;
            TX_webservice::KaloRoomResource_s resource;
            if (ParseKaloRoomResourceInJson(element, resource)) resources.push_back(std::move(resource));
        }
    }
    nextPageToken.clear();
    Pmx::ReadJsonText(root, "nextPageToken", nextPageToken, false);
    return 1;
}

int KaloCalendarApiParser::ParseKaloRoomResourceInJson(const Json::Value &value, TX_webservice::KaloRoomResource_s &resource) {
    if (!value.isObject()) return 0;
    Pmx::ReadJsonText(value, "resourceId", resource.resourceId, true);
    if (resource.resourceId.IsEmpty()) return 0;
    Pmx::ReadJsonText(value, "resourceName", resource.resourceName, true);
    Pmx::ReadJsonText(value, "resourceDescription", resource.resourceDescription, true);
    Pmx::ReadJsonText(value, "resourceType", resource.resourceType, true);
    if (Pmx::ReadJsonText(value, "resourceEmail", resource.resourceEmail, true))
        resource.resourceEmail = cj::Lower(resource.resourceEmail.str());
    Pmx::ReadJsonText(value, "resourceCategory", resource.resourceCategory, true);
    Pmx::ReadJsonText(value, "userVisibleDescription", resource.userVisibleDescription, true);
    Pmx::ReadJsonText(value, "generatedResourceName", resource.generatedResourceName, true);
    Pmx::ReadJsonUInt(value, "capacity", resource.capacity);
    Pmx::ReadJsonText(value, "floorName", resource.floorName, true);
    Pmx::ReadJsonText(value, "buildingId", resource.buildingId, true);
    Pmx::ReadJsonText(value, "floorSection", resource.floorSection, true);
    return 1;
}

int KaloCalendarApiParser::ParseKaloRoomResource(const Text &text, TX_webservice::KaloRoomResource_s &resource) {
    Json::Value root;
    if (!IsSucceedWhenParseStringToJsonData(text, root)) return 0;
    return ParseKaloRoomResourceInJson(root, resource);
}

int KaloCalendarApiParser::ParseKaloSubscriptionTimeValidityInterval(const Text &text, int32_t &ttl) {
    ttl = -1;
    Json::Value root;
    if (!IsSucceedWhenParseStringToJsonData(text, root) || !root.isObject()) return 0;
    const Json::Value &watches = root["watches"];
    if (!watches.isArray() || watches.empty()) return 0;
    const Json::Value &ttlText = Pmx::JsonMember(Pmx::JsonMember(watches[0], "params"), "ttl");
    if (!ttlText.isString()) return 0;
    int32_t value = 0;
    if (!cj::ToInt32(ttlText.asString(), value)) return 0;
    ttl = value;
    return 1;
}

int KaloCalendarApiParser::ParseSearchCalendars(const Text &text, std::vector<CalendarResource_> &calendars) {
    Json::Value root;
    const Json::Value *items = kap::SearchItems(text, "ParseSearchCalendars", "calendar", true, root);
    if (!items) return 0;
    for (const Json::Value &element : *items) {
        CalendarResource_ calendar;
        if (ParseGoogleCalendarInfo(element.toStyledString(), calendar))
            calendars.push_back(std::move(calendar));
        else
            PMX_LOG(3) << "[KaloCalendarApiParser::ParseSearchCalendars] Failed to parse a calendar: "
                       << kap::Shown(element, true);
    }
    return 1;
}

int KaloCalendarApiParser::ParseSearchRooms(const Text &text, std::vector<RoomResource_> &rooms) {
    Json::Value root;
    const Json::Value *items = kap::SearchItems(text, "ParseSearchRooms", "room", false, root);
    if (!items) return 0;
    for (const Json::Value &element : *items) {
        RoomResource_ room;
        if (ParseRoomResource(element, room))
            rooms.push_back(std::move(room));
        else
            PMX_LOG(3) << "[KaloCalendarApiParser::ParseSearchRooms] Failed to parse a room: "
                       << element.toStyledString();
    }
    return 1;
}

int KaloCalendarApiParser::ParseRoomResource(const Json::Value &value, RoomResource_ &room) {
    if (!value.isObject()) return 0;
    Pmx::ReadJsonText(value, "resourceId", room.resourceId, false);
    if (room.resourceId.IsEmpty()) return 0;
    Pmx::ReadJsonText(value, "buildingId", room.buildingId, false);
    Pmx::ReadJsonUInt(value, "capacity", room.capacity);
    Pmx::ReadJsonText(value, "floorName", room.floorName, false);
    Pmx::ReadJsonText(value, "resourceCategory", room.resourceCategory, false);
    Pmx::ReadJsonText(value, "resourceDescription", room.resourceDescription, false);
    Pmx::ReadJsonText(value, "resourceEmail", room.resourceEmail, false);
    Pmx::ReadJsonText(value, "resourceName", room.resourceName, false);
    Pmx::ReadJsonText(value, "resourceType", room.resourceType, false);
    return 1;
}

int KaloCalendarApiParser::ParseCalendarFolder(const Text &text, CalendarFolder_ &folder) {
    Json::Value root;
    if (!IsSucceedWhenParseStringToJsonData(text, root) || !root.isObject()) {
        PMX_LOG(4) << "[KaloCalendarApiParser::ParseCalendarFolder] the answer is not a JSON object";
        return 0;
    }
    return ParseCalendarFolderInJson(root, folder);
}

bool ParseKaloCalendarServiceErrorInfo(const CalText &body, KMCalendarAPIErrorInfo_s &info) {
    if (body.IsEmpty()) return false;
    Json::Value root;
    std::string errors;
    if (!cj::ReadText(body, root, errors)) return false;
    const Json::Value &error = Pmx::JsonMember(root, "error");
    if (!error.isObject()) return false;
    const Json::Value &code = error["code"];
    const Json::Value &message = error["message"];
    if (!code.isInt() || !message.isString()) return false;
    const Json::Value &list = error["errors"];
    if (list.isArray() && !list.empty()) {
        const Json::Value &reason = Pmx::JsonMember(list[0], "reason");
        if (reason.isString()) info.errorReason = reason.asString();
    }
    info.errorCode = static_cast<uint32_t>(code.asInt());
    info.errorMsg = message.asString();
    // The message is the service's own text and may name people or calendars: its length only.
    PMX_LOG(4) << "ParseKaloCalendarServiceErrorInfo" << " error code:" << code.asInt() << " error reason: " << info.errorReason
               << " error message: " << "***** length:" << info.errorMsg.GetLength();
    return true;
}

} // namespace kalo_calendarapp
