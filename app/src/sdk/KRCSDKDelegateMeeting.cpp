// The facade's meeting operations, its meeting event handlers and its answers to the room's prompts. A passcode is
// never logged.

#include <QDebug>

#include "IKRCSDK.h"
#include "IMeetingService.h"
#include "IProAVService.h"
#include "ServiceComponents/ICameraControlHelper.h"
#include "ServiceComponents/IMeetingAudioHelper.h"
#include "ServiceComponents/IMeetingReminderHelper.h"
#include "ServiceComponents/IMeetingShareHelper.h"
#include "ServiceComponents/IMeetingVideoHelper.h"
#include "ServiceComponents/IMeetingViewLayoutHelper.h"
#include "ServiceComponents/INDIHelper.h"
#include "ServiceComponents/IParticipantHelper.h"
#include "common/AppLog.h"
#include "room/sinks/KRCMeetingHelperDelegate.h"
#include "room/sinks/KRCMeetingReminderHelperDelegate.h"
#include "room/sinks/KRCNDIHelperDelegate.h"
#include "sdk/KRCSDKDelegateLookup.h"
#include "sdk/RoomSinkRegistration.h"

namespace KRCSDK {

// ---- Meetings ----

KRCSDKError KRCSDKDelegate::joinMeeting(const QString &roomId, const QString &meetingId, const QString &passcode,
                                        const QString &username) {
    IMeetingService *meeting = GetRoomMeetingService(roomId);
    if (!meeting) return KRCSDKErrorInvalidParameter;
    RoomSession *room = pairedRoom(roomId);
    const KRCSDKError result = meeting->JoinMeeting(meetingId.toStdString(), false);
    if (result != KRCSDKErrorSuccess) {
        AppLog::critical(AppLog::spaced("joinMeeting", "JoinMeeting returned", int(result)));
        tell(*room, &KRCSDKDelegate::errorJoiningMeeting, &RoomSession::errorJoiningMeeting, result);
        return result;
    }
    if (!passcode.isEmpty()) room->keepPasscode(passcode);
    if (!username.isEmpty()) {
        const KRCSDKError named = meeting->SetRoomTempDisplayNameForMeeting(username.toStdString());
        if (named != KRCSDKErrorSuccess)
            AppLog::critical(AppLog::spaced("joinMeeting", "SetRoomTempDisplayNameForMeeting returned", int(named)));
    }
    return result;
}

KRCSDKError KRCSDKDelegate::leaveMeeting(const QString &roomId) {
    IMeetingService *meeting = GetRoomMeetingService(roomId);
    if (!meeting) return KRCSDKErrorInvalidParameter;
    RoomSession *room = pairedRoom(roomId);
    const KRCSDKError result = meeting->ExitMeeting(ExitMeetingCmdLeave);
    room->forgetPasscode();
    return result;
}

KRCSDKError KRCSDKDelegate::exitMeeting(const QString &roomId, bool endMeeting) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomMeetingService, [endMeeting](IMeetingService &meeting) {
        return meeting.ExitMeeting(endMeeting ? ExitMeetingCmdEnd : ExitMeetingCmdLeave);
    });
}

KRCSDKError KRCSDKDelegate::startMeeting(const QString &roomId) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomMeetingService,
                  [](IMeetingService &meeting) { return meeting.StartInstantMeeting(); });
}

KRCSDKError KRCSDKDelegate::sendPasscode(const QString &roomId, const QString &passcode) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomMeetingService,
                  [&](IMeetingService &meeting) { return meeting.SendMeetingPassword(passcode.toStdString()); });
}

KRCSDKError KRCSDKDelegate::cancelEnteringMeetingPassword(const QString &roomId) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomMeetingService,
                  [](IMeetingService &meeting) { return meeting.CancelEnteringMeetingPassword(); });
}

KRCSDKError KRCSDKDelegate::setMainCameraSelection(const QString &roomId, const Device &camera) {
    return onRoom(roomId, &IMeetingService::GetCameraControlHelper,
                  [&](ICameraControlHelper &cameras) { return cameras.SwitchToCamera(camera); });
}

// ---- Meeting events ----

void KRCSDKDelegate::onJoinedMeeting(const QString &roomId) {
    RoomSession *room = pairedRoom(roomId);
    if (!room) return;
    room->noteInMeeting();
    if (IDanteOutputHelper *dante = GetRoomDanteOutputHelper(roomId)) {
        // The connections arrive through the Dante sink delegate.
        if (dante->ListAllAudioConnection() != KRCSDKErrorSuccess)
            AppLog::debug(AppLog::spaced("onJoinedMeeting", "Failed to get audio connections"));
    }
    if (IHWIOHelper *hwio = GetRoomHWIOHelper(roomId)) {
        hwio->ListHWIODevices();
        bool available = false;
        hwio->IsHWIOServiceAvailable(available);
        tell(*room, &KRCSDKDelegate::hwio_serviceStatusUpdated, &RoomSession::hwio_serviceStatusUpdated, available);
    }
    tell(*room, &KRCSDKDelegate::joinedMeeting, &RoomSession::joinedMeeting);
}

void KRCSDKDelegate::onMeetingLeft(const QString &roomId) {
    RoomSession *room = pairedRoom(roomId);
    if (!room) return;
    room->noteMeetingLeft();
    tell(*room, &KRCSDKDelegate::meetingLeft, &RoomSession::meetingLeft);
}

void KRCSDKDelegate::onMeetingNeedsPassword(const QString &roomId, bool showPasswordDialog, bool wrongAndRetry,
                                            const ConfDeviceLockStatus &lockStatus) {
    RoomSession *room = pairedRoom(roomId);
    if (!room) return;
    // A kept passcode that the room has just refused is not sent again: it is dropped and the operator is asked.
    if (wrongAndRetry) room->forgetPasscode();
    const QString passcode = room->keptPasscode();
    if (passcode.isEmpty()) {
        tell(*room, &KRCSDKDelegate::meetingNeedsPassword, &RoomSession::meetingNeedsPassword, showPasswordDialog,
             wrongAndRetry, lockStatus);
        return;
    }
    IMeetingService *meeting = GetRoomMeetingService(roomId);
    if (!meeting) return;
    const KRCSDKError result = meeting->SendMeetingPassword(passcode.toStdString());
    if (result != KRCSDKErrorSuccess)
        AppLog::critical(AppLog::spaced("onMeetingNeedsPassword", "SendMeetingPassword returned", int(result)));
}

void KRCSDKDelegate::onWaitingForHostToAdmitInMeeting(const QString &, bool, WaitingHostReason) {}

// ---- Prompt answers ----

KRCSDKError KRCSDKDelegate::onCombinedConsentResult(const QString &roomId, bool accepted, qint64 type) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomMeetingReminderHelper,
                  [&](IMeetingReminderHelper &reminder) { return reminder.ConfirmCombinedConsent(accepted, type); });
}

KRCSDKError KRCSDKDelegate::onConsentResult(const QString &roomId, bool accepted, ConsentType type) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomMeetingReminderHelper,
                  [&](IMeetingReminderHelper &reminder) { return reminder.ConfirmConsent(accepted, type); });
}

KRCSDKError KRCSDKDelegate::onCustomizedReminderResult(const QString &roomId, bool accepted,
                                                       int customizedDisclaimerType) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomMeetingReminderHelper, [&](IMeetingReminderHelper &reminder) {
        return reminder.ConfirmCustomizedMeetingReminder(accepted, customizedDisclaimerType);
    });
}

KRCSDKError KRCSDKDelegate::onMeetingReminderResult(const QString &roomId, bool accepted, MeetingReminderType type) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomMeetingReminderHelper,
                  [&](IMeetingReminderHelper &reminder) { return reminder.ConfirmMeetingReminder(accepted, type); });
}

// The alert that was shown is answered with its closing action.
KRCSDKError KRCSDKDelegate::onPrivacyAlertResult(const QString &roomId, PrivacyAlertAction action,
                                                 PrivacyAlertType type) {
    PrivacyAlertAction answer = PrivacyAlertActionNone;
    if (action == PrivacyAlertActionShow) answer = PrivacyAlertActionClose;
    if (action == PrivacyAlertActionShowDisclaimer) answer = PrivacyAlertActionCloseDisclaimer;
    return onRoom(roomId, &KRCSDKDelegate::GetRoomMeetingReminderHelper,
                  [&](IMeetingReminderHelper &reminder) { return reminder.HandlePrivacyAlert(answer, type); });
}

} // namespace KRCSDK
