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
#include "sdk/KRCMeetingHelperDelegate.h"
#include "sdk/KRCMeetingReminderHelperDelegate.h"
#include "sdk/KRCNDIHelperDelegate.h"
#include "sdk/KRCSDKDelegate.h"
#include "sdk/RoomSinkRegistration.h"

namespace KRCSDK {

void KRCSDKDelegate::registerMeetingSinks(RoomSession &room) {
    RoomEntry &entry = room.entry();
    IMeetingService *meeting = entry.roomApp->GetMeetingService();
    if (!meeting) return;
    entry.meetingSink = room.makeSink<KRCMeetingHelperDelegate>();
    meeting->RegisterSink(entry.meetingSink);
    using M = KRCMeetingHelperDelegate;
    connect(entry.meetingSink, &M::joinedMeeting, this, &KRCSDKDelegate::onJoinedMeeting);
    connect(entry.meetingSink, &M::meetingLeft, this, &KRCSDKDelegate::onMeetingLeft);
    connect(entry.meetingSink, &M::meetingNeedsPassword, this, &KRCSDKDelegate::onMeetingNeedsPassword);
    connect(entry.meetingSink, &M::waitingForHostToAdmitInMeeting, this,
            &KRCSDKDelegate::onWaitingForHostToAdmitInMeeting);

    if (INDIHelper *ndi = meeting->GetNDIHelper()) {
        entry.ndiSink = room.makeSink<KRCNDIHelperDelegate>();
        ndi->RegisterSink(entry.ndiSink);
        using N = KRCNDIHelperDelegate;
        roomsinks::forward(this, room, entry.ndiSink, &N::ndiUpdateInfo, &KRCSDKDelegate::ndiUpdateInfo,
                           &RoomSession::ndiUpdateInfo);
        roomsinks::forward(this, room, entry.ndiSink, &N::ndiPersistentSources, &KRCSDKDelegate::ndiPersistentSources,
                           &RoomSession::ndiPersistentSources);
        roomsinks::forward(this, room, entry.ndiSink, &N::ndiDeviceListNotificationReceived,
                           &KRCSDKDelegate::ndiDeviceListNotificationReceived,
                           &RoomSession::ndiDeviceListNotificationReceived);
        roomsinks::forward(this, room, entry.ndiSink, &N::ndiUsageSettingsNotificationReceived,
                           &KRCSDKDelegate::ndiUsageSettingsNotificationReceived,
                           &RoomSession::ndiUsageSettingsNotificationReceived);
    }
    if (IMeetingReminderHelper *reminder = meeting->GetMeetingReminderHelper()) {
        entry.reminderSink = room.makeSink<KRCMeetingReminderHelperDelegate>();
        reminder->RegisterSink(entry.reminderSink);
        using R = KRCMeetingReminderHelperDelegate;
        roomsinks::forward(this, room, entry.reminderSink, &R::consentNotification,
                           &KRCSDKDelegate::consentNotification, &RoomSession::consentNotification);
        roomsinks::forward(this, room, entry.reminderSink, &R::combinedConsentNotification,
                           &KRCSDKDelegate::combinedConsentNotification, &RoomSession::combinedConsentNotification);
        roomsinks::forward(this, room, entry.reminderSink, &R::customizedReminderNotification,
                           &KRCSDKDelegate::customizedReminderNotification,
                           &RoomSession::customizedReminderNotification);
        roomsinks::forward(this, room, entry.reminderSink, &R::meetingReminderNotification,
                           &KRCSDKDelegate::meetingReminderNotification, &RoomSession::meetingReminderNotification);
        roomsinks::forward(this, room, entry.reminderSink, &R::privacyAlertNotification,
                           &KRCSDKDelegate::privacyAlertNotification, &RoomSession::privacyAlertNotification);
    }
    registerMeetingEventSinks(room, *meeting, entry.meetingEvents);
}

void KRCSDKDelegate::registerMeetingEventSinks(RoomSession &room, IMeetingService &meeting, MeetingEventSinks &sinks) {
    using roomsinks::registered;
    if ((sinks.audio = registered<KRCAudioHelperDelegate>(room, meeting.GetMeetingAudioHelper())))
        roomsinks::forward(this, room, sinks.audio, &KRCAudioHelperDelegate::myAudioNotification,
                           &KRCSDKDelegate::onMyAudioNotification, &RoomSession::myAudioNotification);
    if ((sinks.video = registered<KRCVideoHelperDelegate>(room, meeting.GetMeetingVideoHelper()))) {
        roomsinks::forward(this, room, sinks.video, &KRCVideoHelperDelegate::myVideoNotification,
                           &KRCSDKDelegate::myVideoNotification, &RoomSession::myVideoNotification);
        roomsinks::forward(this, room, sinks.video, &KRCVideoHelperDelegate::spotlightsEvents,
                           &KRCSDKDelegate::spotlightsEvents, &RoomSession::spotlightsEvents);
    }
    if ((sinks.share = registered<KRCMeetingShareHelperDelegate>(room, meeting.GetMeetingShareHelper())))
        roomsinks::forward(this, room, sinks.share, &KRCMeetingShareHelperDelegate::onSharingSourceNotification,
                           &KRCSDKDelegate::onSharingSourceNotification, &RoomSession::onSharingSourceNotification);
    if ((sinks.layout = registered<KRCMeetingViewLayoutHelperDelegate>(room, meeting.GetMeetingViewLayoutHelper())))
        roomsinks::forward(this, room, sinks.layout,
                           &KRCMeetingViewLayoutHelperDelegate::updateGalleryGridSelectionNotification,
                           &KRCSDKDelegate::updateGalleryGridSelectionNotification,
                           &RoomSession::updateGalleryGridSelectionNotification);
    if ((sinks.participants = registered<MeetingParticipantHelperDelegate>(room, meeting.GetParticipantHelper()))) {
        connect(sinks.participants, &MeetingParticipantHelperDelegate::meetingParticipantsChanged, this,
                &KRCSDKDelegate::onParticipantListChanged);
        connect(sinks.participants, &MeetingParticipantHelperDelegate::participantsChangedBy, this,
                &KRCSDKDelegate::onParticipantsChangedBy);
        connect(sinks.participants, &MeetingParticipantHelperDelegate::participantListRewritten, this,
                &KRCSDKDelegate::onParticipantListRewritten);
        // Straight to the room's object: nothing but the room's own outputs listens to it.
        RoomSession *leftFrom = &room;
        connect(sinks.participants, &MeetingParticipantHelperDelegate::participantsLeft, leftFrom,
                [leftFrom](const QString &, const QList<int> &userIds, const QStringList &guids) {
                    emit leftFrom->participantsLeft(userIds, guids);
                });
    }
}

void KRCSDKDelegate::releaseMeetingEventSinks(IMeetingService *meeting, MeetingEventSinks &sinks) {
    roomsinks::released(sinks.audio, meeting ? meeting->GetMeetingAudioHelper() : nullptr);
    roomsinks::released(sinks.video, meeting ? meeting->GetMeetingVideoHelper() : nullptr);
    roomsinks::released(sinks.share, meeting ? meeting->GetMeetingShareHelper() : nullptr);
    roomsinks::released(sinks.layout, meeting ? meeting->GetMeetingViewLayoutHelper() : nullptr);
    roomsinks::released(sinks.participants, meeting ? meeting->GetParticipantHelper() : nullptr);
}

void KRCSDKDelegate::deregisterMeetingSinks(const RoomEntry &entry) {
    IMeetingService *meeting = entry.roomApp ? entry.roomApp->GetMeetingService() : nullptr;
    MeetingEventSinks events = entry.meetingEvents;
    releaseMeetingEventSinks(meeting, events);
    if (entry.meetingSink) {
        entry.meetingSink->disconnect();
        if (meeting) meeting->DeregisterSink(entry.meetingSink);
    }
    if (entry.ndiSink) {
        entry.ndiSink->disconnect();
        if (INDIHelper *ndi = meeting ? meeting->GetNDIHelper() : nullptr) ndi->DeregisterSink(entry.ndiSink);
    }
    if (entry.reminderSink) {
        entry.reminderSink->disconnect();
        if (IMeetingReminderHelper *reminder = meeting ? meeting->GetMeetingReminderHelper() : nullptr)
            reminder->DeregisterSink(entry.reminderSink);
    }
}

// ---- Meetings ----

KRCSDKError KRCSDKDelegate::joinMeeting(const QString &roomId, const QString &meetingId, const QString &passcode,
                                        const QString &username) {
    IMeetingService *meeting = GetRoomMeetingService(roomId);
    if (!meeting) return KRCSDKErrorInvalidParameter;
    const KRCSDKError result = meeting->JoinMeeting(meetingId.toStdString(), false);
    if (result != KRCSDKErrorSuccess) {
        qCritical() << "joinMeeting"
                    << "JoinMeeting returned" << int(result);
        emit errorJoiningMeeting(roomId, int(result));
        return result;
    }
    if (RoomEntry *entry = entryOf(roomId); entry && !passcode.isEmpty()) entry->passcode = passcode;
    if (!username.isEmpty()) {
        const KRCSDKError named = meeting->SetRoomTempDisplayNameForMeeting(username.toStdString());
        if (named != KRCSDKErrorSuccess)
            qCritical() << "joinMeeting"
                        << "SetRoomTempDisplayNameForMeeting returned" << int(named);
    }
    return result;
}

KRCSDKError KRCSDKDelegate::leaveMeeting(const QString &roomId) {
    IMeetingService *meeting = GetRoomMeetingService(roomId);
    if (!meeting) return KRCSDKErrorInvalidParameter;
    const KRCSDKError result = meeting->ExitMeeting(ExitMeetingCmdLeave);
    if (RoomEntry *entry = entryOf(roomId)) entry->passcode.clear();
    return result;
}

KRCSDKError KRCSDKDelegate::exitMeeting(const QString &roomId, bool endMeeting) {
    IMeetingService *meeting = GetRoomMeetingService(roomId);
    if (!meeting) return KRCSDKErrorInvalidParameter;
    return meeting->ExitMeeting(endMeeting ? ExitMeetingCmdEnd : ExitMeetingCmdLeave);
}

KRCSDKError KRCSDKDelegate::startMeeting(const QString &roomId) {
    IMeetingService *meeting = GetRoomMeetingService(roomId);
    return meeting ? meeting->StartInstantMeeting() : KRCSDKErrorInvalidParameter;
}

KRCSDKError KRCSDKDelegate::sendPasscode(const QString &roomId, const QString &passcode) {
    IMeetingService *meeting = GetRoomMeetingService(roomId);
    return meeting ? meeting->SendMeetingPassword(passcode.toStdString()) : KRCSDKErrorInvalidParameter;
}

KRCSDKError KRCSDKDelegate::cancelEnteringMeetingPassword(const QString &roomId) {
    IMeetingService *meeting = GetRoomMeetingService(roomId);
    return meeting ? meeting->CancelEnteringMeetingPassword() : KRCSDKErrorInvalidParameter;
}

KRCSDKError KRCSDKDelegate::setMainCameraSelection(const QString &roomId, const Device &camera) {
    ICameraControlHelper *cameras = GetRoomCameraControlHelper(roomId);
    return cameras ? cameras->SwitchToCamera(camera) : KRCSDKErrorInvalidParameter;
}

// ---- Meeting events ----

void KRCSDKDelegate::onJoinedMeeting(const QString &roomId) {
    RoomSession *room = pairedRoom(roomId);
    if (!room) return;
    room->entry().meetingState = KR_IN_MEETING;
    // A meeting's batches say nothing of the next one's list: the next change reads it whole.
    room->readParticipantsWhole();
    if (IDanteOutputHelper *dante = GetRoomDanteOutputHelper(roomId)) {
        // The connections arrive through the Dante sink delegate.
        if (dante->ListAllAudioConnection() != KRCSDKErrorSuccess)
            qDebug() << "onJoinedMeeting"
                     << "Failed to get audio connections";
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
    room->entry().meetingState = KR_PAIRED_NOT_IN_MEETING;
    // A meeting's batches say nothing of the next one's list: the next change reads it whole.
    room->readParticipantsWhole();
    tell(*room, &KRCSDKDelegate::meetingLeft, &RoomSession::meetingLeft);
}

void KRCSDKDelegate::onMeetingNeedsPassword(const QString &roomId, bool showPasswordDialog, bool wrongAndRetry,
                                            const ConfDeviceLockStatus &lockStatus) {
    RoomSession *room = pairedRoom(roomId);
    if (!room) return;
    RoomEntry *it = &room->entry();
    // A kept passcode that the room has just refused is not sent again: it is dropped and the operator is asked.
    if (wrongAndRetry && !it->passcode.isEmpty()) it->passcode.clear();
    if (it->passcode.isEmpty()) {
        tell(*room, &KRCSDKDelegate::meetingNeedsPassword, &RoomSession::meetingNeedsPassword, showPasswordDialog,
             wrongAndRetry, lockStatus);
        return;
    }
    IMeetingService *meeting = GetRoomMeetingService(roomId);
    if (!meeting) return;
    const KRCSDKError result = meeting->SendMeetingPassword(it->passcode.toStdString());
    if (result != KRCSDKErrorSuccess)
        qCritical() << "onMeetingNeedsPassword"
                    << "SendMeetingPassword returned" << int(result);
}

void KRCSDKDelegate::onWaitingForHostToAdmitInMeeting(const QString &, bool, WaitingHostReason) {}

// ---- Prompt answers ----

KRCSDKError KRCSDKDelegate::onCombinedConsentResult(const QString &roomId, bool accepted, qint64 type) {
    IMeetingReminderHelper *reminder = GetRoomMeetingReminderHelper(roomId);
    return reminder ? reminder->ConfirmCombinedConsent(accepted, type) : KRCSDKErrorInvalidParameter;
}

KRCSDKError KRCSDKDelegate::onConsentResult(const QString &roomId, bool accepted, ConsentType type) {
    IMeetingReminderHelper *reminder = GetRoomMeetingReminderHelper(roomId);
    return reminder ? reminder->ConfirmConsent(accepted, type) : KRCSDKErrorInvalidParameter;
}

KRCSDKError KRCSDKDelegate::onCustomizedReminderResult(const QString &roomId, bool accepted,
                                                       int customizedDisclaimerType) {
    IMeetingReminderHelper *reminder = GetRoomMeetingReminderHelper(roomId);
    return reminder ? reminder->ConfirmCustomizedMeetingReminder(accepted, customizedDisclaimerType)
                    : KRCSDKErrorInvalidParameter;
}

KRCSDKError KRCSDKDelegate::onMeetingReminderResult(const QString &roomId, bool accepted, MeetingReminderType type) {
    IMeetingReminderHelper *reminder = GetRoomMeetingReminderHelper(roomId);
    return reminder ? reminder->ConfirmMeetingReminder(accepted, type) : KRCSDKErrorInvalidParameter;
}

// The alert that was shown is answered with its closing action.
KRCSDKError KRCSDKDelegate::onPrivacyAlertResult(const QString &roomId, PrivacyAlertAction action,
                                                 PrivacyAlertType type) {
    IMeetingReminderHelper *reminder = GetRoomMeetingReminderHelper(roomId);
    if (!reminder) return KRCSDKErrorInvalidParameter;
    PrivacyAlertAction answer = PrivacyAlertActionNone;
    if (action == PrivacyAlertActionShow) answer = PrivacyAlertActionClose;
    if (action == PrivacyAlertActionShowDisclaimer) answer = PrivacyAlertActionCloseDisclaimer;
    return reminder->HandlePrivacyAlert(answer, type);
}

} // namespace KRCSDK
