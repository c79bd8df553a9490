#pragma once
// The common service as the rest of the SDK sees it: web domain, session values and web calls of
// the web-service module, device reports, certificates, its crypto and encoding operations, the
// room passcode, the deferred-call queue, the login information and telemetry events. The
// operations keep one order; the service's own class adds the rest after them.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <pmx/CStringT.h>
#include <webservice/AccountWebRecords.h>
#include <webservice/KaloNetworkState.h>
#include <webservice/UrlActionData_s.h>
#include <webservice/VerifyCertEvent_s.h>

#include "Common/IKRCCommonServiceSink.h"
#include "Common/IKRCService.h"
#include "Common/KRCDarkModeType.h"
#include "Common/KRCLoginInfo.h"
#include "Common/KRCRoomPasscodeLockInfo.h"
#include "Common/KRCTrackingEventInfo.h"
#include "Util/KRCAsyncDispatch.h"
#include "Util/KRCCallOutRecords.h"
#include "WebService/IKRCWorkspaceAPI.h"
#include "WebService/KRCEncryptionAlgorithm.h"
#include "WebService/KRCMailRecords.h"
#include "WebService/KRDeviceInfo_s.h"

namespace KRC {

class IKRCCommonService : public IKRCService {
public:
    virtual void RegisterSink(std::weak_ptr<IKRCCommonServiceSink> sink) = 0;
    virtual IKRCWorkspaceAPI *GetWorkspaceAPI() = 0;
    virtual IKRCAsyncDispatch *GetAsyncDispatch() = 0;

    virtual Pmx::CStringT<char> defaultWebDomain() = 0;
    virtual Pmx::CStringT<char> DisplayWebDomain() = 0;
    virtual void InitWebDomain(const Pmx::CStringT<char> &domain) = 0;
    virtual void ChangeWebDomain(const Pmx::CStringT<char> &domain) = 0;
    virtual void SetLanguageID(const Pmx::CStringT<char> &id) = 0;
    virtual bool IsMyPersonalKaloRooms() = 0;
    virtual const Pmx::CSensitiveStringT<char> &fileReadKAK() = 0;
    virtual const Pmx::CSensitiveStringT<char> &fileServerKAK() = 0;
    virtual Pmx::CStringT<char> GetKaloSessionID() = 0;
    virtual Pmx::CStringT<char> GetNwsAccessToken() = 0;
    virtual Pmx::CStringT<char> userAgent() = 0;
    virtual bool GetReleaseNote() = 0;
    virtual bool GetKRSettings(const Pmx::CStringT<char> &key) = 0;
    virtual bool GetKRFeatures(const TX_webservice::KRNewDeviceInfo_s &newDeviceInfo) = 0;
    virtual bool GetExtraProfileSettings() = 0;
    virtual bool SendClientLogFiles(const Pmx::CStringT<char> &path) = 0;
    virtual bool SendReleaseCalendarEventEmail(const KRCReleaseCalendarEventEmailInfo &info,
                                               const Pmx::CStringT<char> &context) = 0;
    virtual bool SendReportIssueToITEmail(const Pmx::CStringT<char> &to, const Pmx::CStringT<char> &time,
                                          const std::vector<KRCRoomIssue> &issues,
                                          const Pmx::CStringT<char> &contactEmail,
                                          const Pmx::CStringT<char> &context) = 0;
    virtual bool SendReport(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &from,
                            const Pmx::CStringT<char> &text2, const Pmx::CStringT<char> &text3,
                            const Pmx::CStringT<char> &text4, const Pmx::CStringT<char> &text5,
                            const std::vector<Pmx::CStringT<char>> &list) = 0;
    virtual bool UpdateDeviceInfo(const TX_webservice::KRDeviceInfo_s &deviceInfo, const Pmx::CStringT<char> &text) = 0;
    virtual bool UpdateNewDeviceInfoOnWeb(int32_t opType) = 0;
    virtual bool DeleteDevice(const Pmx::CStringT<char> &deviceId, int number) = 0;
    virtual void NotifyNetworkChanged(TX_webservice::KaloNetworkState state) = 0;
    virtual void UserInputUsernamePasswordForProxy(const Pmx::CStringT<char> &proxy, unsigned int port,
                                                   const Pmx::CStringT<char> &userName,
                                                   const Pmx::CSensitiveStringT<char> &password, int flag) = 0;
    virtual Pmx::CSensitiveStringT<char> GenerateKaloPrivateToken() = 0;
    virtual void VTLS_ConfirmAcceptCertItem(const TX_webservice::VerifyCertEvent_s &item, int accept,
                                            int validHours) = 0;
    virtual void VTLS_UpdateBypassingCertItems(const std::vector<Pmx::CStringT<char>> &items) = 0;
    virtual bool VTLS_VerifyBypassingCert(const TX_webservice::VerifyCertEvent_s &item) = 0;
    virtual bool aes256EncryptData(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                   const Pmx::CStringT<char> &iv, Pmx::CStringT<char> &out, int mode) = 0;
    virtual bool aes256DecryptData(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                   const Pmx::CStringT<char> &iv, Pmx::CStringT<char> &out, int mode) = 0;
    virtual void aesGCMEncryptData(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                   Pmx::CStringT<char> &out) = 0;
    virtual void aesGCMDecryptData(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                   Pmx::CStringT<char> &out) = 0;
    virtual bool sha256EncryptData(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) = 0;
    virtual bool DoHex(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) = 0;
    virtual bool HexToBin(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) = 0;
    virtual bool ParseUrlActionData(const Pmx::CStringT<char> &url, TX_webservice::UrlActionData_s &data) = 0;
    virtual void ForceFlushLog() = 0;
    virtual int DownloadFileByID(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2,
                                 const Pmx::CStringT<char> &text3, Pmx::CStringT<char> &requestId, int number1,
                                 int number2, int number3, int number4, KRCEncryptionAlgorithm algorithm,
                                 const Pmx::CStringT<char> &key1, const Pmx::CStringT<char> &key2) = 0;
    virtual bool DownloadingFile(const Pmx::CStringT<char> &source, const Pmx::CStringT<char> &localPath,
                                 Pmx::CStringT<char> &requestId, int number1, int number2,
                                 const Pmx::CStringT<char> &text) = 0;
    virtual bool UploadFileForTakeScreenshot(const void *data, uint32_t size, const Pmx::CStringT<char> &fileText,
                                             const Pmx::CStringT<char> &notifyId) = 0;
    virtual void CancelRequest(const Pmx::CStringT<char> &requestId) = 0;
    virtual bool CheckUpdate(const TX_webservice::KaloPresenceCheckUpdateParams_s &params) = 0;
    virtual bool SetDarkMode(KRCDarkModeType mode) = 0;
    virtual bool ReportDeviceStatus(const Pmx::CStringT<char> &first, const Pmx::CStringT<char> &second,
                                    const Pmx::CStringT<char> &third, const Pmx::CStringT<char> &deviceText,
                                    int32_t alert, int value1, int value2, const Pmx::CStringT<char> &detail) = 0;
    virtual bool SendUsageLog(const Pmx::CStringT<char> &text1, const Pmx::CStringT<char> &text2,
                              const Pmx::CStringT<char> &text3,
                              const std::map<ns_kalo_telemetry::KaloLogTagName, Pmx::CStringT<char>> &tags) = 0;
    virtual bool UpdateDeviceInfoOnWeb() = 0;
    virtual Pmx::CStringT<char> GetReportedMDMDeviceID() const = 0;
    virtual bool IsKRCNeedUpgradeForCalendar() = 0;

    // The login information, which the room login also writes (sign-in type, token, room e-mail).
    virtual KRCLoginInfo &GetLoginInfo() = 0;

    virtual TX_webservice::KRNewDeviceInfo_s GetDeviceInfo() = 0;
    virtual Pmx::CStringT<char> GetDeviceID() = 0;
    virtual bool IsPhoneKRC() = 0;
    virtual Pmx::CStringT<char> GetWebviewVersion() = 0;
    virtual bool VerifyRoomPasscode(const Pmx::CSensitiveStringT<char> &passcode) = 0;
    virtual KRCRoomPasscodeLockInfo GetRoomPasscodeLockInfo() = 0;
    virtual bool HasRoomPasscode() = 0;
    virtual void SetPAAPDomain(const Pmx::CStringT<char> &domain) = 0;
    virtual bool KRCTrackingEvent(int64_t eventId,
                                  const std::map<KRCTelemetryMapKey, Pmx::CStringT<char>> &attributes) = 0;
    virtual bool ForceTrackingControllerEvent(int64_t eventId) = 0;
};

} // namespace KRC
