/*
 * Turns four meeting callbacks into Qt signals stamped with the current m_roomId, so setRoomId has
 * to run before the first callback or listeners get an empty id.
 */
#include "room/sinks/KRCMeetingHelperDelegate.h"

void KRCMeetingHelperDelegate::OnConfReadyNotification() { emit joinedMeeting(m_roomId); }

// The result and the reason are dropped, so listeners learn that the room left but not why.
void KRCMeetingHelperDelegate::OnExitMeetingNotification(int, KRCSDK::ExitMeetingReason) { emit meetingLeft(m_roomId); }

void KRCMeetingHelperDelegate::OnMeetingNeedsPasswordNotification(bool showPasswordDialog, bool wrongAndRetry,
                                                                  const KRCSDK::ConfDeviceLockStatus &lockStatus) {
    emit meetingNeedsPassword(m_roomId, showPasswordDialog, wrongAndRetry, lockStatus);
}

void KRCMeetingHelperDelegate::OnJBHWaitingHostNotification(bool show, KRCSDK::WaitingHostReason reason) {
    emit waitingForHostToAdmitInMeeting(m_roomId, show, reason);
}
