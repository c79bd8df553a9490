// The fake Exchange Web Services end point (see FakeEwsService.h).

#include <httplib.h>
#include <openssl/evp.h>

#include <mutex>
#include <set>

#include "FakeEwsService.h"
#include "FakeWeb.h"

namespace fakeweb {

namespace fake_ews_routes {

std::mutex g_mutex;
FakeEwsSettings g_settings;
std::vector<FakeEwsEvent> g_events;
// Client ports of the connections an NTLM exchange signed in: NTLM signs in a connection, and the
// later requests on it come without credentials.
std::set<int> g_ntlmConnections;

std::string EncodeBase64(const std::string &bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                        reinterpret_cast<const unsigned char *>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string DecodeBase64(const std::string &text) {
    if (text.empty() || text.size() % 4 != 0) return std::string();
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                                  reinterpret_cast<const unsigned char *>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::string();
    size_t size = static_cast<size_t>(n);
    for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i)
        --size;
    out.resize(size);
    return out;
}

std::string Escape(const std::string &s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Unescape(std::string s) {
    static const std::pair<const char *, const char *> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto &[entity, plain] : kEntities)
        for (size_t p = s.find(entity); p != std::string::npos; p = s.find(entity, p + 1))
            s.replace(p, std::string(entity).size(), plain);
    return s;
}

// Every value of the attribute written as name='value' after the marker, in order.
std::vector<std::string> Attributes(const std::string &body, const std::string &marker) {
    std::vector<std::string> out;
    for (size_t p = body.find(marker); p != std::string::npos; p = body.find(marker, p + 1)) {
        const size_t start = p + marker.size();
        const size_t end = body.find('\'', start);
        if (end == std::string::npos) break;
        out.push_back(Unescape(body.substr(start, end - start)));
    }
    return out;
}

// A 48-byte NTLM Type 2 message: NTLM and Unicode, a fixed challenge, no target information.
std::string NtlmChallenge() {
    std::string m("NTLMSSP\0", 8);
    auto u32 = [&m](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            m += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    u32(2);
    u32(0), u32(48); // target name: empty, at the end
    u32(0x00000201); // negotiate Unicode | negotiate NTLM
    m += std::string("\x01\x23\x45\x67\x89\xab\xcd\xef", 8);
    m += std::string(8, '\0');
    u32(0), u32(48); // target information: none
    return m;
}

// The user name of a Type 3 message (its Unicode text read as ASCII).
std::string NtlmUser(const std::string &message) {
    if (message.size() < 44) return std::string();
    auto u16 = [&message](size_t at) {
        return static_cast<size_t>(static_cast<unsigned char>(message[at])) |
               static_cast<size_t>(static_cast<unsigned char>(message[at + 1])) << 8;
    };
    const size_t length = u16(36);
    const size_t offset = u16(40) | u16(42) << 16;
    if (offset + length > message.size()) return std::string();
    std::string user;
    for (size_t i = offset; i < offset + length; i += 2)
        user += message[i];
    return user;
}

std::string NtlmMessage(const std::string &authorization) {
    if (authorization.rfind("NTLM ", 0) != 0) return std::string();
    return DecodeBase64(authorization.substr(5));
}

void Challenge(httplib::Response &res, const FakeEwsSettings &s) {
    res.status = 401;
    for (const std::string &value : s.challenges)
        res.headers.emplace("WWW-Authenticate", value);
    res.set_content("", "text/plain");
}

// True when the request is signed in; otherwise the answer (a 401 or the NTLM challenge) is set.
bool SignedIn(const httplib::Request &req, httplib::Response &res, const FakeEwsSettings &s) {
    const std::string auth = req.get_header_value("Authorization");
    using SignIn = FakeEwsSettings::SignIn;
    if (s.signIn != SignIn::Ntlm && auth.rfind("Basic ", 0) == 0) {
        if (DecodeBase64(auth.substr(6)) == s.user + ":" + s.password) return true;
        Challenge(res, s);
        return false;
    }
    if (s.signIn != SignIn::Basic) {
        const int type = NtlmMessageType(auth);
        if (type == 1) {
            res.status = 401;
            res.set_header("WWW-Authenticate", "NTLM " + EncodeBase64(NtlmChallenge()));
            res.set_content("", "text/plain");
            return false;
        }
        std::lock_guard<std::mutex> lock(g_mutex);
        if (type == 3 && NtlmUser(NtlmMessage(auth)) == s.user) {
            g_ntlmConnections.insert(req.remote_port);
            return true;
        }
        if (auth.empty() && g_ntlmConnections.count(req.remote_port)) return true;
    }
    Challenge(res, s);
    return false;
}

std::string Envelope(const FakeEwsSettings &s, const std::string &header, const std::string &body) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
                      "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Header>" +
                      header + "</s:Header><s:Body>" + body + "</s:Body>";
    if (s.padding) out += "<!--" + std::string(s.padding, 'x') + "-->";
    return out + "</s:Envelope>";
}

std::string CalendarItem(const FakeEwsEvent &e) {
    return "<t:CalendarItem><t:ItemId Id=\"" + Escape(e.id) + "\" ChangeKey=\"" + Escape(e.changeKey) +
           "\"/><t:Subject>" + Escape(e.subject) + "</t:Subject><t:Start>" + Escape(e.start) + "</t:Start><t:End>" +
           Escape(e.end) + "</t:End><t:CalendarItemType>" + (e.masterId.empty() ? "Single" : "Occurrence") +
           "</t:CalendarItemType></t:CalendarItem>";
}

std::string FindItem(const std::string &request, const FakeEwsSettings &s, int &status) {
    if (!s.findItemFault.empty()) {
        status = 500;
        return Envelope(s, "",
                        "<s:Fault><faultcode xmlns:a=\"http://schemas.microsoft.com/exchange/services/2006/types\">" +
                            s.findItemFault + "</faultcode><faultstring>refused</faultstring></s:Fault>");
    }
    const std::vector<std::string> master = Attributes(request, "<t:Constant Value='");
    std::string items;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        for (const FakeEwsEvent &e : g_events)
            if (master.empty() ? e.masterId.empty() : e.masterId == master.front())
                items += "<t:CalendarItem><t:ItemId Id=\"" + Escape(e.id) + "\" ChangeKey=\"" + Escape(e.changeKey) +
                         "\"/></t:CalendarItem>";
    }
    const std::string version = "<h:ServerVersionInfo MajorVersion=\"" + std::to_string(s.serverMajor) +
                                "\" MinorVersion=\"" + std::to_string(s.serverMinor) +
                                "\" xmlns:h=\"http://schemas.microsoft.com/exchange/services/2006/types\"/>";
    return Envelope(
        s, version,
        "<m:FindItemResponse><m:ResponseMessages><m:FindItemResponseMessage ResponseClass=\"Success\">"
        "<m:ResponseCode>NoError</m:ResponseCode><m:RootFolder><t:Items>" +
            items + "</t:Items></m:RootFolder></m:FindItemResponseMessage></m:ResponseMessages></m:FindItemResponse>");
}

std::string GetItem(const std::string &request, const FakeEwsSettings &s) {
    std::vector<std::string> ids = Attributes(request, "<t:ItemId Id='");
    for (const std::string &id : Attributes(request, "OccurrenceId='"))
        ids.push_back(id);
    std::string messages;
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const std::string &id : ids) {
        const FakeEwsEvent *found = nullptr;
        for (const FakeEwsEvent &e : g_events)
            if (e.id == id) found = &e;
        if (found)
            messages += "<m:GetItemResponseMessage ResponseClass=\"Success\"><m:ResponseCode>NoError</m:ResponseCode>"
                        "<m:Items>" +
                        CalendarItem(*found) + "</m:Items></m:GetItemResponseMessage>";
        else
            messages += "<m:GetItemResponseMessage ResponseClass=\"Error\"><m:ResponseCode>ErrorItemNotFound"
                        "</m:ResponseCode><m:Items/></m:GetItemResponseMessage>";
    }
    return Envelope(s, "",
                    "<m:GetItemResponse><m:ResponseMessages>" + messages + "</m:ResponseMessages></m:GetItemResponse>");
}

std::string DeleteItem(const std::string &request, const FakeEwsSettings &s) {
    const std::vector<std::string> ids = Attributes(request, "<t:ItemId Id='");
    bool removed = false;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        for (auto it = g_events.begin(); it != g_events.end(); ++it)
            if (!ids.empty() && it->id == ids.front()) {
                g_events.erase(it);
                removed = true;
                break;
            }
    }
    return Envelope(
        s, "",
        std::string("<m:DeleteItemResponse><m:ResponseMessages><m:DeleteItemResponseMessage ResponseClass=\"") +
            (removed ? "Success" : "Error") + "\"/></m:ResponseMessages></m:DeleteItemResponse>");
}

void Soap(const httplib::Request &req, httplib::Response &res, FakeWeb::Context &) {
    const FakeEwsSettings s = FakeEws();
    if (!SignedIn(req, res, s)) return;
    int status = 200;
    std::string answer;
    if (req.body.find("<FindItem") != std::string::npos)
        answer = FindItem(req.body, s, status);
    else if (req.body.find("<GetItem") != std::string::npos)
        answer = GetItem(req.body, s);
    else if (req.body.find("<DeleteItem") != std::string::npos)
        answer = DeleteItem(req.body, s);
    else
        status = 400;
    res.status = status;
    res.set_content(answer, "text/xml; charset=utf-8");
}

} // namespace fake_ews_routes

void ResetFakeEws() {
    std::lock_guard<std::mutex> lock(fake_ews_routes::g_mutex);
    fake_ews_routes::g_settings = FakeEwsSettings();
    fake_ews_routes::g_events.clear();
    fake_ews_routes::g_ntlmConnections.clear();
}

void SetFakeEws(const FakeEwsSettings &settings) {
    std::lock_guard<std::mutex> lock(fake_ews_routes::g_mutex);
    fake_ews_routes::g_settings = settings;
}

FakeEwsSettings FakeEws() {
    std::lock_guard<std::mutex> lock(fake_ews_routes::g_mutex);
    return fake_ews_routes::g_settings;
}

void SetFakeEwsEvents(std::vector<FakeEwsEvent> events) {
    std::lock_guard<std::mutex> lock(fake_ews_routes::g_mutex);
    fake_ews_routes::g_events = std::move(events);
}

std::vector<FakeEwsEvent> FakeEwsEvents() {
    std::lock_guard<std::mutex> lock(fake_ews_routes::g_mutex);
    return fake_ews_routes::g_events;
}

int NtlmMessageType(const std::string &authorization) {
    const std::string m = fake_ews_routes::NtlmMessage(authorization);
    if (m.size() < 12 || m.compare(0, 8, std::string("NTLMSSP\0", 8)) != 0) return 0;
    return static_cast<unsigned char>(m[8]);
}

void FakeWeb::RegisterEwsRoutes(FakeWeb &web) {
    // The probe: a GET without credentials, answered with the offered schemes.
    web.Route("GET", path::kEws, [](const httplib::Request &req, httplib::Response &res, Context &) {
        const FakeEwsSettings s = FakeEws();
        if (fake_ews_routes::SignedIn(req, res, s)) res.set_content("", "text/plain");
    });
    web.Route("POST", path::kEws, fake_ews_routes::Soap);
}

} // namespace fakeweb
