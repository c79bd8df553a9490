/*
 * Starts and stops the core service manager behind one process-wide root object and forwards the
 * application's calls to the core's common and third-party services. Initialize brings the manager
 * up and registers three internal sinks with those services; RegisterSink later gives the internal
 * sinks the application's own sink, so that events pass from the core through them to the
 * application. Services are looked up again for each call, and an operation that finds none
 * returns an error or writes a log line. Registering the general edition's sink also loads the
 * stored rooms, with repeated delayed reads when another process holds the store.
 */
#include "KRCSDK.h"

#include <cstdlib>

#include <pmx/Guid.h>
#include <pmx/PmxUtil.h>
#include <pmx/RunLoop.h>
#include <pmxbiz/PmxBiz.h>
#include <webservice/ITXWebServiceAPI.h>

#include "Common/IKRCCommonService.h"
#include "Common/IKRCServiceManager.h"
#include "Common/KRCModuleSettings.h"
#include "Common/KRCServiceManager.h"
#include "Internal/DataUtil/IdentityConversion.h"
#include "KRCSDKCommonServiceSink.h"
#include "KRCSDKForVelmoraOAuthSink.h"
#include "KRCSDKLog.h"
#include "KRCSDKThirdServiceSink.h"
#include "KaloRoomsService.h"
#include "ThirdPartyKRC/IKRCThirdPartyControllerService.h"
#include "Utils.h"

namespace KRCSDK {

namespace {

// Null before the first SharedInstance and again after DestroySharedInstance, so a later
// SharedInstance builds a new root.
KRCSDK *g_sdk = nullptr;

std::string TrimBlanks(const std::string &text) {
    const char *blanks = " \t\r\n";
    // For " 80 " the first non-blank is at 1 and the last at 2, so the length taken is 2 - 1 + 1 =
    // 2 and the result is "80".
    const size_t first = text.find_first_not_of(blanks);
    // Text made only of blanks has no first position, and substr would throw if it were given
    // npos.
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

// Life cycle -------------------------------------------------------------------------------------

KRCSDK *KRCSDK::SharedInstance() {
    if (g_sdk) return g_sdk;
    g_sdk = new KRCSDK();
    // Stored before Initialize, so that what Initialize reaches finds this object. A core that came up without
    // a service leaves the object in place: each operation then answers for the service it misses.
    g_sdk->Initialize();
    return g_sdk;
}

KRCSDK *KRCSDK::ExistingInstance() { return g_sdk; }

// Does nothing without a root, so it may be called twice. g_sdk keeps its value until the
// destructor has returned, so ExistingInstance still answers with this object while the destructor
// runs.
void KRCSDK::DestroySharedInstance() {
    if (!g_sdk) return;
    Pmx::PmxUtilTerminator terminator;
    terminator.DoTerminate();
    pmxbiz::UninitDBSysInfoProvider();
    KRCSDK *sdk = g_sdk;
    delete sdk;
    g_sdk = nullptr;
}

// The counterpart, UninitDBSysInfoProvider, is called in DestroySharedInstance and not in the
// destructor, so the two places must be changed together.
KRCSDK::KRCSDK() { pmxbiz::InitDBSysInfoProvider(); }

KRCSDK::~KRCSDK() {
    // Empty resolvers replace those set by Initialize before the manager and the rooms go, so that
    // no identity conversion looks for a room during the teardown.
    SetExternalIDResolver(ExternalIDResolver());
    SetInternalIDResolver(InternalIDResolver());
    KRC::IKRCServiceManager::DestroyInstance(); // also resets the running mode to 0
    KRC::g_runningMode = 0;
    m_roomServices.clear();
    // The internal sinks are released after the manager, so a service that calls its sink while it
    // shuts down still finds the object.
    m_pKRCCommonServiceSink.reset();
    m_pKRCOAuthServiceSink.reset();
    m_pKRCThirdServiceSink.reset();
}

// Deployment settings of the web traffic, read when the core starts: extra certificate
// authorities to trust besides the system's (verification stays on), and the maker's development
// web domain that may receive the session's tokens (a test or staging deployment).
static void ApplyWebSettings(bool beforeCore) {
    if (beforeCore) {
        // An unset variable and an empty one are treated alike: the setting keeps the value it
        // had.
        if (const char *domain = std::getenv("KRCSDK_DEVELOPMENT_DOMAIN"); domain && *domain)
            KRC::ModuleSettings().makerDevelopmentDomain = domain;
        return;
    }
    if (const char *caFile = std::getenv("KRCSDK_TRUSTED_CA_FILE"); caFile && *caFile) {
        // This half has to wait for the core, because it needs the web service API to be loaded;
        // without one the file is passed over.
        if (TX_webservice::ITXWebServiceAPI *api = KRC::GetLoadedWebServiceAPI()) api->SetTrustedCAFile(caFile);
    }
}

void KRCSDK::Initialize() {
    // With a manager already running, the start of the core and both rounds of web settings are
    // skipped, and only the sinks and resolvers are set up.
    if (!KRC::IKRCServiceManager::GetInstance()) {
        Pmx::PmxUtilInitializer initializer;
        initializer.DoInitialize();
        ApplyWebSettings(true);
        // A failed start leaves the three internal sinks null and the resolvers unset, which is
        // why RegisterSink tests the sinks before it uses them.
        if (!KRC::IKRCServiceManager::CreateInstance(0, 150)) return;
        ApplyWebSettings(false);
    }
    // These members keep the sinks alive, as GetPtr hands the common service only a weak pointer.
    // The sink must be held by a shared pointer before GetPtr is called, or weak_from_this would
    // give an empty one.
    m_pKRCCommonServiceSink = std::make_shared<KRCSDKCommonServiceSink>();
    m_pKRCThirdServiceSink = std::make_shared<KRCSDKThirdServiceSink>();
    m_pKRCOAuthServiceSink = std::make_shared<KRCSDKForVelmoraOAuthSink>();

    if (auto common = Utils::GetKRCCommonService().lock())
        common->RegisterSink(m_pKRCCommonServiceSink->GetPtr());
    else
        KRC_TP_UNSAFE_NULL(this, "Initialize", "GetKRCCommonService()",
                           "RegisterSink(m_pKRCCommonServiceSink->GetPtr())");
    if (auto common = Utils::GetKRCCommonService().lock())
        common->SetLanguageID("en");
    else
        KRC_TP_UNSAFE_NULL(this, "Initialize", "GetKRCCommonService()", "SetLanguageID(_T(\"en\"))");
    if (auto third = Utils::GetKRCThirdPartyControllerService().lock())
        third->RegisterThirdPartySink(m_pKRCThirdServiceSink->GetPtr());
    else
        KRC_TP_UNSAFE_NULL(this, "Initialize", "GetKRCThirdPartyControllerService()",
                           "RegisterThirdPartySink(m_pKRCThirdServiceSink->GetPtr())");
    if (auto third = Utils::GetKRCThirdPartyControllerService().lock())
        third->RegisterOAuthSink(m_pKRCOAuthServiceSink->GetPtr());
    else
        KRC_TP_UNSAFE_NULL(this, "Initialize", "GetKRCThirdPartyControllerService()",
                           "RegisterOAuthSink(m_pKRCOAuthServiceSink->GetPtr())");

    // Identity fields of converted records take their external ids from the rooms' maps.
    SetExternalIDResolver(
        [](ExternalIDScope scope, const Pmx::CStringT<char> &roomId, const Pmx::CStringT<char> &internalId) {
            // Any scope other than PreMeeting is looked up as an in-meeting id.
            return scope == ExternalIDScope::PreMeeting ? Utils::ConvertToExternalIDInPreMeeting(roomId, internalId)
                                                        : Utils::ConvertToExternalIDInMeeting(roomId, internalId);
        });
    SetInternalIDResolver(&Utils::ConvertToInternalID);
}

// Shared operations --------------------------------------------------------------------------------

KRCSDKError KRCSDK::GetSDKVersion(std::string &version) {
    // Answered from a constant, so it succeeds even when the core did not start.
    version = kVersion;
    return KRCSDKErrorSuccess;
}

KRCSDKError KRCSDK::GetSDKDisplayVersion(std::string &version) {
    version = kDisplayVersion;
    return KRCSDKErrorSuccess;
}

void KRCSDK::ForceFlushLog() {
    if (auto common = Utils::GetKRCCommonService().lock())
        common->ForceFlushLog();
    else
        KRC_TP_UNSAFE_NULL(this, "ForceFlushLog", "GetKRCCommonService()", "ForceFlushLog()");
}

KRCSDKError KRCSDK::InitWebDomain(const std::string &domain) {
    // The first lookup only decides the error code; the second takes the shared pointer that keeps
    // the service alive during the call.
    if (!Utils::GetKRCCommonService().lock()) return KRCSDKErrorNotInitialized;
    // rfind with position 0 can match only at the start, so this is a prefix test: a domain that
    // already has the scheme passes unchanged, and a bare host name gets it in front.
    const std::string url = domain.rfind("https://", 0) == 0 ? domain : "https://" + domain;
    if (auto common = Utils::GetKRCCommonService().lock())
        common->InitWebDomain(url);
    else
        KRC_TP_UNSAFE_NULL(this, "InitWebDomain", "GetKRCCommonService()", "InitWebDomain(url)");
    return KRCSDKErrorSuccess;
}

KRCSDKError KRCSDK::UserInputUsernamePasswordForProxy(const std::string &host, const unsigned &port,
                                                      const std::string &userName, const std::string &password,
                                                      bool cancel) {
    if (!Utils::GetKRCCommonService().lock()) return KRCSDKErrorNotInitialized;
    // The password is wrapped in the sensitive string type and, being built from c_str(), ends at
    // its first null character. A cancelled prompt is forwarded too, with 1 as the last argument,
    // so that the service hears of it.
    if (auto common = Utils::GetKRCCommonService().lock())
        common->UserInputUsernamePasswordForProxy(host, port, userName, Pmx::CSensitiveStringT<char>(password.c_str()),
                                                  cancel ? 1 : 0);
    else
        KRC_TP_UNSAFE_NULL(this, "UserInputUsernamePasswordForProxy", "GetKRCCommonService()",
                           "UserInputUsernamePasswordForProxy(PMX_UTF2T(host), port, PMX_UTF2T(userName), "
                           "PMX_UTF2T(password), cancel)");
    return KRCSDKErrorSuccess;
}

// General edition ------------------------------------------------------------------------------------

KRCSDKError KRCSDK::RegisterSink(IKRCSDKSink *sink) {
    KRC_TP_OP_LOG(2, "RegisterSink") << "tracking ";
    // A null sink and a missing service give the same error, and in both cases nothing has been
    // stored yet.
    if (!sink || !Utils::GetKRCThirdPartyControllerService().lock()) return KRCSDKErrorInvalidParameter;
    // Kept as a plain pointer that is not owned: the application must keep its sink alive for as
    // long as the root may call it.
    m_pSDKSink = sink;
    // The internal sinks get the application's sink before the store is opened, so that questions
    // raised while the rooms load can already be answered.
    if (m_pKRCCommonServiceSink)
        m_pKRCCommonServiceSink->RegisterSDKSink(m_pSDKSink);
    else
        KRC_TP_UNSAFE_NULL(this, "RegisterSink", "m_pKRCCommonServiceSink", "RegisterSDKSink(m_pSDKSink)");
    if (m_pKRCThirdServiceSink)
        m_pKRCThirdServiceSink->RegisterSDKSink(m_pSDKSink);
    else
        KRC_TP_UNSAFE_NULL(this, "RegisterSink", "m_pKRCThirdServiceSink", "RegisterSDKSink(m_pSDKSink)");
    if (KRC::IKRCServiceManager *manager = KRC::IKRCServiceManager::GetInstance())
        manager->InitLogging(sink->OnGetAppContentDirPath());
    // The store has to be initialised before the table is filled from it, and the questions below
    // about its state make sense only after both.
    InitThirdDB();
    ReloadKaloRoomsServices();
    if (auto third = Utils::GetKRCThirdPartyControllerService().lock()) {
        // The rooms the program paired are gone with the file set aside: it hears so once, not only the log.
        if (!m_toldRoomsSetAside && third->ThirdParty_StoredRoomsSetAside()) {
            // Set before the sink is called, so that a sink which registers again from inside the
            // callback is not told twice.
            m_toldRoomsSetAside = true;
            KRC_TP_OP_LOG(4, "RegisterSink") << "the stored rooms were set aside, the program is told ";
            TellStoredRooms(StoredRooms::SetAside);
        }
        // Held by another process: its rooms come once it is let go, in this run.
        if (third->ThirdParty_StoredRoomsHeld() && !m_readingHeldStore) {
            // Registering again while a read is pending neither schedules a second one nor repeats
            // the tidings, because ReadHeldStoreIn has set m_readingHeldStore.
            ReadHeldStoreIn(kFirstStoreRead);
            TellStoredRooms(StoredRooms::Held);
        }
        third->RefreshProxyInfo();
    } else {
        KRC_TP_UNSAFE_NULL(this, "RegisterSink", "GetKRCThirdPartyControllerService()", "RefreshProxyInfo()");
    }
    return KRCSDKErrorSuccess;
}

void KRCSDK::ReadHeldStoreIn(Pmx::TimeDelta wait) {
    m_readingHeldStore = true;
    // The task captures a plain this, so it tests this weak pointer before touching the object;
    // m_lifetime goes with the root and makes it expire.
    std::weak_ptr<int> root = m_lifetime;
    Pmx::RunLoop::Current().PostDelayed(
        [this, root, wait] {
            if (!root.expired()) ReadHeldStore(wait);
        },
        wait);
}

void KRCSDK::ReadHeldStore(Pmx::TimeDelta waited) {
    // Cleared as soon as the task runs, so the flag is true only while a read is pending;
    // ReadHeldStoreIn sets it again if the wait goes on.
    m_readingHeldStore = false;
    auto third = Utils::GetKRCThirdPartyControllerService().lock();
    if (!third || !third->ThirdParty_StoredRoomsHeld()) return;
    if (third->ThirdParty_ReadHeldStore()) {
        KRC_TP_OP_LOG(2, "ReadHeldStore") << "the store is let go, its rooms are read ";
        // The table is filled before the sinks are told, so a program that queries its rooms from
        // OnStoredRoomsRead finds them.
        ReloadKaloRoomsServices();
        TellStoredRooms(StoredRooms::Read);
        return;
    }
    // Still held (no line each time); a store that failed otherwise is no longer held and is not read again.
    if (!third->ThirdParty_StoredRoomsHeld()) return;
    // The waits run 250, 500, 1000, 2000 and 4000 ms; after that the double, 8000, exceeds the
    // limit and the wait stays at 4000.
    const Pmx::TimeDelta next = waited.InMilliseconds() * 2 > kLongestStoreRead.InMilliseconds()
                                    ? kLongestStoreRead
                                    : Pmx::TimeDelta::FromMilliseconds(waited.InMilliseconds() * 2);
    ReadHeldStoreIn(next);
}

// Either sink may be null when its edition is not registered. An application edition sink that
// registers later is told of Held and SetAside by its own RegisterSink, while Read is not
// repeated.
void KRCSDK::TellStoredRooms(StoredRooms what) {
    // The same tidings for either edition's program; the sinks are the application's and outlive the call.
    switch (what) {
    case StoredRooms::Held:
        if (m_pSDKSink) m_pSDKSink->OnStoredRoomsHeld();
        if (m_pVelmoraSDKSink) m_pVelmoraSDKSink->OnStoredRoomsHeld();
        break;
    case StoredRooms::SetAside:
        if (m_pSDKSink) m_pSDKSink->OnStoredRoomsSetAside();
        if (m_pVelmoraSDKSink) m_pVelmoraSDKSink->OnStoredRoomsSetAside();
        break;
    case StoredRooms::Read:
        if (m_pSDKSink) m_pSDKSink->OnStoredRoomsRead();
        if (m_pVelmoraSDKSink) m_pVelmoraSDKSink->OnStoredRoomsRead();
        break;
    }
}

// Without a manager the tick is dropped with no log line, unlike the other forwarding methods,
// since this one is called over and over.
void KRCSDK::HeartBeat() {
    // The manager is the one the core made; it ticks its services.
    if (auto *manager = static_cast<KRC::KRCServiceManager *>(KRC::IKRCServiceManager::GetInstance()))
        manager->HeartBeat();
}

KRCSDKError KRCSDK::SetProxyInfo(const ProxyInfo &info) {
    if (!Utils::GetKRCThirdPartyControllerService().lock()) return KRCSDKErrorNotInitialized;
    std::string proxyString;
    std::string pacUrl;
    // Host "proxy " with port "8080" and no https host gives "http = proxy:8080;". With both hosts
    // set, the two entries follow each other in one string.
    if (info.type == ProxyTypeManual) {
        const std::string httpHost = TrimBlanks(info.httpHost), httpPort = TrimBlanks(info.httpPort);
        const std::string httpsHost = TrimBlanks(info.httpsHost), httpsPort = TrimBlanks(info.httpsPort);
        if (!httpHost.empty()) proxyString += "http = " + httpHost + ":" + httpPort + ";";
        if (!httpsHost.empty()) proxyString += "https = " + httpsHost + ":" + httpsPort + ";";
        // Manual settings without a host are refused, because an empty string would reach the
        // service looking just like the types that send no proxy.
        if (proxyString.empty()) return KRCSDKErrorInvalidParameter;
    } else if (info.type == ProxyTypeAutoConfiguration) {
        if (info.pacFileURL.empty()) return KRCSDKErrorInvalidParameter;
        pacUrl = info.pacFileURL;
    }
    // A type that is neither manual nor automatic arrives here with both strings empty.
    if (auto third = Utils::GetKRCThirdPartyControllerService().lock())
        third->SetProxyInfo(proxyString, pacUrl);
    else
        KRC_TP_UNSAFE_NULL(this, "SetProxyInfo", "GetKRCThirdPartyControllerService()",
                           "SetProxyInfo(proxyString, pacUrl)");
    return KRCSDKErrorSuccess;
}

// Application edition --------------------------------------------------------------------------------

KRCSDKError KRCSDK::RegisterSink(IKRCSDKSinkForVelmora *sink) {
    // Unlike the general edition's overload, this one does not require the third-party service and
    // neither opens the store nor loads rooms.
    if (!sink) return KRCSDKErrorInvalidParameter;
    m_pVelmoraSDKSink = sink;
    // The pointer type selects the overload, and the common sink keeps the two editions' sinks in
    // separate fields, so registering one does not displace the other.
    if (m_pKRCCommonServiceSink)
        m_pKRCCommonServiceSink->RegisterSDKSink(m_pVelmoraSDKSink);
    else
        KRC_TP_UNSAFE_NULL(this, "RegisterSink", "m_pKRCCommonServiceSink", "RegisterSDKSink(m_pVelmoraSDKSink)");
    if (m_pKRCOAuthServiceSink)
        m_pKRCOAuthServiceSink->RegisterSDKSink(m_pVelmoraSDKSink);
    else
        KRC_TP_UNSAFE_NULL(this, "RegisterSink", "m_pKRCOAuthServiceSink", "RegisterSDKSink(m_pVelmoraSDKSink)");
    if (KRC::IKRCServiceManager *manager = KRC::IKRCServiceManager::GetInstance())
        manager->InitLogging(sink->OnGetLogDirPath());
    // A store the general edition opened before: this sink hears what that one heard and still holds.
    if (m_toldRoomsSetAside) sink->OnStoredRoomsSetAside();
    // Asks the flag and not the store: once the pending read has succeeded, the flag is false and
    // there is nothing to tell.
    if (m_readingHeldStore) sink->OnStoredRoomsHeld();
    return KRCSDKErrorSuccess;
}

KRCSDKError KRCSDK::OAuth_ListKaloRooms(const std::string &accessToken, const unsigned &pageSize) {
    if (!Utils::GetKRCThirdPartyControllerService().lock()) return KRCSDKErrorNotInitialized;
    if (auto third = Utils::GetKRCThirdPartyControllerService().lock())
        third->OAuth_ListKaloRooms(accessToken, pageSize);
    else
        KRC_TP_UNSAFE_NULL(this, "OAuth_ListKaloRooms", "GetKRCThirdPartyControllerService()",
                           "OAuth_ListKaloRooms(PMX_UTF2T(accessToken), pageSize)");
    // Success says only that the request was handed to the service, not that any rooms were
    // listed.
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
