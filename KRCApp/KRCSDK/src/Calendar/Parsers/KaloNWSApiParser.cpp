/*
 * Turns the backend's JSON replies into group and member records and the results of a calendar
 * watch. The readers of whole replies first pass the text through the shared parse step, then
 * check that the root is an object holding the member they need, and only then touch the output.
 * List readers hand each element to a per-element reader that decides whether the record is
 * complete enough to keep. No state is held between calls, so paging rests with the caller, who
 * passes in the list to extend and receives the next page token.
 */
#include "Calendar/Parsers/KaloNWSApiParser.h"

#include <json/json.h>

#include <memory>

#include <pmx/Logging.h>
#include <pmx/JsonParse.h>

namespace kalo_calendarapp {

namespace {

// Copies a non-empty string member into the field; anything else leaves it.
void NwsStringMember(const Json::Value &object, const char *key, Pmx::CStringT<char> &field) {
    const Json::Value &member = object[key];
    if (member.isString() && !member.asString().empty()) field = member.asString();
}

// The token is cleared first, so on the last page, where the reply carries none, the caller gets
// an empty text and not the token of the page before.
void NwsNextPageToken(const Json::Value &root, Pmx::CStringT<char> &token) {
    token.clear();
    const Json::Value &next = root["nextPageToken"];
    if (!next.isNull() && next.isString()) token = next.asString();
}

// An empty array empties the list, while a missing or null one leaves the ids the caller already
// had. Elements that are not strings are skipped.
void NwsIdList(const Json::Value &data, const char *key, std::vector<Pmx::CStringT<char>> &out) {
    const Json::Value &list = data[key];
    if (!list.isArray()) return;
    out.clear();
    for (const Json::Value &id : list)
        if (id.isString()) out.push_back(id.asString());
}

} // namespace

// On failure the root is reset to null. The readers here ignore the return value and depend on
// that null failing their isObject test.
bool KaloNWSApiParser::IsSucceedWhenParseStringToJsonData(const Text &reply, Json::Value &root) const {
    Json::CharReaderBuilder builder; // comments allowed and collected, any root
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    const std::string &s = reply.str();
    if (!Pmx::ParseJson(*reader, s.data(), s.data() + s.size(), &root, &errors)) {
        PMX_LOG(4) << "IsSucceedWhenParseStringToJsonData" << ":" << "Failed to parse JSON data for:" << errors;
        root = Json::Value();
        return false;
    }
    return true;
}

bool KaloNWSApiParser::ParseUserGroups(const Text &reply, std::vector<KaloGroupInfo_> &groups, Text &nextPageToken) const {
    Json::Value root;
    IsSucceedWhenParseStringToJsonData(reply, root);
    // isObject has to come first, because JsonCpp does not allow a lookup by name on a root such
    // as an array or a number. On this return the list and the token stay as they were.
    if (!root.isObject() || !root["groups"].isArray()) return false;
    for (const Json::Value &element : root["groups"]) {
        if (element.isNull()) continue;
        KaloGroupInfo_ group;
        if (ParseUserGroupInJson(element, group)) groups.push_back(std::move(group));
    }
    NwsNextPageToken(root, nextPageToken);
    return true;
}

// Email and name are required, id and description are not. The final test looks at the record
// rather than the JSON, so pass a fresh record for each element.
bool KaloNWSApiParser::ParseUserGroupInJson(const Json::Value &value, KaloGroupInfo_ &group) const {
    if (!value.isObject()) return false;
    NwsStringMember(value, "id", group.id);
    NwsStringMember(value, "email", group.email);
    NwsStringMember(value, "name", group.name);
    NwsStringMember(value, "description", group.description);
    return !group.email.IsEmpty() && !group.name.IsEmpty();
}

bool KaloNWSApiParser::ParseGroupMembers(const Text &reply, std::vector<KaloGroupMemberInfo_> &members,
                                         Text &nextPageToken) const {
    Json::Value root;
    IsSucceedWhenParseStringToJsonData(reply, root);
    if (!root.isObject() || !root["members"].isArray()) return false;
    for (const Json::Value &element : root["members"]) {
        if (element.isNull()) continue;
        KaloGroupMemberInfo_ member;
        if (ParseGroupMemberInJson(element, member)) members.push_back(std::move(member));
    }
    NwsNextPageToken(root, nextPageToken);
    return true;
}

bool KaloNWSApiParser::ParseGroupMemberInJson(const Json::Value &value, KaloGroupMemberInfo_ &member) const {
    if (!value.isObject()) return false;
    NwsStringMember(value, "email", member.email);
    NwsStringMember(value, "displayName", member.displayName);
    return !member.email.IsEmpty();
}

// A data object means success and leaves errorCode alone. Without one the result is false, and
// errorCode changes only if the reply has an unsigned code, so the caller should set it
// beforehand.
bool KaloNWSApiParser::ParseWatchCalendarResponse(const Text &reply, uint32_t &errorCode, int &interval,
                                                  std::vector<Text> &succeeded, std::vector<Text> &failed,
                                                  std::vector<Text> &unable) const {
    Json::Value root;
    IsSucceedWhenParseStringToJsonData(reply, root);
    if (!root.isObject()) return false;
    const Json::Value &data = root["data"];
    if (data.isObject()) {
        if (data["interval"].isInt()) interval = data["interval"].asInt();
        NwsIdList(data, "succeedCalendarIds", succeeded);
        NwsIdList(data, "failCalendarIds", failed);
        NwsIdList(data, "unableCalendarIds", unable);
        return true;
    }
    if (root["code"].isUInt()) errorCode = root["code"].asUInt();
    return false;
}

} // namespace kalo_calendarapp
