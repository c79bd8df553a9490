// The meeting-control requests of the meeting assistant (Veritor) and of claiming and saving the
// meeting's assets.

#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequestMeetingControl.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCTextUtil.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {
// An absent answer and a stored 0 both read as false, and a stored value other than 0 reads as
// true. Callers that must tell "no answer" from "no" have to test has_value() themselves, as the
// enable-flow branch below does.
bool AgreeOf(const Pmx::OptionalField<int32_t> &agree) { return agree.has_value() && agree.Get() != 0; }
} // namespace

// Maps the record to a VeritorREQ and sends it; the small methods below only fill a record and
// come here. The wire action is a literal per case, not a cast of the enum, so a new
// KRCVeritorAction needs its own case. Each branch reads only the fields it needs, which is why
// callers may leave the others unset.
bool KRCRequestMeetingControl::RequestVeritor(const KRCVeritorReq &r) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_VERITOR);
    // Taking the mutable sub-message before the switch marks it present, so even the default
    // branch sends a request that has a veritor part, just with no fields in it. The pointer
    // belongs to message and must not outlive it.
    pb::VeritorREQ *veritor = request->mutable_veritor();
    switch (r.action) {
    case KRCVeritorActionSwitchByMyself:
        veritor->set_action(2);
        veritor->set_option(r.option);
        veritor->set_switch_action(r.switchAction);
        // Turning on (2) needs the e-mail, turning off (1) needs the choice about the assets, and
        // neither carries the other's field. With a different value, say 3, a log line is written,
        // but action 2, the option and switch_action 3 are already set and still go out.
        if (r.switchAction == 2)
            veritor->set_email(r.email.str());
        else if (r.switchAction == 1)
            veritor->set_delete_assets(r.deleteAssets != 0);
        else
            KRC_LOG_OBJ(3, this, "RequestVeritor") << "unsupport option = " << r.switchAction << " ";
        break;
    case KRCVeritorActionRequestToSwitch:
        veritor->set_action(3);
        veritor->set_option(r.option);
        veritor->set_switch_action(r.switchAction);
        break;
    // Unlike the switch-by-myself branch, this one doesn't look at switchAction: the e-mail and
    // the delete choice are both set whatever was asked, so the caller has to supply both. An
    // empty e-mail is set as an empty string, not left out.
    case KRCVeritorActionReceiveSwitchReq:
        veritor->set_action(4);
        veritor->set_option(r.option);
        veritor->set_switch_action(r.switchAction);
        veritor->set_email(r.email.str());
        veritor->set_agree(AgreeOf(r.agree));
        veritor->set_delete_assets(r.deleteAssets != 0);
        break;
    case KRCVeritorActionStatusBeforeHostJoin:
        veritor->set_action(5);
        veritor->set_agree(AgreeOf(r.agree));
        veritor->set_option(r.option);
        break;
    case KRCVeritorActionEnableFlow:
        veritor->set_action(6);
        veritor->set_option(r.option);
        // Presence carries meaning here. EnableVeritor leaves agree unset and the field stays off
        // the request, while RespondToEnableVeritor with agree 0 sends an explicit false. Using
        // AgreeOf would make the two calls look the same to the room.
        if (r.agree.has_value()) veritor->set_agree(r.agree.Get() != 0);
        break;
    case KRCVeritorActionRemindEnable:
        veritor->set_action(7);
        veritor->set_agree(AgreeOf(r.agree));
        break;
    // The "do not remind again" choice travels in the agree field; r.agree itself is not read for
    // this action.
    case KRCVeritorActionRequestNotRemind:
        veritor->set_action(8);
        veritor->set_agree(r.notRemindAgain != 0);
        break;
    // Leaves the switch without returning, so the request is still encoded and passed on. A true
    // result therefore tells only that the message was handed over, not that the action was known.
    default: {
        std::ostringstream name;
        name << r.action;
        KRC_LOG_OBJ(3, this, "RequestVeritor") << "unsupport action = " << name.str() << " ";
        break;
    }
    }
    return EncodeAndPassMessage(message);
}

// Switch action 2 selects the branch of RequestVeritor that sends the e-mail; deleteAssets is left
// alone because that branch doesn't read it. The log gets the mask in place of the address.
bool KRCRequestMeetingControl::TurnOnVeritor(long long option, const Pmx::CStringT<char> &email) {
    KRC_LOG(2) << "making request - TurnOnVeritor, VRTOption = " << StringifyVeritorOption(option).c_str()
               << ", email = " << kDumpMask << " ";
    KRCVeritorReq r;
    r.action = KRCVeritorActionSwitchByMyself;
    r.option = option;
    r.switchAction = 2;
    r.email = email;
    return RequestVeritor(r);
}

// Switch action 1 selects the branch that sends delete_assets, so a deleteAssets of 5 goes out as
// true and 0 as false. No e-mail is part of this request.
bool KRCRequestMeetingControl::TurnOffVeritor(long long option, int deleteAssets) {
    KRC_LOG(2) << "making request - TurnOffVeritor, VRTOption = " << StringifyVeritorOption(option).c_str()
               << ", deleteAssets = " << DumpBoolWord(deleteAssets) << " ";
    KRCVeritorReq r;
    r.action = KRCVeritorActionSwitchByMyself;
    r.option = option;
    r.switchAction = 1;
    r.deleteAssets = deleteAssets;
    return RequestVeritor(r);
}

// Sends the wish to the host instead of switching directly. switchAction is passed on unchecked:
// the range test in RequestVeritor covers only the switch-by-myself action.
bool KRCRequestMeetingControl::AskHostToSwitchVeritor(long long option, int switchAction) {
    KRC_LOG(2) << "making request - AskHostToSwitchVeritor, VRTOption = " << StringifyVeritorOption(option).c_str()
               << ", switchAction = " << StringifyVeritorSwitchAction(switchAction).c_str() << " ";
    KRCVeritorReq r;
    r.action = KRCVeritorActionRequestToSwitch;
    r.option = option;
    r.switchAction = switchAction;
    return RequestVeritor(r);
}

// Answers a switch request that came from someone else. option and switchAction are sent back
// beside the answer, so they should be those of the request being answered. With agree 0 the
// e-mail and the delete choice are still sent.
bool KRCRequestMeetingControl::RespondToSwitchVeritor(long long option, int switchAction, int agree,
                                                      const Pmx::CStringT<char> &email, int deleteAssets) {
    KRC_LOG(2) << "making request - RespondToSwitchOnVeritor, VRTOption = " << StringifyVeritorOption(option).c_str()
               << ", switchAction = " << StringifyVeritorSwitchAction(switchAction).c_str() << ", email = " << kDumpMask
               << ", agree = " << DumpBoolWord(agree) << " ";
    KRCVeritorReq r;
    r.action = KRCVeritorActionReceiveSwitchReq;
    r.option = option;
    r.switchAction = switchAction;
    r.agree = agree;
    r.email = email;
    r.deleteAssets = deleteAssets;
    return RequestVeritor(r);
}

// Goes out as action 5 with the option and the answer only; agree is always stored, so 0 is sent
// as a plain refusal.
bool KRCRequestMeetingControl::ConfirmVeritorStatusWhenJoin(long long option, int agree) {
    KRC_LOG(2) << "making request - ConfirmVeritorStatusWhenJoin, VRTOption = "
               << StringifyVeritorOption(option).c_str() << ", agree = " << DumpBoolWord(agree) << " ";
    KRCVeritorReq r;
    r.action = KRCVeritorActionStatusBeforeHostJoin;
    r.option = option;
    r.agree = agree;
    return RequestVeritor(r);
}

// Starts the enable flow. r.agree must stay unset, since its absence is the only thing that
// separates this request from the reply built by RespondToEnableVeritor.
bool KRCRequestMeetingControl::EnableVeritor(long long option) {
    KRC_LOG(2) << "making request - EnableVeritor, VRTOption = " << StringifyVeritorOption(option).c_str() << " ";
    KRCVeritorReq r;
    r.action = KRCVeritorActionEnableFlow;
    r.option = option;
    return RequestVeritor(r);
}

// Same action and option as EnableVeritor, but with agree stored. Even 0 counts as a stored value,
// so the room receives agree = false and not a missing field.
bool KRCRequestMeetingControl::RespondToEnableVeritor(long long option, int agree) {
    KRC_LOG(2) << "making request - RespondToEnableVeritor, VRTOption = " << StringifyVeritorOption(option).c_str()
               << ", agree = " << DumpBoolWord(agree) << " ";
    KRCVeritorReq r;
    r.action = KRCVeritorActionEnableFlow;
    r.option = option;
    r.agree = agree;
    return RequestVeritor(r);
}

// Dismissing is sent as action 7 with agree false. No option is set, because that branch of
// RequestVeritor doesn't read one.
bool KRCRequestMeetingControl::DismissVeritorReminder() {
    KRC_LOG(2) << "making request - DismissVeritorReminder ";
    KRCVeritorReq r;
    r.action = KRCVeritorActionRemindEnable;
    r.agree = 0;
    return RequestVeritor(r);
}

// The value is put in notRemindAgain, not in agree; RequestVeritor moves it to the wire's agree
// field.
bool KRCRequestMeetingControl::NotRemindVeritor(int notRemindAgain) {
    KRC_LOG(2) << "making request - notRemindAgain = " << DumpBoolWord(notRemindAgain) << " ";
    KRCVeritorReq r;
    r.action = KRCVeritorActionRequestNotRemind;
    r.notRemindAgain = notRemindAgain;
    return RequestVeritor(r);
}

// Works like RequestVeritor for the asset events: one record in, one sub-message out, with the
// event choosing which fields are read. A field set by a caller but not listed in its branch is
// silently not sent, so a new field needs a change both here and in the caller.
bool KRCRequestMeetingControl::RequestClaimAndSaveAssets(const KRCClaimAndSaveAssetsReq &r) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_CLAIM_AND_SAVE_ASSETS);
    pb::ClaimAndSaveAssetsREQ *claim = request->mutable_claim_and_save_assets();
    switch (r.event) {
    case KRCClaimAndSaveAssetsEventShowQRCode:
        claim->set_action(pb::ClaimAndSaveAssetsREQ::CLAIM_SHOW_QR_CODE);
        claim->set_is_show(r.isShow != 0);
        claim->set_feature_options(r.featureOptions);
        claim->set_is_end_meeting(r.isEndMeeting != 0);
        break;
    case KRCClaimAndSaveAssetsEventCancelClaim:
        claim->set_action(pb::ClaimAndSaveAssetsREQ::CLAIM_CANCEL);
        claim->set_user_jid(r.userJID.str());
        break;
    case KRCClaimAndSaveAssetsEventChangeWBOwner:
        claim->set_action(pb::ClaimAndSaveAssetsREQ::CLAIM_REQUEST_CHANGE_WB_OWNER);
        claim->set_doc_id(r.whiteboardID.str());
        break;
    // Shared by the paired-KMC and the contact calls, which differ on the wire only in
    // is_paired_kmc and in whether kmc_info exists. The whiteboard id is sent as doc_id even when
    // it is empty.
    case KRCClaimAndSaveAssetsEventRequestClaim:
        claim->set_action(pb::ClaimAndSaveAssetsREQ::CLAIM_REQUEST);
        claim->set_user_jid(r.userJID.str());
        claim->set_user_name(r.userName.str());
        claim->set_is_paired_kmc(r.isKMC != 0);
        claim->set_feature_options(r.featureOptions);
        claim->set_doc_id(r.whiteboardID.str());
        // Calling mutable_kmc_info() creates the sub-message, so it has to stay behind this test;
        // otherwise a contact's claim would also carry a kmc_info part.
        if (r.isKMC) claim->mutable_kmc_info()->set_socket_id(r.socketID);
        break;
    case KRCClaimAndSaveAssetsEventLegacyClaimWB:
        claim->set_action(pb::ClaimAndSaveAssetsREQ::CLAIM_LEGACY_WHITEBOARD);
        claim->set_user_jid(r.userJID.str());
        claim->set_is_agree(r.isAgree != 0);
        claim->set_user_name(r.userName.str());
        break;
    // The action alone makes the whole request; no record field is read.
    case KRCClaimAndSaveAssetsEventRefreshQRCode:
        claim->set_action(pb::ClaimAndSaveAssetsREQ::REQUEST_GENERATE_QR_CODE_URL);
        break;
    default: {
        std::ostringstream name;
        name << r.event;
        KRC_LOG_OBJ(3, this, "RequestClaimAndSaveAssets") << "unsupport option = " << name.str() << " ";
        break;
    }
    }
    return EncodeAndPassMessage(message);
}

// The three values go out together: the flags become booleans (not 0 is true), and featureOptions
// is passed as the number it is, with its text form used only in the log.
bool KRCRequestMeetingControl::AskKRToShowAssetsQRCode(int isShow, long long featureOptions, int isEndMeeting) {
    KRC_LOG(2) << "making request - AskKRToShowAssetsQRCode, isShow = " << DumpBoolWord(isShow)
               << ", featureOptions = " << StringifyMeetingAssets(featureOptions).c_str()
               << ", isEndMeeting = " << DumpBoolWord(isEndMeeting) << " ";
    KRCClaimAndSaveAssetsReq r;
    r.event = KRCClaimAndSaveAssetsEventShowQRCode;
    r.isShow = isShow;
    r.featureOptions = featureOptions;
    r.isEndMeeting = isEndMeeting;
    return RequestClaimAndSaveAssets(r);
}

bool KRCRequestMeetingControl::CancelWaitingUserClaim(const Pmx::CStringT<char> &userJID) {
    KRC_LOG(2) << "making request - CancelWaitingUserClaim, userJID = " << kDumpMask << " ";
    KRCClaimAndSaveAssetsReq r;
    r.event = KRCClaimAndSaveAssetsEventCancelClaim;
    r.userJID = userJID;
    return RequestClaimAndSaveAssets(r);
}

// The id is sent as doc_id, without a user: who takes over the whiteboard is not part of this
// request.
bool KRCRequestMeetingControl::ChangeWhiteboardOwner(const Pmx::CStringT<char> &whiteboardID) {
    KRC_LOG(2) << "making request - ChangeWhiteboardOwner, whiteboardID = " << kDumpMask << " ";
    KRCClaimAndSaveAssetsReq r;
    r.event = KRCClaimAndSaveAssetsEventChangeWBOwner;
    r.whiteboardID = whiteboardID;
    return RequestClaimAndSaveAssets(r);
}

// isKMC = 1 is what makes the builder send socketID; without it the id would be dropped without a
// log line.
bool KRCRequestMeetingControl::ChoosePairedKMCToClaimAssets(const Pmx::CStringT<char> &userJID,
                                                            const Pmx::CStringT<char> &userName,
                                                            unsigned long long socketID, long long featureOptions,
                                                            const Pmx::CStringT<char> &whiteboardID) {
    KRC_LOG(2) << "making request - ChoosePairedKMCToClaimAssets, userJID = " << kDumpMask
               << ", userName = " << kDumpMask << ", socketID = " << socketID
               << ", featureOptions = " << StringifyMeetingAssets(featureOptions).c_str()
               << ", whiteboardID = " << kDumpMask << " ";
    KRCClaimAndSaveAssetsReq r;
    r.event = KRCClaimAndSaveAssetsEventRequestClaim;
    r.userJID = userJID;
    r.userName = userName;
    r.socketID = socketID;
    r.isKMC = 1;
    r.featureOptions = featureOptions;
    r.whiteboardID = whiteboardID;
    return RequestClaimAndSaveAssets(r);
}

// Sends the same event as the paired-KMC call with isKMC = 0. socketID is left alone, as the
// builder reads it only for a KMC.
bool KRCRequestMeetingControl::ChooseContactToClaimAssets(const Pmx::CStringT<char> &userJID,
                                                          const Pmx::CStringT<char> &userName, long long featureOptions,
                                                          const Pmx::CStringT<char> &whiteboardID) {
    KRC_LOG(2) << "making request - ChooseContactToClaimAssets, userJID = " << kDumpMask << ", userName = " << kDumpMask
               << ", featureOptions = " << StringifyMeetingAssets(featureOptions).c_str()
               << ", whiteboardID = " << kDumpMask << " ";
    KRCClaimAndSaveAssetsReq r;
    r.event = KRCClaimAndSaveAssetsEventRequestClaim;
    r.userJID = userJID;
    r.userName = userName;
    r.isKMC = 0;
    r.featureOptions = featureOptions;
    r.whiteboardID = whiteboardID;
    return RequestClaimAndSaveAssets(r);
}

// Both answers use this call: isAgree 0 is sent as an explicit false together with the user's id
// and name, so a refusal also tells whom it is about.
bool KRCRequestMeetingControl::ClaimLegacyWhiteboard(const Pmx::CStringT<char> &userJID,
                                                     const Pmx::CStringT<char> &userName, int isAgree) {
    KRC_LOG(2) << "making request - ClaimLegacyWhiteboard, userJID = " << kDumpMask << ", userName = " << kDumpMask
               << ", isAgree = " << DumpBoolWord(isAgree) << " ";
    KRCClaimAndSaveAssetsReq r;
    r.event = KRCClaimAndSaveAssetsEventLegacyClaimWB;
    r.userJID = userJID;
    r.userName = userName;
    r.isAgree = isAgree;
    return RequestClaimAndSaveAssets(r);
}

bool KRCRequestMeetingControl::RefreshAssetsQRCode() {
    KRC_LOG(2) << "making request - RefreshAssetsQRCode ";
    KRCClaimAndSaveAssetsReq r;
    r.event = KRCClaimAndSaveAssetsEventRefreshQRCode;
    return RequestClaimAndSaveAssets(r);
}

} // namespace KRC
