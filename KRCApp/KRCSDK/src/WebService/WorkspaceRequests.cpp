/*
 * Holds the parameter setters and reply readers of the workspace and hot-desk requests. The
 * setters store their inputs through SetParam and must run before the parameters are collected for
 * sending. After a reply with code 0, ReadData fills the result fields; returning false marks the
 * reply unusable.
 */
#include "WebService/WorkspaceRequests.h"

#include <iterator>

#include <json/json.h>

namespace TX_webservice {

namespace {
// Both letter cases are accepted, so 'a' and 'A' give 10; for any other character v stays
// unchanged.
bool HexValue(char c, uint8_t &v) {
    if (c >= '0' && c <= '9')
        v = static_cast<uint8_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
        v = static_cast<uint8_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
        v = static_cast<uint8_t>(c - 'A' + 10);
    else
        return false;
    return true;
}
} // namespace

// The text is stored twice, and only the parameter is sent: assigning workspace directly later
// does not alter the request.
void GetWorkspaceFeaturesRequest::SetInputs(const WebText &w) {
    workspace = w;
    SetParam("workspace", w);
}

bool GetWorkspaceFeaturesRequest::ReadData(const Json::Value &data) {
    if (!data.isObject()) return false;
    // The feature block: 32 bytes as 64 hex digits.
    const Json::Value &block = data["block"];
    // The length test lets the loop index up to hex[63] without further checks.
    if (!block.isString() || block.asString().size() != 64) return false;
    const std::string hex = block.asString();
    for (size_t i = 0; i < 32; ++i) {
        uint8_t hi = 0, lo = 0;
        if (!HexValue(hex[2 * i], hi) || !HexValue(hex[2 * i + 1], lo)) return false;
        // The first digit is the high half: "3f" gives hi = 3 and lo = 15, so the byte is 0x3f. A
        // bad digit later on leaves the bytes already written in place.
        featureBlock[i] = static_cast<uint8_t>((hi << 4) | lo);
    }
    // These members may be absent, and their fields then keep their values. The first one of a
    // wrong type ends the chain, so those after it are not read.
    return ReadOptionalInt(data, "value1", value1) && ReadOptionalText(data, "value2", value2Text) &&
           ReadOptionalInt64(data, "value3", value3) && ReadOptionalInt(data, "value4", value4) &&
           ReadOptionalInt(data, "limit", lastValue);
}

void VerifyWorkspaceReservationRequest::SetInputs(const WebText &a, const WebText &b) {
    first = a;
    second = b;
    SetParam("first", a);
    SetParam("second", b);
}

bool VerifyWorkspaceReservationRequest::ReadData(const Json::Value &data) {
    // The object itself is required, but "result" is not: without it the call succeeds and
    // resultText is unchanged.
    return data.isObject() && ReadOptionalText(data, "result", resultText);
}

void BindWorkspaceEventRequest::SetInputs(const std::vector<WebText> &texts) {
    // The position in texts chooses the name, so the caller's order must match this table:
    // texts[2] goes out as "eventId".
    static const char *const names[] = {"scheduledBy", "workspaceId", "eventId",       "meetingName",   "startTime",
                                        "endTime",     "userText",    "meetingNumber", "checkInStatus", "lastText"};
    // A shorter list sends only the leading names, and texts past the tenth are ignored.
    for (size_t i = 0; i < texts.size() && i < std::size(names); ++i)
        SetParam(names[i], texts[i]);
}

void HotDeskBatchListEventsRequest::SetInputs(const std::vector<WebText> &ids, const WebText &start, const WebText &end,
                                              const WebText &zone) {
    // All ids travel in one parameter: "a" and "b" become "a,b".
    SetParam("ids", JoinTexts(ids));
    SetParam("startTime", start);
    SetParam("endTime", end);
    SetParam("timeZone", zone);
}

void HotDeskReserveRequest::SetInputs(const WebText &start, const WebText &end, const WebText &zone,
                                      const WebTextMap &properties) {
    SetParam("startTime", start);
    SetParam("endTime", end);
    SetParam("timeZone", zone);
    // The whole map travels as one JSON object text, for example {"k":"v"}.
    SetParam("customProperties", JsonObjectText(properties));
}

// Parameters are stored by name, so a second call replaces the earlier user.
void OtherHotDeskReserveEventRequest::SetUser(const WebText &u) {
    user = u;
    SetParam("user", u);
}

void HotDeskGetQRCodeRequest::SetInputs(const WebText &keyword, const WebText &hotDesk, const WebText &device,
                                        const WebText &resource, const WebText *eventId) {
    action = keyword;
    hotDeskId = hotDesk;
    SetParam("action", keyword);
    SetParam("hotDeskId", hotDesk);
    SetParam("deviceId", device);
    SetParam("resourceId", resource);
    // A null eventId leaves the parameter out, while a pointer to an empty text still sends it
    // with an empty value.
    if (eventId) SetParam("eventId", *eventId);
}

bool HotDeskGetQRCodeRequest::ReadData(const Json::Value &data) {
    return data.isObject() && ReadOptionalText(data, "qrCode", qrCodeInfo) &&
           ReadOptionalInt64(data, "ttl", qrCodeInfoTtl);
}

void HotDeskGetUserInfosRequest::SetInputs(const std::vector<WebText> &userIds) {
    SetParam("userIds", JoinTexts(userIds));
}

bool HotDeskGetUserInfosRequest::ReadData(const Json::Value &data) {
    // No data is a success that adds no users; anything else that is not an array is unusable.
    if (data.isNull()) return true;
    if (!data.isArray()) return false;
    for (const Json::Value &u : data) {
        KaloCalendarEventUserInfo_s info;
        // One malformed record fails the whole reply, though the users read before it stay in the
        // list.
        if (!u.isObject() || !ReadOptionalText(u, "userId", info.userID) ||
            !ReadOptionalText(u, "userName", info.userName) || !ReadOptionalText(u, "avatarUrl", info.userAvatarUrl) ||
            !ReadOptionalText(u, "extra", info.extraUserText))
            return false;
        users.push_back(info);
    }
    return true;
}

void HotDeskUpdateEventRequest::SetInputs(const WebText &t1, const WebText &t2, const WebText &t3, const WebText &t4,
                                          int32_t a) {
    action = a;
    SetParam("text1", t1);
    SetParam("text2", t2);
    SetParam("text3", t3);
    SetParam("text4", t4);
    // The number is sent as decimal text, while the action member keeps it as an integer.
    SetParam("action", std::to_string(a));
}

void HotDeskDeleteEventRequest::SetInputs(const WebText &eventId) { SetParam("eventId", eventId); }

// An absent or null list is a success with no events added.
bool HotDeskListEventsRequest::ReadData(const Json::Value &data) { return ReadCalendarEvents(data, events); }

bool HotDeskBatchListEventsRequest::ReadData(const Json::Value &data) { return ReadRoomEvents(data, results); }

bool HotDeskReserveRequest::ReadData(const Json::Value &data) {
    // A success may come without an event, which leaves event as it was; data that is present must
    // be a readable event object.
    return data.isNull() || ReadCalendarEvent(data, event);
}

} // namespace TX_webservice
