/*
 * Builds the protobuf messages for whiteboard and in-meeting app requests and hands each to the
 * inherited EncodeAndPassMessage, whose result is returned to the caller. A base-class helper
 * first prepares the inner request in a local message; the method then sets its type and fills the
 * sub-message that goes with that type. The cloud whiteboard action travels as a PT request, the
 * others as meeting requests. Both privilege setters go through ChangeWhiteboardSettings, and
 * nothing is kept between calls.
 */
#include "Request/KRCRequestWhiteboard.h"

#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

int KRCRequestWhiteboard::RequestCloudWhiteboardAction(KRCCloudWhiteboardAction action) {
    KRC_LOG(2) << "making request - RequestCloudWhiteboardAction, action = "
               << StringFromKRCCloudWhiteboardAction(action).c_str() << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    // With no inner request to fill, nothing is encoded or passed on, and the caller gets 0.
    if (!request) return 0;
    request->set_type(pb::PTRequestProto::PT_CLOUD_WHITEBOARD);
    pb::CloudWhiteboardREQ *req = request->mutable_cloud_whiteboard();
    // The cast itself checks nothing, so this test keeps unknown numbers out of the message:
    // action 2 sends the type and an empty cloud_whiteboard.
    if (action == 0 || action == 1) req->set_action(static_cast<pb::CloudWhiteboardREQ::CloudWhiteboardAction>(action));
    return EncodeAndPassMessage(message);
}

int KRCRequestWhiteboard::ConfirmCloudWhiteboardUserChoice(KRCCloudWhiteboardUserChoiceType choice,
                                                           KRCCloudWhiteboardWebWbState state) {
    KRC_LOG(2) << "making request - ConfirmCloudWhiteboardUserChoice, choice = "
               << StringFromKRCCloudWhiteboardUserChoiceType(choice).c_str()
               << ", webWbState = " << StringFromKRCCloudWhiteboardWebWbState(state).c_str() << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_CLOUD_WHITEBOARD);
    pb::CloudWhiteboardREQ *req = meeting->mutable_cloud_whiteboard();
    // The action is fixed here because this sub-message type also serves
    // RequestCloudWhiteboardAction; choice and state are extra fields beside it.
    req->set_action(pb::CloudWhiteboardREQ::USER_CHOICE);
    if (choice == 0 || choice == 1) req->set_user_choice(static_cast<pb::CloudWhiteboardREQ::UserChoiceType>(choice));
    // Checked apart from choice, so one can be sent without the other: choice 5 with state 0 sends
    // only the state.
    if (state >= 0 && state <= 4) req->set_web_wb_state(state);
    return EncodeAndPassMessage(message);
}

int KRCRequestWhiteboard::EnableAttendeesShareWhiteboards(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " attendees share whiteboards ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_ALLOW_ATTENDEES_WHITEBOARDS);
    // Written in both cases, so disabling sends an explicit false; a nonzero enable, even a
    // negative one, counts as true.
    meeting->mutable_allow_attendees_whiteboards()->set_is_allow(enable != 0);
    return EncodeAndPassMessage(message);
}

int KRCRequestWhiteboard::ChangeWhiteboardSharePrivilege(KRCWhiteboardSharePrivilegeType type) {
    KRC_LOG(2) << "making request - ChangeWhiteboardSharePrivilege, type = "
               << StringFromKRCWhiteboardSharePrivilegeType(type).c_str() << " ";
    // The null leaves the initiate privilege out of the message. The pointer to the parameter is
    // used only during the call.
    return ChangeWhiteboardSettings(&type, nullptr);
}

int KRCRequestWhiteboard::ChangeWhiteboardInitiatePrivilege(KRCWhiteboardInitiatePrivilegeType type) {
    KRC_LOG(2) << "making request - ChangeWhiteboardInitiatePrivilege, type = "
               << StringFromKRCWhiteboardInitiatePrivilegeType(type).c_str() << " ";
    return ChangeWhiteboardSettings(nullptr, &type);
}

int KRCRequestWhiteboard::ChangeWhiteboardSettings(KRCWhiteboardSharePrivilegeType *sharePrivilege,
                                                   KRCWhiteboardInitiatePrivilegeType *initiatePrivilege) {
    using Info = pb::WhiteboardSettingsInfo;
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_WHITEBOARD_SETTINGS);
    Info *info = meeting->mutable_whiteboard_settings()->mutable_whiteboard_settings_info();
    if (sharePrivilege && *sharePrivilege == KRCWhiteboardSharePrivilegeTypeHostGrab)
        info->set_share_privilege(Info::HOST_GRAB);
    if (sharePrivilege && *sharePrivilege == KRCWhiteboardSharePrivilegeTypeAnyoneGrab)
        info->set_share_privilege(Info::ANYONE_GRAB);
    // The wire values start one lower than the SDK's: 1 is sent as 0 and 3 as 2, while 0 or 4 sets
    // no field.
    if (initiatePrivilege && *initiatePrivilege >= 1 && *initiatePrivilege <= 3)
        info->set_initiate_privilege(static_cast<Info::InitiatePrivilegeType>(*initiatePrivilege - 1));
    return EncodeAndPassMessage(message);
}

int KRCRequestKaloApps::GetMeetingTokenForApps() {
    KRC_LOG(2) << "making request - request meeting token for apps ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return 0;
    meeting->set_type(MR::MT_KALO_APPS);
    // The action is the whole request; the return value tells only how passing it on went and
    // carries no token.
    meeting->mutable_meeting_kalo_apps()->set_action(pb::MeetingKaloAppsREQ::APP_ACCESS_TOKEN);
    return EncodeAndPassMessage(message);
}

} // namespace KRC
