// Far-end audio control of the core audio helper: the operations, the control events and the merge of
// the controlled participant's device notices into its record in the meeting context.

#include "KRService/KRCAudioHelper.h"
#include "KRService/KRCMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCSinkList.h"

namespace KRC {

namespace {
// Byte equality of device ids.
bool SameDevice(const KRCFarEndAudioDeviceInfo &a, const KRCFarEndAudioDeviceInfo &b) {
    // Name, volume and selection are left out on purpose of the match: a notice's current device
    // must find its entry in a list even when those fields differ, since they are what the merge
    // then updates.
    return a.deviceID.str() == b.deviceID.str();
}
} // namespace

// Asking for control creates no device record. The answer comes back as a control event to the
// sinks, and the record is made in BeginControlFarEndAudio.
int KRCAudioHelper::RequestFarEndAudioControl(int farEndUserID) {
    return m_request.RequestFarEndAudioControl(farEndUserID) ? 1 : 0;
}
int KRCAudioHelper::GiveUpFarEndAudioControl(int farEndUserID) {
    return m_request.GiveUpFarEndAudioControl(farEndUserID) ? 1 : 0;
}
int KRCAudioHelper::BeginControlFarEndAudio(int farEndUserID) {
    // The record is added before the request goes out, because
    // HandleFarEndAudioControlDeviceInfoNot refuses device notices for a user without one. In the
    // other order, a notice that came quickly could be lost. The result speaks for the request
    // alone; the record is added whatever it is.
    if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->AddFarEndAudioControllingUserDeviceInfo(farEndUserID);
    return m_request.BeginControlFarEndAudio(farEndUserID) ? 1 : 0;
}
int KRCAudioHelper::EndControlFarEndAudio(int farEndUserID) {
    // The record goes first, so device notices for this user that are still on their way are
    // refused from here on and no longer reach the sinks.
    if (KRCMeetingContext *meeting = GetMeetingContext())
        meeting->DeleteFarEndAudioControllingUserDeviceInfo(farEndUserID);
    return m_request.EndControlFarEndAudio(farEndUserID) ? 1 : 0;
}
// Selecting a device leaves the stored record as it is. The selection mark moves when the far end
// reports its current microphone, in UpdateFEACCurrentDevice; the volume and mute requests
// likewise rely on the notices that follow.
int KRCAudioHelper::SelectFarEndAudioMicrophone(int farEndUserID, const Pmx::CStringT<char> &deviceID) {
    return m_request.SelectFarEndAudioMicrophone(farEndUserID, deviceID) ? 1 : 0;
}
int KRCAudioHelper::SelectFarEndAudioSpeaker(int farEndUserID, const Pmx::CStringT<char> &deviceID) {
    return m_request.SelectFarEndAudioSpeaker(farEndUserID, deviceID) ? 1 : 0;
}
int KRCAudioHelper::AdjustFarEndAudioMicrophoneVolume(int farEndUserID, const Pmx::CStringT<char> &deviceID,
                                                      int volume) {
    return m_request.AdjustFarEndAudioMicrophoneVolume(farEndUserID, deviceID, volume) ? 1 : 0;
}
int KRCAudioHelper::AdjustFarEndAudioSpeakerVolume(int farEndUserID, const Pmx::CStringT<char> &deviceID,
                                                   int volume) {
    return m_request.AdjustFarEndAudioSpeakerVolume(farEndUserID, deviceID, volume) ? 1 : 0;
}
int KRCAudioHelper::MuteFarEndAudioMicrophone(int farEndUserID, int mute) {
    return m_request.MuteFarEndAudioMicrophone(farEndUserID, mute) ? 1 : 0;
}
int KRCAudioHelper::ApproveFarEndAudioControlRequest(int farEndUserID) {
    return m_request.ApproveFarEndAudioControlRequest(farEndUserID) ? 1 : 0;
}
int KRCAudioHelper::DeclineFarEndAudioControlRequest(int farEndUserID) {
    return m_request.DeclineFarEndAudioControlRequest(farEndUserID) ? 1 : 0;
}

void KRCAudioHelper::HandleFarEndAudioControlInfoNot(const KRCMessage *message) {
    // Turns one control event into the sink call that belongs to its type. No context is read or
    // written, so these events get through whether or not the room has a device record for the
    // user.
    const auto *info = RoomMessagePayload<KRCFarEndAudioControlInfo>(message);
    if (!info) return;
    const int id = info->farEndUserID;
    // A reference into the message's payload, not a copy, so it holds only while this handler
    // runs.
    const Pmx::CStringT<char> &name = info->farEndUserName;
    switch (info->type) {
    case KRCFarEndAudioControlNotiTypeApprove:
        return CallSinks(m_sinks, this, __func__,
                         "OnFEACApproveNotification(controlInfo.farEndUserID, controlInfo.farEndUserName)",
                         [&](IKRCAudioHelperSink &s) { s.OnFEACApproveNotification(id, name); });
    case KRCFarEndAudioControlNotiTypeDecline:
        return CallSinks(m_sinks, this, __func__,
                         "OnFEACDeclineNotification(controlInfo.farEndUserID, controlInfo.farEndUserName)",
                         [&](IKRCAudioHelperSink &s) { s.OnFEACDeclineNotification(id, name); });
    case KRCFarEndAudioControlNotiTypeTakeOver:
        return CallSinks(m_sinks, this, __func__,
                         "OnFEACTakeOverNotification(controlInfo.farEndUserID, controlInfo.farEndUserName, "
                         "controlInfo.farEndAudioControllingUserID, controlInfo.farEndAudioControllingUserName)",
                         [&](IKRCAudioHelperSink &s) {
                             // The one event with two parties: the far-end user whose audio is
                             // controlled, and the user who controls it now.
                             s.OnFEACTakeOverNotification(id, name, info->farEndAudioControllingUserID,
                                                          info->farEndAudioControllingUserName);
                         });
    case KRCFarEndAudioControlNotiTypeUnmuteDisabledByHost:
        return CallSinks(m_sinks, this, __func__, "OnFEACUnmuteDisabledByHostNotification(controlInfo.farEndUserID)",
                         [&](IKRCAudioHelperSink &s) { s.OnFEACUnmuteDisabledByHostNotification(id); });
    case KRCFarEndAudioControlNotiTypeRequest:
        return CallSinks(m_sinks, this, __func__,
                         "OnFEACRequestNotification(controlInfo.farEndUserID, controlInfo.farEndUserName)",
                         [&](IKRCAudioHelperSink &s) { s.OnFEACRequestNotification(id, name); });
    case KRCFarEndAudioControlNotiTypeGiveUp:
        return CallSinks(m_sinks, this, __func__,
                         "OnFEACGiveUpNotification(controlInfo.farEndUserID, controlInfo.farEndUserName)",
                         [&](IKRCAudioHelperSink &s) { s.OnFEACGiveUpNotification(id, name); });
    case KRCFarEndAudioControlNotiTypeApprovedByOthers:
        return CallSinks(m_sinks, this, __func__, "OnFEACApproveControlRequestNotification(controlInfo.farEndUserID)",
                         [&](IKRCAudioHelperSink &s) { s.OnFEACApproveControlRequestNotification(id); });
    case KRCFarEndAudioControlNotiTypeDeclinedByOthers:
        return CallSinks(m_sinks, this, __func__, "OnFEACDeclineControlRequestNotification(controlInfo.farEndUserID)",
                         [&](IKRCAudioHelperSink &s) { s.OnFEACDeclineControlRequestNotification(id); });
    // Types without a case here, among them the device notice types handled below, end without a
    // sink call.
    default:
        return;
    }
}

// Checks that the notice belongs to a user this room controls, then picks the merge for its type.
// The merges use the meeting context without testing it, so this check must stay ahead of them.
void KRCAudioHelper::HandleFarEndAudioControlDeviceInfoNot(const KRCMessage *message) {
    const auto *notice = RoomMessagePayload<KRCFarEndAudioControlDeviceInfo>(message);
    if (!notice) return;
    KRCMeetingContext *meeting = GetMeetingContext();
    // A lookup that gives a userID of 0 or less counts as no record. If BeginControlFarEndAudio
    // was called for user 7 alone, a notice for user 9 is logged and dropped here.
    if (!meeting || meeting->GetFarEndAudioControllingUserDeviceInfo(notice->farEndUserID).userID <= 0) {
        KRC_LINE(3) << "Not my controlling user's device info!";
        return;
    }
    switch (notice->type) {
    case KRCFarEndAudioControlNotiTypeInitDeviceInfo:
        // The first notice carries everything, so three merges run and the sinks get three calls:
        // microphones, speakers, mute state. Each merge reads the record from the context again,
        // so it starts from what the one before it stored.
        UpdateFEACFirstDevice(*notice, true, true);
        UpdateFEACFirstDevice(*notice, false, true);
        UpdateFEACMuteState(*notice);
        return;
    case KRCFarEndAudioControlNotiTypeMicListChanged:
        return UpdateFEACFirstDevice(*notice, true, true);
    case KRCFarEndAudioControlNotiTypeSpeakerListChanged:
        return UpdateFEACFirstDevice(*notice, false, true);
    case KRCFarEndAudioControlNotiTypeCurMicChanged:
        return UpdateFEACCurrentDevice(*notice, true);
    case KRCFarEndAudioControlNotiTypeCurSpeakerChanged:
        return UpdateFEACCurrentDevice(*notice, false);
    case KRCFarEndAudioControlNotiTypeCurMicVolumeChanged:
        // With listNotice false, the devices come from the stored list and the notice supplies
        // just the current device's id and volume.
        return UpdateFEACFirstDevice(*notice, true, false);
    case KRCFarEndAudioControlNotiTypeCurSpeakerVolumeChanged:
        return UpdateFEACFirstDevice(*notice, false, false);
    case KRCFarEndAudioControlNotiTypeCurMicMuteStatusChanged:
        return UpdateFEACMuteState(*notice);
    default:
        return;
    }
}

// Works on the caller's record by reference, so the caller's later StoreFEACList passes a record
// that has the new selection too. The device is copied, so its volume and marks must be set before
// the call. No sink is called here.
void KRCAudioHelper::StoreFEACSelection(KRCFarEndAudioControllingUserDeviceInfo &record,
                                        const KRCFarEndAudioDeviceInfo &device, bool microphone) {
    KRCMeetingContext *meeting = GetMeetingContext();
    if (microphone) {
        record.selectedMicrophone = device;
        meeting->SetFarEndAudioSelectedMicrophone(record);
    } else {
        record.selectedSpeaker = device;
        meeting->SetFarEndAudioSelectedSpeaker(record);
    }
}

void KRCAudioHelper::StoreFEACList(KRCFarEndAudioControllingUserDeviceInfo &record, int farEndUserID,
                                   bool microphone, const char *update) {
    KRCMeetingContext *meeting = GetMeetingContext();
    // Refers into the record, so the caller must have moved the merged list there before calling.
    // The sinks get this same list, valid during the call; a sink that needs it longer has to copy
    // it.
    const std::vector<KRCFarEndAudioDeviceInfo> &list = microphone ? record.microphones : record.speakers;
    if (microphone) {
        // Stored before the sinks hear of it. Any selection was stored earlier still, so a sink
        // that reads the context finds both up to date.
        meeting->SetFarEndAudioMicrophones(record);
        CallSinks(m_sinks, this, update,
                  "OnFEACMicListChangedNotification(controlDeviceInfo.farEndUserID, microphones)",
                  [&](IKRCAudioHelperSink &s) { s.OnFEACMicListChangedNotification(farEndUserID, list); });
    } else {
        meeting->SetFarEndAudioSpeakers(record);
        CallSinks(m_sinks, this, update,
                  "OnFEACSpeakerListChangedNotification(controlDeviceInfo.farEndUserID, speakers)",
                  [&](IKRCAudioHelperSink &s) { s.OnFEACSpeakerListChangedNotification(farEndUserID, list); });
    }
}

// A list notice replaces the stored list and marks the notice's current device in it (its volume and
// adjustability with it); a volume notice changes only the volume of that device in the stored list. Either way
// only the first device of that id is touched, and it becomes the record's selected device.
void KRCAudioHelper::UpdateFEACFirstDevice(const KRCFarEndAudioControlDeviceInfo &notice, bool microphone,
                                           bool listNotice) {
    KRCMeetingContext *meeting = GetMeetingContext();
    // A working copy: changes to it count only once the Set calls hand it back to the context.
    KRCFarEndAudioControllingUserDeviceInfo record = meeting->GetFarEndAudioControllingUserDeviceInfo(notice.farEndUserID);
    const std::vector<KRCFarEndAudioDeviceInfo> &from =
        listNotice ? (microphone ? notice.microphones : notice.speakers) : (microphone ? record.microphones : record.speakers);
    // Copied because the notice is const and the record keeps its old list until the loop is done.
    // For a volume notice, take stored microphones A at volume 40 and B, and a current device A at
    // 60: A becomes 60 with its mark as it was, B stays, A at 60 is stored as the selected
    // microphone, and the sinks get both devices.
    std::vector<KRCFarEndAudioDeviceInfo> list = from;
    const KRCFarEndAudioDeviceInfo &current = microphone ? notice.currentMicrophone : notice.currentSpeaker;
    for (KRCFarEndAudioDeviceInfo &device : list) {
        // If no entry matches, or the list is empty, no selection is stored and the earlier one
        // stays, but the list is still saved and the sinks are still called.
        if (!SameDevice(device, current)) continue;
        if (listNotice) {
            // Set for list notices alone; a volume notice leaves the stored mark and adjustability
            // untouched.
            device.isSelected = 1;
            device.volumeCanAdjust = current.volumeCanAdjust;
        }
        device.volume = current.volume;
        // Must follow the assignments above, since the selected device is a copy of this entry as
        // it stands now.
        StoreFEACSelection(record, device, microphone);
        break;
    }
    (microphone ? record.microphones : record.speakers) = std::move(list);
    const char *update = listNotice ? (microphone ? "UpdateFEACMicrophoneList" : "UpdateFEACSpeakerList")
                                    : (microphone ? "UpdateFEACCurrentMicrophoneVolume" : "UpdateFEACCurrentSpeakerVolume");
    StoreFEACList(record, notice.farEndUserID, microphone, update);
}

// Replaces the mute state alone; both device lists and the selections stay as they are. The sinks
// are told on every such notice, even when the state is the same as before.
void KRCAudioHelper::UpdateFEACMuteState(const KRCFarEndAudioControlDeviceInfo &notice) {
    KRCMeetingContext *meeting = GetMeetingContext();
    KRCFarEndAudioControllingUserDeviceInfo record = meeting->GetFarEndAudioControllingUserDeviceInfo(notice.farEndUserID);
    record.muteState = notice.muteState;
    meeting->SetFarEndAudioMuteState(record);
    const int id = notice.farEndUserID, muteState = notice.muteState;
    CallSinks(m_sinks, this, "UpdateFEACMuteState",
              "OnFEACMuteStateChangedNotification(controlDeviceInfo.farEndUserID, controlDeviceInfo.muteState)",
              [&](IKRCAudioHelperSink &s) { s.OnFEACMuteStateChangedNotification(id, muteState); });
}

// The stored list stays; the selection mark moves to the notice's current device, and a device that
// loses it loses its volume and adjustability.
void KRCAudioHelper::UpdateFEACCurrentDevice(const KRCFarEndAudioControlDeviceInfo &notice, bool microphone) {
    // Example: the stored list is A, selected at volume 40, and B, unselected; the notice names B
    // at volume 70. A keeps only its id and name, B gets the mark and volume 70 and is stored as
    // the selected device, and the sinks get the list once, in its old order.
    KRCMeetingContext *meeting = GetMeetingContext();
    KRCFarEndAudioControllingUserDeviceInfo record = meeting->GetFarEndAudioControllingUserDeviceInfo(notice.farEndUserID);
    std::vector<KRCFarEndAudioDeviceInfo> list = microphone ? record.microphones : record.speakers;
    const KRCFarEndAudioDeviceInfo &current = microphone ? notice.currentMicrophone : notice.currentSpeaker;
    // Runs through the whole list without a break, because the device that loses the mark may
    // stand before or after the one that gains it. Unlike in UpdateFEACFirstDevice, every entry
    // with the current id is updated.
    for (KRCFarEndAudioDeviceInfo &device : list) {
        // Tested before the old mark, so a notice that names the device already selected refreshes
        // its volume instead of clearing it.
        if (SameDevice(device, current)) {
            device.isSelected = 1;
            device.volume = current.volume;
            device.volumeCanAdjust = current.volumeCanAdjust;
            StoreFEACSelection(record, device, microphone);
        } else if (device.isSelected == 1) {
            // Starting from a fresh object resets every field except the two copied below. A field
            // added to the device type that should survive losing the selection has to be copied
            // here as well.
            KRCFarEndAudioDeviceInfo cleared;
            cleared.deviceID = device.deviceID;
            cleared.deviceName = device.deviceName;
            device = cleared;
        }
    }
    (microphone ? record.microphones : record.speakers) = std::move(list);
    // Called even when no entry matched the notice's device; the list then goes out with the old
    // mark cleared and no new one set.
    StoreFEACList(record, notice.farEndUserID, microphone,
                  microphone ? "UpdateFEACCurrentMicrophone" : "UpdateFEACCurrentSpeaker");
}

} // namespace KRC
