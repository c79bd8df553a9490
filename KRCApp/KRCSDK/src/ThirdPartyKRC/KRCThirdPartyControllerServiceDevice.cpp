// The controller's device identity, its report to the web for each paired room, the proxy
// settings of the web traffic, and the observers of the web results on "webServiceRouter".

#include "ThirdPartyKRC/KRCThirdPartyControllerService.h"

#include <limits>
#include <random>

#include <pmx/Guid.h>

#include "DataBase/ThirdKRC/KRCSetting.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "WebService/KRCWebService.h"
#include "WebService/KRCWebServiceKeys.h"

namespace KRC {

namespace {

// Registration and removal both look the centre up here by the same name, so an observer is
// removed from the centre it was added to.
KRCNotificationCenter *Router() {
    return KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("webServiceRouter");
}

// UnRegisterWebServiceSinks walks this list, while RegisterWebServiceSinks names its results one
// by one. Both must hold the same nine names: a result added there but not here would keep an
// observer whose callback holds this object's pointer.
const char *const kObservedWebResults[] = {
    KEY_KRCSDKForThirdParty_OnRefreshNwsAccessKak,    KEY_OnOpenAPIListKaloRoomsDone,
    KEY_OnOpenAPIGetKaloRoomLANConnectionInfoDone,    KEY_OnOpenAPIGetKaloRoomWANConnectionInfoDone,
    KEY_KRCSDKForThirdParty_OnExchangeNwsTokenDone,   KEY_KRCSDKForThirdParty_OnRefreshNwsRfsKak,
    KEY_KRCSDKForThirdParty_OnRoomConnectionInfoDone, KEY_KRCSDKForThirdParty_OnReportDeviceInfoDone,
    KEY_KRCSDKForThirdParty_OnRemoveDeviceDone,
};

} // namespace

// An empty stored id counts as no id. On failure m_deviceInfo is left as it was, so the caller can
// tell that it has to make a new id.
bool KRCThirdPartyControllerService::ThirdParty_ReadDeviceID() {
    CString deviceID;
    if (!m_dataManager.ReadDeviceID(deviceID) || deviceID.empty()) return false;
    m_deviceInfo.device_id = deviceID;
    return true;
}

// The device id is settled before the sink is asked for, so a controller without a sink still gets
// its id, although the call then returns false and the other fields stay unfilled.
bool KRCThirdPartyControllerService::InitializeDeviceInfo() {
    if (!ThirdParty_ReadDeviceID()) {
        // The new id is saved at once so that a later start reads it back instead of appearing as
        // another device.
        m_deviceInfo.device_id = CString(Pmx::GenerateGUID());
        ThirdParty_SaveDeviceID();
    }
    // The locked pointer keeps the sink alive through all the calls below.
    std::shared_ptr<IKRCThirdPartySink> sink = m_pThirdPartySink.lock();
    if (!sink) {
        KRC_LOG(2) << "third party sink absent!";
        return false;
    }
    m_deviceInfo.manufacturer = sink->OnGetDeviceManufacturer();
    m_deviceInfo.model = sink->OnGetDeviceModel();
    m_deviceInfo.serial_number = sink->OnGetDeviceSerialNumber();
    m_deviceInfo.mac_addr = sink->OnGetDeviceMacAddress();
    m_deviceInfo.device_ip = sink->OnGetDeviceIP();
    m_deviceInfo.firmware_version = sink->OnGetFirmwareVersion();
    m_deviceInfo.app_name = sink->OnGetAppName();
    m_deviceInfo.app_version = sink->OnGetAppVersion();
    m_deviceInfo.app_developer = sink->OnGetAppDeveloper();
    m_deviceInfo.app_contact = sink->OnGetAppContact();
    m_deviceInfo.sdk_version = kThirdKRCSDKVersion;
    return true;
}

kWebService_Biz::KRCSDKForThirdPartyDeviceInfo
KRCThirdPartyControllerService::ThirdParty_GetDeviceInfoForRequest(const CString &roomID) {
    // The changes below go to a copy, because m_deviceInfo is shared by every room and must keep
    // the controller's own device id.
    kWebService_Biz::KRCSDKForThirdPartyDeviceInfo info = m_deviceInfo;
    info.device_id = roomID;
    CString publicID;
    // The room's public id replaces the serial number unless the query fails, the id is empty or
    // it is the default placeholder; in those cases the serial number given by the sink stays.
    if (m_dataManager.QueryPublicID(publicID, roomID) && !publicID.empty() &&
        publicID != CString(kThirdKRCDefaultPublicRoomID))
        info.serial_number = publicID;
    return info;
}

Pmx::Time KRCThirdPartyControllerService::NextReportTimeAfter(Pmx::Time now) {
    static std::mt19937 generator{std::random_device{}()};
    // 86400 + 3600 seconds after today's midnight is 01:00:00 tomorrow, and the remainder adds 0
    // to 17999 seconds. A remainder of 9000 gives 99000 seconds, which is 03:30:00 tomorrow; the
    // largest gives 05:59:59.
    const int64_t night = 86400 + 3600 + static_cast<int64_t>(generator() % 18000);
    return Pmx::Time::LocalMidnight(now) + Pmx::TimeDelta::FromSeconds(night);
}

namespace {

// When the room's nightly report is due (microseconds since the epoch): never without a stored refresh token or
// before the first report.
int64_t ReportDueAt(const ThirdRoomTokenEntry &entry) {
    // The largest int64 lies beyond any clock time, so the callers' "due later than now" test
    // holds and no unforced report goes out. A room's first report therefore has to be forced.
    if (!entry.refreshToken.hasNwsToken || entry.refreshToken.nwsToken.empty() || entry.nextReportTime == 0)
        return std::numeric_limits<int64_t>::max();
    return entry.nextReportTime;
}

} // namespace

void KRCThirdPartyControllerService::ReportEveryRoomsDevice(Pmx::Time now) {
    // A room whose report is not due is only looked at, in place. A report that is due reads the web service and
    // emits its request (whose answer is not awaited); the walk then goes on after that room all the same.
    const int64_t at = now.ToMicrosecondsSinceEpoch();
    // The loop header has no increment because the two paths advance differently: by one step when
    // nothing was sent, by a new lookup after a report.
    for (auto it = m_roomTokens.begin(); it != m_roomTokens.end();) {
        if (ReportDueAt(it->second) > at) {
            ++it;
            continue;
        }
        // The key is copied since the report may change the table, and a reference into a removed
        // entry would dangle.
        const CString roomID = it->first;
        ReportDeviceInfo(roomID, it->second, 0, now);
        // Looking up the next greater key works even if the reported entry is gone. With rooms A,
        // B and C, the walk goes from A to B, or to C if B was removed meanwhile.
        it = m_roomTokens.upper_bound(roomID);
    }
}

bool KRCThirdPartyControllerService::ThirdParty_ReportDeviceInfo(const CString &roomID, int force) {
    if (!GetKRCWebService() || m_roomTokens.empty()) return false;
    // A room not yet in the table gets an empty entry here; having no refresh token, it makes the
    // report return false.
    return ReportDeviceInfo(roomID, m_roomTokens[roomID], force, Pmx::Time::Now());
}

bool KRCThirdPartyControllerService::ReportDeviceInfo(const CString &roomID, ThirdRoomTokenEntry &entry, int force,
                                                      Pmx::Time now) {
    // Force skips the time check below but not this one: a room without a refresh token is not
    // reported at all.
    if (!entry.refreshToken.hasNwsToken || entry.refreshToken.nwsToken.empty()) return false;
    if (!force && ReportDueAt(entry) > now.ToMicrosecondsSinceEpoch()) return false;
    KRCWebService *web = GetKRCWebService();
    if (!web) return false;
    // The next time is set after the web service is found and before the request goes out. Without
    // a web service the room stays due for the next heartbeat; once this line has run, a failed
    // request does not bring the report forward. The entry is not touched after this line, so the
    // request may change the table.
    entry.nextReportTime = NextReportTimeAfter(now).ToMicrosecondsSinceEpoch();
    // The refresh token decides whether to report, but the credential sent is the session id from
    // the room's access memo.
    const CString credential = m_accessSessionMemos[roomID].m_kaloSessionID;
    return web->KRCSDKForThirdParty_ReportDeviceInfo(ThirdParty_GetDeviceInfoForRequest(roomID), roomID, credential);
}

// A manual proxy string wins over a PAC path when both are given, and two empty arguments mean no
// proxy. The choice is stored first and applied to the web service only if every write succeeded.
bool KRCThirdPartyControllerService::SetProxyInfo(const CString &proxyString, const CString &pacFilePath) {
    KRCWebService *web = GetKRCWebService();
    if (!web) return false;
    kNet::KaloProxyConfig_s config;
    bool written = false;
    // Through the settings facade, which finds the registered controller service at every call.
    if (!proxyString.empty()) {
        written = Setting::SetKeyValue("proxyType", "manual") && Setting::SetKeyValue("proxyString", proxyString);
        config.mode = 0;
        config.proxyString = proxyString;
    } else if (!pacFilePath.empty()) {
        written = Setting::SetKeyValue("proxyType", "pacfile") && Setting::SetKeyValue("pacFilePath", pacFilePath);
        config.mode = 0;
        config.pacFilePath = pacFilePath;
    } else {
        // Only the type is rewritten. An older proxy string or PAC path may stay stored, but
        // RefreshProxyInfo reads those values only under their own type.
        written = Setting::SetKeyValue("proxyType", "noproxy");
        config.mode = 1;
    }
    if (!written) return false;
    web->InitProxyConfiguration(config);
    return true;
}

// Applies the stored choice again without writing anything.
void KRCThirdPartyControllerService::RefreshProxyInfo() {
    KRCWebService *web = GetKRCWebService();
    if (!web) return;
    const CString type = Setting::QueryWithKey("proxyType", "noproxy");
    kNet::KaloProxyConfig_s config;
    if (type == CString("pacfile")) {
        config.mode = 0;
        config.pacFilePath = Setting::QueryWithKey("pacFilePath", "");
    } else if (type == CString("manual")) {
        config.mode = 0;
        config.proxyString = Setting::QueryWithKey("proxyString", "");
    }
    // Any type other than the two above, including the noproxy default, passes the configuration
    // on as it was constructed.
    web->InitProxyConfiguration(config);
}

// Each callback captures this and is registered with this as its observer, so
// UnRegisterWebServiceSinks has to run before the object goes away.
void KRCThirdPartyControllerService::RegisterWebServiceSinks() {
    using R = KRCWebServiceReceiver;
    using Token = TX_webservice::KRNwsTokenResponse_s;
    KRCNotificationCenter *router = Router();
    auto add = [&](const char *name, auto callable) {
        KRC_LOG_OBJ(2, this, "RegisterWebServiceSinks") << "NC_AddObserver: type = " << name;
        router->AddObserver(name, this, callable);
    };
    add(KEY_KRCSDKForThirdParty_OnRefreshNwsAccessKak,
        R::AccessTokenDone([this](unsigned r, const Token &t, const CString &room) {
            KRCSDKForThirdParty_OnRefreshNwsAccessKak(r, t, room);
        }));
    add(KEY_OnOpenAPIListKaloRoomsDone, R::OpenAPIRoomsDone([this](unsigned r, unsigned size, const CString &next,
                                                                   const std::vector<KRCOpenAPIRoomInfo> &rooms) {
            OnOpenAPIListKaloRoomsDone(r, size, next, rooms);
        }));
    // The LAN and WAN answers also carry their request id, which TakeConnectionAnswer compares
    // with the last one asked for the room, so that a late answer is dropped.
    add(KEY_OnOpenAPIGetKaloRoomLANConnectionInfoDone,
        R::OpenAPILANDone([this](unsigned r, const CString &a, const CString &t, const CString &k, const CString &e,
                                 int s, const CString &room, const CString &request) {
            OnOpenAPIGetKaloRoomLANConnectionInfoDone(r, a, t, k, e, s, room, request);
        }));
    add(KEY_OnOpenAPIGetKaloRoomWANConnectionInfoDone,
        R::OpenAPIWANDone([this](unsigned r, const CString &m1, const CString &m2, const CString &m3, const CString &t,
                                 const CString &k, const CString &e, int s, const CString &room,
                                 const CString &request) {
            OnOpenAPIGetKaloRoomWANConnectionInfoDone(r, m1, m2, m3, t, k, e, s, room, request);
        }));
    // Both token-pair results pass the refresh record first and the access record second. The two
    // have the same type, so the compiler would not notice a swap.
    add(KEY_KRCSDKForThirdParty_OnExchangeNwsTokenDone,
        R::TokenPairDone([this](unsigned r, const Token &rf, const Token &ac, const CString &room) {
            KRCSDKForThirdParty_OnExchangeNwsTokenDone(r, rf, ac, room);
        }));
    add(KEY_KRCSDKForThirdParty_OnRefreshNwsRfsKak,
        R::TokenPairDone([this](unsigned r, const Token &rf, const Token &ac, const CString &room) {
            KRCSDKForThirdParty_OnRefreshNwsRfsKak(r, rf, ac, room);
        }));
    // Address, room token, public key and algorithm are all strings, so their order here has to
    // follow the handler's parameters.
    add(KEY_KRCSDKForThirdParty_OnRoomConnectionInfoDone,
        R::ConnectionInfoDone(
            [this](unsigned r, const CString &a, const CString &t, const CString &k, const CString &e, int s,
                   const CString &room) { KRCSDKForThirdParty_OnRoomConnectionInfoDone(r, a, t, k, e, s, room); }));
    add(KEY_KRCSDKForThirdParty_OnReportDeviceInfoDone, R::DeviceDone([this](unsigned r, const CString &room) {
            KRCSDKForThirdParty_OnReportDeviceInfoDone(r, room);
        }));
    add(KEY_KRCSDKForThirdParty_OnRemoveDeviceDone,
        R::DeviceDone([this](unsigned r, const CString &room) { KRCSDKForThirdParty_OnRemoveDeviceDone(r, room); }));
}

void KRCThirdPartyControllerService::UnRegisterWebServiceSinks() {
    KRCNotificationCenter *router = Router();
    for (const char *name : kObservedWebResults) {
        KRC_LOG(2) << "NC_RemoveObserver: type = " << name;
        router->RemoveObserver(name, this, false);
    }
}

} // namespace KRC
