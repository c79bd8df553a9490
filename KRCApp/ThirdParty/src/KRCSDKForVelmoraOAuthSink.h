#pragma once
// The root's OAuth sink registered with the controller service: the account's room list to the
// application's root sink, LAN and WAN pairing outcomes to the root.

#include <memory>

#include "ThirdPartyKRC/IKRCOAuthSink.h"

namespace KRCSDK {

class IKRCSDKSinkForVelmora;

class KRCSDKForVelmoraOAuthSink : public KRC::IKRCOAuthSink,
                                  public std::enable_shared_from_this<KRCSDKForVelmoraOAuthSink> {
public:
    std::weak_ptr<KRC::IKRCOAuthSink> GetPtr() { return weak_from_this(); }
    void RegisterSDKSink(IKRCSDKSinkForVelmora *sink) { m_pVelmoraSdkSink = sink; }

    void OAuth_OnListKaloRoomsDone(unsigned int result, const std::vector<KRC::KRCOpenAPIRoomInfo> &rooms) override;
    void OAuth_OnPairRoomOverLANDone(int result, const Pmx::CStringT<char> &roomID) override;
    void OAuth_OnPairRoomOverWANDone(int result, const Pmx::CStringT<char> &roomID) override;

private:
    IKRCSDKSinkForVelmora *m_pVelmoraSdkSink = nullptr;
};

} // namespace KRCSDK
