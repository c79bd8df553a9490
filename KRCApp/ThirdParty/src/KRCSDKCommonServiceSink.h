#pragma once
// The root's sink registered with the common service: answers its questions from the
// application's root sink (application edition first where both are registered) or with fixed
// answers, and passes finished downloads to the root.

#include <memory>

#include "Common/IKRCCommonServiceSink.h"
#include "Util/KRCRoomInfoRecords.h"

namespace KRCSDK {

class IKRCSDKSink;
class IKRCSDKSinkForVelmora;

class KRCSDKCommonServiceSink : public KRC::IKRCCommonServiceSink,
                                public std::enable_shared_from_this<KRCSDKCommonServiceSink> {
public:
    std::weak_ptr<KRC::IKRCCommonServiceSink> GetPtr() { return weak_from_this(); }
    void RegisterSDKSink(IKRCSDKSink *sink) { m_pSDKSink = sink; }
    void RegisterSDKSink(IKRCSDKSinkForVelmora *sink) { m_pVelmoraSDKSink = sink; }

    // Database, end-point and trusted-certificate hooks: this edition keeps nothing there.
    bool OnLoadEndPointsFromDBForKPController(const Pmx::CStringT<char> &, Pmx::CStringT<char> &) override {
        return false;
    }
    bool OnStoreEndPointsToDBForKPController(const Pmx::CStringT<char> &, const Pmx::CStringT<char> &) override {
        return false;
    }
    bool OnQueryAllTrustedCertsForKPController(std::vector<kalo_data::KaloCertItem_s> &) override { return false; }
    bool OnAddTrustedCertForKPController(const kalo_data::KaloCertItem_s &) override { return false; }
    bool OnQueryWithKeyFromDBForKPController(const Pmx::CStringT<char> &, Pmx::CStringT<char> &) override {
        return false;
    }
    bool OnSetKeyValueToDBForKPController(const Pmx::CStringT<char> &, const Pmx::CStringT<char> &) override {
        return false;
    }
    int OnGetDeviceLocale() override { return 0; }
    // Fixed answers of this edition to the web traffic's certificate questions.
    int OnGetSSLVerifyInfo() override { return 1; }
    bool OnNotifyCertItemVerifyFailed(const TX_webservice::VerifyCertEvent_s &) override { return true; }
    void OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request) override;
    void OnDownloadingFinished(const Pmx::CStringT<char> &requestID, const Pmx::CStringT<char> &localFilePath,
                               unsigned int result) override;
    Pmx::CStringT<char> OnGetClientSubAgent() override { return Pmx::CStringT<char>(); }
    int GetDeviceWorkMode() override { return 8; }
    Pmx::CStringT<char> OnGetClientGUID() override;
    int GetASAMStatus() override { return 0; }

    // Asked by the proxy prompt and the room connect request; the answer goes back unchanged.
    int OnPromptToInputUserNamePasswordForProxyServer(const Pmx::CStringT<char> &host, unsigned port,
                                                      const Pmx::CStringT<char> &text) override;
    void OnGetDeviceCapability(KRC::KRCDeviceCapability &capability) override;

private:
    IKRCSDKSink *m_pSDKSink = nullptr;
    IKRCSDKSinkForVelmora *m_pVelmoraSDKSink = nullptr;
};

} // namespace KRCSDK
