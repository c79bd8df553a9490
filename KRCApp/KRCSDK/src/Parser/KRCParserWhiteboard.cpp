/*
 * Whiteboard messages, already decoded by protobuf, become KRC records here and go out through
 * ParseDone. A notification handler checks that its sub-message is present, fills a local record,
 * hands it over with the event's number and name, and returns 1. The three sub-message converters
 * only fill a record the caller owns and never post, so a handler must look at their result before
 * posting. No method keeps anything between calls. What a missing or unknown value does differs
 * from handler to handler: some drop the notification, some fall back to a default.
 */
#include "Parser/KRCParserWhiteboard.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCCollaborationEnums.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCScreenPinRecords.h"

namespace KRC {

// Both levels of presence are checked before the converter runs. When the converter rejects the
// status, the record it was given is dropped with this frame and nothing is posted.
int KRCParserWhiteboard::ParseCloudWhiteboardNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_cloud_whiteboard()) KRC_ABSENT("cloud_whiteboard");
    if (!notification.cloud_whiteboard().has_status()) KRC_ABSENT("status");
    KRCCloudWhiteboardStatus status;
    if (!ParseCloudWhiteboardStatus(notification.cloud_whiteboard().status(), status)) return 0;
    KRC_LINE(2) << "ParseCloudWhiteboardNotification : " << status;
    ParseDone(KRCPtEventCloudWhiteboard, "KRCPtEventCloudWhiteboard", KRCRoomMessageTypeNotification, status);
    return 1;
}

// Only is_whiteboard_open is required, and it is checked before out is touched, so a rejection
// leaves the caller's record as it was.
int KRCParserWhiteboard::ParseCloudWhiteboardStatus(const wire::CloudWhiteboardStatus &in,
                                                    KRCCloudWhiteboardStatus &out) const {
    if (!in.has_is_whiteboard_open()) KRC_ABSENT("is_whiteboard_open");
    out.isWhiteboardOpen = in.is_whiteboard_open() ? 1 : 0;
    // An absent prompt flag counts as 0 and does not reject the status.
    out.shouldPromptStatus = in.has_should_prompt_status() && in.should_prompt_status() ? 1 : 0;
    return 1;
}

// A missing state stops the notification, but an unknown state does not: listeners still get the
// event with its error code.
int KRCParserWhiteboard::ParseMTCloudWhiteboardNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_cloud_whiteboard()) KRC_ABSENT("cloud_whiteboard");
    const wire::CloudWhiteboardNOT &in = notification.cloud_whiteboard();
    if (!in.has_web_wb_state()) KRC_ABSENT("WebWbState");
    KRCCloudWhiteboardWebWbStateNOT note;
    const int state = in.web_wb_state();
    // Only 0 to 4 are cast into the enum. A state of 7 is logged and leaves webWbState at
    // KRCCloudWhiteboardWebWbStateNone, which the record starts with. A state added to the enum
    // has to widen this bound too, or it is posted as None.
    if (state >= 0 && state <= 4) {
        note.webWbState = static_cast<KRCCloudWhiteboardWebWbState>(state);
    } else {
        KRC_LINE(3) << "Unrecognized webWbState:" << state;
    }
    note.errorCode = in.has_error_code() ? in.error_code() : 0;
    KRC_LINE(2)
        << "Done, webWbState:"
        << StringFromKRCCloudWhiteboardWebWbState(static_cast<KRCCloudWhiteboardWebWbState>(note.webWbState)).c_str()
        << " errorCode:" << note.errorCode;
    ParseDone(KRCMeetingEventCloudWhiteboard, "KRCMeetingEventCloudWhiteboard", KRCRoomMessageTypeNotification, note);
    return 1;
}

int KRCParserWhiteboard::ParseAllowAttendeesWhiteboardsNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_allow_attendees_whiteboards()) KRC_ABSENT("allow_attendees_whiteboards");
    if (!notification.allow_attendees_whiteboards().has_attendees_whiteboards_info())
        KRC_ABSENT("attendees_whiteboards_info");
    KRCAttendeesWhiteboardsInfo info;
    if (!ParseAttendeesWhiteboardsInfo(notification.allow_attendees_whiteboards().attendees_whiteboards_info(), info))
        return 0;
    ParseDone(KRCMeetingEventAllowAttendeesWhiteboards, "KRCMeetingEventAllowAttendeesWhiteboards",
              KRCRoomMessageTypeNotification, info);
    return 1;
}

// Support must be stated by the sender. is_enabled is read without a presence check, so when
// absent it takes the schema's default for that field.
int KRCParserWhiteboard::ParseAttendeesWhiteboardsInfo(const wire::AttendeesWhiteboardsInfo &in,
                                                       KRCAttendeesWhiteboardsInfo &out) const {
    if (!in.has_is_supported()) KRC_ABSENT("is_supported");
    out.isSupported = in.is_supported() ? 1 : 0;
    out.isEnabled = in.is_enabled() ? 1 : 0;
    KRC_LINE(2) << "parsing attendees whiteboards info, " << (out.isSupported ? "" : "not ") << "supported, "
                << (out.isEnabled ? "enabled" : "disabled");
    return 1;
}

// A source that lacks one of its three ids is skipped on its own and the rest are kept: five
// entries with two incomplete ones post three. When every entry is skipped, the event still goes
// out with an empty list, so listeners cannot tell that from a message without sources.
int KRCParserWhiteboard::ParseAllCloudWhiteboardSourcesNotification(
    const wire::MeetingNotificationProto &notification) const {
    KRCAllCloudWhiteboardSourcesNot note;
    if (notification.has_all_cloud_whiteboard_sources()) {
        for (const wire::CloudWhiteboardSource &in :
             notification.all_cloud_whiteboard_sources().cloud_whiteboard_sources()) {
            // The checks ask for presence, not value, so an id of 0 that was sent passes. They
            // come before the record is made, so no half-filled source reaches the list.
            if (!in.has_presenter_user_id()) {
                KRC_LINE(3) << "presenter_user_id is absent";
                continue;
            }
            if (!in.has_dcs_user_id()) {
                KRC_LINE(3) << "dcs_user_id is absent";
                continue;
            }
            if (!in.has_doc_id()) {
                KRC_LINE(3) << "doc_id is absent";
                continue;
            }
            KRCCloudWhiteboardSource source;
            source.presenterUserId = in.presenter_user_id();
            source.dcsUserId = in.dcs_user_id();
            source.docId = Pmx::CStringT<char>(in.doc_id());
            // Must stay ahead of the push, which moves the record away.
            KRC_LINE(2) << "Parse cloud_whiteboard_sources: " << source;
            note.sources.push_back(std::move(source));
        }
    }
    // The count is read before note is moved into ParseDone; after that call the list can no
    // longer be relied on.
    KRC_LINE(2) << "Parse all_cloud_whiteboard_sources Done: count = " << note.sources.size();
    ParseDone(KRCMeetingEventAllCloudWhiteboardSources, "KRCMeetingEventAllCloudWhiteboardSources",
              KRCRoomMessageTypeNotification, std::move(note));
    return 1;
}

// Absences are logged at level 2 here, where the source list above logs its own at level 3.
int KRCParserWhiteboard::ParseOnKRWUserChangeNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_on_krw_user_change()) {
        KRC_LINE(2) << "KRW user change is absent";
        return 0;
    }
    const wire::OnKRWUserChangeNOT &in = notification.on_krw_user_change();
    if (!in.has_type()) {
        KRC_LINE(2) << "type is absent";
        return 0;
    }
    if (!in.has_userid()) {
        KRC_LINE(2) << "userid is absent";
        return 0;
    }
    KRC_LINE(2) << "parsing OnKRWJoinNOT, type = " << StringFromKRWUserChangeType(in.type()).c_str()
                << ", userId = " << in.userid();
    KRCOnKRWUserChangeNot note;
    // Only the wire value 1 gives 1; any other, such as 0 or 2, is folded into 0. The line logged
    // above is given the wire value, so it can show a type that the posted record does not.
    note.type = in.type() == 1 ? 1 : 0;
    note.userId = in.userid();
    ParseDone(KRCMeetingEventOnKRWUserChange, "KRCMeetingEventOnKRWUserChange", KRCRoomMessageTypeNotification, note);
    return 1;
}

// The record is local, so whatever the converter wrote before failing is never posted.
int KRCParserWhiteboard::ParseWhiteboardSettingsNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_whiteboard_settings()) KRC_ABSENT("whiteboard_settings");
    if (!notification.whiteboard_settings().has_whiteboard_settings_info()) KRC_ABSENT("whiteboard_settings_info");
    KRCWhiteboardSettingsInfo info;
    if (!ParseWhiteboardSettingsInfo(notification.whiteboard_settings().whiteboard_settings_info(), info)) {
        KRC_LINE(3) << "parsing whiteboard settings info failed!";
        return 0;
    }
    ParseDone(KRCMeetingEventWhiteboardSettingsInfo, "KRCMeetingEventWhiteboardSettingsInfo",
              KRCRoomMessageTypeNotification, info);
    return 1;
}

// All three fields must be present before out is written. An unknown privilege value is no
// rejection: the method still returns 1, and that member keeps what the caller's record held.
int KRCParserWhiteboard::ParseWhiteboardSettingsInfo(const wire::WhiteboardSettingsInfo &in,
                                                     KRCWhiteboardSettingsInfo &out) const {
    if (!in.has_share_privilege()) KRC_ABSENT("share_privilege");
    if (!in.has_initiate_privilege()) KRC_ABSENT("initiate_privilege");
    if (!in.has_is_locked()) KRC_ABSENT("is_locked");
    const int share = in.share_privilege();
    // The record's values are one above the wire's: 0 becomes 1 and 1 becomes 2. A wire value of 2
    // is not converted.
    if (share == 0 || share == 1) out.sharePrivilege = static_cast<KRCWhiteboardSharePrivilegeType>(share + 1);
    // The unsigned cast lets one comparison cover both ends: -1 turns into a very large number and
    // fails the test. Accepted values 0, 1 and 2 become 1, 2 and 3.
    const auto initiate = static_cast<unsigned>(in.initiate_privilege());
    if (initiate <= 2) out.initiatePrivilege = static_cast<KRCWhiteboardInitiatePrivilegeType>(initiate + 1);
    out.isLocked = in.is_locked();
    KRC_LINE(2) << "parsing whiteboard settings info, sharePrivilege = "
                << StringFromKRCWhiteboardSharePrivilegeType(
                       static_cast<KRCWhiteboardSharePrivilegeType>(out.sharePrivilege))
                       .c_str()
                << ", initiatePrivilege = "
                << StringFromKRCWhiteboardInitiatePrivilegeType(
                       static_cast<KRCWhiteboardInitiatePrivilegeType>(out.initiatePrivilege))
                       .c_str()
                << ", isLocked = " << DumpBoolWord(out.isLocked);
    return 1;
}

} // namespace KRC
