/*
 * Turns the room's meeting answers and notices into KRC records and posts them through ParseDone
 * under an event number, the event's name and a message type. The readers test the wire message
 * from the outside in: they return 0 and post nothing when a part they need is absent, and 1 once
 * they have posted. Answers to start requests first pass through ReadStartAnswer, which finds the
 * result and the request being answered; plain acknowledgements get their command from
 * CommandFromMeetingEvent. The readers are const and fill local records, so they do not depend on
 * the order in which messages arrive.
 */
#include "Parser/KRCParserMeeting.h"

#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCMeetingFlowRecords.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomRes.h"
#include "Util/KRCRoomStateRecords.h"

namespace KRC {

// Translates the wire event of an acknowledged request into the command number the controller
// sees. An event without a case here yields KRCMeetingEventUnknown, so a newly acknowledged
// request needs its own case before its answer can be told apart.
int32_t KRCParserMeeting::CommandFromMeetingEvent(int wireEvent) {
    switch (wireEvent) {
    case wire::MeetingRequestProto::MT_UPDATE_MY_AUDIO:
        return KRCMeetingEventUpdateMyAudio;
    case wire::MeetingRequestProto::MT_UPDATE_MY_VIDEO:
        return KRCMeetingEventUpdateMyVideo;
    case wire::MeetingRequestProto::MT_EXIT_MEETING:
        return KRCMeetingEventExitMeeting;
    case wire::MeetingRequestProto::MT_UPDATE_WALLVIEW_STYLE:
        return KRCMeetingEventUpdateVideoLayout; // the wall-view style is acknowledged as a layout change
    case wire::MeetingRequestProto::MT_CONF_NEED_PASSWORD:
        return KRCMeetingEventConfNeedPassword;
    case wire::MeetingRequestProto::MT_DTFM_CALL:
        return KRCMeetingEventDtmfCall;
    case wire::MeetingRequestProto::MT_SHARE_BLACKMAGIC:
        return KRCMeetingEventShareBlackMagic;
    case wire::MeetingRequestProto::MT_MANUAL_H323_ROOM:
        return KRCMeetingEventInviteRoomSystemManually;
    case wire::MeetingRequestProto::MT_SWITCH_CAMERA_FOR_VIDEO:
        return KRCMeetingEventSwitchCameraForVideo;
    case wire::MeetingRequestProto::MT_VIDEO_REQUEST_UNMUTE_BYHOST:
        return KRCMeetingEventVideoRequestUnmuteByHost;
    case wire::MeetingRequestProto::MT_SET_SPOTLIGHT:
        return KRCMeetingEventSetSpotlight;
    case wire::MeetingRequestProto::MT_SET_SHARE_SETTING:
        return KRCMeetingEventMultiShare;
    // Both pin requests share one command, so the command alone does not show which of them was
    // answered.
    case wire::MeetingRequestProto::MT_PIN_SHARE_SOURCE_ON_SCREEN:
    case wire::MeetingRequestProto::MT_KRW_PIN_SHARE_SOURCE_ON_SCREEN:
        return KRCMeetingEventPinShare;
    case wire::MeetingRequestProto::MT_SHARE_CAMERA:
        return KRCMeetingEventShareCamera;
    case wire::MeetingRequestProto::MT_RAISE_HAND:
        return KRCMeetingEventRaiseHand;
    case wire::MeetingRequestProto::MT_CHAT_DISPLAY_SETTINGS:
        return KRCMeetingEventChatDisplaySettings;
    case wire::MeetingRequestProto::MT_AUDIO_REQUEST_UNMUTE_BYHOST:
        return KRCMeetingEventAudioRequestUnmuteByhost;
    case wire::MeetingRequestProto::MT_LIVE_TRANSCRIPTION:
        return KRCMeetingEventLiveTranscription;
    case wire::MeetingRequestProto::MT_WEBINAR_PRACTICE_SESSION:
        return KRCMeetingEventWebinarPracticeSession;
    default:
        return KRCMeetingEventUnknown;
    }
}

// Handles the answers that carry only a result. One record type serves all of them, with
// res.command saying which request it belongs to.
int KRCParserMeeting::ParseMeetingCommonResponseProto(const wire::MeetingResponseProto &response) const {
    if (!response.has_common_res()) {
        KRC_LOG(3) << "commonResponse is absent ";
        return 0;
    }
    if (!response.common_res().has_result()) {
        KRC_LOG(3) << "result is absent ";
        return 0;
    }
    const int type = response.type();
    KRCRoomRes res;
    res.result = response.common_res().result();
    KRC_LOG(2) << "result of " << StringFromMeetingEvent(type).c_str() << " response = " << res.result << " ";
    // The id is optional: without it the answer is still posted, and requestId keeps its default.
    if (response.has_meeting_request_data() && response.meeting_request_data().has_request_id())
        res.requestId = response.meeting_request_data().request_id();
    res.command = CommandFromMeetingEvent(type);
    // Only logged. The answer goes out all the same, with its result and the unknown command.
    if (res.command == KRCMeetingEventUnknown)
        KRC_LOG(3) << "unhandled meeting command response = " << StringFromMeetingEvent(type).c_str() << " ";
    ParseDone(KRCMeetingEventCommonResponse, "KRCMeetingEventCommonResponse", KRCRoomMessageTypeResponse, res);
    return 1;
}

namespace {
// The room's start type of a personal meeting: 1 and 2 share, 3 calls out, anything else is a normal meeting.
KRCMeetingType MeetingTypeFromStartType(int value) {
    switch (value) {
    case 1:
    case 2:
        return KRCMeetingTypeSharingMeeting;
    case 3:
        return KRCMeetingTypePSTNCalloutMeeting;
    default:
        return KRCMeetingTypeNormalMeeting;
    }
}
} // namespace

// Adds the request's id to what ReadAnswer delivers. True does not promise a request: the pointer
// can still be null, and requestId is then left as it was, so callers test the pointer before
// using it.
bool KRCParserMeeting::ReadStartAnswer(const char *method, const wire::PTResponseProto &response, int32_t &result,
                                       const wire::PTRequestProto *&request, Pmx::CStringT<char> &requestId) const {
    if (!ReadAnswer(method, response, result, request)) return false;
    if (request != nullptr) requestId = request->request_id();
    return true;
}

// Posts in two shapes. Without the original request the record holds just the result and the
// command; with it, the meeting number, type and item are copied back from what was asked.
int KRCParserMeeting::ParseStartPMIRES(const wire::PTResponseProto &response) const {
    KRCStartPMIRes res;
    const wire::PTRequestProto *answered = nullptr;
    if (!ReadStartAnswer(__func__, response, res.result, answered, res.requestId)) return 0;
    res.command = KRCPtEventStartPMI;
    if (answered) {
        const wire::PTRequestProto &request = *answered;
        // A request that came along must be a start_pmi one. Otherwise nothing is posted, even
        // though a result has already been read.
        if (!request.has_start_pmi()) {
            KRC_LOG(3) << "start_pmi is absent ";
            return 0;
        }
        const wire::StartPMIREQ &start = request.start_pmi();
        if (start.has_meeting_number()) res.meetingNumber = start.meeting_number();
        // start_type is not tested for presence. If absent it reads as its protobuf default, and
        // whatever is not 1, 2 or 3 counts as a normal meeting.
        res.meetingType = MeetingTypeFromStartType(start.start_type());
        // The item is converted into a local and assigned only when the request carried one, so
        // meetingItem otherwise stays at its default.
        if (start.has_meeting_list_item()) {
            KRCMeetingItem item;
            ParsePTMeetingItem(start.meeting_list_item(), item);
            res.meetingItem = item;
        }
    }
    ParseDone(KRCPtEventStartPMI, "KRCPtEventStartPMI", KRCRoomMessageTypeResponse, res);
    return 1;
}

// Reads the start_instant part of the notice but posts under KRCPtEventStartPMI, the same event as
// ParseStartPMIRES. The message type separates the two, and the record differs as well:
// KRCStartPMINot here, KRCStartPMIRes there.
int KRCParserMeeting::ParseStartPmiNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_start_instant()) {
        KRC_LOG(3) << "startPmi is absent ";
        return 0;
    }
    const wire::StartInstantNOT &start = notification.start_instant();
    if (!start.has_is_success()) {
        KRC_LOG(3) << "is_success is absent ";
        return 0;
    }
    KRCStartPMINot res;
    res.success = start.is_success() ? 1 : 0;
    // Copied whenever it is sent, whatever is_success says. A failure without a code is posted
    // with the default errorCode.
    if (start.has_result_code()) res.errorCode = start.result_code();
    ParseDone(KRCPtEventStartPMI, "KRCPtEventStartPMI", KRCRoomMessageTypeNotification, res);
    return 1;
}

// Follows the same path as ParseStartPMIRES, but takes only the meeting item from the request;
// number and type are not copied into separate members.
int KRCParserMeeting::ParseStartMeetingRES(const wire::PTResponseProto &response) const {
    KRCStartMeetingRes res;
    const wire::PTRequestProto *answered = nullptr;
    if (!ReadStartAnswer(__func__, response, res.result, answered, res.requestId)) return 0;
    res.command = KRCPtEventStartMeeting;
    if (answered) {
        const wire::PTRequestProto &request = *answered;
        // As with the personal meeting, an attached request of another kind ends the parse without
        // a post.
        if (!request.has_start_meeting()) {
            KRC_LOG(3) << "start_meeting is absent ";
            return 0;
        }
        if (request.start_meeting().has_meeting_item()) {
            KRCMeetingItem item;
            ParsePTMeetingItem(request.start_meeting().meeting_item(), item);
            res.meetingItem = item;
        }
    }
    ParseDone(KRCPtEventStartMeeting, "KRCPtEventStartMeeting", KRCRoomMessageTypeResponse, res);
    return 1;
}

// Unlike the other readers here, it returns 0 without a log line when the notice has no
// meeting_error; only a missing error_info inside it is logged.
int KRCParserMeeting::ParseConnectMeetingErrorNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_meeting_error()) return 0;
    if (!notification.meeting_error().has_error_info()) {
        KRC_LOG(3) << "errorInfo is absent ";
        return 0;
    }
    const wire::MeetingErrorInfo &in = notification.meeting_error().error_info();
    KRCConnectMeetingErrorNot res;
    // The code is read without a presence test, so an absent one arrives as its protobuf default.
    // The optional texts below are copied only when sent.
    res.errorNumber = in.error_code();
    if (in.has_error_info()) res.errorInfo = in.error_info();
    if (in.has_error_title()) res.errorTitle = in.error_title();
    if (in.has_error_desc_link()) res.errorDescLink = in.error_desc_link();
    if (in.has_leave_reason()) res.leaveReason = in.leave_reason();
    // The level is asked first so that the stream is not built when the line would not be written.
    // The parts are tested on the wire message rather than on res, so a text that was sent empty
    // still appears in the line.
    if (::logging::IsLevelOn(2)) {
        std::ostringstream line;
        line << "parsing ConnectMeetingErrorNotification, errorNumber = " << res.errorNumber;
        if (in.has_error_info()) line << ", errorInfo = " << res.errorInfo.c_str();
        if (in.has_error_title()) line << ", errorTitle = " << res.errorTitle.c_str();
        if (in.has_error_desc_link()) line << ", errorDescLink = " << res.errorDescLink.c_str();
        if (in.has_leave_reason()) line << ", leave reason = " << res.leaveReason;
        KRC_LOG(2) << line.str() << " ";
    }
    ParseDone(KRCPtEventConnectMeetingError, "KRCPtEventConnectMeetingError", KRCRoomMessageTypeNotification, res);
    return 1;
}

// Reads the same wire record as ParseConnectMeetingErrorNotification, but passes on only its code
// and text. Title, link and leave reason are not carried over.
int KRCParserMeeting::ParseMeetingEndedInfoNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_meeting_end()) {
        KRC_LOG(3) << "meetingEndInfoNot is absent ";
        return 0;
    }
    if (!notification.meeting_end().has_end_info()) {
        KRC_LOG(3) << "MeetingErrorInfo is absent ";
        return 0;
    }
    const wire::MeetingErrorInfo &in = notification.meeting_end().end_info();
    KRCMeetingEndInfoNot res;
    res.errorNumber = in.error_code();
    // No presence test is made: an absent text reads as the protobuf default.
    res.errorInfo = in.error_info();
    ParseDone(KRCPtEventMeetingEndInfo, "KRCPtEventMeetingEndInfo", KRCRoomMessageTypeNotification, res);
    return 1;
}

int KRCParserMeeting::ParseCallStatusNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_meeting_status()) {
        KRC_LOG(3) << "meetingStatus is absent ";
        return 0;
    }
    if (!notification.meeting_status().has_status()) {
        KRC_LOG(3) << "status is absent ";
        return 0;
    }
    const wire::PTMeetingStatus &status = notification.meeting_status().status();
    // The status sits two levels down, and each level is tested because a protobuf getter on an
    // absent part would quietly return a default, which could pass for a real status.
    if (!status.has_meeting_status()) {
        KRC_LOG(3) << "meetingStatus is absent ";
        return 0;
    }
    const int value = status.meeting_status();
    KRC_LOG(2) << "meeting status = " << StringFromPTCallStatus(value).c_str() << " ";
    // Starts at not in a meeting, which is what an unknown value is posted as. Values 0 to 3 carry
    // over by number; a 7 is logged and still posted, as not in a meeting.
    KRCMeetingStatus posted = KRCMeetingStatusNotInMeeting;
    if (value >= 0 && value <= 3) {
        posted = static_cast<KRCMeetingStatus>(value);
    } else {
        KRC_LOG(3) << "unknown meeting status = " << value << " ";
    }
    // The payload is the bare enum value, not a record around it.
    ParseDone(KRCPtEventCallStatus, "KRCPtEventCallStatus", KRCRoomMessageTypeNotification, posted);
    return 1;
}

// The meeting type is required, the starting flag is not.
int KRCParserMeeting::ParseGoingToBeInMeetingNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_going_to_be_in_meeting()) {
        KRC_LOG(3) << "going_to_be_in_meeting is absent ";
        return 0;
    }
    const wire::GoingToBeInMeetingNOT &in = notification.going_to_be_in_meeting();
    if (!in.has_meeting_type()) {
        KRC_LOG(3) << "meeting_type is absent ";
        return 0;
    }
    KRCGoingToBeInMeetingNot res;
    const int value = in.meeting_type();
    // The same mapping as MeetingTypeFromStartType, written out so that an unknown value can be
    // logged: 2 gives a sharing meeting and 3 a callout, while 4 is logged and posted as a normal
    // meeting.
    switch (value) {
    case 0:
        res.meetingType = KRCMeetingTypeNormalMeeting;
        break;
    case 1:
    case 2:
        res.meetingType = KRCMeetingTypeSharingMeeting;
        break;
    case 3:
        res.meetingType = KRCMeetingTypePSTNCalloutMeeting;
        break;
    default:
        KRC_LOG(3) << "Unknown meeting type ( " << value << " ) ";
        res.meetingType = KRCMeetingTypeNormalMeeting;
        break;
    }
    // The && binds before the ?:, so an absent flag and a false one both give 0, and only a flag
    // that is present and true gives 1.
    res.isStarting = in.has_is_starting() && in.is_starting() ? 1 : 0;
    KRC_LOG(2) << "Going to be in meeting, meeting type: " << StringFromMeetingType(res.meetingType).c_str()
               << ", is starting: " << (res.isStarting ? "true" : "false") << " ";
    ParseDone(KRCPtEventGoingToBeInMeeting, "KRCPtEventGoingToBeInMeeting", KRCRoomMessageTypeNotification, res);
    return 1;
}

int KRCParserMeeting::ParseAskToJoinThirdPartyMeetingNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_ask_to_join_third_party_meeting()) {
        KRC_LOG(3) << "ask_to_join_third_party_meeting is absent ";
        return 0;
    }
    if (!notification.ask_to_join_third_party_meeting().has_third_party_meeting_item()) {
        KRC_LOG(3) << "third_party_meeting_item is absent ";
        return 0;
    }
    // The converted item is itself the payload, with no notice record around it.
    KRCMeetingItem item;
    ParsePTMeetingItem(notification.ask_to_join_third_party_meeting().third_party_meeting_item(), item);
    ParseDone(KRCPtEventAskToJoinThirdPartyMeeting, "KRCPtEventAskToJoinThirdPartyMeeting",
              KRCRoomMessageTypeNotification, item);
    return 1;
}

// Passes the start result on as a plain int without checking its range, so interpreting the number
// is left to the receiver.
int KRCParserMeeting::ParseStartMeetingWithHostKeyNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_start_meeting_with_hostkey()) {
        KRC_LOG(3) << "start_meeting_with_hostkey is absent ";
        return 0;
    }
    if (!notification.start_meeting_with_hostkey().has_start_result()) {
        KRC_LOG(3) << "start_result is absent ";
        return 0;
    }
    const int result = notification.start_meeting_with_hostkey().start_result();
    KRC_LOG(2) << "parsing StartMeetingWithHostKeyNotification, result = " << result << " ";
    ParseDone(KRCPtEventStartMeetingWithHostKey, "KRCPtEventStartMeetingWithHostKey", KRCRoomMessageTypeNotification,
              result);
    return 1;
}

// An exit without a result is not posted; one without a reason is, with reason 0.
int KRCParserMeeting::ParseExitMeetingNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_exit_meeting()) {
        KRC_LOG(3) << "exitMeeting is absent ";
        return 0;
    }
    const wire::ExitMeetingNOT &in = notification.exit_meeting();
    if (!in.has_result()) {
        KRC_LOG(3) << "result is absent ";
        return 0;
    }
    KRCMTExitMeetingNot res;
    res.result = in.result();
    const int reason = in.has_reason() ? static_cast<int>(in.reason()) : 0;
    // The posted reason is held to 0 to 2, while the log line below uses the raw one: a 5 is
    // posted as 0 but logged as the text for 5.
    res.reason = reason >= 0 && reason <= 2 ? reason : 0;
    KRC_LOG(2) << "parsing exitMeetingNotification, result = " << res.result
               << ", reason = " << StringFromExitMeetingReason(reason).c_str() << " ";
    ParseDone(KRCMeetingEventExitMeeting, "KRCMeetingEventExitMeeting", KRCRoomMessageTypeNotification, res);
    return 1;
}

int KRCParserMeeting::ParseDataCenterRegionNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_data_center_region_message()) {
        KRC_LOG(3) << "DataCenterRegionMessageNOT is absent ";
        return 0;
    }
    const wire::DataCenterRegionMessageNOT &in = notification.data_center_region_message();
    // The outer part and the text inside it share one name. The test above was for the part, this
    // one is for the text, which must be there for the notice to be posted.
    if (!in.has_data_center_region_message()) {
        KRC_LOG(3) << "data_center_region_message is absent ";
        return 0;
    }
    KRCDataCenterRegionMessageNot res;
    res.message = in.data_center_region_message();
    // The link is optional; without it learnMoreURL stays at its default and the message is posted
    // alone.
    if (in.has_learn_more_url()) {
        res.learnMoreURL = in.learn_more_url();
        KRC_LOG(2) << "learn more url is " << res.learnMoreURL.c_str() << " ";
    }
    KRC_LOG(2) << "data center region message is " << res.message.c_str() << " ";
    ParseDone(KRCMeetingEventDataCenterRegion, "KRCMeetingEventDataCenterRegion", KRCRoomMessageTypeNotification, res);
    return 1;
}

} // namespace KRC
