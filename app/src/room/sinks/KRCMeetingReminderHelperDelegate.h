#pragma once
// The per-room sink of the meeting-reminder helper: the consent, reminder and privacy prompts the room shows, each
// passed on as a signal that names the room. Prompts that close are not passed on.

#include <QObject>
#include <QString>

#include "ServiceComponents/IMeetingReminderHelper.h"

// Named unqualified so that the meta-object answers the interface by its own name.
using KRCSDK::IMeetingReminderHelperSink;
class KRCMeetingReminderHelperDelegate : public QObject, public IMeetingReminderHelperSink {
    Q_OBJECT
public:
    explicit KRCMeetingReminderHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }

    void OnMeetingReminderNotification(const KRCSDK::MeetingReminderContent &content) override;
    void OnCustomizedReminderNotification(const KRCSDK::CustomizedMeetingReminderContent &content) override;
    void OnCombinedConsentNotification(const KRCSDK::CombinedConsent &consent) override;
    void OnConsentNotification(const KRCSDK::ConsentInfo &info) override;
    void OnPrivacyAlertNotification(KRCSDK::PrivacyAlertAction action, KRCSDK::PrivacyAlertType type,
                                    const KRCSDK::DisclaimerPrivacy &message) override;

signals:
    void consentNotification(const QString &roomId, const KRCSDK::ConsentInfo &info);
    void combinedConsentNotification(const QString &roomId, const KRCSDK::CombinedConsent &combinedConsent);
    void meetingReminderNotification(const QString &roomId, const KRCSDK::MeetingReminderContent &reminderContent);
    void customizedReminderNotification(const QString &roomId,
                                        const KRCSDK::CustomizedMeetingReminderContent &customizedContent);
    void privacyAlertNotification(const QString &roomId, KRCSDK::PrivacyAlertAction action,
                                  KRCSDK::PrivacyAlertType type, const KRCSDK::DisclaimerPrivacy &message);

private:
    QString m_roomId;
};
