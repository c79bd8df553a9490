// Far-end audio control of the public audio helper: the room asks for, takes and gives up the control of a far-end
// participant's audio devices, and answers other participants' requests for the room's own audio.

#include "ServiceComponents/MeetingAudioHelper.h"

#include "Internal/CoreResult.h"
#include "Internal/DataUtil/MeetingFeatureStatusRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCParticipantHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCParticipantRecords.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {
// Participants are one person across their streams: the user id without its low 10 bits.
int32_t FarEndKey(int userID) { return userID >> 10; }

// Compares ids exactly, as plain strings, and takes the first match. An empty list gives false,
// which the caller turns into KRCSDKErrorNoAudioDevice.
bool HasDevice(const std::vector<KRC::KRCFarEndAudioDeviceInfo> &devices, const std::string &deviceID) {
    for (const auto &device : devices)
        if (device.deviceID.str() == deviceID) return true;
    return false;
}
} // namespace

// Asks for the control of a participant's audio. Both helpers must exist before anything is
// checked, and both participant records are looked up up front so that the check callback can
// judge them. The request reaches the core only when the checks return success.
KRCSDKError CMeetingAudioHelper::RequestFarEndAudioControl(int farEndUserID) {
    KRC_TP_OP_LOG(2, "RequestFarEndAudioControl") << "farEndUserID = " << farEndUserID << " ";
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto participants = GetKRCParticipantHelper();
    if (!participants) return KRCSDKErrorNotInitialized;
    // Either pointer can be null here. The lookups are made without testing their result, because
    // the callback below reports a null as a parameter error or a failure.
    const KRC::KRCParticipant *target = participants->GetNonAttendeeParticipantByUserID(farEndUserID);
    const KRC::KRCParticipant *myself = participants->GetMyselfFromCurrentParticipantListExceptInBackstage();
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "RequestFarEndAudioControl", kEverySession, [&](APICheckType kind) {
            // The callback is asked about one kind of check at a time and answers success for
            // kinds it has no rule for. The parameter step has to come before the business step,
            // which reads both pointers without testing them again.
            if (kind == APICheckTypeParameter) {
                if (!target) return KRCSDKErrorInvalidParameter;
                // A missing record of the room itself is no mistake of the caller, so it is
                // answered as a plain failure and not as a bad parameter.
                if (!myself) return KRCSDKErrorFailed;
            }
            if (kind == APICheckTypeBusinessLogic) {
                // Both sides must agree: the room has to be able to ask, and the target has to be
                // able to be asked. A zero in either flag is enough to refuse.
                if (myself->canIRequestAudioControl == 0 || target->canBeRequestedAudioControl == 0)
                    return KRCSDKErrorNotSupported;
                // The room already holds this participant's audio, so a second request would
                // change nothing and is not sent.
                if (target->amIControllingAudio != 0) return KRCSDKErrorNoChange;
            }
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->RequestFarEndAudioControl(farEndUserID));
}

// Hands back a control the room holds. Unlike EndControlFarEndAudio, it goes by the participant's
// own record, so the participant must still be found in the list.
KRCSDKError CMeetingAudioHelper::GiveUpFarEndAudioControl(int farEndUserID) {
    KRC_TP_OP_LOG(2, "GiveUpFarEndAudioControl") << " farEndUserID = " << farEndUserID << " ";
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto participants = GetKRCParticipantHelper();
    if (!participants) return KRCSDKErrorNotInitialized;
    // The context is only tested for being there; nothing is read from it. Without one the call
    // fails before any lookup or check.
    if (!Utils::GetMeetingContext(m_roomID).lock()) return KRCSDKErrorFailed;
    const KRC::KRCParticipant *target = participants->GetNonAttendeeParticipantByUserID(farEndUserID);
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "GiveUpFarEndAudioControl", kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && !target) return KRCSDKErrorInvalidParameter;
            // There is nothing to give up unless the participant's record says that the room
            // controls its audio. The parameter step must already have refused a null target,
            // since it is read here.
            if (kind == APICheckTypePrivilege && target->amIControllingAudio == 0) return KRCSDKErrorNoPrivilege;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->GiveUpFarEndAudioControl(farEndUserID));
}

// Two separate states decide this call: the participant's record must show that the room has been
// given control, and the context must not yet hold a device record for that participant. Having
// control and having begun to use it are therefore different things here.
KRCSDKError CMeetingAudioHelper::BeginControlFarEndAudio(int farEndUserID) {
    KRC_TP_OP_LOG(2, "BeginControlFarEndAudio") << "farEndUserID = " << farEndUserID << " ";
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto participants = GetKRCParticipantHelper();
    if (!participants) return KRCSDKErrorNotInitialized;
    // The locked pointer keeps the context alive until the method returns, so the callback can use
    // it by reference.
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRC::KRCParticipant *target = participants->GetNonAttendeeParticipantByUserID(farEndUserID);
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "BeginControlFarEndAudio", kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && !target) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypePrivilege && target->amIControllingAudio == 0) return KRCSDKErrorNoPrivilege;
            // A positive user id in the context's record means that control has already begun, so
            // beginning again is reported as no change. The other operations below read the same
            // field to tell whether there is a control to act on.
            if (kind == APICheckTypeBusinessLogic &&
                context->GetFarEndAudioControllingUserDeviceInfo(farEndUserID).userID > 0)
                return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->BeginControlFarEndAudio(farEndUserID));
}

// Relies on the context's device record alone and looks up no participant. Control can therefore
// be ended even when the participant is no longer in the list or its record has stopped showing
// the room as controller.
KRCSDKError CMeetingAudioHelper::EndControlFarEndAudio(int farEndUserID) {
    KRC_TP_OP_LOG(2, "EndControlFarEndAudio") << "farEndUserID = " << farEndUserID << " ";
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "EndControlFarEndAudio", kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter &&
                context->GetFarEndAudioControllingUserDeviceInfo(farEndUserID).userID <= 0)
                return KRCSDKErrorInvalidParameter;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->EndControlFarEndAudio(farEndUserID));
}

// Shared body of the microphone and speaker selection; the flag picks the list, the current
// selection and the core call. With devices "a" and "b" listed and "a" selected, "b" is sent to
// the core, "a" is answered with no change and "c" with no audio device.
KRCSDKError CMeetingAudioHelper::SelectFarEndDevice(const char *operation, int farEndUserID,
                                                    const std::string &deviceID, bool microphone) {
    KRC_TP_OP_LOG(2, operation) << "farEndUserID = " << farEndUserID << ", deviceID = " << MaskedLength(deviceID)
                                << " ";
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    // A local copy, so the membership test and the comparison with the current selection look at
    // the same state even if the context's record changes meanwhile.
    const KRC::KRCFarEndAudioControllingUserDeviceInfo record =
        context->GetFarEndAudioControllingUserDeviceInfo(farEndUserID);
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, operation, kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter) {
                // A user id below 1 marks a record without a control behind it. This is tested
                // before the device list, so a participant the room does not control is a bad
                // parameter and not a missing device.
                if (record.userID < 1) return KRCSDKErrorInvalidParameter;
                if (!HasDevice(microphone ? record.microphones : record.speakers, deviceID))
                    return KRCSDKErrorNoAudioDevice;
            }
            // Both choices are members of the local record, so the reference stays valid and
            // nothing is copied.
            const KRC::KRCFarEndAudioDeviceInfo &selected =
                microphone ? record.selectedMicrophone : record.selectedSpeaker;
            if (kind == APICheckTypeBusinessLogic && selected.deviceID.str() == deviceID) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    const Pmx::CStringT<char> id(deviceID);
    return ConvertKRCErrorToSDKError(microphone ? core->SelectFarEndAudioMicrophone(farEndUserID, id)
                                                : core->SelectFarEndAudioSpeaker(farEndUserID, id));
}

KRCSDKError CMeetingAudioHelper::SelectFarEndAudioMicrophone(int farEndUserID, const std::string &deviceID) {
    return SelectFarEndDevice("SelectFarEndAudioMicrophone", farEndUserID, deviceID, true);
}

KRCSDKError CMeetingAudioHelper::SelectFarEndAudioSpeaker(int farEndUserID, const std::string &deviceID) {
    return SelectFarEndDevice("SelectFarEndAudioSpeaker", farEndUserID, deviceID, false);
}

// Shared body of the two volume operations. The caller names no device: the volume goes to the
// device selected in the copied record, whose id is passed on to the core.
KRCSDKError CMeetingAudioHelper::AdjustFarEndVolume(const char *operation, int farEndUserID, int volume,
                                                    bool microphone) {
    KRC_TP_OP_LOG(2, operation) << "farEndUserID = " << farEndUserID << ", volume = " << volume << " ";
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRC::KRCFarEndAudioControllingUserDeviceInfo record =
        context->GetFarEndAudioControllingUserDeviceInfo(farEndUserID);
    // Refers into the local record, which outlives both the checks and the core call below.
    const KRC::KRCFarEndAudioDeviceInfo &selected = microphone ? record.selectedMicrophone : record.selectedSpeaker;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, operation, kEverySession, [&](APICheckType kind) {
            // The cast lets one comparison test both ends of the range 0 to 255. A negative volume
            // becomes a very large unsigned number, so -1 is refused just as 256 is, while 0 and
            // 255 pass.
            if (kind == APICheckTypeParameter && (record.userID < 1 || static_cast<unsigned>(volume) > 255))
                return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypeBusinessLogic && selected.volume == volume) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(
        microphone ? core->AdjustFarEndAudioMicrophoneVolume(farEndUserID, selected.deviceID, volume)
                   : core->AdjustFarEndAudioSpeakerVolume(farEndUserID, selected.deviceID, volume));
}

KRCSDKError CMeetingAudioHelper::AdjustFarEndAudioSelectedMicrophoneVolume(int farEndUserID, int volume) {
    return AdjustFarEndVolume("AdjustFarEndAudioSelectedMicrophoneVolume", farEndUserID, volume, true);
}

KRCSDKError CMeetingAudioHelper::AdjustFarEndAudioSelectedSpeakerVolume(int farEndUserID, int volume) {
    return AdjustFarEndVolume("AdjustFarEndAudioSelectedSpeakerVolume", farEndUserID, volume, false);
}

// Mutes or unmutes the far-end microphone through the core. It needs a control that has begun,
// shown by a positive user id in the context's record.
KRCSDKError CMeetingAudioHelper::MuteFarEndAudioMicrophone(int farEndUserID, bool mute) {
    KRC_TP_OP_LOG(2, "MuteFarEndAudioMicrophone") << "farEndUserID = " << farEndUserID << ", mute = " << (mute ? 1 : 0)
                                                  << " ";
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRC::KRCFarEndAudioControllingUserDeviceInfo record =
        context->GetFarEndAudioControllingUserDeviceInfo(farEndUserID);
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "MuteFarEndAudioMicrophone", kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && record.userID <= 0) return KRCSDKErrorInvalidParameter;
            // The wanted state is turned into 1 or 0 before the comparison. A recorded state other
            // than these two equals neither, so the request then goes to the core whichever way
            // the caller asks.
            if (kind == APICheckTypeBusinessLogic && record.muteState == (mute ? 1 : 0)) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->MuteFarEndAudioMicrophone(farEndUserID, mute ? 1 : 0));
}

// Common path of approving and declining. A request must have been recorded by
// OnFEACRequestNotification and still be pending. A refused check leaves it pending, so the caller
// can try again; after an answer has gone through, a second one for the same person is a bad
// parameter.
KRCSDKError CMeetingAudioHelper::AnswerFarEndRequest(const char *operation, int requesterUserID, bool approve) {
    KRC_TP_OP_LOG(2, operation) << "requesterUserID = " << requesterUserID << " ";
    auto core = GetKRCAudioHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    // The low 10 bits are dropped, so any stream of the requester finds the same entry: ids 5120
    // and 5125 both give key 5.
    const int32_t key = FarEndKey(requesterUserID);
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, operation, kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && m_pendingFarEndRequests.count(key) == 0)
                return KRCSDKErrorInvalidParameter;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The request is answered once, whatever the room link then does with the answer.
    m_pendingFarEndRequests.erase(key);
    // The core gets the id as the caller passed it, with its low bits, and not the shortened key.
    return ConvertKRCErrorToSDKError(approve ? core->ApproveFarEndAudioControlRequest(requesterUserID)
                                             : core->DeclineFarEndAudioControlRequest(requesterUserID));
}

KRCSDKError CMeetingAudioHelper::ApproveFarEndAudioControlRequest(int requesterUserID) {
    return AnswerFarEndRequest("ApproveFarEndAudioControlRequest", requesterUserID, true);
}

KRCSDKError CMeetingAudioHelper::DeclineFarEndAudioControlRequest(int requesterUserID) {
    return AnswerFarEndRequest("DeclineFarEndAudioControlRequest", requesterUserID, false);
}

// A plain read that needs neither the core helper nor the checks. On failure the caller's info is
// left untouched. Success does not mean that the participant is under control, because the user id
// of the record is not tested here as it is in the operations above.
KRCSDKError CMeetingAudioHelper::GetFarEndAudioControllingUserDeviceInfo(FarEndAudioControllingUserDeviceInfo &info,
                                                                         int farEndUserID) {
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    info = FromKRCFarEndAudioControllingUserDeviceInfo(context->GetFarEndAudioControllingUserDeviceInfo(farEndUserID));
    return KRCSDKErrorSuccess;
}

// Replaces the caller's whole list with the converted records; nothing is appended to what it
// held. Without a context the list stays as it was.
KRCSDKError
CMeetingAudioHelper::GetAllFarEndAudioControllingUserDeviceInfo(std::vector<FarEndAudioControllingUserDeviceInfo> &infos) {
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    infos = ConvertAll<FarEndAudioControllingUserDeviceInfo, KRC::KRCFarEndAudioControllingUserDeviceInfo>(
        context->GetAllFarEndAudioControllingUserDeviceInfo());
    return KRCSDKErrorSuccess;
}

// ---- Ending the room's control

// The meeting's end is the end of every far-end control; nothing of its own is logged or told to the sinks.
void CMeetingAudioHelper::CleanupMeetingData() { CleanUpFEACData(); }

// Needs both the core helper and the context; if either is missing it returns before changing
// anything.
void CMeetingAudioHelper::CleanUpFEACData() {
    auto core = GetKRCAudioHelper();
    if (!core) return;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return;
    // Calls the core directly and not through EndControlFarEndAudio, so the room's state checks
    // cannot refuse the clean-up. The results are ignored, and a failure for one participant does
    // not keep the others from being ended.
    for (const auto &record : context->GetAllFarEndAudioControllingUserDeviceInfo())
        core->EndControlFarEndAudio(record.userID);
    m_pendingFarEndRequests.clear();
}

// The notification is only tested for null and its content is not read. Each change instead leads
// to a full comparison of the controls and pending requests with the present participant list, so
// it does not matter which participant changed.
void CMeetingAudioHelper::OnPListChangedReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    auto core = GetKRCAudioHelper();
    auto participants = GetKRCParticipantHelper();
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    // All three are needed before anything is judged. Without the participant helper nobody could
    // be found, and everyone would look as if they had left.
    if (!core || !participants || !context) return;
    for (const auto &record : context->GetAllFarEndAudioControllingUserDeviceInfo()) {
        const KRC::KRCParticipant *user = participants->GetNonAttendeeParticipantByUserID(record.userID);
        // Control ends when the participant can no longer be found or when its record no longer
        // shows the room as controller. Here too the core is called directly and its result is
        // ignored.
        if (!user || user->amIControllingAudio == 0) core->EndControlFarEndAudio(record.userID);
    }
    // The loop has no step of its own, because erasing invalidates the current iterator. The last
    // line of the body moves on, either to the iterator that erase returns or to the next entry.
    for (auto it = m_pendingFarEndRequests.begin(); it != m_pendingFarEndRequests.end();) {
        // Turns the key back into a user id whose low 10 bits are zero. A request from 5125 was
        // stored as 5 and is looked up as 5120, so the lookup is for the person and not for the
        // stream that asked.
        const KRC::KRCParticipant *user = participants->GetNonAttendeeParticipantByUserID(*it << 10);
        // A requester counts as gone when not found as a non-attendee, or when in the green room,
        // in silent mode or carrying a non-zero webinar breakout status. The optional breakout
        // info is tested before it is read. The sinks are not told of the removal, and a later
        // approval or refusal for that person is a bad parameter.
        const bool gone = !user || user->isInGreenRoom != 0 || user->isInSilentMode != 0 ||
                          (user->webinarBOUserInfo.has_value() && user->webinarBOUserInfo.Get().userStatus != 0);
        it = gone ? m_pendingFarEndRequests.erase(it) : std::next(it);
    }
}

// ---- Far-end events of the core helper

void CMeetingAudioHelper::OnFEACApproveNotification(int farEndUserID, const Pmx::CStringT<char> &farEndUserName) {
    KRC_TP_OP_LOG(2, "OnFEACApproveNotification") << "tracking ";
    // Converted once before the loop, so all sinks get the same string and none of them sees the
    // core's string type.
    const std::string name = farEndUserName.str();
    ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnFEACApproveNotification(farEndUserID, name); });
}

void CMeetingAudioHelper::OnFEACDeclineNotification(int farEndUserID, const Pmx::CStringT<char> &farEndUserName) {
    KRC_TP_OP_LOG(2, "OnFEACDeclineNotification") << "tracking ";
    const std::string name = farEndUserName.str();
    ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnFEACDeclineNotification(farEndUserID, name); });
}

// Passes on two people: the far-end user and the user who now controls that audio, each with id
// and name.
void CMeetingAudioHelper::OnFEACTakeOverNotification(int farEndUserID, const Pmx::CStringT<char> &farEndUserName,
                                                     int farEndAudioControllingUserID,
                                                     const Pmx::CStringT<char> &farEndAudioControllingUserName) {
    KRC_TP_OP_LOG(2, "OnFEACTakeOverNotification") << "tracking ";
    const std::string name = farEndUserName.str(), controllingName = farEndAudioControllingUserName.str();
    ForEachSink([&](IMeetingAudioHelperSink &s) {
        s.OnFEACTakeOverNotification(farEndUserID, name, farEndAudioControllingUserID, controllingName);
    });
}

void CMeetingAudioHelper::OnFEACMicListChangedNotification(
    int farEndUserID, const std::vector<KRC::KRCFarEndAudioDeviceInfo> &microphones) {
    KRC_TP_OP_LOG(2, "OnFEACMicListChangedNotification") << "tracking ";
    // The core's device records are converted once into the public type, and every sink is handed
    // the same list.
    const auto list = ConvertAll<FarEndAudioDeviceInfo, KRC::KRCFarEndAudioDeviceInfo>(microphones);
    ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnFEACMicListChangedNotification(farEndUserID, list); });
}

void CMeetingAudioHelper::OnFEACSpeakerListChangedNotification(
    int farEndUserID, const std::vector<KRC::KRCFarEndAudioDeviceInfo> &speakers) {
    KRC_TP_OP_LOG(2, "OnFEACSpeakerListChangedNotification") << "tracking ";
    const auto list = ConvertAll<FarEndAudioDeviceInfo, KRC::KRCFarEndAudioDeviceInfo>(speakers);
    ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnFEACSpeakerListChangedNotification(farEndUserID, list); });
}

void CMeetingAudioHelper::OnFEACMuteStateChangedNotification(int farEndUserID, int muteState) {
    KRC_TP_OP_LOG(2, "OnFEACMuteStateChangedNotification") << "tracking ";
    // Sinks get a yes or no: any non-zero state counts as muted.
    ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnFEACMuteStateChangedNotification(farEndUserID, muteState != 0); });
}

void CMeetingAudioHelper::OnFEACUnmuteDisabledByHostNotification(int farEndUserID) {
    KRC_TP_OP_LOG(2, "OnFEACUnmuteDisabledByHostNotification") << "tracking ";
    ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnFEACUnmuteDisabledByHostNotification(farEndUserID); });
}

void CMeetingAudioHelper::OnFEACRequestNotification(int farEndUserID, const Pmx::CStringT<char> &farEndUserName) {
    KRC_TP_OP_LOG(2, "OnFEACRequestNotification") << "tracking ";
    // Recorded before the sinks are told, so a sink that approves or declines from inside its
    // callback finds the request pending. The set keeps one entry per person, so a repeated
    // request, or one from another stream of the same person, adds nothing.
    m_pendingFarEndRequests.insert(FarEndKey(farEndUserID));
    const std::string name = farEndUserName.str();
    ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnFEACRequestNotification(farEndUserID, name); });
}

// Only passes the event on; the set of pending requests is not changed here.
void CMeetingAudioHelper::OnFEACGiveUpNotification(int farEndUserID, const Pmx::CStringT<char> &farEndUserName) {
    KRC_TP_OP_LOG(2, "OnFEACGiveUpNotification") << "tracking ";
    const std::string name = farEndUserName.str();
    ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnFEACGiveUpNotification(farEndUserID, name); });
}

void CMeetingAudioHelper::OnFEACApproveControlRequestNotification(int farEndUserID) {
    KRC_TP_OP_LOG(2, "OnFEACApproveControlRequestNotification") << "tracking ";
    ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnFEACApproveControlRequestNotification(farEndUserID); });
}

void CMeetingAudioHelper::OnFEACDeclineControlRequestNotification(int farEndUserID) {
    KRC_TP_OP_LOG(2, "OnFEACDeclineControlRequestNotification") << "tracking ";
    ForEachSink([&](IMeetingAudioHelperSink &s) { s.OnFEACDeclineControlRequestNotification(farEndUserID); });
}

// Callers test the result for null: the operations answer KRCSDKErrorNotInitialized, while the
// participant list handler returns without doing anything.
std::shared_ptr<KRC::IKRCParticipantHelper> CMeetingAudioHelper::GetKRCParticipantHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCParticipantHelper>(m_roomID);
}

} // namespace KRCSDK
