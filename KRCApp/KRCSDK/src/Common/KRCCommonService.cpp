#include "Common/KRCCommonService.h"

#include "Common/KRCCalendarApiConstants.h"
#include "Common/KRCChannelServices.h"
#include "Common/KRCInitService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCStateMachine.h"
#include "WebService/KRCWebService.h"
#include "WebService/KRCWorkspaceMgr.h"

#ifndef KRC_GOOGLE_API_HOST
#define KRC_GOOGLE_API_HOST "www.googleapis.com"
#endif

namespace KRC {

namespace {

const char *const kObservedNames[] = {"nnLoginFinished",  "nnGetReleaseNoteFinished",  "nnLogoutFinished",
                                      "nnConfigCalendar", "nnProfileAmendentFinished", kStateMachineStateChanged};

KRCNotificationCenter *DefaultRoomCenter() {
    return KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kDefaultRoomCenterName);
}

// Either calendar-integration switch of the account profile.
bool CalendarIntegrationOn(const KRCRoomSettings &settings) {
    return settings.profileFlag4_4 == 1 || settings.profileFlag6_16 == 1;
}

} // namespace

// The service manager's factory for the common service, built with the room's calendar.
template <>
KRCServiceFactory KRCInitService<0>::func =
    [] { return std::static_pointer_cast<IKRCService>(KRCCommonService::Create(&MakeRoomCalendar)); };

// Through the process-wide registry, which is made (with its services) when there is none yet.
std::shared_ptr<KRCCommonService> SharedCommonService() {
    return std::dynamic_pointer_cast<KRCCommonService>(
        KRCServiceManager::SharedInstance()->GetService(Pmx::CStringT<char>(kCommonServiceName)));
}

IKRCWebServiceHost *KRCCommonService::ServingHost() {
    // The service registered with the service manager serves; a common service that runs without a
    // service manager (made on its own by a host) serves its own facade and workspace manager.
    if (!IKRCServiceManager::GetInstance()) return this;
    return SharedCommonService().get();
}

bool KRCCommonService::GetAccountTokens(Pmx::CStringT<char> &first, Pmx::CStringT<char> &second) {
    if (!m_loginInfo.userProfile) return false;
    first = m_loginInfo.userProfile->userId;
    second = m_loginInfo.userProfile->accountId;
    return true;
}

void PostOnDefaultCentre(const char *name) {
    KRCNotification notification(name);
    DefaultRoomCenter()->PostNotification(&notification);
}

KRCCommonService::KRCCommonService(EnableCreate<KRCCommonService>::Private, KRCRoomCalendarMaker makeCalendar)
    : m_runningMode(g_runningMode) {
    KRC_LOG_OBJ(2, this, "KRCCommonService") << "[LifeCycle] mode = " << m_runningMode;
    // Once for the process: the instance finds the common service of the moment on each call, so it
    // never points at one that is gone.
    static const bool channelServicesRegistered = [] {
        IKRCChannelServices::Register(&CommonChannelServices());
        return true;
    }();
    (void)channelServicesRegistered;
    m_pWebService = new KRCWebService(static_cast<IKRCWebServiceSink *>(this), this);
    if (makeCalendar) m_pCalendar = makeCalendar().release();
    m_pWorkspaceMgr = new KRCWorkspaceMgr(this);
    KRCNotificationCenter *center = DefaultRoomCenter();
    for (const char *name : kObservedNames)
        center->AddObserver(name, static_cast<void *>(this),
                            KRCNotificationCenter::Callback([this](KRCNotification *n) { OnNotificationReceived(n); }));
    RegisterWebServiceSinks();
}

KRCCommonService::~KRCCommonService() {
    KRC_LOG_OBJ(2, this, "~KRCCommonService") << "[LifeCycle]";
    UnRegisterWebServiceSinks();
    DefaultRoomCenter()->RemoveObserver(static_cast<void *>(this));
    delete m_pWebService;
    m_pWebService = nullptr;
    delete m_pCalendar;
    m_pCalendar = nullptr;
    delete m_pWorkspaceMgr;
    m_pWorkspaceMgr = nullptr;
    UnInitWebServiceModule();
    UnInitKaloTelemetryModule();
}

void KRCCommonService::Initialize() {
    InitKaloTelemetryModule();
    InitWebServiceModule();
}

void KRCCommonService::HeartBeat() {
    ModulesPeriodicWork();
    TelemetryIdle();
    CertWarningTest();
    m_asyncDispatch.HeartBeat();
    if (m_pWebService) m_pWebService->ReportCachedEvent();
}

IKRCWorkspaceAPI *KRCCommonService::GetWorkspaceAPI() { return m_pWorkspaceMgr; }

void KRCCommonService::RegisterSink(std::weak_ptr<IKRCCommonServiceSink> sink) {
    m_pSink = std::move(sink);
    if (m_runningMode != 0 || OnGetDeviceLocale() != 1) return;
    Pmx::CStringT<char> webServer;
    Pmx::CStringT<char> endPoints;
    OnLoadEndPointsFromDBForKPController("conf.webserver", webServer);
    OnLoadEndPointsFromDBForKPController("k.config.endpoints", endPoints);
    if (!webServer.empty() || !endPoints.empty()) return;
    if (TX_webservice::ITXWebServiceAPI *api = GetTXWebService()) api->SetWebDomain(AlternativePublicWebDomain());
}

void KRCCommonService::CleanupPairModeEncryptionInfo() {
    m_loginInfo.pairModeKey = Pmx::CStringT<char>();
    m_loginInfo.pairModeKey.reset();
    m_loginInfo.pairModeSecondValue = Pmx::CStringT<char>();
    m_loginInfo.pairModeSecondValue.reset();
}

void KRCCommonService::OnNotificationReceived(KRCNotification *notification) {
    if (!notification) return;
    const std::string &name = notification->GetName();
    if (name == "nnLoginFinished") {
        ApplyRoomSettingsOfLogin();
    } else if (name == "nnGetReleaseNoteFinished") {
        ApplyRoomSettingsOfReleaseNote();
    } else if (name == "nnConfigCalendar") {
        ConfigCalendarFromRoomSettings();
    } else if (name == "nnProfileAmendentFinished") {
        SetRoomPasscode(RoomSettingsPasscode());
    } else if (name == kStateMachineStateChanged) {
        if (auto *kvo = dynamic_cast<KRCKVONotification<KRCState> *>(notification)) m_roomState = kvo->GetNewValue();
    } else if (name == "nnLogoutFinished") {
        if (auto *value = dynamic_cast<KRCValueNotification<int> *>(notification)) OnLogoutFinished(value->GetValue());
    }
}

void KRCCommonService::ApplyRoomSettingsOfLogin() {
    const KRCRoomConnectionInfo connection = m_loginInfo.roomConnectionInfo.value_or(KRCRoomConnectionInfo());
    if (m_loginInfo.roomSettings && !m_loginInfo.roomSettings->identityText.empty()) {
        const KRCRoomSettings &settings = *m_loginInfo.roomSettings;
        if (CalendarIntegrationOn(settings) || m_roomState > 3 ||
            (!connection.krAddress.empty() && !connection.krToken.empty())) {
            if (!GetVendorDeviceInfo() || settings.profileFlag4_6 == 0) SetRoomPasscode(settings.roomPasscode);
        }
    }
    UpdateBypassingCertItemsFromRoomSettings();
}

Pmx::CSensitiveStringT<char> KRCCommonService::RoomSettingsPasscode() const {
    return m_loginInfo.roomSettings ? m_loginInfo.roomSettings->roomPasscode : Pmx::CSensitiveStringT<char>();
}

bool KRCCommonService::GetVendorDeviceInfo() {
    bool vendor = false;
    if (std::shared_ptr<IKRCCommonServiceSink> sink = m_pSink.lock()) sink->GetVendorDeviceInfo(vendor);
    return vendor;
}

void KRCCommonService::ApplyRoomSettingsOfReleaseNote() {
    if (m_loginInfo.roomSettings && !m_loginInfo.roomSettings->identityText.empty())
        SetRoomPasscode(RoomSettingsPasscode());
    if (m_loginInfo.roomSettings && CalendarIntegrationOn(*m_loginInfo.roomSettings)) {
        const KRCCalendarInfo &info = m_loginInfo.roomSettings->calendarInfo;
        if (!m_pCalendar) {
            KRC_LOG(4) << "Unsafe Call: ["
                       << "GetCalendar()"
                       << "](nullptr) call "
                       << "ConfigCalendarInfo(roomSettings.calendarInfo)";
        } else if (m_pCalendar->HasSameCalendarInfo(info)) {
            m_pCalendar->UpdateCalendarInfo(info);
        } else {
            m_pCalendar->ConfigCalendarInfo(info);
        }
    }
    UpdateBypassingCertItemsFromRoomSettings();
}

void KRCCommonService::ConfigCalendarFromRoomSettings() {
    if (!m_loginInfo.roomSettings || !CalendarIntegrationOn(*m_loginInfo.roomSettings)) return;
    if (!m_pCalendar) {
        KRC_LOG(4) << "Unsafe Call: ["
                   << "GetCalendar()"
                   << "](nullptr) call "
                   << "ConfigCalendarInfo(roomSettings.calendarInfo)";
        return;
    }
    m_pCalendar->ConfigCalendarInfo(m_loginInfo.roomSettings->calendarInfo);
}

void KRCCommonService::UpdateBypassingCertItemsFromRoomSettings() {
    VTLS_UpdateBypassingCertItems(m_loginInfo.roomSettings ? m_loginInfo.roomSettings->certificatesToBypass
                                                           : std::vector<Pmx::CStringT<char>>());
}

void KRCCommonService::OnLogoutFinished(int value) {
    if (value == 0) {
        m_loginInfo.roomConnectionInfo = KRCRoomConnectionInfo();
        m_loginInfo.roomConnectionInfo.reset();
        CleanupPairModeEncryptionInfo();
    }
    m_loginInfo.userProfile = KRCUserProfile();
    m_loginInfo.userProfile.reset();
    m_loginInfo.roomSettings = KRCRoomSettings();
    m_loginInfo.roomSettings.reset();
    m_certIssueItems.clear();
    m_reportedDeviceInfo = TX_webservice::KRNewDeviceInfo_s();

    if (m_pWebService) {
        Pmx::CStringT<char> vendorDefault;
        OnLoadEndPointsFromDBForKPController("conf.webserver.vendor.default", vendorDefault);
        OnStoreEndPointsToDBForKPController("conf.webserver", vendorDefault);
        m_pWebService->InitWebDomain(vendorDefault);
    }

    // The next account is asked for its proxy credentials again.
    BlockProxyAuthPrompt(false);
    if (m_pCalendar)
        m_pCalendar->Cleanup();
    else
        KRC_LOG(4) << "Unsafe Call: ["
                   << "GetCalendar()"
                   << "](nullptr) call "
                   << "Cleanup()";

    SetRoomPasscode(Pmx::CSensitiveStringT<char>());
    SetRoomPasscodeLockTime(0);
    SetRoomPasscodeVerifyFailedCount(0);
    m_roomPasscode = Pmx::CSensitiveStringT<char>();
    m_roomPasscode.reset();
    m_roomPasscodeLockTime = 0;
    m_roomPasscodeLockTime.reset();
    m_roomPasscodeVerifyFailedCount = 0;
    m_roomPasscodeVerifyFailedCount.reset();
    m_roomState = Start;
}

} // namespace KRC

// The calendar web APIs' texts, built at load after the factory above.
namespace KRC::CalendarApi {

namespace {
std::string Google(const char *path) { return std::string("https://") + KRC_GOOGLE_API_HOST + path; }
} // namespace

const std::string kPopupDelegate = "popup_delegate";
const std::string kApmDelegate = "apm_delegate";
const std::string kEmpty;

const std::string kGoogleCalendarBase = Google("/calendar/v3/");
const std::string kGoogleCalendars = Google("/calendar/v3/calendars/");
const std::string kGoogleCalendarList = Google("/calendar/v3/users/me/calendarList");
const std::string kGoogleSettings = Google("/calendar/v3/users/me/settings");
const std::string kGoogleBatch = Google("/batch/calendar/v3");
const std::string kGoogleUserInfo = Google("/oauth2/v1/userinfo");
const std::string kGoogleDriveFiles = Google("/drive/v3/files");
const std::string kGoogleDriveUpload = Google("/upload/drive/v3/files");

namespace {
std::string g_googleCalendarApiDomain;
} // namespace

std::string GoogleCalendarApiDomain() {
    if (!g_googleCalendarApiDomain.empty()) return g_googleCalendarApiDomain;
    return std::string("https://") + KRC_GOOGLE_API_HOST;
}

void SetGoogleCalendarApiDomain(const std::string &domain) { g_googleCalendarApiDomain = domain; }

const std::string kCalendarBase = "/kcalendar/v1/";
const std::string kCalendars = "/kcalendar/v1/calendars/";
const std::string kCalendarList = "/kcalendar/v1/users/me/calendarList";
const std::string kCalendarSettings = "/kcalendar/v1/users/me/settings";
const std::string kCalendarBatch = "/batch/kcalendar/v1";
const std::string kMyGroups = "/kgroup/v1/users/me/groups";
const std::string kGroups = "/kgroup/v1/groups/";
const std::string kAttachmentUploadSimple = "/upload/kcalendar/v1/attachments?uploadType=simple";
const std::string kUpload = "/upload";
const std::string kCalendarsForEvents = "/kcalendar/v1/calendars/";
const std::string kAttachments = "/kcalendar/v1/attachments/";
const std::string kWorkspaceResources = "/kworkspace/admin/v1/resources";
const std::string kCalendarWatch = "/kcalendar/v1/users/me/watch";

const std::string kEvents = "/events";
const std::string kAttachmentsPiece = "/attachments";
const std::string kUploadType = "uploadType=";
const std::string kSimple = "simple";
const std::string kResumable = "resumable";
const std::string kRespond = "/respond";
const std::string kGroup = "/group";
const std::string kAcl = "/acl";
const std::string kInstances = "/instances";
const std::string kRestoreLocal = "/restoreLocal";
const std::string kMembers = "/members";
const std::string kImport = "/import";
const std::string kExport = "/export";
const std::string kAppointments = "/appointments";
const std::string kWorkflows = "/workflows";
const std::string kWorkflow = "/workflow";
const std::string kTemplates = "templates";
const std::string kMessage = "/message";
const std::string kConnections = "/connections";
const std::string kMailBase = "/kmail/v1";
const std::string kUsersMeProfile = "/users/me/profile";

} // namespace KRC::CalendarApi
