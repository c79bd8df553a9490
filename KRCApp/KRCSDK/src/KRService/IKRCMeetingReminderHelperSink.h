#pragma once
// What the meeting-reminder helper of a room tells the public layer: the prompts the room raises
// while it joins or runs a meeting. Every callback has an empty default.

#include <pmx/OptionalField.h>

#include "Util/KRCMeetingReminderRecords.h"
#include "Util/KRCRoomRes.h"

namespace KRC {

class IKRCMeetingReminderHelperSink {
public:
    virtual ~IKRCMeetingReminderHelperSink() = default;
    // The room's always-show-video-preview option; absent when the room did not say.
    virtual void OnUpdateIsAlwaysShowVideoPreview(const Pmx::OptionalField<int> &) {}
    virtual void OnMeetingNeedsPasswordNotification(const KRCMTMeetingNeedsPasswordNot &) {}
    virtual void OnJBHWaitingHostNotification(const KRCMTJBHWaitingHostNot &) {}
    // Why the room could not open its video.
    virtual void OnMessageEventNotification(KRCMessageEvent) {}
    virtual void OnShowRecordingConsentReminderNotification(int) {}
    virtual void OnMeetingNeedConfirmResponse(const KRCRoomRes &) {}
    virtual void OnMeetingNeedConfirmNotification(const KRCMTMeetingNeedConfirmNot &) {}
    virtual void OnConsentNotification(const KRCConsentNOT &) {}
    virtual void OnConfDeviceLockStatusNotification(const KRCMTConfDeviceLockStatusNot &) {}
    virtual void OnCombinedConsentNotification(const KRCCombinedConsentNot &) {}
    // The room asks which of its vanity URLs to use.
    virtual void OnSelectVanityUrlNotification(const KRCSelectVanityUrlNot &) {}
};

} // namespace KRC
