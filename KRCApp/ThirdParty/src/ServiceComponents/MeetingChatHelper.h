#pragma once
// The room's public helper for the chat of the room's meeting, created by the meeting service's registry with the
// room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IMeetingChatHelper.h"

namespace KRCSDK {

class CMeetingChatHelper : public IMeetingChatHelper, public KRCSDKHelperBase<CMeetingChatHelper> {
public:
    CMeetingChatHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingChatHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IMeetingChatHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingChatHelperSink *sink) override;
    KRCSDKError IsNewChatExperience(bool &isNewChatExperience) override;
    KRCSDKError SendNewChatMessage(const std::string &threadID, int receiverMeetingUserID,
                                   MeetingChatMSGSendToType chatMSGType, const std::string &text) override;
    KRCSDKError SendChatMessage(int receiverID, MeetingChatMSGSendToType type, const std::string &content) override;

private:
    std::vector<IMeetingChatHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
