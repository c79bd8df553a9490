#pragma once
// The room's public helper for the webinar breakout rooms of the room's meeting, created by the meeting service's
// registry with the room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its
// own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IWebinarBreakoutRoomHelper.h"

namespace KRCSDK {

class CWebinarBreakoutRoomHelper : public IWebinarBreakoutRoomHelper,
                                   public KRCSDKHelperBase<CWebinarBreakoutRoomHelper> {
public:
    CWebinarBreakoutRoomHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CWebinarBreakoutRoomHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IWebinarBreakoutRoomHelperSink *sink) override;
    KRCSDKError DeregisterSink(IWebinarBreakoutRoomHelperSink *sink) override;

private:
    std::vector<IWebinarBreakoutRoomHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
