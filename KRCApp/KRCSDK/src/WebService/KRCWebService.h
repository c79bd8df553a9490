#pragma once
// The core's web facade: the one object through which the core talks to the web-service module.
// This build carries the module pass-throughs (web domain, session values, cancel) and the web
// calls of the common service; a web call whose request form the module does not know is not
// emitted and answers false.

#include <set>

#include <pmx/CStringT.h>
#include <webservice/ITXWebServiceAPI.h>

#include "Util/KRCCallOutRecords.h"
#include "WebService/IKRCWebServiceSink.h"

namespace KRC {

class KRCNotificationCenter;

// The maker's public web addresses (settings of the build).
const char *DefaultPublicWebDomain();
const char *AlternativePublicWebDomain(); // for devices whose locale is 1

class KRCWebService {
public:
    explicit KRCWebService(IKRCWebServiceSink *sink);
    ~KRCWebService();
    KRCWebService(const KRCWebService &) = delete;
    KRCWebService &operator=(const KRCWebService &) = delete;

    // The API of the web-service module that the common service loaded; null when none.
    static TX_webservice::ITXWebServiceAPI *GetTXWebService();

    Pmx::CStringT<char> defaultWebDomain();
    Pmx::CStringT<char> DisplayWebDomain();
    void InitWebDomain(const Pmx::CStringT<char> &domain);
    void SetLanguageID(const Pmx::CStringT<char> &id);
    const Pmx::CSensitiveStringT<char> &fileReadKAK();
    const Pmx::CSensitiveStringT<char> &fileServerKAK();
    Pmx::CSensitiveStringT<char> GenerateKaloPrivateToken();
    void UserInputUsernamePasswordForProxy(const Pmx::CStringT<char> &proxy, unsigned int port,
                                           const Pmx::CStringT<char> &userName,
                                           const Pmx::CSensitiveStringT<char> &password, int flag);
    void CancelRequest(const Pmx::CStringT<char> &requestId);

    bool GetReleaseNote();
    bool GetKRSettings(const Pmx::CStringT<char> &key);
    bool GetKRFeatures(const std::set<Pmx::CStringT<char>> &featureKeys, const TX_webservice::KRNewDeviceInfo_s &info,
                       int value);
    bool GetExtraProfileSettings();
    bool SendClientLogFiles(const Pmx::CStringT<char> &path);
    bool DeleteDevice(const Pmx::CStringT<char> &deviceId, int number);
    bool DownloadingFile(const Pmx::CStringT<char> &source, const Pmx::CStringT<char> &localPath,
                         Pmx::CStringT<char> &requestId, int number1, int number2, const Pmx::CStringT<char> &text);

    // Sends the cached device-status events; false when there was nothing to send.
    bool ReportCachedEvent();

    IKRCWebServiceSink *GetSink() const { return m_sink; }

private:
    // A web call that is not built yet (no HTTP form in the module): logs that it was not emitted.
    bool NotEmitted(const char *call);

    IKRCWebServiceSink *m_sink;      // not owned
    KRCNotificationCenter *m_router; // "webServiceRouter", not owned
};

} // namespace KRC
