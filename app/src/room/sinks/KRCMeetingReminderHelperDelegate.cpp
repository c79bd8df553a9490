/*
 * Filters the prompt callbacks: a signal goes out only when the content says that the prompt is
 * being shown. The two consent callbacks log the type, the flag and the disclaimer before that
 * test, so the log also records the closings that listeners never get.
 */
#include "room/sinks/KRCMeetingReminderHelperDelegate.h"
#include "common/AppLog.h"

#include <QDebug>

namespace {
// An empty description gets a line of its own, so each consent callback leaves a disclaimer entry
// in the log either way.
void logDisclaimer(const KRCSDK::DisclaimerPrivacy &disclaimer) {
    if (!disclaimer.description.empty())
        AppLog::debug(AppLog::spaced("Disclaimer: ", AppLog::quoted(QString::fromStdString(disclaimer.description))));
    else
        AppLog::debug("No Disclaimer");
}
} // namespace

void KRCMeetingReminderHelperDelegate::OnMeetingReminderNotification(const KRCSDK::MeetingReminderContent &content) {
    if (content.isShow) emit meetingReminderNotification(m_roomId, content);
}

void KRCMeetingReminderHelperDelegate::OnCustomizedReminderNotification(
    const KRCSDK::CustomizedMeetingReminderContent &content) {
    if (content.isShow) emit customizedReminderNotification(m_roomId, content);
}

void KRCMeetingReminderHelperDelegate::OnCombinedConsentNotification(const KRCSDK::CombinedConsent &consent) {
    AppLog::debug(
        AppLog::spaced("OnCombinedConsentNotification", qint64(consent.consentType), " - isShow: ", consent.isShow));
    logDisclaimer(consent.disclaimer);
    if (consent.isShow) emit combinedConsentNotification(m_roomId, consent);
}

void KRCMeetingReminderHelperDelegate::OnConsentNotification(const KRCSDK::ConsentInfo &info) {
    AppLog::debug(AppLog::spaced("OnConsentNotification", int(info.type), " - isShow: ", info.isShow));
    logDisclaimer(info.disclaimer);
    if (info.isShow) emit consentNotification(m_roomId, info);
}

void KRCMeetingReminderHelperDelegate::OnPrivacyAlertNotification(KRCSDK::PrivacyAlertAction action,
                                                                  KRCSDK::PrivacyAlertType type,
                                                                  const KRCSDK::DisclaimerPrivacy &message) {
    // An alert carries an action instead of an isShow flag. Two actions count as showing, and the
    // action travels with the signal so that a listener can tell the plain alert from the
    // disclaimer.
    if (action == KRCSDK::PrivacyAlertActionShow || action == KRCSDK::PrivacyAlertActionShowDisclaimer)
        emit privacyAlertNotification(m_roomId, action, type, message);
}
