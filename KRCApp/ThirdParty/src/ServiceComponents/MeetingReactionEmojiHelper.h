#pragma once
// The room's public helper for the reactions of the room's meeting, created by the meeting service's registry with the
// room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IMeetingReactionEmojiHelper.h"

namespace KRCSDK {

class CMeetingReactionEmojiHelper : public IMeetingReactionEmojiHelper,
                                    public KRCSDKHelperBase<CMeetingReactionEmojiHelper> {
public:
    CMeetingReactionEmojiHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingReactionEmojiHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IMeetingReactionEmojiHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingReactionEmojiHelperSink *sink) override;

private:
    std::vector<IMeetingReactionEmojiHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
