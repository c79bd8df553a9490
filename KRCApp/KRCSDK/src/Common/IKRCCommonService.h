#pragma once
// The common service as the rest of the SDK sees it: web domain, session values and web calls of
// the web-service module, its crypto and encoding operations, the room passcode, the deferred-call
// queue and the login information.

#include <memory>
#include <set>

#include <pmx/CStringT.h>

#include "Common/IKRCCommonServiceSink.h"
#include "Common/IKRCService.h"
#include "Common/KRCLoginInfo.h"
#include "Common/KRCRoomPasscodeLockInfo.h"
#include "Util/KRCAsyncDispatch.h"
#include "Util/KRCCallOutRecords.h"
#include "WebService/IKRCWorkspaceAPI.h"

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
    virtual bool DeleteDevice(const Pmx::CStringT<char> &deviceId, int number) = 0;
    virtual void UserInputUsernamePasswordForProxy(const Pmx::CStringT<char> &proxy, unsigned int port,
                                                   const Pmx::CStringT<char> &userName,
                                                   const Pmx::CSensitiveStringT<char> &password, int flag) = 0;
    virtual Pmx::CSensitiveStringT<char> GenerateKaloPrivateToken() = 0;
    virtual void ForceFlushLog() = 0;
    virtual bool DownloadingFile(const Pmx::CStringT<char> &source, const Pmx::CStringT<char> &localPath,
                                 Pmx::CStringT<char> &requestId, int number1, int number2,
                                 const Pmx::CStringT<char> &text) = 0;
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
    virtual void CancelRequest(const Pmx::CStringT<char> &requestId) = 0;

    virtual const KRCLoginInfo &GetLoginInfo() = 0;

    virtual TX_webservice::KRNewDeviceInfo_s GetDeviceInfo() = 0;
    virtual bool VerifyRoomPasscode(const Pmx::CSensitiveStringT<char> &passcode) = 0;
    virtual KRCRoomPasscodeLockInfo GetRoomPasscodeLockInfo() = 0;
    virtual bool HasRoomPasscode() = 0;
    virtual void SetPAAPDomain(const Pmx::CStringT<char> &domain) = 0;
    virtual bool ForceTrackingControllerEvent(int64_t eventId) = 0;
};

} // namespace KRC
