#pragma once
// What the meeting-reminder helper of a room tells the public layer: the prompts the room raises
// while it joins or runs a meeting. Every callback has an empty default.

#include "Util/KRCMeetingReminderRecords.h"
#include "Util/KRCRoomRes.h"

namespace KRC {

class IKRCMeetingReminderHelperSink {
public:
    virtual ~IKRCMeetingReminderHelperSink() = default;
    virtual void OnMeetingNeedsPasswordNotification(const KRCMTMeetingNeedsPasswordNot &) {}
    virtual void OnJBHWaitingHostNotification(const KRCMTJBHWaitingHostNot &) {}
    virtual void OnShowRecordingConsentReminderNotification(int) {}
    virtual void OnConsentNotification(const KRCConsentNOT &) {}
    virtual void OnCombinedConsentNotification(const KRCCombinedConsentNot &) {}
    virtual void OnMeetingNeedConfirmResponse(const KRCRoomRes &) {}
    virtual void OnMeetingNeedConfirmNotification(const KRCMTMeetingNeedConfirmNot &) {}
    virtual void OnConfDeviceLockStatusNotification(const KRCMTConfDeviceLockStatusNot &) {}
};

} // namespace KRC
