#pragma once
// What the common service asks of the application (the SDK root implements it): the stored end
// points and key values, and the device's locale and identity.

#include <cstdint>

#include <pmx/CStringT.h>

#include "Common/KRCLoginInfo.h"
#include "Common/KRCRoomPasscodeLockInfo.h"
#include "Util/KRCRoomInfoRecords.h"
#include <webservice/VerifyCertEvent_s.h>

#include "WebService/KRNewDeviceInfoRequest_s.h"
#include "WebService/KRReleaseNoteRecords.h"
#include "WebService/KaloCertItem_s.h"

namespace KRC {

class IKRCCommonServiceSink {
public:
    virtual ~IKRCCommonServiceSink() = default;
    // The stored end points, the certificates the user chose to trust (all of them into items, or
    // one more) and the key values.
    virtual bool OnLoadEndPointsFromDBForKPController(const Pmx::CStringT<char> &key,
                                                      Pmx::CStringT<char> &endPoints) = 0;
    virtual bool OnStoreEndPointsToDBForKPController(const Pmx::CStringT<char> &key,
                                                     const Pmx::CStringT<char> &endPoints) = 0;
    virtual bool OnQueryAllTrustedCertsForKPController(std::vector<kalo_data::KaloCertItem_s> & /*items*/) {
        return false;
    }
    virtual bool OnAddTrustedCertForKPController(const kalo_data::KaloCertItem_s & /*item*/) { return false; }
    virtual bool OnQueryWithKeyFromDBForKPController(const Pmx::CStringT<char> &key, Pmx::CStringT<char> &value) = 0;
    virtual bool OnSetKeyValueToDBForKPController(const Pmx::CStringT<char> &key, const Pmx::CStringT<char> &value) = 0;
    // Results of the web calls, passed on by the common service. The access key is a secret.
    virtual void OnRefreshKAKReturn(unsigned int /*result*/, const Pmx::CSensitiveStringT<char> & /*kak*/) {}
    virtual void OnUpdateLoginToken(const Pmx::CStringT<char> & /*token*/) {}
    virtual void OnGetNwsAccessTokenFinished(const Pmx::CStringT<char> & /*requestId*/, unsigned int /*result*/) {}
    virtual void OnRefreshNwsAccessToken(const Pmx::CStringT<char> & /*requestId*/, unsigned int /*result*/) {}
    // type: 1 "KRCWebResponse_SendEmail", 9 "KRCWebResponse_ReportIssueToIT".
    virtual void OnSendEmailFinished(const Pmx::CStringT<char> & /*requestId*/, int32_t /*type*/,
                                     unsigned int /*result*/) {}
    virtual void OnSendReportFinished(const Pmx::CStringT<char> & /*requestId*/, unsigned int /*requestType*/,
                                      unsigned int /*result*/) {}
    virtual void OnSendClientLogsFinished(const Pmx::CStringT<char> & /*requestId*/, unsigned int /*requestType*/,
                                          unsigned int /*result*/) {}
    // Proxy credentials wanted (answered later through UserInputUsernamePasswordForProxy): the
    // application's answer, 0 when it has none.
    virtual int OnPromptToInputUserNamePasswordForProxyServer(const Pmx::CStringT<char> & /*proxyHost*/,
                                                              unsigned int /*port*/,
                                                              const Pmx::CStringT<char> & /*description*/) {
        return 0;
    }
    virtual void OnBindKeyValueFinished(const Pmx::CStringT<char> & /*requestId*/, unsigned int /*requestType*/,
                                        unsigned int /*result*/) {}
    // Certificates: the SSL verification setting; a certificate of a web endpoint failed verification.
    virtual int OnGetSSLVerifyInfo() { return 0; }
    virtual bool OnNotifyCertItemVerifyFailed(const TX_webservice::VerifyCertEvent_s &) { return false; }
    // The device: its GUID, locale, "PHONE-KRC" for a phone controller, the paired room device's
    // id and type, the application's type (0 unknown), the new-device record and what the
    // controller's device can do (left unchanged when the application does not know).
    virtual Pmx::CStringT<char> OnGetClientGUID() { return Pmx::CStringT<char>(); }
    virtual int OnGetDeviceLocale() = 0;
    virtual Pmx::CStringT<char> OnGetClientSubAgent() { return Pmx::CStringT<char>(); }
    virtual Pmx::CStringT<char> OnGetPairedKRDeviceID() { return Pmx::CStringT<char>(); }
    virtual Pmx::CStringT<char> OnGetPairedKRDeviceType() { return Pmx::CStringT<char>(); }
    virtual int GetDeviceWorkMode() { return 0; }
    virtual void OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request) = 0;
    virtual void OnGetDeviceCapability(KRCDeviceCapability & /*capability*/) {}
    // The device's ASAM status (0: off).
    virtual int GetASAMStatus() { return 0; }
    virtual bool isRunningInDarkMode() { return false; }
    // Writes true when the device is a vendor's device that keeps its own passcode.
    virtual void GetVendorDeviceInfo(bool &) {}
    // The version of the application's web view.
    virtual Pmx::CStringT<char> GetWebviewVersion() { return Pmx::CStringT<char>(); }
    virtual void OnUpdateDeviceInfoRequestDone(unsigned int /*requestType*/, unsigned int /*returnCode*/) {}
    virtual void OnDownloadingFinished(const Pmx::CStringT<char> & /*requestId*/,
                                       const Pmx::CStringT<char> & /*localFilePath*/, unsigned int /*result*/) {}
    // Results of the update check, the account's release note and room settings.
    virtual void OnCheckUpdateFinished(int /*success*/, const TX_webservice::KaloPresenceCheckUpdateResponse_s &) {}
    virtual void OnGetReleaseNoteFinished(unsigned int /*resultCode*/, const KRCLoginInfo & /*loginInfo*/) {}
    virtual void OnGetKRSettingsFinished(unsigned int /*returnCode*/,
                                         const TX_webservice::RoomIssueConfiguration_s & /*configuration*/,
                                         const Pmx::CStringT<char> & /*roomShortName*/,
                                         const TX_webservice::UserProfile & /*profile*/) {}
    virtual void OnGetExtraProfileSettings(unsigned int /*result*/, const Pmx::CStringT<char> & /*terminateUrl*/) {}
    // The room settings of the login information changed from the web.
    virtual void OnParseProfileAmendmentDone(const KRCLoginInfo & /*loginInfo*/) {}
    // A probe found a failing host healthy again.
    virtual void OnCertWarningTestSuccess(const Pmx::CStringT<char> & /*url*/, const Pmx::CStringT<char> & /*host*/) {}
    // The web asked for a screenshot of the controller (answered with UploadFileForTakeScreenshot).
    virtual void OnTakeScreenshotNotification(const Pmx::CStringT<char> & /*notifyId*/) {}
    // The passcode lock-out was reset (a new passcode, or a clean-up).
    virtual void OnRoomPasscodeLockInfoChanged(const KRCRoomPasscodeLockInfo &) {}
};

} // namespace KRC
