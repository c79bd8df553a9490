#pragma once
// The public meeting-reminder helper of one room: the application sees the prompts the room raises while a
// meeting is joined or running (reminders, consents, the combined consent, privacy alerts) with their texts
// ready to show, and answers them here.

#include "KRCSDKError.h"
#include "ServiceComponents/MeetingReminderRecords.h"

namespace KRCSDK {

class IMeetingReminderHelperSink {
public:
    virtual void OnMeetingReminderNotification(MeetingReminderContent const &) = 0;
    virtual void OnCustomizedReminderNotification(CustomizedMeetingReminderContent const &) = 0;
    virtual void OnCombinedConsentNotification(CombinedConsent const &) = 0;
    virtual void OnConsentNotification(ConsentInfo const &) = 0;
    virtual void OnPrivacyAlertNotification(PrivacyAlertAction, PrivacyAlertType, DisclaimerPrivacy const &) = 0;
    // Why the room could not start video: 1 the host stopped it, 2-4 an enforced virtual background.
    virtual void OnMessageEventNotification(int /*messageEvent*/) {}

protected:
    ~IMeetingReminderHelperSink() = default;
};

class IMeetingReminderHelper {
public:
    virtual ~IMeetingReminderHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingReminderHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingReminderHelperSink *sink) = 0;
    virtual KRCSDKError ConfirmMeetingReminder(bool agree, MeetingReminderType type) = 0;
    virtual KRCSDKError ConfirmCustomizedMeetingReminder(bool agree, int id) = 0;
    virtual KRCSDKError ConfirmConsent(bool isAgree, ConsentType type) = 0;
    // consentType: the value the combined prompt carried.
    virtual KRCSDKError ConfirmCombinedConsent(bool agree, long long consentType) = 0;
    virtual KRCSDKError HandlePrivacyAlert(PrivacyAlertAction action, PrivacyAlertType type) = 0;
};

} // namespace KRCSDK
