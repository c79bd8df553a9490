#pragma once
// The core service that makes this SDK a room controller ("KRCSDKThirdPartyControllerService",
// index 4 of the service factories). It owns one room session per paired room, the controller
// database (through its data manager), each room's tokens with their session memos, and the
// controller's device identity. It pairs rooms by activation code or by OAuth over LAN or WAN,
// keeps the tokens fresh and reports the controller as a device per room, all driven by the
// service manager's heartbeat, the rooms' notifications and the web results posted on
// "webServiceRouter".
//
// Sources: this file's unit (registry, lookups, heartbeat, notifications), ...Tokens.cpp (tokens
// and their refresh), ...Device.cpp (device identity, report, proxy, web-result observers),
// ...Pairing.cpp (activation code, unpairing, retry) and ...OAuth.cpp (room listing, LAN/WAN).
//
// Threads: everything on the SDK thread; no locks. Secrets are logged by length only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/Time.h>

#include "Calendar/Core/CalendarPageChains.h"
#include "Common/EnableCreate.h"
#include "DataBase/ThirdKRC/ThirdKRCDataManager.h"
#include "ThirdPartyKRC/IKRCThirdPartyControllerService.h"
#include "ThirdPartyKRC/IThirdEventTrackerData.h"
#include "ThirdPartyKRC/ThirdKRCEventTracker.h"
#include "Util/KRCNwsAuthSessionMemo.h"
#include "Util/KRCRoomStateRecords.h"
#include "WebService/KRCOpenAPIRoomInfo.h"
#include "WebService/KRCSDKForThirdPartyDeviceInfo.h"
#include "WebService/KRNwsTokenResponse_s.h"

namespace TX_webservice {
class ITXWebServiceAPI;
}

namespace KRC {

// How the controller service's log lines show a room id: "..." and its second half.
inline Pmx::CStringT<char> ShortRoomID(const Pmx::CStringT<char> &roomID) {
    return Pmx::CStringT<char>("..." + roomID.str().substr(roomID.length() / 2));
}

class KRCCommonService;
class KRCKaloRoomsService;
class KRCNotification;
class KRCWebService;
struct KRCRoomConnectionInfo;

// A room's entry of the token table.
struct ThirdRoomTokenEntry {
    TX_webservice::KRNwsTokenResponse_s refreshToken;
    int64_t nextReportTime = 0;  // microseconds since the epoch; 0 until the first device report
    int32_t retryPairResult = 0; // non-zero while a retry pairing waits for its access token
};

// Device-report and token constants.
inline constexpr const char *kThirdKRCSDKVersion = "6.5.0 (812)";
inline constexpr const char *kThirdKRCDefaultPublicRoomID = "krcsdk_default_room_id";
inline constexpr unsigned int kWebResultTokenInvalid = 30021149;
inline constexpr unsigned int kWebResultRefreshTokenFail = 30055017;

class KRCThirdPartyControllerService : public IKRCThirdPartyControllerService,
                                       public IThirdEventTrackerData,
                                       public EnableCreate<KRCThirdPartyControllerService> {
public:
    using CString = Pmx::CStringT<char>;

    explicit KRCThirdPartyControllerService(EnableCreate<KRCThirdPartyControllerService>::Private);
    ~KRCThirdPartyControllerService() override;
    KRCThirdPartyControllerService(const KRCThirdPartyControllerService &) = delete;
    KRCThirdPartyControllerService &operator=(const KRCThirdPartyControllerService &) = delete;

    // IKRCService
    void HeartBeat() override;

    // IKRCThirdPartyControllerService
    void RegisterOAuthSink(std::weak_ptr<IKRCOAuthSink> sink) override;
    void RegisterThirdPartySink(std::weak_ptr<IKRCThirdPartySink> sink) override;
    bool InitializeDB() override;
    bool InitializeDeviceInfo() override;
    IKRCThirdSettingsAPI *GetThirdSettingsAPI() override { return &m_dataManager; }
    IKRCThirdRoomListTableAPI *GetThirdRoomListTableAPI() override { return &m_dataManager; }
    std::vector<CString> ReloadKaloRoomsServices() override;
    std::weak_ptr<IKRCRoomService> GetServiceHelper(const CString &roomID, const CString &serviceName) override;
    std::weak_ptr<IKRCPreMeetingContext> GetPreMeetingContext(const CString &roomID) override;
    std::weak_ptr<IKRCMeetingContext> GetMeetingContext(const CString &roomID) override;
    Pmx::OptionalField<KRCRoomInfoForPairedController> GetRoomSettings(const CString &roomID) override;
    KRCNotificationCenter *GetRoomNotificationCenter(const CString &roomID) override;
    bool SetKnownRoomName(const CString &roomID, const CString &name, const CString &shortName) override;
    bool ThirdParty_IsUnpairedButStored(const CString &roomID) override;
    bool ThirdParty_StoredRoomsSetAside() override { return m_dataManager.StoreSetAside(); }
    bool ThirdParty_StoredRoomsHeld() override { return m_dataManager.StoreHeld(); }
    bool ThirdParty_ReadHeldStore() override;
    bool OAuth_ListKaloRooms(const CString &accessToken, unsigned int pageSize) override;
    bool OAuth_PairRoomOverLAN(const CString &accessToken, const CString &roomID) override;
    bool OAuth_PairRoomOverWAN(const CString &accessToken, const CString &roomID) override;
    bool ThirdParty_TrackingEvent(const ThirdKRCTrackingInfo &info, const CString &roomID) override;
    bool ThirdParty_PairRoom(const CString &activationCode, const CString &roomID) override;
    bool ThirdParty_UnpairRoom(int removeDevice, const CString &roomID) override;
    bool ThirdParty_RetryToPairRoom(const CString &roomID) override;
    bool ThirdParty_CanRoomRetryToPair(const CString &roomID) override;
    const CString &ThirdParty_GetDeviceID() override { return m_deviceInfo.device_id; }
    bool AddKaloRoomsService(const CString &roomID) override;
    bool RemoveKaloRoomsService(const CString &roomID) override;
    bool SetProxyInfo(const CString &proxyString, const CString &pacFilePath) override;
    void RefreshProxyInfo() override;
    bool IsInMeeting(const CString &roomID) override;

    // --- used by the roads and by tests ---
    KRCWebService *GetKRCWebService() const;
    TX_webservice::ITXWebServiceAPI *GetTXWebService() const;
    KRCKaloRoomsService *GetKaloRoomsService(const CString &roomID) const;
    bool ClearSessionMemo(const CString &roomID);
    const kWebService_Biz::KRCSDKForThirdPartyDeviceInfo &GetDeviceInfo() const { return m_deviceInfo; }

    bool ThirdParty_ReadRoomName(const CString &roomID, CString &name, CString &shortName);
    bool ThirdParty_SaveRoomName(const CString &roomID, const CString &name, const CString &shortName);
    bool ThirdParty_AddRoomInfo(const CString &roomID);
    bool ThirdParty_RemoveRoomInfo(const CString &roomID);
    bool ThirdParty_SaveDeviceID();

    // Tokens (Tokens.cpp).
    bool ThirdParty_ReadRoomToken(const CString &roomID);
    bool ThirdParty_SaveRoomToken(const CString &roomID, const TX_webservice::KRNwsTokenResponse_s &record);
    bool UpdateNwsAccessToken(const CString &roomID, const TX_webservice::KRNwsTokenResponse_s &record);
    bool UpdateNwsRefreshToken(const CString &roomID, const TX_webservice::KRNwsTokenResponse_s &record);
    void CheckNwsKakState(const CString &roomID);
    void CheckNwsRfsKakState(const CString &roomID);
    // One heartbeat check of a room's token: refreshes it when its memo says it is due.
    void CheckTokenState(const CString &roomID, std::map<CString, KRCNwsAuthSessionMemo> &memos, int64_t ahead,
                         const char *memoName, const char *tokenName,
                         bool (KRCThirdPartyControllerService::*refresh)(const CString &));
    // The heartbeat's checks of both memos of every room (CheckNwsKakState, then CheckNwsRfsKakState, each over its
    // map in key order) at the tick's time.
    void CheckEveryRoomsTokens(Pmx::Time now);
    bool RefreshNwsKak(const CString &roomID);
    bool RefreshNwsRfsKak(const CString &roomID);
    bool NotifyKakSessionMemoExpired(const CString &roomID, int clear);
    bool NotifyRfsSessionMemoExpired(const CString &roomID, int clear);
    void KRCSDKForThirdParty_OnRefreshNwsAccessKak(unsigned int result,
                                                   const TX_webservice::KRNwsTokenResponse_s &record,
                                                   const CString &roomID);
    void KRCSDKForThirdParty_OnRefreshNwsRfsKak(unsigned int result,
                                                const TX_webservice::KRNwsTokenResponse_s &refreshRecord,
                                                const TX_webservice::KRNwsTokenResponse_s &accessRecord,
                                                const CString &roomID);

    // Device identity, report and proxy (Device.cpp).
    bool ThirdParty_ReadDeviceID();
    kWebService_Biz::KRCSDKForThirdPartyDeviceInfo ThirdParty_GetDeviceInfoForRequest(const CString &roomID);
    bool ThirdParty_ReportDeviceInfo(const CString &roomID, int force);
    bool ReportDeviceInfo(const CString &roomID, ThirdRoomTokenEntry &entry, int force, Pmx::Time now);
    // The heartbeat's unforced report of every room of the token table, in key order, at the tick's time.
    void ReportEveryRoomsDevice(Pmx::Time now);
    // The moment after a report at now: a random second between 01:00:00 and 05:59:59 local time
    // of the next day.
    static Pmx::Time NextReportTimeAfter(Pmx::Time now);

    // Activation-code results (Pairing.cpp).
    void KRCSDKForThirdParty_OnExchangeNwsTokenDone(unsigned int result,
                                                    const TX_webservice::KRNwsTokenResponse_s &refreshRecord,
                                                    const TX_webservice::KRNwsTokenResponse_s &accessRecord,
                                                    const CString &roomID);
    void KRCSDKForThirdParty_OnRoomConnectionInfoDone(unsigned int result, const CString &roomAddress,
                                                      const CString &roomToken, const CString &publicKey,
                                                      const CString &encryptAlgorithm, int supportThirdPartyController,
                                                      const CString &roomID);
    void KRCSDKForThirdParty_OnReportDeviceInfoDone(unsigned int result, const CString &roomID);
    void KRCSDKForThirdParty_OnRemoveDeviceDone(unsigned int result, const CString &roomID);

    // OAuth (OAuth.cpp). A listing whose next page is not followed ends with this code and the rooms gathered.
    static constexpr unsigned int kUnreadRoomPage = 5002;
    bool OAuth_ListKaloRooms(const CString &accessToken, unsigned int pageSize, const CString &pageToken);
    void OnOpenAPIListKaloRoomsDone(unsigned int result, unsigned int pageSize, const CString &nextPageToken,
                                    const std::vector<KRCOpenAPIRoomInfo> &rooms);
    void OnOpenAPIGetKaloRoomLANConnectionInfoDone(unsigned int result, const CString &address,
                                                   const CString &roomToken, const CString &publicKey,
                                                   const CString &encryptAlgorithm, int supportThirdPartyController,
                                                   const CString &roomID, const CString &requestID);
    void OnOpenAPIGetKaloRoomWANConnectionInfoDone(unsigned int result, const CString &mqtt1, const CString &mqtt2,
                                                   const CString &mqtt3, const CString &roomToken,
                                                   const CString &publicKey, const CString &encryptAlgorithm,
                                                   int supportThirdPartyController, const CString &roomID,
                                                   const CString &requestID);
    static unsigned int ClampPageSize(unsigned int pageSize);

private:
    // True when the connection answer to requestID is the one the room's session awaits, which it then no longer
    // awaits; an answer to a request of a session that has gone, or to one asked before the last, is dropped.
    bool TakeConnectionAnswer(const CString &roomID, const CString &requestID, const char *callText);
    void RegisterWebServiceSinks();
    void UnRegisterWebServiceSinks();
    void OnNotificationReceived(KRCNotification *notification);
    // Stores the names the room's session holds, when it holds any; true when there was nothing to
    // store.
    bool SaveKnownRoomName(const CString &roomID);
    std::shared_ptr<KRCCommonService> CommonService() const;

    // The common part of every connection-info answer: checks the room and its support, makes the
    // session key, sets the session up (type 3) and starts the connection. The outcome: 0 when the
    // connection started, -1 no session, -2 no third-party support, -3 no key (or a room key that
    // does not decode), else the connect step's result. logPrefix precedes each failure line.
    int SetUpRoomConnection(const CString &roomID, KRCRoomConnectionInfo &info, const CString &publicKey,
                            int supportThirdPartyController, const char *logPrefix, bool oauth);

    // Sink calls: locked first; a sink that is gone drops the call with an "Unsafe Call" line.
    void CallPairRoomResult(const CString &roomID, unsigned int result, const char *callText);
    void CallRoomUnpairedReason(const CString &roomID, KRCThirdPartyRoomUnpairedReason reason, const char *callText);
    // The third-party sink, or null with the unsafe-call line for callText.
    std::shared_ptr<IKRCThirdPartySink> ThirdPartySinkFor(const char *callText) const;
    // The OAuth sink, or null with the unsafe-call line for callText.
    std::shared_ptr<IKRCOAuthSink> OAuthSinkFor(const char *callText) const;

    // The usage tracker's hooks for the rooms' collection options and connection states.
    void TrackerConfigPAAPToggles(const Pmx::OptionalField<KRCPAAPCollectionOption> &option, int meeting,
                                  const CString &roomID);
    void TrackerAcquireMonitorLogService(const CString &roomID);
    void TrackerReleaseMonitorLogService(const CString &roomID);

    void CloseRoomLink(KRCKaloRoomsService *session);
    // A memo of memos (under roomID) is due: emits the refresh and, when it went out, marks the memo's automatic
    // refresh as started at now. The refresh may add or remove memos.
    void EmitTokenRefresh(const CString &roomID, std::map<CString, KRCNwsAuthSessionMemo> &memos, Pmx::Time now,
                          const char *tokenName, bool (KRCThirdPartyControllerService::*refresh)(const CString &));
    // Every memo of memos that is due at now is refreshed, in key order.
    void CheckEveryMemo(std::map<CString, KRCNwsAuthSessionMemo> &memos, Pmx::Time now, int64_t ahead,
                        const char *tokenName, bool (KRCThirdPartyControllerService::*refresh)(const CString &));

    std::weak_ptr<IKRCOAuthSink> m_pOAuthSink;
    std::weak_ptr<IKRCThirdPartySink> m_pThirdPartySink;
    std::map<CString, std::unique_ptr<KRCKaloRoomsService>> m_roomServices;
    CString m_oauthAccessToken;
    std::vector<KRCOpenAPIRoomInfo> m_openAPIRoomItems;
    kWebService_Biz::KRCSDKForThirdPartyDeviceInfo m_deviceInfo;
    std::map<CString, ThirdRoomTokenEntry> m_roomTokens;
    // Of each room, the id of the open API's connection request its session awaits (the last one asked).
    std::map<CString, CString> m_connectionRequests;
    std::map<CString, KRCNwsAuthSessionMemo> m_accessSessionMemos;
    std::map<CString, KRCNwsAuthSessionMemo> m_refreshSessionMemos;
    ThirdKRCDataManager m_dataManager;
    ThirdKRCEventTracker m_eventTracker;

    // Sessions of rooms that RemoveKaloRoomsService took out of the registry: closed, cleaned and detached from the
    // room's centre, kept idle until the next heartbeat frees them, so that a call of one that is still on the stack
    // (a sink that removes its room from inside the room's own callback) does not run on freed memory.
    std::vector<std::unique_ptr<KRCKaloRoomsService>> m_retiredSessions;
    // The room listing's pages: a next-page token it followed before, or the page limit, ends it with what it
    // gathered and kUnreadRoomPage.
    kalo_calendarapp::CalendarPageChains m_roomListPages;
    // The edition keeps its rooms in the database (InitializeDB was called): a pairing whose row cannot be written
    // fails there. The application edition keeps none, so its rooms' comings and goings ask nothing of the database.
    bool m_keepsDatabase = false;
};

} // namespace KRC
