// The cloud phone's voicemail box and call history as the room reports them, and the room's
// answers and progress notices for voicemail playback. Lists keep the room's order; callers,
// numbers and transcripts reach the log only through the records' masked dumps.

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Parser/KRCParserSIPCall.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCSIPCallNotices.h"
#include "Util/KRCSIPHistoryRecords.h"

namespace KRC {

namespace {

// Both list notifications test notify_type here before casting it to KRCSIPListNotifyType. Numbers
// 0 to 5 pass; 6 or -1 does not, and the callers then log the number and leave the record's
// initial type in place. A new enum value needs the upper bound raised, or it will be reported as
// unknown.
bool IsKnownNotifyType(int type) { return type >= 0 && type <= 5; }
// The same bounds serve the playback response, which stores the number as it is, and the playback
// notification, which casts it to KRCSIPVoicemailMediaAction, so changing the range affects both.
bool IsKnownMediaAction(int action) { return action >= 0 && action <= 5; }

} // namespace

// Only a missing pbx_voicemail or notify_type makes this return false, and then nothing is posted.
// The other fields are copied when present and otherwise keep the value the record was built with,
// so an update with no mails and no removed ids still goes out.
bool KRCParserSIPCall::ParseSIPVoicemailNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_pbx_voicemail()) {
        KRC_LOG(3) << "pbx_voicemail is absent ";
        return false;
    }
    const auto &update = notification.pbx_voicemail();
    if (!update.has_notify_type()) {
        KRC_LOG(3) << "notify_type is absent ";
        return false;
    }
    KRCSIPVoicemailNot out;
    if (update.has_unread_count()) out.unreadCount = update.unread_count();
    for (const auto &wireMail : update.voicemails()) {
        // A fresh record for each mail matters because absent fields are simply skipped; a reused
        // one would carry the previous mail's name or permissions into the next.
        KRCSIPVoicemail mail;
        if (wireMail.has_id()) mail.voicemailID = wireMail.id();
        if (wireMail.has_create_time()) mail.createTime = wireMail.create_time();
        // The room's bool becomes 1 or 0 only when it was sent; a missing flag keeps the record's
        // initial value instead of being written as 0.
        if (wireMail.has_is_unread()) mail.isUnread = wireMail.is_unread() ? 1 : 0;
        if (wireMail.has_user_name()) mail.userName = wireMail.user_name();
        if (wireMail.has_number()) mail.number = wireMail.number();
        if (wireMail.has_display_number()) mail.displayNumber = wireMail.display_number();
        for (const auto &wireFile : wireMail.media_files()) {
            KRCSIPVoicemailMediaFile file;
            if (wireFile.has_id()) file.fileID = wireFile.id();
            if (wireFile.has_duration()) file.fileDuration = wireFile.duration();
            mail.mediaFileList.push_back(std::move(file));
        }
        if (wireMail.has_type()) mail.type = wireMail.type();
        if (wireMail.has_is_contact()) mail.isContact = wireMail.is_contact() ? 1 : 0;
        // The contact is converted into a local record and assigned only inside this branch, so a
        // mail sent without one leaves its contact field untouched.
        if (wireMail.has_contact()) {
            KRCContact contact;
            ParseIMContactItem(wireMail.contact(), contact);
            mail.contact = contact;
        }
        if (wireMail.has_is_restricted()) mail.isRestricted = wireMail.is_restricted() ? 1 : 0;
        if (wireMail.has_is_allow_play()) mail.isAllowPlay = wireMail.is_allow_play() ? 1 : 0;
        if (wireMail.has_is_allow_download()) mail.isAllowDownload = wireMail.is_allow_download() ? 1 : 0;
        if (wireMail.has_is_allow_delete()) mail.isAllowDelete = wireMail.is_allow_delete() ? 1 : 0;
        out.voicemails.push_back(std::move(mail));
    }
    if (update.has_has_more()) out.hasMore = update.has_more();
    for (const std::string &id : update.history_ids())
        out.removedVoicemailIDs.emplace_back(id);
    const int notifyType = update.notify_type();
    // An unknown type does not stop the update: with notify_type 9 the mails, the count and the
    // removed ids are still posted, under the type the record started with.
    if (IsKnownNotifyType(notifyType))
        out.notifyType = static_cast<KRCSIPListNotifyType>(notifyType);
    else
        KRC_LOG(3) << "unknown notify type =  " << notifyType << " ";
    // The dump has to come before ParseDone, because the record is moved into that call and must
    // not be read afterwards.
    KRC_LOG(2) << "parse sip voicemail notification, " << out << " ";
    ParseDone(KRCPtEventSIPVoicemail, "KRCPtEventSIPVoicemail", KRCRoomMessageTypeNotification, std::move(out));
    return true;
}

// Two parts of the response are combined: the result comes from common_res, while the request id,
// the voicemail id and the action are read from the request the room echoes back. The result's
// value is not judged, so a failed playback is posted just like a successful one.
bool KRCParserSIPCall::ParseSIPVoicemailMediaPlayRES(const wire::PTResponseProto &response) const {
    if (!response.has_common_res()) {
        KRC_LOG(3) << "common_res is absent ";
        return false;
    }
    if (!response.common_res().has_result()) {
        KRC_LOG(3) << "result is absent ";
        return false;
    }
    KRCSIPVoicemailMediaPlayRes out;
    out.result = response.common_res().result();
    // Without the echoed request the answer cannot be told apart from another: nothing to post.
    if (!response.has_pt_request_data()) return false;
    const auto &echoed = response.pt_request_data();
    if (!KRC_REQUIRE(echoed, request_id, out.requestID, "request_id is absent")) return false;
    if (!echoed.has_pbx_history_media_play()) {
        KRC_LOG(3) << "pbx_history_media_play is absent ";
        return false;
    }
    const auto &request = echoed.pbx_history_media_play();
    // The action must be present but need not be known: a missing one drops the answer, whereas 7
    // is logged and the answer still goes out with the record's initial actionType.
    if (!request.has_action()) {
        KRC_LOG(3) << "action_type is absent ";
        return false;
    }
    if (request.has_history_id()) out.voicemailID = request.history_id();
    const int action = request.action();
    if (IsKnownMediaAction(action))
        out.actionType = action;
    else
        KRC_LOG(3) << "unknown action type =  " << action << " ";
    // Answers and progress notices share this event code. A receiver has to look at the message
    // type to know whether the payload is this record or a KRCSIPVoicemailMediaPlayNot.
    ParseDone(KRCPtEventSIPVoicemailMediaPlay, "KRCPtEventSIPVoicemailMediaPlay", KRCRoomMessageTypeResponse,
              std::move(out));
    return true;
}

// Apart from the action type no field is required, so a notice may bring only progress, only an
// error or only a transcript. Nothing is remembered from an earlier notice: each call starts from
// a new record.
bool KRCParserSIPCall::ParseSIPVoicemailMediaPlayNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_pbx_history_media_play()) {
        KRC_LOG(3) << "pbx_history_media_play is absent ";
        return false;
    }
    const auto &play = notification.pbx_history_media_play();
    if (!play.has_action_type()) {
        KRC_LOG(3) << "action_type is absent ";
        return false;
    }
    KRCSIPVoicemailMediaPlayNot out;
    if (play.has_history_id()) out.voicemailID = play.history_id();
    if (play.has_progress()) out.progress = play.progress();
    if (play.has_action_result()) out.actionResult = play.action_result();
    if (play.has_extra_error_code()) out.extraErrorCode = play.extra_error_code();
    if (play.has_transcript()) {
        const auto &wireTranscript = play.transcript();
        KRCSIPCloudHistoryTranscript transcript;
        if (wireTranscript.has_history_id()) transcript.historyID = wireTranscript.history_id();
        if (wireTranscript.has_asr_engine_type()) transcript.asrEngineType = wireTranscript.asr_engine_type();
        // A line without text becomes an empty string instead of being dropped, so count and
        // positions match the room's: three lines with the middle one lacking text give three
        // entries, the second empty.
        for (const auto &line : wireTranscript.lines())
            transcript.lines.emplace_back(line.has_text() ? line.text() : std::string());
        out.transcript = transcript;
    }
    const int action = play.action_type();
    if (IsKnownMediaAction(action))
        out.action = static_cast<KRCSIPVoicemailMediaAction>(action);
    else
        KRC_LOG(3) << "unknown action type =  " << action << " ";
    KRC_LOG(2) << "parse sip voicemail media play notification, " << out << " ";
    ParseDone(KRCPtEventSIPVoicemailMediaPlay, "KRCPtEventSIPVoicemailMediaPlay", KRCRoomMessageTypeNotification,
              std::move(out));
    return true;
}

// Lays the fields that are present over whatever the caller put in the record and never fails.
// Defaults that must survive an absent or unknown value therefore have to be set before the call.
void KRCParserSIPCall::ParseSIPCloudHistory(const wire::PBXCloudHistory &in, KRCSIPCloudHistory &out) const {
    if (in.has_id()) out.historyID = in.id();
    if (in.has_create_time()) out.createTime = in.create_time();
    if (in.has_duration()) out.duration = in.duration();
    if (in.has_is_missed()) out.isMissed = in.is_missed() ? 1 : 0;
    if (in.has_is_inbound()) out.isInbound = in.is_inbound() ? 1 : 0;
    // The optional caller field is assigned only when this helper runs, so a party the room did
    // not send stays unset instead of holding a blank caller.
    const auto caller = [this](const wire::CallerID &wireCaller, Pmx::OptionalField<KRCSIPCallerID> &field) {
        KRCSIPCallerID id;
        ParseCallerID(wireCaller, id);
        field = id;
    };
    if (in.has_from_caller_id()) caller(in.from_caller_id(), out.from);
    if (in.has_to_caller_id()) caller(in.to_caller_id(), out.to);
    if (in.has_intercept_caller_id()) caller(in.intercept_caller_id(), out.intercept);
    if (in.has_owner_caller_id()) caller(in.owner_caller_id(), out.owner);
    if (in.has_call_type()) {
        const int value = in.call_type();
        if (value >= 0 && value <= 4)
            out.callType = static_cast<KRCSIPCloudHistoryType>(value);
        else
            KRC_LOG(3) << "unknown call type =  " << value << " ";
    }
    if (in.has_owner_level()) {
        const int value = in.owner_level();
        // The accepted levels form two separate ranges: 7 and 101 are taken, while 8, 99 and 103
        // fall in neither and are only logged.
        if ((value >= 0 && value <= 7) || (value >= 100 && value <= 102))
            out.ownerLevel = static_cast<KRCSIPCloudHistoryCallLevel>(value);
        else
            KRC_LOG(3) << "unknown owner level =  " << value << " ";
    }
    if (in.has_peer_spam_type()) {
        const int value = in.peer_spam_type();
        if (value >= 0 && value <= 3)
            out.peerSpamType = static_cast<KRCSIPCallSpamType>(value);
        else
            KRC_LOG(3) << "unknown peer spam type =  " << value << " ";
    }
    if (in.has_peer_attest_level()) {
        const int value = in.peer_attest_level();
        // Here -1 is a valid level, unlike in the checks above, which start at 0.
        if (value >= -1 && value <= 2)
            out.peerAttestLevel = static_cast<KRCSIPCallAttestLevel>(value);
        else
            KRC_LOG(3) << "unknown peer attest level =  " << value << " ";
    }
    const auto contact = [this](const wire::PTIMContactItem &item, Pmx::OptionalField<KRCContact> &field) {
        KRCContact converted;
        ParseIMContactItem(item, converted);
        field = converted;
    };
    if (in.has_from_contact()) contact(in.from_contact(), out.fromContact);
    if (in.has_to_contact()) contact(in.to_contact(), out.toContact);
    if (in.has_is_restricted()) out.isRestricted = in.is_restricted() ? 1 : 0;
}

bool KRCParserSIPCall::ParseSIPCloudHistoryNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_pbx_cloud_history()) {
        KRC_LOG(3) << "pbx cloud history notification is absent ";
        return false;
    }
    const auto &update = notification.pbx_cloud_history();
    if (!update.has_notify_type()) {
        KRC_LOG(3) << "notify_type is absent ";
        return false;
    }
    KRCSIPCloudHistoryNot out;
    if (update.has_unread_count()) out.unreadCount = update.unread_count();
    if (update.has_has_more()) out.hasMore = update.has_more();
    for (const std::string &id : update.history_ids())
        out.removedHistoryIDs.emplace_back(id);
    for (const auto &wireEntry : update.cloud_histories()) {
        KRCSIPCloudHistory entry;
        // This must precede ParseSIPCloudHistory, which leaves the level alone when it is absent
        // or out of range; a level of 3, for example, is logged and the entry stays undefined.
        entry.peerAttestLevel = KRCSIPCallAttestLevelUndefined; // the level the room did not give
        ParseSIPCloudHistory(wireEntry, entry);
        out.histories.push_back(std::move(entry));
    }
    const int notifyType = update.notify_type();
    if (IsKnownNotifyType(notifyType))
        out.notifyType = static_cast<KRCSIPListNotifyType>(notifyType);
    else
        KRC_LOG(3) << "unknown notify type =  " << notifyType << " ";
    KRC_LOG(2) << "parse sip cloud history notification, " << out << " ";
    ParseDone(KRCPtEventSIPCloudHistory, "KRCPtEventSIPCloudHistory", KRCRoomMessageTypeNotification, std::move(out));
    return true;
}

} // namespace KRC
