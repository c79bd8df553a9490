#pragma once
// The room's public helper for the audio of the room in its meeting, created by the meeting service's registry with the
// room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IMeetingAudioHelper.h"

namespace KRCSDK {

class CMeetingAudioHelper : public IMeetingAudioHelper, public KRCSDKHelperBase<CMeetingAudioHelper> {
public:
    CMeetingAudioHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingAudioHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IMeetingAudioHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingAudioHelperSink *sink) override;
    KRCSDKError UpdateMyAudioStatus(bool mute) override;
    KRCSDKError MuteUserAudio(int userID, bool mute) override;
    KRCSDKError MuteAllAudios(bool mute) override;
    KRCSDKError AllowAttendeesUnmuteThemselves(bool allow) override;

private:
    std::vector<IMeetingAudioHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
