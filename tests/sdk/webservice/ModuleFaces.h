#pragma once
// The module's side of a facade as the tests play it: an API that keeps the faces a facade hands it, and the
// service that made the facade. A test calls the kept faces as the module calls them.

#include <string>
#include <utility>
#include <vector>

#include <webservice/ITXWebServiceAPI.h>

#include "WebService/IKRCWebServiceHost.h"
#include "WebService/KRCWebService.h"

namespace webtest {

// A module API that notes which face is registered, and in which order; nothing else.
class FaceRecordingAPI final : public TX_webservice::ITXWebServiceAPI {
public:
    using Text = Pmx::CStringT<char>;

    // Each face handed over by its name, with the object that implements it, in the order of registration.
    std::vector<std::pair<std::string, const void *>> faces;
    // The last face of each kind, to be called as the module calls it.
    TX_webservice::ITXWebServiceSink *result = nullptr;
    TX_webservice::IPollingServiceSink *polling = nullptr;
    TX_webservice::IWebSocketSink *webSocket = nullptr;
    TX_webservice::IKaloAppInstance *appInstance = nullptr;
    TX_webservice::IKaloFileServiceSink *fileService = nullptr;

    void RegisterWebServiceSink(TX_webservice::ITXWebServiceSink *s) override { Add("result", result, s); }
    void RegisterPollingServiceSink(TX_webservice::IPollingServiceSink *s) override { Add("polling", polling, s); }
    void RegisterWebSocketSink(TX_webservice::IWebSocketSink *s) override { Add("web socket", webSocket, s); }
    void RegisterAppInstance(TX_webservice::IKaloAppInstance *s) override { Add("app instance", appInstance, s); }
    void RegisterFileServiceSink(TX_webservice::IKaloFileServiceSink *s) override {
        Add("file service", fileService, s);
    }

    void HeartBeat() override {}
    void SetWebDomain(const Text &) override {}
    Text GetWebDomain(bool, bool) const override { return Text(); }
    void SetTrustedCAFile(const Text &) override {}
    Text GetKaloSessionID() const override { return Text(); }
    Text GetNwsAccessToken() const override { return Text(); }
    int EmitRequest(TX_webservice::BaseRequest *, int) override { return 0; }
    bool CancelRequest(const Text &) override { return false; }
    TX_webservice::ITXCrypto *GetCrypto() override { return nullptr; }
    bool Base64Encode(const unsigned char *, unsigned int, unsigned char **, unsigned int *) override { return false; }
    bool Base64Decode(const unsigned char *, unsigned int, unsigned char **, unsigned int *) override { return false; }
    void FreeBuffer(void *) override {}
    void SetMQTTSink(TX_webservice::IMQTTSink *, const Text &, const Text &) override {}
    TX_webservice::ITXMQTTChannel *GetMQTTChannel() override { return nullptr; }
    bool EmitEntity(TX_webservice::CallbackableEntity *) override { return false; }
    void SetMakerDevelopmentDomain(const Text &) override {}
    bool GetKRFeatures(const TX_webservice::KRFeaturesQuery_s &, Text &) override { return false; }
    std::vector<Text> GetBrandingDomains() const override { return {}; }
    bool ReportDeviceStatus(const TX_webservice::KaloDeviceStatusReport_s &, Text &) override { return false; }

private:
    template <class Face> void Add(const char *name, Face *&kept, Face *face) {
        kept = face;
        faces.emplace_back(name, dynamic_cast<const void *>(face)); // null stays null
    }
};

// The service that made the facade: serving or not, in the process's own mode or not.
class FakeHost final : public KRC::IKRCWebServiceHost {
public:
    using Text = Pmx::CStringT<char>;

    explicit FakeHost(FaceRecordingAPI *api) : m_api(api) {}
    bool serving = true;
    bool ownMode = true;

    KRC::IKRCWebServiceHost *ServingHost() override { return serving ? this : nullptr; }
    TX_webservice::ITXWebServiceAPI *GetTXWebService() const override { return m_api; }
    bool RegistersModuleSinks() const override { return ownMode; }
    bool IsPhoneKRC() override { return false; }
    Text GetDeviceID() override { return Text(); }
    Text OnGetClientSubAgent() override { return Text(); }
    int OnGetDeviceLocale() override { return 0; }
    bool OnQueryWithKeyFromDBForKPController(const Text &, Text &) override { return false; }
    bool OnSetKeyValueToDBForKPController(const Text &, const Text &) override { return false; }
    Text defaultWebDomain() override { return Text(); }
    bool GetAccountTokens(Text &, Text &) override { return false; }
    void InitWebDomain(const Text &) override {}

private:
    FaceRecordingAPI *m_api;
};

// A facade of the test's own whose receiver handed its faces to a recording API: its results are posted on
// "webServiceRouter" as the core's facade posts them, and its questions go to the given sink.
struct FacadeFaces {
    explicit FacadeFaces(KRC::IKRCWebServiceSink *sink) : host(&api), facade(sink, &host) { facade.GetTXWebService(); }
    FaceRecordingAPI api;
    FakeHost host;
    KRC::KRCWebService facade;
};

} // namespace webtest
