#pragma once
// The room's public helper for the video of the room in its meeting, created by the meeting service's registry with the
// room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IMeetingVideoHelper.h"

namespace KRCSDK {

class CMeetingVideoHelper : public IMeetingVideoHelper, public KRCSDKHelperBase<CMeetingVideoHelper> {
public:
    CMeetingVideoHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingVideoHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IMeetingVideoHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingVideoHelperSink *sink) override;
    KRCSDKError UpdateMyVideo(bool stop) override;
    KRCSDKError MuteUserVideo(int userID, bool mute) override;
    KRCSDKError PinUserOnScreen(int userID, int screenIndex) override;
    KRCSDKError AddPinUserOnScreen(int userID, int screenIndex) override;
    KRCSDKError UnpinUserFromScreen(int userID, int screenIndex) override;
    KRCSDKError RemoveAllPinUsers() override;
    KRCSDKError SpotlightUser(int userID) override;
    KRCSDKError AddSpotlightUser(int userID) override;
    KRCSDKError CancelSpotlightUser(int userID) override;
    KRCSDKError RemoveAllSpotlightUsers() override;

private:
    std::vector<IMeetingVideoHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
