/*
 * Builds the room-level calendar requests and passes them on. Each builder logs the call, makes a
 * PT request inside a local message, sets the type together with the matching sub-message, and
 * hands the message to EncodeAndPassMessage; if no request can be made it returns false with
 * nothing sent. Showing and closing the upcoming-meeting alert both go through
 * UpcomingMeetingAlert. Meeting items are written by SetPTMeetingListItem, and the methods keep no
 * state between calls. The log line comes first, so it shows an attempt and not a delivery.
 */
#include "Request/KRCRequestMeetingList.h"

#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingItem.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {
// The item's log dump: personal texts are masked by the item itself.
std::string DumpMeetingItem(const KRCMeetingItem &item) {
    // Relies on the item's own stream operator, so a new personal field in the item has to be
    // masked there, not here.
    std::ostringstream os;
    os << item;
    return os.str();
}
} // namespace

bool KRCRequestMeetingList::ListMeeting() {
    KRC_LOG(2) << "making request - listMeeting ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_LIST_MEETING);
    // The result is dropped on purpose: the call marks the empty list_meeting part as present,
    // which setting the type alone would not do.
    request->mutable_list_meeting();
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingList::UpcomingMeetingAlert(KRCUpcomingMeetingAlertPhase phase,
                                                 const Pmx::CStringT<char> &meetingTitle,
                                                 const Pmx::CStringT<char> &meetingStartTime,
                                                 const Pmx::CStringT<char> &voiceCommandPrompt,
                                                 const KRCMeetingItem *meetingItem) {
    KRC_LOG(2) << "making request - UpcomingMeetingAlert: " << StringFromKRCUpcomingMeetingAlertPhase(phase).c_str()
               << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_UPCOMING_MEETING_ALERT);
    pb::UpcomingMeetingAlertREQ *alert = request->mutable_meeting_alert();
    // The cast is done only inside the known range, so a phase such as 7 never reaches the
    // protobuf enum. The field is then left unset and the rest of the alert is still sent.
    if (phase >= KRCUpcomingMeetingAlertPhaseClose && phase <= KRCUpcomingMeetingAlertPhaseDuringMeeting)
        alert->set_phase(static_cast<pb::UpcomingMeetingAlertREQ::UpcomingMeetingAlertPhase>(phase));
    // Empty texts are skipped so that the field is absent, not present and empty. The close
    // request depends on this: it passes three empty texts and a null item and so carries the
    // phase alone.
    if (!meetingTitle.empty()) alert->set_meeting_title(meetingTitle.str());
    if (!meetingStartTime.empty()) alert->set_meeting_start_time(meetingStartTime.str());
    if (!voiceCommandPrompt.empty()) alert->set_voice_command_prompt(voiceCommandPrompt.str());
    if (meetingItem) SetPTMeetingListItem(alert->mutable_meeting_item(), *meetingItem);
    return EncodeAndPassMessage(message);
}

// Takes the item by reference, so an alert shown this way always includes one; only a direct call
// of UpcomingMeetingAlert can leave it out.
bool KRCRequestMeetingList::ShowUpcomingMeetingAlert(int duringMeeting, const Pmx::CStringT<char> &meetingTitle,
                                                     const Pmx::CStringT<char> &meetingStartTime,
                                                     const Pmx::CStringT<char> &voiceCommandPrompt,
                                                     const KRCMeetingItem &meetingItem) {
    return UpcomingMeetingAlert(duringMeeting ? KRCUpcomingMeetingAlertPhaseDuringMeeting
                                              : KRCUpcomingMeetingAlertPhasePreMeeting,
                                meetingTitle, meetingStartTime, voiceCommandPrompt, &meetingItem);
}

bool KRCRequestMeetingList::CloseUpcomingMeetingAlert() {
    return UpcomingMeetingAlert(KRCUpcomingMeetingAlertPhaseClose, Pmx::CStringT<char>(), Pmx::CStringT<char>(),
                                Pmx::CStringT<char>(), nullptr);
}

bool KRCRequestMeetingList::ScheduleCalendarEvent(const KRCMeetingItem &item, int kind, int flag) {
    KRC_LOG(2) << "making request - scheduleCalendarEvent " << DumpMeetingItem(item) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_SCHEDULE_CALENDAR_EVENT);
    pb::ScheduleCalendarEventREQ *schedule = request->mutable_schedule_calendar();
    SetPTMeetingListItem(schedule->mutable_event_item(), item);
    // A kind other than 0 counts as 2: kind 0 gives type 1, kind 1 and kind 5 both give type 2.
    schedule->set_schedule_type(kind ? 2 : 1);
    schedule->set_option_4(flag != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingList::DeleteCalendarEvent(const KRCMeetingItem &item, const Pmx::CStringT<char> &deletedBy) {
    KRC_LOG(2) << "making request - deleteCalendarEvent " << DumpMeetingItem(item) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_DELETE_CALENDAR_EVENT);
    pb::DeleteCalendarEventREQ *remove = request->mutable_delete_calendar();
    // An empty deletedBy leaves the field out, while the event item is always sent.
    if (!deletedBy.empty()) remove->set_deleted_by(deletedBy.str());
    SetPTMeetingListItem(remove->mutable_event_item(), item);
    return EncodeAndPassMessage(message);
}

// Check-in and check-out share one request type and differ in update_type, 1 here and 2 for
// check-out. Both send the old and the new state of the item.
bool KRCRequestMeetingList::CheckInCalendarEvent(const KRCMeetingItem &item) {
    KRC_LOG(2) << "making request - checkInCalendarEvent " << DumpMeetingItem(item) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_UPDATE_MEETING_LIST_ITEM);
    pb::UpdateMeetingListItemREQ *update = request->mutable_update_meeting_list_item();
    update->set_update_type(1);
    SetPTMeetingListItem(update->mutable_old(), item);
    // The order matters. old must be filled before it is merged into the still empty new state,
    // and the status must be set after the merge, or a status already in the old item would
    // overwrite the "1". The old part keeps its own status.
    update->mutable_new_()->MergeFrom(update->old());
    update->mutable_new_()->set_check_in_status("1");
    return EncodeAndPassMessage(message);
}

// Unlike check-in, the new state comes from the caller and is sent as given. No status is set
// here, so newItem must already hold the checked-out values. Only the old item is logged.
bool KRCRequestMeetingList::CheckOutCalendarEvent(const KRCMeetingItem &oldItem, const KRCMeetingItem &newItem) {
    KRC_LOG(2) << "making request - checkOutCalendarEvent " << DumpMeetingItem(oldItem) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_UPDATE_MEETING_LIST_ITEM);
    pb::UpdateMeetingListItemREQ *update = request->mutable_update_meeting_list_item();
    update->set_update_type(2);
    SetPTMeetingListItem(update->mutable_old(), oldItem);
    SetPTMeetingListItem(update->mutable_new_(), newItem);
    return EncodeAndPassMessage(message);
}

// The item tells the room which meeting's alert is meant; CLOSE is the only request type this
// class sends for it.
bool KRCRequestMeetingList::CloseAutoReleaseMeetingAlert(const KRCMeetingItem &item) {
    KRC_LOG(2) << "making request - CloseAutoReleaseMeetingAlert " << DumpMeetingItem(item) << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_AUTO_RELEASE_ALERT);
    pb::AutoReleaseAlertREQ *alert = request->mutable_auto_release_alert();
    SetPTMeetingListItem(alert->mutable_meeting_item(), item);
    alert->set_request_type(pb::AutoReleaseAlertREQ::CLOSE);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingList::TransferMeeting(const Pmx::CStringT<char> &deviceID, const Pmx::CStringT<char> &resource,
                                            const Pmx::CStringT<char> &meetingNumber) {
    // Masking applies to the log only; the request below carries the full values.
    KRC_LOG(2) << "making request - transferMeeting, deviceID = " << MaskFrontHalfForLog(deviceID).c_str()
               << " resource = " << MaskFrontHalfForLog(resource).c_str()
               << " meetingNumber = " << MaskFrontHalfForLog(meetingNumber).c_str() << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_TRANSFER_MEETING);
    pb::TransferMeetingREQ *transfer = request->mutable_transfer_meeting();
    // Each value is optional on its own. With all three empty, a transfer request without details
    // is still sent, so a caller that needs a target must check before calling.
    if (!deviceID.empty()) transfer->set_device_id(deviceID.str());
    if (!resource.empty()) transfer->set_resource(resource.str());
    if (!meetingNumber.empty()) transfer->set_meeting_number(meetingNumber.str());
    return EncodeAndPassMessage(message);
}

} // namespace KRC
