#pragma once
// An in-memory web-service API for the calendar tests: its Google calendar, Exchange Web Services
// and Graph services record every call (name, the arguments a test looks at and the request id
// handed out: "req-1", "req-2", ...); tests deliver the answers by calling the registered sinks.
// URL decoding is percent-decoding; the URL parser gives a URL's path. Offered on request, its
// calendar request service holds the composed requests until a test answers them. HostedWebService
// hands it to the SDK the way a host that loads the modules itself does.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <knetutils/KaloUrlUtils.h>
#include <pmx/PmxMQ.h>
#include <webservice/HttpCall.h>
#include <webservice/ITXWebServiceAPI.h>
#include <webservice/ITXWebServiceModule.h>

#include "Common/IKRCServiceManager.h"

namespace calendar_fake {

using Text = Pmx::CStringT<char>;

struct Call {
    std::string name;
    std::vector<std::string> args;
    std::string id; // the request id handed out; empty when the call was refused
};

class CallLog {
public:
    int Record(const char *name, std::vector<std::string> args, Text &requestId) {
        calls.push_back({name, std::move(args), {}});
        if (!accept) return 0;
        requestId = "req-" + std::to_string(++m_next);
        calls.back().id = requestId.str();
        return 1;
    }
    const Call *Last(const std::string &name) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    size_t Count(const std::string &name) const {
        size_t n = 0;
        for (const Call &c : calls) n += c.name == name;
        return n;
    }
    std::vector<Call> calls;
    bool accept = true;

private:
    int m_next = 0;
};

inline std::string TimeArg(const Pmx::Time *t) { return t ? std::to_string(t->ToTimeT()) : "null"; }

class FakeGoogleService final : public TX_webservice::ITXGoogleCalendarService {
public:
    explicit FakeGoogleService(CallLog &log) : m_log(log) {}
    int GA_RefreshAccessTokenEx(const Text &a, const Text &b, Text &id) override {
        return m_log.Record("GA_RefreshAccessTokenEx", {a.str(), b.str()}, id);
    }
    int GA_GetCalendar(const Text &token, const Text &calendar, Text &id) override {
        return m_log.Record("GA_GetCalendar", {token.str(), calendar.str()}, id);
    }
    int GA_GetCalendarList(const Text &a, const Text &b, Text &id) override {
        return m_log.Record("GA_GetCalendarList", {a.str(), b.str()}, id);
    }
    int GA_ListCalendarEvents(const Text &token, const Text &calendar, Text &id) override {
        return m_log.Record("GA_ListCalendarEvents", {token.str(), calendar.str()}, id);
    }
    int GC_Events_Insert(const Text &token, const Text &calendar, const Text &second, const Text &description,
                         const Pmx::Time &start, const Pmx::Time &end, Text &id, const Text &title, int checkIn,
                         const Text &location, const Text &scheduledBy, const std::vector<Text> &attendees,
                         const Text &, const Text &) override {
        return m_log.Record("GC_Events_Insert",
                            {token.str(), calendar.str(), second.str(), description.str(), TimeArg(&start),
                             TimeArg(&end), title.str(), std::to_string(checkIn), location.str(), scheduledBy.str(),
                             std::to_string(attendees.size())},
                            id);
    }
    int GC_Events_Patch(const Text &token, const Text &calendar, const Text &event, const Text &key,
                        const Text &value, Text &id, const Text &master, const Pmx::Time *start,
                        const Pmx::Time *end, const int *allDay) override {
        return m_log.Record("GC_Events_Patch",
                            {token.str(), calendar.str(), event.str(), key.str(), value.str(), master.str(),
                             TimeArg(start), TimeArg(end), allDay ? std::to_string(*allDay) : "null"},
                            id);
    }
    int GC_Events_Batch(const Text &token, const Text &calendar, const std::vector<TX_webservice::GoogleCalendarEvent_s> &events,
                        Text &id) override {
        return m_log.Record("GC_Events_Batch", {token.str(), calendar.str(), std::to_string(events.size())}, id);
    }
    int GC_Events_Delete(const Text &token, const Text &calendar, const Text &event, Text &id, int flag) override {
        return m_log.Record("GC_Events_Delete", {token.str(), calendar.str(), event.str(), std::to_string(flag)}, id);
    }

private:
    CallLog &m_log;
};

class FakeExchangeService final : public TX_webservice::ITXExchangeWebService {
public:
    explicit FakeExchangeService(CallLog &log) : m_log(log) {}
    void EWS_Init(const Text &user, const Text &password, const Text &url, const Text &token, int flag) override {
        Text unused;
        m_log.Record("EWS_Init", {user.str(), password.str(), url.str(), token.str(), std::to_string(flag)}, unused);
    }
    void EWS_SetAccessToken(const Text &token) override {
        Text unused;
        m_log.Record("EWS_SetAccessToken", {token.str()}, unused);
    }
    void EWS_SetAuthenticationMethod(int method) override {
        Text unused;
        m_log.Record("EWS_SetAuthenticationMethod", {std::to_string(method)}, unused);
    }
    int EWS_GetAuthenticationMethods(Text &id) override { return m_log.Record("EWS_GetAuthenticationMethods", {}, id); }
    int EWS_FindItem(const Text &mailbox, Text &id, const Text &impersonated) override {
        return m_log.Record("EWS_FindItem", {mailbox.str(), impersonated.str()}, id);
    }
    int EWS_GetItems(const std::vector<TX_webservice::OutlookCalendarEvent_s> &items, Text &id, const Text &impersonated,
                     const Text &mailbox, const std::vector<TX_webservice::OutlookCalendarEvent_s> &occurrences) override {
        std::string ids;
        for (const auto &i : items) ids += i.id.str() + "/" + i.changeKey.str() + ";";
        return m_log.Record("EWS_GetItems",
                            {ids, impersonated.str(), mailbox.str(), std::to_string(occurrences.size())}, id);
    }
    int EWS_CreateItem(const Text &description, const Pmx::Time &, const Pmx::Time &, const Text &mailbox, Text &id,
                       const Text &title, int checkIn, const Text &impersonated, const Text &location,
                       const Text &scheduledBy, const std::vector<Text> &, const Text &, const Text &,
                       const Text &owner) override {
        return m_log.Record("EWS_CreateItem",
                            {description.str(), mailbox.str(), title.str(), std::to_string(checkIn),
                             impersonated.str(), location.str(), scheduledBy.str(), owner.str()},
                            id);
    }
    int EWS_UpdateItem(const Text &key, const Text &value, const Text &, const Text &event, const Text &changeKey,
                       Text &id, const Text &impersonated, const Pmx::Time *start, const Pmx::Time *end,
                       const int *allDay, const Text &mailbox) override {
        return m_log.Record("EWS_UpdateItem",
                            {key.str(), value.str(), event.str(), changeKey.str(), impersonated.str(), TimeArg(start),
                             TimeArg(end), allDay ? std::to_string(*allDay) : "null", mailbox.str()},
                            id);
    }
    int EWS_UpdateItems(const std::vector<TX_webservice::OutlookCalendarEvent_s> &items, const Text &impersonated,
                        Text &id, const Text &mailbox) override {
        return m_log.Record("EWS_UpdateItems", {std::to_string(items.size()), impersonated.str(), mailbox.str()}, id);
    }
    int EWS_DeleteItem(const Text &event, const Text &changeKey, Text &id, const Text &impersonated,
                       const Text &mailbox) override {
        return m_log.Record("EWS_DeleteItem", {event.str(), changeKey.str(), impersonated.str(), mailbox.str()}, id);
    }
    int EWS_DeclineItem(const Text &event, const Text &changeKey, Text &id, const Text &impersonated,
                        const Text &mailbox, const Text &decline) override {
        return m_log.Record("EWS_DeclineItem",
                            {event.str(), changeKey.str(), impersonated.str(), mailbox.str(), decline.str()}, id);
    }
    int EWS_GetFolderProperties(const Text &mailbox, const Text &impersonated, Text &id) override {
        return m_log.Record("EWS_GetFolderProperties", {mailbox.str(), impersonated.str()}, id);
    }

private:
    CallLog &m_log;
};

class FakeGraphService final : public TX_webservice::ITXCalendarService {
public:
    explicit FakeGraphService(CallLog &log) : m_log(log) {}
    void Graph_SetAuthInfo(const Text &token, const Text &domain, const Text &impersonated) override {
        Text unused;
        m_log.Record("Graph_SetAuthInfo", {token.str(), domain.str(), impersonated.str()}, unused);
    }
    int Graph_ListItems(Text &id, const Pmx::Time &, const Pmx::Time &, const Text &mailbox, const Text &,
                        int) override {
        return m_log.Record("Graph_ListItems", {mailbox.str()}, id);
    }
    int Graph_CreateItem(Text &id, const Text &mailbox, const Pmx::Time &, const Pmx::Time &, const Text &,
                         const Text &title, const Text &description, int checkIn, const Text &location,
                         const Text &scheduledBy, const std::vector<Text> &, const Text &, const Text &) override {
        return m_log.Record("Graph_CreateItem",
                            {mailbox.str(), title.str(), description.str(), std::to_string(checkIn), location.str(),
                             scheduledBy.str()},
                            id);
    }
    int Graph_UpdateItem(Text &id, const Text &mailbox, const Text &event, const Pmx::Time *start,
                         const Pmx::Time *end, const Text &zone, int, int, int, int, const Text &key,
                         const Text &value, const int *allDay) override {
        return m_log.Record("Graph_UpdateItem",
                            {mailbox.str(), event.str(), TimeArg(start), TimeArg(end), zone.str(), key.str(),
                             value.str(), allDay ? std::to_string(*allDay) : "null"},
                            id);
    }
    int Graph_KR_UpdateItems(Text &id, const Text &mailbox, const std::vector<TX_webservice::OutlookCalendarEvent_s> &items) override {
        return m_log.Record("Graph_KR_UpdateItems", {mailbox.str(), std::to_string(items.size())}, id);
    }
    int Graph_DeleteItem(Text &id, const Text &event, const Text &mailbox) override {
        return m_log.Record("Graph_DeleteItem", {event.str(), mailbox.str()}, id);
    }
    int Graph_DeclineItem(Text &id, const Text &mailbox, const Text &event, const Text &text, int number) override {
        return m_log.Record("Graph_DeclineItem", {mailbox.str(), event.str(), text.str(), std::to_string(number)}, id);
    }

private:
    CallLog &m_log;
};

// The path of a URL, split by the network layer's URL splitter.
class FakeUrl final : public TX_webservice::IKaloURL {
public:
    int Parse(const Text &url, int) override {
        kNet::UrlParts parts;
        if (!kNet::SplitUrl(url.str(), parts)) return 1;
        m_path = parts.path;
        return 0;
    }
    Text GetPath() const override { return m_path; }
    void Release() override { delete this; }

private:
    ~FakeUrl() = default;
    Text m_path;
};

class FakeUrlFactory final : public TX_webservice::IKaloURLParserFactory {
public:
    TX_webservice::IKaloURL *CreateURL() override { return new FakeUrl(); }
};

// The module's calendar request service as a test drives it: each accepted handler is held, with
// the exchange it describes, under the id "kreq-N" until the test answers it; the answer goes to
// the handler as the module's reply would, then its completion runs. Handlers never answered are
// dropped with the service.
class HeldCalendarRequests final : public TX_webservice::ITXCalendarRequestService {
public:
    struct Held {
        std::string id;
        TX_webservice::CallbackableEntity *handler;
        TX_webservice::HttpCall call;
    };
    HeldCalendarRequests() = default;
    HeldCalendarRequests(const HeldCalendarRequests &) = delete;
    HeldCalendarRequests &operator=(const HeldCalendarRequests &) = delete;
    ~HeldCalendarRequests() {
        for (Held &h : held)
            h.handler->Release();
    }
    bool EmitCalendarRequest(TX_webservice::CallbackableEntity *handler) override {
        TX_webservice::HttpCall call;
        if (!accept || !handler || !handler->DescribeHttpCall(call)) return false;
        handler->requestID = "kreq-" + std::to_string(++m_next);
        handler->AddRef();
        held.push_back({handler->requestID.str(), handler, std::move(call)});
        return true;
    }
    // The latest held exchange whose method is `method` and whose URL holds `urlPart`; null when none.
    const Held *Last(const std::string &method, const std::string &urlPart) const {
        for (auto it = held.rbegin(); it != held.rend(); ++it)
            if (it->call.method == method && it->call.url.find(urlPart) != std::string::npos) return &*it;
        return nullptr;
    }
    size_t Count(const std::string &method, const std::string &urlPart) const {
        size_t n = 0;
        for (const Held &h : held)
            n += h.call.method == method && h.call.url.find(urlPart) != std::string::npos;
        return n;
    }
    // Answers the request held under `id` with an HTTP status and a JSON body; false when none is held.
    bool Answer(const std::string &id, int32_t status, const std::string &body = "") {
        for (auto it = held.begin(); it != held.end(); ++it) {
            if (it->id != id) continue;
            TX_webservice::CallbackableEntity *handler = it->handler;
            held.erase(it);
            TX_webservice::HttpReply reply;
            reply.httpStatus = status;
            reply.headers = {{"Content-Type", "application/json; charset=UTF-8"}};
            reply.body = body;
            handler->TakeHttpReply(reply);
            handler->Invoke();
            handler->Release();
            return true;
        }
        return false;
    }
    bool accept = true;
    std::vector<Held> held;

private:
    int m_next = 0;
};

class FakeCalendarWebService : public TX_webservice::ITXWebServiceAPI {
public:
    void HeartBeat() override {}
    void SetWebDomain(const Text &d) override { webDomain = d; }
    Text GetWebDomain(bool, bool) const override { return webDomain; }
    void SetTrustedCAFile(const Text &) override {}
    Text GetKaloSessionID() const override { return {}; }
    Text GetNwsAccessToken() const override { return {}; }
    int EmitRequest(TX_webservice::BaseRequest *, int) override { return 0; }
    bool CancelRequest(const Text &id) override {
        cancelled.push_back(id.str());
        return true;
    }
    TX_webservice::ITXCrypto *GetCrypto() override { return nullptr; }
    bool Base64Encode(const unsigned char *, unsigned int, unsigned char **, unsigned int *) override { return false; }
    bool Base64Decode(const unsigned char *, unsigned int, unsigned char **, unsigned int *) override { return false; }
    void FreeBuffer(void *) override {}
    void SetMQTTSink(TX_webservice::IMQTTSink *, const Text &, const Text &) override {}
    TX_webservice::ITXMQTTChannel *GetMQTTChannel() override { return nullptr; }
    bool EmitEntity(TX_webservice::CallbackableEntity *) override { return false; }
    void SetMakerDevelopmentDomain(const Text &) override {}
    void RegisterWebServiceSink(TX_webservice::ITXWebServiceSink *) override {}
    bool GetKRFeatures(const TX_webservice::KRFeaturesQuery_s &, Text &) override { return false; }
    std::vector<Text> GetBrandingDomains() const override { return {}; }
    bool ReportDeviceStatus(const TX_webservice::KaloDeviceStatusReport_s &, Text &) override { return false; }

    void SetGoogleAPISink(TX_webservice::IKaloGoogleAPISink *s) override {
        googleApiSink = s;
        ++sinkRegistrations;
    }
    void SetExchangeWebServiceSink(TX_webservice::IKaloExchangeWebServiceSink *s) override { ewsSink = s; }
    void SetGoogleCalendarServiceSink(TX_webservice::IKaloGoogleCalendarServiceSink *s) override { googleSink = s; }
    void SetCalendarServiceSink(TX_webservice::IKaloCalendarServiceSink *s) override { graphSink = s; }
    TX_webservice::ITXGoogleCalendarService *GetGoogleCalendarService() override { return offerGoogle ? &google : nullptr; }
    TX_webservice::ITXExchangeWebService *GetExchangeWebService() override { return offerEws ? &ews : nullptr; }
    TX_webservice::ITXCalendarService *GetCalendarService() override { return offerGraph ? &graph : nullptr; }
    bool URLEncode(const Text &text, Text &out) override {
        out = kNet::PercentEncode(text.str());
        return true;
    }
    bool URLDecode(const Text &text, Text &out, int) override {
        std::string decoded;
        if (!kNet::PercentDecode(text.str(), decoded)) return false;
        out = decoded;
        return true;
    }
    TX_webservice::IKaloURLParserFactory *GetURLParserFactory() override { return &urlFactory; }
    bool IsValidURL(const Text &url) override {
        kNet::UrlParts parts;
        return kNet::SplitUrl(url.str(), parts) && parts.scheme == "https";
    }
    Text GetDomain(int) const override { return calendarDomain; }
    Text GetCalendarAPIKey(int &expired) const override {
        expired = calendarApiKey.IsEmpty() ? 1 : 0;
        return calendarApiKey;
    }
    Text GetKakToken(Pmx::Time &expiry) const override {
        if (!kakToken.IsEmpty()) expiry = Pmx::Time::Now() + Pmx::TimeDelta::FromSeconds(3600);
        return kakToken;
    }
    TX_webservice::ITXCalendarRequestService *GetWebServicePT() override { return offerRequests ? &requests : nullptr; }
    void CancelRequestsByTag(const Text &category, int) override { cancelledCategories.push_back(category.str()); }

    CallLog log;
    FakeGoogleService google{log};
    FakeExchangeService ews{log};
    FakeGraphService graph{log};
    FakeUrlFactory urlFactory;
    HeldCalendarRequests requests;
    bool offerGoogle = true, offerEws = true, offerGraph = true;
    bool offerRequests = false; // the calendar request service (composed requests)
    Text calendarApiKey;        // the maker calendar's web-service key; empty: none
    Text kakToken;              // the access-key token; empty: none
    Text webDomain = "https://rooms.example.test";
    Text calendarDomain = "https://calendar.example.test";
    TX_webservice::IKaloGoogleAPISink *googleApiSink = nullptr;
    TX_webservice::IKaloExchangeWebServiceSink *ewsSink = nullptr;
    TX_webservice::IKaloGoogleCalendarServiceSink *googleSink = nullptr;
    TX_webservice::IKaloCalendarServiceSink *graphSink = nullptr;
    int sinkRegistrations = 0;
    std::vector<std::string> cancelled;
    std::vector<std::string> cancelledCategories;
};

// The API as the web-service module of a host that loads the modules itself (running mode 1): it is
// registered under the module's class id and the service manager is up, so its common service, and
// every calendar that asks for the module, finds it. One at a time; the manager goes with it.
class HostedWebService {
public:
    explicit HostedWebService(TX_webservice::ITXWebServiceAPI &api) : m_module(api) {
        PmxMQ_GetService()->RegisterService(
            TX_webservice::kTXWebServiceClassID,
            static_cast<void *>(static_cast<TX_webservice::ITXWebServiceModule *>(&m_module)));
        KRC::IKRCServiceManager::CreateInstance(1, 150);
    }
    ~HostedWebService() {
        KRC::IKRCServiceManager::DestroyInstance();
        PmxMQ_GetService()->UnregisterService(TX_webservice::kTXWebServiceClassID);
    }
    HostedWebService(const HostedWebService &) = delete;
    HostedWebService &operator=(const HostedWebService &) = delete;

private:
    class Module final : public TX_webservice::ITXWebServiceModule {
    public:
        explicit Module(TX_webservice::ITXWebServiceAPI &api) : m_api(api) {}
        const char *GetClientName() const override { return TX_webservice::kTXWebServiceClassID; }
        void OnMessage(const std::string &, const std::string &) override {}
        const char *GetClassID() const override { return TX_webservice::kTXWebServiceClassID; }
        void Release() override {} // the host's: the SDK never releases it
        TX_webservice::ITXWebServiceAPI *GetWebServiceAPI() override { return &m_api; }

    private:
        TX_webservice::ITXWebServiceAPI &m_api;
    };
    Module m_module;
};

} // namespace calendar_fake
