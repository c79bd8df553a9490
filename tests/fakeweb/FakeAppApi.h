#pragma once
// The application side of the fake web, on the same server as the SDK's web calls: the maker's
// browser sign-in host, the partner token service and the account REST API that avdesk reads.
//
//   GET  /oauth/authorize?client_id&response_type=code&redirect_uri   sign-in host: issues a code and
//        redirects to the redirect address with "&code=<code>" (codes: 33 characters, single use,
//        valid for a short time)
//   GET  /loginsuccess?app=CAVKRC&code=<code>    landing page: redirects to cavkrc://?code=<code>
//   POST /authorize?product=CAVKRC  {"code"}     token service: {"access_token"} for a valid code
//   GET  /refresh?product=CAVKRC    Bearer       token service: a new token for an issued one
//   GET  /v2/rooms/, /v2/rooms/tags (paged with next_page_token), /v2/users/me, /v2/rooms (status)
//   GET  /avatar.svg                             the user's picture
//   GET  /v2/rooms/<room id>, /v2/rooms/<room id>/devices, /v2/rooms/<REST id>/virtual_controller,
//        /v2/rooms/locations                     a room's record, devices and controller link, and the locations
//        (rooms set with SetRoomRecord)

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace fakeweb {

class FakeWeb;

struct FakeTag {
    std::string id;
    std::string name;
    std::string description;
};

struct FakeRoomDevice {
    std::string deviceType = "Kalo Rooms Computer";
    std::string appVersion;
    std::string status;
};

// What the REST API tells of one room beyond its list entry.
struct FakeRoomRecord {
    bool hasBasic = true; // without it the record has no "basic" object
    std::string locationId;
    std::string roomType;
    std::vector<FakeRoomDevice> devices;
    std::string controllerUrl;
};

struct FakeLocation {
    std::string id;
    std::string name;
};

class FakeAppApi {
public:
    // Registers the routes on web; the object must outlive the server's use of them.
    explicit FakeAppApi(FakeWeb &web);

    // A fresh sign-in code, as the sign-in host hands out after a successful sign-in.
    std::string IssueCode();
    // An access token as the token service hands out after an exchange.
    std::string IssueAccessToken() { return NewToken(); }
    void SetCodeLifetime(std::chrono::milliseconds lifetime);
    // Rows per page of the room and tag lists.
    void SetPageSize(int rows);
    // Lists that never end: every page names a next one, either always the same token or a new one each time
    // (each such page repeats the first page's rows).
    enum class EndlessPages { Off, SameToken, NewTokens };
    void SetEndlessPages(EndlessPages mode);
    void SetTags(std::vector<FakeTag> tags);
    // Tag ids per room id of the fake account.
    void SetRoomTags(std::map<std::string, std::vector<std::string>> roomTags);
    void SetRoomStatus(const std::string &roomId, const std::string &status);
    // The record, devices and controller link of the room (its REST id as the room list gives it: "rest-" + id).
    void SetRoomRecord(const std::string &roomId, FakeRoomRecord record);
    void SetLocations(std::vector<FakeLocation> locations);
    // The token service answers a valid exchange or refresh without "access_token".
    void SetOmitToken(bool omit);
    // Tokens the token service handed out, in order.
    std::vector<std::string> AppTokens() const;

private:
    bool TakeCode(const std::string &code);
    bool IsAppToken(const std::string &token) const;
    std::string NewToken();

    FakeWeb &m_web;
    mutable std::mutex m_mutex;
    std::map<std::string, std::chrono::steady_clock::time_point> m_codes; // code -> expiry
    std::chrono::milliseconds m_codeLifetime{std::chrono::seconds(60)};
    int m_pageSize = 2;
    EndlessPages m_endless = EndlessPages::Off;
    int m_endlessCount = 0;
    std::vector<FakeTag> m_tags;
    std::map<std::string, std::vector<std::string>> m_roomTags;
    std::map<std::string, std::string> m_status;
    std::vector<FakeLocation> m_locations;
    bool m_omitToken = false;
    std::vector<std::string> m_tokens;
};

} // namespace fakeweb
