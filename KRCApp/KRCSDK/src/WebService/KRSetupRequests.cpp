/*
 * Builds the parameters of the room set-up requests and reads their JSON replies, and also defines
 * the list and handshake readers that the room directory requests share. A request's CollectParams
 * runs on the inputs, and its ParseReply fills the answer members once ReadJsonData has accepted
 * the reply. Nested locations are read recursively with a depth limit. Vectors owned by a request,
 * such as options and services, are appended to, so a request object should be parsed once.
 */
#include "WebService/KRSetupRequests.h"

#include "WebService/JsonReply.h"
#include "WebService/KRSetupReplies.h"

namespace TX_webservice {

namespace {

using Text = Pmx::CStringT<char>;

// Leaves the parameter out altogether for an empty text, so the web sees a missing name and not an
// empty value.
void PutIfSet(BaseRequest::Params &params, const char *name, const Text &value) {
    if (!value.empty()) params[name] = value;
}

// The tree nests as deep as the web sends it; a reply deeper than this is cut here (a
// malicious reply cannot exhaust the stack).
constexpr int kMaxTreeDepth = 64;

// Fills one node and then its children, depth first. The root is read at depth 0, so nodes down to
// depth 64 are kept with their own fields, while the children of a node at depth 64 are dropped
// without an error.
void ReadTree(const Json::Value &o, roomLocationTree_s &out, int depth) {
    out.text1 = JsonText(o, "id");
    out.number1 = JsonInt(o, "level");
    out.text2 = JsonText(o, "name");
    out.text3 = JsonText(o, "parentId");
    out.number2 = JsonInt(o, "roomCount");
    if (depth >= kMaxTreeDepth || !JsonMember(o, "children").isArray()) return;
    for (const Json::Value &c : JsonMember(o, "children")) {
        // The child is created in place and filled through back(). The reference stays valid
        // during the recursion because deeper calls grow only the child's own vector, not
        // out.children.
        out.children.emplace_back();
        ReadTree(c, out.children.back(), depth + 1);
    }
}

// Follows the same depth rule as ReadTree, for the fuller location record.
void ReadLocationInfo(const Json::Value &o, RoomLocationInfo_s &out, int depth) {
    out.text1 = JsonText(o, "id");
    out.text2 = JsonText(o, "name");
    out.number1 = JsonInt(o, "level");
    out.text3 = JsonText(o, "parentId");
    out.number2 = JsonInt(o, "roomCount");
    out.text4 = JsonText(o, "timezone");
    ReadScalars(JsonMember(o, "scalars"), out.scalars);
    out.text5 = JsonText(o, "address");
    out.text6 = JsonText(o, "country");
    out.texts = ReadTexts(JsonMember(o, "tags"));
    // Keeps positions: an element that is not a 64-bit integer is stored as 0 instead of being
    // skipped, so [4, "x", 6] becomes 4, 0, 6.
    if (JsonMember(o, "values").isArray())
        for (const Json::Value &v : JsonMember(o, "values"))
            out.values.push_back(v.isInt64() ? v.asInt64() : 0);
    if (depth >= kMaxTreeDepth || !JsonMember(o, "children").isArray()) return;
    for (const Json::Value &c : JsonMember(o, "children")) {
        out.children.emplace_back();
        ReadLocationInfo(c, out.children.back(), depth + 1);
    }
}

} // namespace

// Skips elements that are not strings, so positions can shift: ["a", 1, "b"] gives two texts, with
// "b" at index 1. Anything but an array gives an empty list.
std::vector<Pmx::CStringT<char>> ReadTexts(const Json::Value &list) {
    std::vector<Pmx::CStringT<char>> out;
    if (list.isArray())
        for (const Json::Value &t : list)
            if (t.isString()) out.emplace_back(t.asString());
    return out;
}

// Writes the four slots in each call, whatever the list holds: [5, "x", 7] gives 5, 0, 7, 0, and
// elements past the fourth are ignored.
void ReadScalars(const Json::Value &list, int64_t (&out)[4]) {
    for (Json::ArrayIndex i = 0; i < 4; ++i)
        out[i] = list.isArray() && list.size() > i && list[i].isInt64() ? list[i].asInt64() : 0;
}

// Gives one rule per array element, in the order of the reply; anything but an array gives no
// rules.
std::vector<RoomPasscodeRule_s> ReadPasscodeRules(const Json::Value &list) {
    std::vector<RoomPasscodeRule_s> rules;
    if (list.isArray())
        for (const Json::Value &r : list)
            rules.push_back({JsonText(r, "rule"), JsonInt(r, "value")});
    return rules;
}

// Overwrites the token, number, fingerprint and address list of out and leaves its other members
// alone.
void ReadPassiveInfo(const Json::Value &o, KRHandShakePassiveInfo_s &out) {
    out.token = JsonText(o, "token");
    out.number = JsonInt64(o, "number");
    out.tlsInfo.krFingerPrint = JsonText(o, "fingerprint");
    out.tlsInfo.ipList = ReadTexts(JsonMember(o, "ips"));
}

int KRSetup_QueryWithParingCodeRequest::CollectParams(Params &params) const {
    params["code"] = code;
    AddDeviceInfoFields(deviceInfo, params);
    return static_cast<int>(params.size());
}

void KRSetup_QueryWithParingCodeRequest::ParseReply() {
    Json::Value data;
    if (!ReadJsonData(*this, data)) return;
    text1 = JsonText(data, "roomId");
    text2 = JsonText(data, "roomName");
    number1 = JsonInt(data, "number1");
    number2 = JsonInt(data, "number2");
    if (JsonMember(data, "options").isArray())
        for (const Json::Value &o : JsonMember(data, "options")) {
            // A member that is missing or has the wrong type leaves its field unset, but the
            // option is still added, so the list keeps the length and order of the reply. A
            // "number" outside the int range, such as 3000000000, also stays unset.
            KRKeyValueOption_s option;
            if (o.isObject() && JsonMember(o, "key").isString()) option.key = Text(JsonMember(o, "key").asString());
            if (o.isObject() && JsonMember(o, "value").isString())
                option.value = Text(JsonMember(o, "value").asString());
            if (o.isObject() && JsonMember(o, "number").isInt()) option.number = JsonMember(o, "number").asInt();
            options.push_back(option);
        }
    ReadPassiveInfo(JsonMember(data, "handshake"), passiveInfo);
}

int KaloPresence_QueryBindingCodeRequest::CollectParams(Params &params) const {
    PutIfSet(params, "text1", inText1);
    PutIfSet(params, "text2", inText2);
    AddDeviceInfoFields(deviceInfo, params);
    // The texts go out as one comma-separated value: "a" and "b" become "a,b". An empty list joins
    // to an empty string, which PutIfSet then leaves out.
    std::string joined;
    for (const Text &t : list)
        joined += (joined.empty() ? "" : ",") + t.str();
    PutIfSet(params, "list", joined);
    return static_cast<int>(params.size());
}

void KaloPresence_QueryBindingCodeRequest::ParseReply() {
    Json::Value data;
    if (!ReadJsonData(*this, data)) return;
    text1 = JsonText(data, "bindingCode");
    number1 = JsonInt(data, "expiresIn");
    number2 = JsonInt(data, "interval");
    number3 = JsonInt(data, "status");
    text2 = JsonText(data, "url");
    text3 = JsonText(data, "roomId");
    text4 = JsonText(data, "extra");
}

int KaloPresence_CheckStatusWithBindingCodeRequest::CollectParams(Params &params) const {
    PutIfSet(params, "deviceId", text1);
    PutIfSet(params, "bindingCode", text2);
    PutIfSet(params, "extra", text3);
    return static_cast<int>(params.size());
}

void KaloPresence_CheckStatusWithBindingCodeRequest::ParseReply() {
    Json::Value data;
    if (!ReadJsonData(*this, data)) return;
    answer.text = JsonText(data, "status");
    // The names stand in the order of the slots in answer.optionalTexts. The loop runs to the size
    // of that array, so a further slot there needs a further name here.
    const char *names[] = {"userId", "roomId", "result", "extra"};
    // An absent key reads as a JSON null, fails the string test and leaves its slot unset, which
    // keeps it apart from an empty text.
    for (size_t i = 0; i < answer.optionalTexts.size(); ++i)
        if (data[names[i]].isString()) answer.optionalTexts[i] = Text(data[names[i]].asString());
}

int KRListCalendarRequest::CollectParams(Params &params) const {
    PutIfSet(params, "query", query);
    return static_cast<int>(params.size());
}

void KRListCalendarRequest::ParseReply() {
    Json::Value data;
    // A reply without a "services" array ends here with services unchanged, and resultCode is not
    // altered by this check.
    if (!ReadJsonData(*this, data) || !JsonMember(data, "services").isArray()) return;
    for (const Json::Value &s : JsonMember(data, "services")) {
        // Filled by position, text1 to text4 and then an empty entries list, so the order has to
        // match roomCalendarService_s.
        roomCalendarService_s service{
            JsonText(s, "id"), JsonText(s, "name"), JsonText(s, "type"), JsonText(s, "account"), {}};
        if (s.isObject() && JsonMember(s, "resources").isArray())
            for (const Json::Value &r : JsonMember(s, "resources"))
                service.entries.push_back({JsonText(r, "id"), JsonText(r, "name"), JsonText(r, "email")});
        services.push_back(std::move(service));
    }
}

void KRListLocationRequest::ParseReply() {
    Json::Value data;
    if (!ReadJsonData(*this, data)) return;
    ReadTree(JsonMember(data, "tree"), root, 0);
}

// The room is sent even when empty; the other three appear only when set.
int KRAssignCalendarRequest::CollectParams(Params &params) const {
    params["room"] = text1;
    PutIfSet(params, "serviceId", text2);
    PutIfSet(params, "calendarType", text3);
    PutIfSet(params, "resourceId", text4);
    return static_cast<int>(params.size());
}

void KRAssignCalendarRequest::ParseReply() {
    Json::Value data;
    if (ReadJsonData(*this, data)) answer = JsonText(data, "resourceName");
}

// number is sent in any case, 0 as "0", while an empty location is left out.
int KRAssignLocationRequest::CollectParams(Params &params) const {
    params["room"] = text1;
    PutIfSet(params, "location", text2);
    params["number"] = std::to_string(number);
    return static_cast<int>(params.size());
}

void KRAssignLocationRequest::ParseReply() {
    Json::Value data;
    if (!ReadJsonData(*this, data)) return;
    passcode = JsonText(data, "roomPasscode");
    rules = ReadPasscodeRules(JsonMember(data, "passcodeRules"));
}

int KRGetRoomParentLocationIdRequest::CollectParams(Params &params) const {
    params["room"] = room;
    return 1;
}

void KRGetRoomParentLocationIdRequest::ParseReply() {
    Json::Value data;
    if (!ReadJsonData(*this, data)) return;
    text1 = JsonText(data, "locationId");
    text2 = JsonText(data, "locationName");
}

int KRGetLocationInfoRequest::CollectParams(Params &params) const {
    params["location"] = location;
    return 1;
}

void KRGetLocationInfoRequest::ParseReply() {
    Json::Value data;
    if (!ReadJsonData(*this, data)) return;
    // text comes from the "name" beside the "location" object, whereas the name inside that object
    // goes to info.text2.
    text = JsonText(data, "name");
    ReadLocationInfo(JsonMember(data, "location"), info, 0);
}

} // namespace TX_webservice
