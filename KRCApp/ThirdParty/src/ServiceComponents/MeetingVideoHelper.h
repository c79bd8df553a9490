#pragma once
// The room's public helper for the video of the room in its meeting, created by the meeting service's registry with
// the room id and initialised once. It checks every call against the room's state before the core video helper sends
// it, and relays the core's video notices and the contexts' video changes to the application's sinks. It caches
// nothing: every check reads the room's contexts and core helpers at the moment of the call.

#include "Internal/CoreCommand.h"

#include <functional>
#include <memory>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCDeviceSettingHelperSink.h"
#include "KRService/IKRCVideoHelperSink.h"
#include "ServiceComponents/IMeetingVideoHelper.h"
#include "Util/KRCNotification.h"
#include "Utils.h"

namespace KRC {
class IKRCDeviceSettingHelper;
class IKRCVideoHelper;
struct KRCMeetingItem;
struct KRCParticipant;
} // namespace KRC

namespace KRCSDK {

class CMeetingVideoHelper : public IMeetingVideoHelper,
                            public KRC::IKRCVideoHelperSink,
                            public KRC::IKRCDeviceSettingHelperSink,
                            public KRCSDKHelperBase<CMeetingVideoHelper> {
public:
    CMeetingVideoHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingVideoHelper() override = default;

    KRCSDKError RegisterSink(IMeetingVideoHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingVideoHelperSink *sink) override;
    KRCSDKError UpdateMyVideo(bool stop) override;
    KRCSDKError MuteUserVideo(int userID, bool mute) override;
    KRCSDKError AnswerHostRequestUnmuteVideo(bool accepted) override;
    KRCSDKError AllowAttendeesStartVideo(bool allow) override;
    KRCSDKError ShowPinUserInstruction(bool show) override;
    KRCSDKError AllowUserMultiPin(int userID, bool allow) override;
    KRCSDKError PinUserOnScreen(int userID, int screenIndex) override;
    KRCSDKError AddPinUserOnScreen(int userID, int screenIndex) override;
    KRCSDKError UnpinUserFromScreen(int userID, int screenIndex) override;
    KRCSDKError UnpinUserFromAllScreens(int userID) override;
    KRCSDKError RemoveAllPinUsers() override;
    KRCSDKError SpotlightUser(int userID) override;
    KRCSDKError AddSpotlightUser(int userID) override;
    KRCSDKError CancelSpotlightUser(int userID) override;
    KRCSDKError RemoveAllSpotlightUsers() override;
    // The settings operations (MeetingVideoSettings.cpp).
    KRCSDKError IsSupportSetMyVideoHidden(bool &support) override;
    KRCSDKError SetMyVideoHidden(bool hidden) override;
    KRCSDKError SetMyVideoTouchUp(const MyVideoTouchUpSettings &settings) override;
    KRCSDKError SetMyVideoLowLight(const MyVideoLowLightSettings &settings) override;
    KRCSDKError FetchMyMeetingVideoSettings(const MeetingItem &item) override;
    KRCSDKError SetMyMeetingVideoTouchUp(const MeetingItem &item, const MyVideoTouchUpSettings &settings) override;
    KRCSDKError SetMyMeetingVideoLowLight(const MeetingItem &item, const MyVideoLowLightSettings &settings) override;
    KRCSDKError ShowVideoPreview(bool show, PreviewVideoType type, const MeetingItem &item) override;

    // The two clean-ups stay the base's empty ones: the room's state lives in its contexts.
    void Initialize() override;

    // KRC::IKRCVideoHelperSink
    void OnMuteUserVideoNotification(const KRC::KRCMTMeetingMuteUserVideoNot &note) override;
    void OnVideoRequestUnmuteByhostNotification(int userID) override;
    void OnUpdateScreenStatusForPinNotification(const KRC::KRCMTUpdateScreenStatueForPinNot &note) override;

    // KRC::IKRCDeviceSettingHelperSink: the room's answer for one scheduled meeting.
    void OnMeetingVideoSettingsInfo(const KRC::KRCMeetingVideoSettingsNot &notice) override;

    // Whether a scheduled meeting has meeting video settings: an event's own flag, else a long enough number.
    static bool MeetingSupportsKaloVideo(const KRC::KRCMeetingItem &item);

    // "kvoVideoStatus", "kvoSpotlightStatus", "kvoCanAttendeesStartVideo" and "kvoMyVideoSettings".
    void OnNotificationReceived(KRC::KRCNotification *notification);

    // The participant of the room's meeting with this user id (low 10 bits ignored); none while the room is not in
    // a meeting. In a webinar the attendees are searched after the current list.
    const KRC::KRCParticipant *FindParticipantByUserID(int userID) const;
    // False for none and for a stream producer; true for a view-only user; otherwise false in silent mode, after
    // leaving, or for a virtual assistant.
    static bool IsNormalParticipantInMeeting(const KRC::KRCParticipant *participant);

private:
    std::shared_ptr<KRC::IKRCVideoHelper> GetKRCVideoHelper() const;
    // 233 when the participant may not be pinned in the room's webinar state, else 0.
    KRCSDKError GreenRoomTest(const KRC::KRCParticipant &participant) const;
    // 233 when the participant may not be spotlighted in the room's webinar state, else 0; strict: a participant in
    // the green room fails also without a webinar helper.
    KRCSDKError BackstageTest(const KRC::KRCParticipant &participant, bool strict) const;
    // 260 when the meeting has too few valid participants for a spotlight.
    KRCSDKError TooFewParticipants() const;
    // The frame shared by the per-meeting settings operations: the device-setting helper, the pre-meeting context
    // and the meeting's equivalent, the checks (valueValid: the operation's value is in range), then call.
    KRCSDKError
    RunMeetingSettings(const char *name, const MeetingItem &item, bool valueValid,
                       const std::function<int(KRC::IKRCDeviceSettingHelper &, const Pmx::CStringT<char> &)> &call);
    // The frame shared by the two settings of the room's own video: locked outside a meeting, or nothing to change.
    KRCSDKError RunMyVideoSettings(const char *name, bool valueValid,
                                   const std::function<bool(const KRC::KRCMyVideoSettings &)> &unchanged,
                                   const std::function<int(KRC::IKRCDeviceSettingHelper &)> &call);
    // The frame shared by the spotlight operations that name a participant (add: AddSpotlightUser's checks).
    KRCSDKError RunSpotlightUser(const char *name, int userID, bool add);

    // Behind RegisterSink and DeregisterSink.
    void AddSink(IMeetingVideoHelperSink *sink);
    void RemoveSink(IMeetingVideoHelperSink *sink);
    std::vector<IMeetingVideoHelperSink *>::iterator FindSink(IMeetingVideoHelperSink *sink);

    std::vector<IMeetingVideoHelperSink *> m_sinks; // not owned
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCBreakoutRoomHelper> GetKRCBreakoutRoomHelper() const;
    std::shared_ptr<KRC::IKRCDeviceSettingHelper> GetKRCDeviceSettingHelper() const;
    std::shared_ptr<KRC::IKRCParticipantHelper> GetKRCParticipantHelper() const;
    std::shared_ptr<KRC::IKRCRoomSettingHelper> GetKRCRoomSettingHelper() const;
    std::shared_ptr<KRC::IKRCWebinarHelper> GetKRCWebinarHelper() const;
};

} // namespace KRCSDK
