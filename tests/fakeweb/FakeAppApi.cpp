#include "FakeAppApi.h"

#include <algorithm>
#include <sstream>

#include <openssl/rand.h>

#include <httplib.h>
#include <json/json.h>

#include "FakeWeb.h"

namespace fakeweb {

namespace {

std::string Json(const Json::Value &v) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
}

std::string Bearer(const httplib::Request &req) {
    const std::string h = req.get_header_value("Authorization");
    return h.rfind("Bearer ", 0) == 0 ? h.substr(7) : std::string();
}

std::string RandomText(size_t n) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
    std::string out(n, 'A');
    std::vector<unsigned char> bytes(n);
    RAND_bytes(bytes.data(), static_cast<int>(n));
    for (size_t i = 0; i < n; ++i)
        out[i] = alphabet[bytes[i] % 64];
    return out;
}

int PageStart(const httplib::Request &req) {
    const std::string t = req.get_param_value("next_page_token");
    if (t.rfind("page-", 0) != 0) return 0;
    return std::atoi(t.c_str() + 5);
}

void Unauthorized(httplib::Response &res) {
    res.status = 401;
    res.set_content(R"({"code":124,"message":"Invalid access token."})", "application/json");
}

} // namespace

FakeAppApi::FakeAppApi(FakeWeb &web) : m_web(web) {
    m_tags = {{"tag-hq", "Headquarters", "Rooms at the head office"}, {"tag-lab", "Labs", "Test rooms"}};
    m_roomTags = {{"room-1", {"tag-hq"}}, {"room-2", {"tag-hq"}}, {"room-3", {"tag-lab"}}};

    web.Route("GET", "/oauth/authorize", [this](const httplib::Request &req, httplib::Response &res, auto &) {
        // The redirect address carries its own "?app=...", so it is cut from the raw query.
        std::string redirect;
        const size_t at = req.target.find("redirect_uri=");
        if (at != std::string::npos) {
            const size_t end = req.target.find('&', at);
            redirect = httplib::detail::decode_url(
                req.target.substr(at + 13, end == std::string::npos ? std::string::npos : end - at - 13), false);
        }
        if (req.get_param_value("response_type") != "code" || req.get_param_value("client_id").empty() ||
            redirect.rfind("https://", 0) != 0) {
            res.status = 400;
            return;
        }
        res.status = 302;
        res.set_header("Location",
                       redirect + (redirect.find('?') == std::string::npos ? "?" : "&") + "code=" + IssueCode());
    });
    web.Route("GET", "/loginsuccess", [](const httplib::Request &req, httplib::Response &res, auto &) {
        res.status = 302;
        res.set_header("Location", "cavkrc://?code=" + req.get_param_value("code"));
    });
    web.Route("POST", "/authorize", [this](const httplib::Request &req, httplib::Response &res, auto &) {
        Json::Value body;
        Json::CharReaderBuilder rb;
        std::string errors;
        std::istringstream in(req.body);
        if (req.get_param_value("product") != "CAVKRC" || !Json::parseFromStream(rb, in, &body, &errors) ||
            !body.isObject() || !TakeCode(body.get("code", "").asString())) {
            Unauthorized(res);
            return;
        }
        Json::Value out(Json::objectValue);
        if (!m_omitToken) out["access_token"] = NewToken();
        res.set_content(Json(out), "application/json");
    });
    web.Route("GET", "/refresh", [this](const httplib::Request &req, httplib::Response &res, auto &) {
        if (req.get_param_value("product") != "CAVKRC" || !IsAppToken(Bearer(req))) {
            Unauthorized(res);
            return;
        }
        Json::Value out(Json::objectValue);
        if (!m_omitToken) out["access_token"] = NewToken();
        res.set_content(Json(out), "application/json");
    });

    auto list = [this](const char *member, bool rooms) {
        return [this, member, rooms](const httplib::Request &req, httplib::Response &res, auto &) {
            if (!IsAppToken(Bearer(req))) return Unauthorized(res);
            Json::Value items(Json::arrayValue);
            size_t total = 0;
            const int start = PageStart(req);
            std::lock_guard<std::mutex> lock(m_mutex);
            if (rooms) {
                const auto list = m_web.RoomList();
                const std::vector<FakeRoom> &all = *list;
                total = all.size();
                for (size_t i = start; i < all.size() && i < size_t(start + m_pageSize); ++i) {
                    Json::Value r;
                    r["id"] = "rest-" + all[i].id;
                    r["room_id"] = all[i].id;
                    r["name"] = all[i].name;
                    Json::Value tags(Json::arrayValue);
                    for (const auto &t : m_roomTags[all[i].id])
                        tags.append(t);
                    r["tag_ids"] = tags;
                    items.append(r);
                }
            } else {
                total = m_tags.size();
                for (size_t i = start; i < m_tags.size() && i < size_t(start + m_pageSize); ++i) {
                    Json::Value t;
                    t["id"] = m_tags[i].id;
                    t["name"] = m_tags[i].name;
                    t["description"] = m_tags[i].description;
                    items.append(t);
                }
            }
            Json::Value out(Json::objectValue);
            out[member] = items;
            out["next_page_token"] =
                size_t(start + m_pageSize) < total ? "page-" + std::to_string(start + m_pageSize) : "";
            if (m_endless == EndlessPages::SameToken) out["next_page_token"] = "again";
            if (m_endless == EndlessPages::NewTokens) out["next_page_token"] = "again-" + std::to_string(++m_endlessCount);
            res.set_content(Json(out), "application/json");
        };
    };
    web.Route("GET", "/v2/rooms/", list("rooms", true));
    web.Route("GET", "/v2/rooms/tags", list("tags", false));
    web.Route("GET", "/v2/rooms", [this](const httplib::Request &req, httplib::Response &res, auto &) {
        if (!IsAppToken(Bearer(req))) return Unauthorized(res);
        Json::Value rooms(Json::arrayValue);
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto list = m_web.RoomList();
        for (const auto &room : *list) {
            Json::Value r;
            r["room_id"] = room.id;
            r["name"] = room.name;
            r["status"] = m_status.count(room.id) ? m_status[room.id] : "Available";
            rooms.append(r);
        }
        Json::Value out(Json::objectValue);
        out["rooms"] = rooms;
        res.set_content(Json(out), "application/json");
    });
    web.Route("GET", "/v2/users/me", [this](const httplib::Request &req, httplib::Response &res, auto &) {
        if (!IsAppToken(Bearer(req))) return Unauthorized(res);
        Json::Value out(Json::objectValue);
        out["display_name"] = "Avery Operator";
        out["pic_url"] = m_web.Domain() + "/avatar.svg";
        res.set_content(Json(out), "application/json");
    });
    web.Route("GET", "/v2/rooms/locations", [this](const httplib::Request &req, httplib::Response &res, auto &) {
        if (!IsAppToken(Bearer(req))) return Unauthorized(res);
        Json::Value locations(Json::arrayValue);
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &l : m_locations) {
            Json::Value v;
            v["id"] = l.id;
            v["name"] = l.name;
            locations.append(v);
        }
        Json::Value out(Json::objectValue);
        out["locations"] = locations;
        res.set_content(Json(out), "application/json");
    });
    web.Route("GET", "/avatar.svg", [](const httplib::Request &, httplib::Response &res, auto &) {
        res.set_content(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">)"
                        R"(<rect width="200" height="200" fill="#F4B400"/>)"
                        R"(<text x="100" y="128" font-size="88" text-anchor="middle" fill="#fff" )"
                        R"(font-family="sans-serif" font-weight="bold">AO</text></svg>)",
                        "image/svg+xml");
    });
}

std::string FakeAppApi::IssueCode() {
    const std::string code = RandomText(33);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_codes[code] = std::chrono::steady_clock::now() + m_codeLifetime;
    return code;
}

bool FakeAppApi::TakeCode(const std::string &code) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_codes.find(code);
    if (it == m_codes.end()) return false;
    const bool fresh = std::chrono::steady_clock::now() < it->second;
    m_codes.erase(it);
    return fresh;
}

std::string FakeAppApi::NewToken() {
    const std::string token = m_web.IssueToken("app", 3600);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tokens.push_back(token);
    return token;
}

bool FakeAppApi::IsAppToken(const std::string &token) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !token.empty() && std::find(m_tokens.begin(), m_tokens.end(), token) != m_tokens.end();
}

void FakeAppApi::SetCodeLifetime(std::chrono::milliseconds lifetime) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_codeLifetime = lifetime;
}

void FakeAppApi::SetEndlessPages(EndlessPages mode) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_endless = mode;
}

void FakeAppApi::SetPageSize(int rows) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pageSize = rows > 0 ? rows : 1;
}

void FakeAppApi::SetTags(std::vector<FakeTag> tags) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tags = std::move(tags);
}

void FakeAppApi::SetRoomTags(std::map<std::string, std::vector<std::string>> roomTags) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_roomTags = std::move(roomTags);
}

void FakeAppApi::SetRoomStatus(const std::string &roomId, const std::string &status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_status[roomId] = status;
}

void FakeAppApi::SetRoomRecord(const std::string &roomId, FakeRoomRecord record) {
    // Each answer is fixed when the room is set; the routes check the token as every route of the API does.
    auto answer = [this](Json::Value body) {
        return [this, text = Json(body)](const httplib::Request &req, httplib::Response &res, auto &) {
            if (!IsAppToken(Bearer(req))) return Unauthorized(res);
            res.set_content(text, "application/json");
        };
    };
    Json::Value room(Json::objectValue);
    room["id"] = "rest-" + roomId;
    if (record.hasBasic) {
        room["basic"]["location_id"] = record.locationId;
        room["basic"]["kalo_room_type"] = record.roomType;
    }
    Json::Value devices(Json::objectValue);
    devices["devices"] = Json::Value(Json::arrayValue);
    for (const auto &d : record.devices) {
        Json::Value v;
        v["device_type"] = d.deviceType;
        v["app_version"] = d.appVersion;
        v["status"] = d.status;
        devices["devices"].append(v);
    }
    Json::Value controller(Json::objectValue);
    controller["url"] = record.controllerUrl;
    m_web.Route("GET", "/v2/rooms/" + roomId, answer(room));
    m_web.Route("GET", "/v2/rooms/" + roomId + "/devices", answer(devices));
    m_web.Route("GET", "/v2/rooms/rest-" + roomId + "/virtual_controller", answer(controller));
}

void FakeAppApi::SetLocations(std::vector<FakeLocation> locations) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_locations = std::move(locations);
}

void FakeAppApi::SetOmitToken(bool omit) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_omitToken = omit;
}

std::vector<std::string> FakeAppApi::AppTokens() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tokens;
}

} // namespace fakeweb
