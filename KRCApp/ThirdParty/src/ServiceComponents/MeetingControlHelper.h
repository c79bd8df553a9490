#pragma once
// The room's public meeting-control helper, created by the meeting service's registry with the room id and
// initialised once: a sink of the room's core meeting-control helper, whose requests it sends after the
// precondition frame.

#include <memory>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCMeetingControlHelper.h"
#include "KRService/IKRCMeetingControlHelperSink.h"
#include "ServiceComponents/IMeetingControlHelper.h"

namespace KRCSDK {

class CMeetingControlHelper : public IMeetingControlHelper,
                              public KRC::IKRCMeetingControlHelperSink,
                              public KRCSDKHelperBase<CMeetingControlHelper> {
public:
    CMeetingControlHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingControlHelper() override = default;

    void Initialize() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IMeetingControlHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingControlHelperSink *sink) override;
    KRCSDKError ShowTopBanner(bool show) override;
    KRCSDKError LockMeeting(bool lock) override;
    KRCSDKError StartFocusMode(bool start) override;
    KRCSDKError EnableHiFiMusicMode(bool enable) override;

private:
    std::shared_ptr<KRC::IKRCMeetingControlHelper> GetKRCMeetingControlHelper() const;

    std::vector<IMeetingControlHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
