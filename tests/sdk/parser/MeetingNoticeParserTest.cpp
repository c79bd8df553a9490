// Notices about a running meeting routed by the parser manager: the records posted on "nnMeeting"
// and "nnMeetingControl", the messages that post nothing, and the meeting-information converter.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "ParserTestSupport.h"
#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCMeetingNoticeRecords.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCMeetingReminderRecords.h"
#include "Util/KRCNetworkAudioRecords.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCRoomRes.h"
#include "Util/KRCVeritorRecords.h"

#include "ParserFixture.h"

namespace meeting_notice_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// The string is built from pointer and length instead of stopping at the first null character, so
// stray characters inside a field would show up in the comparison.
std::string S(const Pmx::CStringT<char> &s) { return std::string(s.c_str(), s.GetLength()); }
// An absent value prints as "-" and a present false or zero as "0". Many rows depend on that
// difference, for example "teams 0 adhoc 1 meet -", where one flag was sent as false and another
// was not sent at all.
template <typename T> std::string Opt(const Pmx::OptionalField<T> &f) {
    std::ostringstream o;
    if (f.has_value())
        o << f.Get();
    else
        o << "-";
    return o.str();
}
// A field that is present but empty gives an empty text, so it can still be told from an absent
// one, which gives "-".
std::string OptS(const Pmx::OptionalField<Pmx::CStringT<char>> &f) { return f.has_value() ? S(f.Get()) : "-"; }

// One line per posted message: event number and name, kind, then the payload's fields in record order.
std::string Describe(const KRCMessage &m) {
    std::ostringstream o;
    // The leading number is the posted event's own number, not the wire type of the notification:
    // the bandwidth notice is fed as type 144 and posted as 132. Both numbers stand in each row,
    // so a change to either side of that mapping shows up here.
    o << m.event << " " << m.eventName << "/" << m.messageType << ":";
    // The first lookup that returns a non-null pointer decides the text. Each else-if declares its
    // own p, which hides the null one from the branch before, so a branch can only read the
    // payload it has just matched.
    if (auto *p = RoomMessagePayload<KRCBandwidthLimitNot>(&m)) {
        // Send comes before receive here, while the handler's log line names receive first. Keep
        // the two orders apart when adding a bandwidth row.
        o << " " << p->isEnable << " " << p->disableSendVideo << " " << p->disableRecvVideo << " "
          << p->videoUpStreamLimit << " " << p->videoDownStreamLimit;
    } else if (auto *p = RoomMessagePayload<KRCUpdatedMeetingInfoNot>(&m)) {
        o << " number '" << S(p->meetingInfo.meetingNumber) << "' type " << p->meetingInfo.meetingType << " cc "
          << p->meetingInfo.allowHostAssignCCEditor << " webinar " << p->meetingInfo.isWebinar;
    } else if (auto *p = RoomMessagePayload<KRCE2eeMeetingStatusNot>(&m)) {
        o << " pqc " << p->isE2eeMeetingPqcProtected;
    } else if (auto *p = RoomMessagePayload<KRCMeshInfoNot>(&m)) {
        o << " " << p->unsignedParticipantCount << " '" << S(p->meshMeetingPrivacyUrl) << "'";
    } else if (auto *p = RoomMessagePayload<KRCPairQRCodeNot>(&m)) {
        o << " show " << Opt(p->isShowQRCodeOnKRInMeeting) << " url " << OptS(p->pairQRCodeUrl);
    } else if (auto *p = RoomMessagePayload<int>(&m)) {
        // A bare int is a payload type of its own, used by the keypad notice. The optional int and
        // the message event enumeration further down are separate types and need separate
        // branches.
        o << " int " << *p;
    } else if (auto *p = RoomMessagePayload<KRCExtendMeetingTimeNot>(&m)) {
        o << " show " << p->isShow << " time " << p->extendTime << " first " << p->isFirstExtend << " success "
          << Opt(p->isExtendSuccess);
    } else if (auto *p = RoomMessagePayload<KRCVRTRecordNot>(&m)) {
        // The cast prints the event as a number, which makes the -1 expected for an unknown
        // recording event visible.
        o << " event " << static_cast<int>(p->event) << " show " << Opt(p->isShow) << " '" << S(p->userJID) << "' '"
          << S(p->userName) << "'";
    } else if (auto *p = RoomMessagePayload<KRCE2ESecurityCode>(&m)) {
        o << " code '" << S(p->securityCode) << "' seconds " << Opt(p->seconds);
    } else if (auto *p = RoomMessagePayload<KRCNewJoinFlowNOT>(&m)) {
        // Each group of three digits reads shown, switched on, may be switched on. "video 110"
        // therefore means that video is shown and on but may not be turned on by the user.
        o << " flow " << p->joinFlowType << " video " << p->info.showVideo << p->info.videoOn << p->info.canTurnOnVideo
          << " audio " << p->info.showAudio << p->info.audioOn << p->info.canTurnOnAudio;
    } else if (auto *p = RoomMessagePayload<KRCIntegrationMeetingNot>(&m)) {
        o << " info ";
        // The outer record can arrive without a meeting, with only the support flags set, so the
        // inner fields are read after this check alone. Braces keep an info whose fields are all
        // absent apart from the single "-" for no info.
        if (p->integrationMeetingInfo.has_value()) {
            const auto &i = p->integrationMeetingInfo.Get();
            // Fields that are themselves optional are tested before Get(). std::to_string is
            // needed because both arms of the conditional must have a common type with the text
            // "-", which a plain number does not.
            o << "{provider " << (i.serviceProvider ? std::to_string(i.serviceProvider.Get()) : "-") << " state "
              << Opt(i.meetingState) << " camera " << i.supportCameraControl << " share "
              << (i.hdmiContentShare ? std::to_string(i.hdmiContentShare.Get().contentShareState) : "-") << " layout "
              << (i.layout ? std::to_string(i.layout.Get().selectedLayoutType) : "-") << " error " << Opt(i.errorCode)
              << "}";
        } else {
            o << "-";
        }
        o << " teams " << Opt(p->supportIntegrationTeams) << " adhoc " << Opt(p->supportIntegrationTeamsForAdhoc)
          << " meet " << Opt(p->supportIntegrationGoogleMeet);
    } else if (auto *p = RoomMessagePayload<KRCIntergrationMeetingRes>(&m)) {
        o << " result " << p->result << " id '" << S(p->requestID) << "' provider " << p->serviceProvider;
    } else if (auto *p = RoomMessagePayload<KRCLiveStreamStatusNOT>(&m)) {
        o << " unencrypted " << Opt(p->unencrypted) << " info ";
        // The channel name is printed with the progress flag only when the info is present, so an
        // info that the converter rejected shows as "-" even if a name was sent with it.
        if (p->liveStreamStatusInfo)
            o << p->liveStreamStatusInfo.Get().isInProgress << " '" << S(p->liveStreamStatusInfo.Get().liveChannelName)
              << "'";
        else
            o << "-";
    } else if (auto *p = RoomMessagePayload<KRCArchivingStatusNOT>(&m)) {
        // The first field is the progress flag of an optional info: "0" means that the room
        // reported archiving as stopped, "-" that it sent no usable info.
        o << " info " << (p->statusInfo ? std::to_string(p->statusInfo.Get().isInProgress) : "-") << " fail "
          << Opt(p->showArchivingFail) << " options " << Opt(p->archivingOptions);
    } else if (auto *p = RoomMessagePayload<KRCFocusModeOptions>(&m)) {
        o << " enabled " << p->isFocusModeEnabled << " status " << p->focusModeStatus;
    } else if (auto *p = RoomMessagePayload<KRCHiFiMusicModeInfo>(&m)) {
        // The three flags are written without separators in the order allowed, enabled,
        // description shown, so "001" is a notice with only the description flag set.
        o << " " << p->allowHiFiMusicMode << p->isHiFiMusicModeEnabled << p->isShowDescription;
    } else if (auto *p = RoomMessagePayload<KRCKaloPhoneACRStatusNOT>(&m)) {
        o << " acr " << (p->statusInfo ? std::to_string(p->statusInfo.Get().isInProgress) : "-");
    } else if (auto *p = RoomMessagePayload<KRCClaimAndSaveAssetsNot>(&m)) {
        o << " assets event " << static_cast<int>(p->event) << " show " << Opt(p->isShow);
    } else if (auto *p = RoomMessagePayload<Pmx::OptionalField<int>>(&m)) {
        // Here the optional value is itself the payload, so a notice without its flag is still a
        // message and prints "option -" instead of being dropped.
        o << " option " << Opt(*p);
    } else if (auto *p = RoomMessagePayload<KRCMessageEvent>(&m)) {
        o << " message event " << static_cast<int>(*p);
    } else if (auto *p = RoomMessagePayload<KRCMTMeetingNeedConfirmNot>(&m)) {
        // For the join flow only its presence is printed. Its content is checked by the join flow
        // rows of another test, while the confirmation rows check just whether the type lets it
        // through.
        o << " confirm " << static_cast<int>(p->type) << " id " << p->customizedId << " show " << p->show << " '"
          << S(p->privacyUrl) << "' flow " << (p->newJoinFlowInfo ? "yes" : "-") << " vb "
          << Opt(p->tempVBDownloadStatus) << " name '" << S(p->tempDisplayName) << "'";
    } else if (auto *p = RoomMessagePayload<KRCRoomRes>(&m)) {
        // This is the generic answer to a request, not a notice. Among these tests it is expected
        // only for the confirmed privacy prompt, with message kind 2.
        o << " res " << p->result << " cmd " << p->command << " id '" << S(p->requestId) << "'";
    } else if (auto *p = RoomMessagePayload<KRCMTConfDeviceLockStatusNot>(&m)) {
        o << " lock " << p->isLocked << " " << p->remainTimeSec << " " << p->wrongPswInputCount;
    } else if (auto *p = RoomMessagePayload<KRCSelectVanityUrlNot>(&m)) {
        o << " vanity " << p->isShow << " [";
        // Every entry ends with a blank, including the last one, so the expected texts have a
        // blank before the closing bracket. An empty list prints as "[]".
        for (const auto &item : p->vanityUrlList)
            o << S(item.vanityUrl) << ":" << item.itemFlag << " ";
        o << "]";
    } else {
        // None of the tables contains this text, so a record type without a branch above makes its
        // row fail and points back to this function.
        o << " unexpected payload type";
    }
    return o.str();
}

class MeetingNoticeParser : public krctest::ParserFixture {
protected:
    // One observer per channel writes into the same vector, with the channel name in front of the
    // text. A record posted on the wrong channel therefore fails its row, and one posted on two of
    // these channels makes the vector too long. The channel is captured by value because the
    // callback outlives the loop variable.
    void SetUp() override {
        for (const char *channel : {KRCChannel::kMeeting, KRCChannel::kMeetingControl, KRCChannel::kMeetingReminder})
            Observe("room-U", channel, [this, channel](const KRCMessage *m) {
                // A message pointer can be null here, and that is recorded as "no message" instead
                // of being dereferenced, so an empty post still counts as a post.
                posted.push_back(std::string(channel) + " " + (m ? Describe(*m) : std::string("no message")));
            });
    }
};

using parsertest::Feed;
using parsertest::MtNot;
using parsertest::MtRes;
using parsertest::PtNot;
using parsertest::PtRes;

// Unlike a table that infers one from the other, this row states posting and handling separately,
// because they do differ. A live stream notice with a broken info is posted yet reported as not
// handled, and an answer to an integration leave is reported as handled yet not posted.
struct Case {
    const char *name;
    Feed feed;
    std::string posted; // channel and description; empty: nothing posted
    bool handled;       // what the manager reports
    std::string log;    // part of a line that must be written, a trailing blank marks the line's end ("": none)
};

} // namespace

// linesEnd: every line the handlers write must end with its blank.
void RunCases(MeetingNoticeParser &fixture, KRCParserManager &manager, std::vector<std::string> &posted,
              const std::vector<Case> &cases, bool linesEnd = false) {
    (void)fixture;
    // Rows share the fixture, so the vector is emptied and a new log capture is opened for each
    // one. The order of the rows should not matter; a row relying on an earlier one would break
    // that.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        logging::ScopedLogCapture capture;
        // The feed builds its message and hands it to the manager only now, inside the capture.
        // Building the table has no effect on the manager, so the log holds lines from this row
        // alone.
        const bool handled = c.feed(manager);
        EXPECT_EQ(handled, c.handled);
        // posted.front() is safe to write here because the streamed part of an expectation is
        // evaluated only when it fails, and this one fails only if the vector has an element.
        if (c.posted.empty())
            EXPECT_TRUE(posted.empty()) << posted.front();
        else
            EXPECT_EQ(posted, std::vector<std::string>{c.posted});
        if (!c.log.empty()) {
            // A blank is added to each captured line before the search, so a log part with a
            // trailing blank can match at the line's end. ", videoUpStreamLimit500 " then rejects
            // a line ending in 5000, whereas a part without the blank matches anywhere in the
            // line.
            bool found = false;
            for (const auto &line : capture.Lines())
                found = found || (line.text + " ").find(c.log) != std::string::npos;
            EXPECT_TRUE(found) << c.log;
        }
        // This covers every captured line and not just the one the row names, so an additional
        // line with a different ending fails the row as well.
        if (linesEnd)
            for (const auto &line : capture.Lines())
                EXPECT_TRUE(krctest::EndsAsAHandlerLine(line.text)) << line.text;
    }
}

// Each notice has its own idea of what it cannot do without, and the rows pin that boundary. The
// bandwidth notice needs its flag but not its limits, the mesh notice needs both fields, and the
// pairing code notice needs neither.
TEST_F(MeetingNoticeParser, RunningMeetingNoticesInRecordsOut) {
    const std::string M = "nnMeeting ";
    const std::vector<Case> cases = {
        {"bandwidth off, no info", MtNot(144, [](auto &n) { n.mutable_bandwidth_limit_info()->set_is_enable(false); }),
         M + "132 KRCMeetingEventBandwidthLimit/3: 0 0 0 0 0", true,
         "parsing KRCBandwidthLimitNot, isEnable 0, disableRecvVideo0, disableSendVideo0, videoDownStreamLimit0, "
         "videoUpStreamLimit0 "},
        {"bandwidth up-stream only",
         MtNot(144,
               [](auto &n) {
                   // Only one limit is set, so the record must carry 500 up-stream and zero for
                   // everything that was not sent. The row before it shows the same zeros when the
                   // whole info is missing.
                   n.mutable_bandwidth_limit_info()->set_is_enable(true);
                   n.mutable_bandwidth_limit_info()->mutable_info()->set_video_up_stream_limit(500);
               }),
         M + "132 KRCMeetingEventBandwidthLimit/3: 1 0 0 500 0", true, ", videoUpStreamLimit500 "},
        {"bandwidth without flag", MtNot(144, [](auto &n) { n.mutable_bandwidth_limit_info(); }), "", false,
         "bandwidth_limit_info is_enable is absent"},
        {"bandwidth without sub-message", MtNot(144, [](auto &) {}), "", false, "bandwidth_limit_info is absent"},
        {"update with empty info",
         MtNot(156, [](auto &n) { n.mutable_updated_meeting_info()->mutable_meeting_info(); }),
         M + "143 KRCMeetingEventUpdateMeetingInfo/3: number '' type 1 cc 1 webinar 0", true,
         "parse UpdateMeetingInfoNot Done"},
        {"update with info",
         MtNot(156,
               [](auto &n) {
                   // Compare with the row above, where an empty info gives type 1, captions
                   // allowed and no webinar: those are the values used for fields not sent. Here
                   // the type becomes 3 and the webinar flag 1, while captions, again not sent,
                   // stay at 1.
                   auto *i = n.mutable_updated_meeting_info()->mutable_meeting_info();
                   i->set_meeting_id("123456789");
                   i->set_is_webinar(true);
                   i->set_meeting_type(pb::MeetingInfo::MEETING_PSTN_CALLOUT);
               }),
         M + "143 KRCMeetingEventUpdateMeetingInfo/3: number '123456789' type 3 cc 1 webinar 1", true, ""},
        {"update without info", MtNot(156, [](auto &n) { n.mutable_updated_meeting_info(); }), "", false,
         "meeting_info is absent"},
        {"pqc protected",
         MtNot(163, [](auto &n) { n.mutable_e2e_enc_meeting_status()->set_is_e2ee_meeting_pqc_protected(true); }),
         M + "147 KRCMeetingEventE2eeMeetingStatus/3: pqc 1", true, "e2ee meeting status: 1"},
        {"pqc without flag", MtNot(163, [](auto &n) { n.mutable_e2e_enc_meeting_status(); }), "", false,
         "is_e2ee_meeting_pqc_protected is absent"},
        {"mesh",
         MtNot(164,
               [](auto &n) {
                   // The following two rows remove one field each and expect nothing to be posted,
                   // so a count without its link is not passed on as a half-filled record, nor a
                   // link without its count.
                   n.mutable_mesh_info()->set_unsigned_participant_count(4);
                   n.mutable_mesh_info()->set_mesh_meeting_privacy_url("https://p");
               }),
         M + "148 KRCMeetingEventMeshInfo/3: 4 'https://p'", true, "mesh info: 4, https://p"},
        {"mesh without link", MtNot(164, [](auto &n) { n.mutable_mesh_info()->set_unsigned_participant_count(4); }), "",
         false, "mesh_meeting_privacy_url is absent"},
        {"mesh without count", MtNot(164, [](auto &n) { n.mutable_mesh_info()->set_mesh_meeting_privacy_url("x"); }),
         "", false, "unsigned_participant_count is absent"},
        {"empty qr code", MtNot(168, [](auto &n) { n.mutable_pair_qr_code(); }),
         M + "153 KRCMeetingEventShowKMCPairQRCode/3: show - url -", true, ""},
        {"qr code",
         MtNot(168,
               [](auto &n) {
                   // Both fields are optional: the row above sends an empty sub-message and still
                   // expects a record, with "-" in both places. Only a missing sub-message stops
                   // this notice.
                   n.mutable_pair_qr_code()->set_qr_code_url("u");
                   n.mutable_pair_qr_code()->set_is_show_qr_code_on_kr_in_meeting(true);
               }),
         M + "153 KRCMeetingEventShowKMCPairQRCode/3: show 1 url u", true, ""},
        {"qr without sub-message", MtNot(168, [](auto &) {}), "", false, "pair_qr_code is absent"},
        {"keypad hidden", MtNot(183, [](auto &n) { n.mutable_pexip_meeting_settings()->set_show_keypad(false); }),
         M + "170 KRCMeetingEventPexipMeetingSettings/3: int 0", true,
         "ParsePexipMeetingSettingsNotification, hide keypad in meeting"},
        {"keypad without flag", MtNot(183, [](auto &n) { n.mutable_pexip_meeting_settings(); }), "", false,
         "show_keypad is absent"},
        {"extend prompt hidden", PtNot(135, [](auto &n) { n.mutable_extend_meeting_time()->set_is_show(false); }),
         M + "122 KRCPtEventExtendMeetingTime/3: show 0 time 10 first 0 success -", true,
         "ExtendMeetingTimeNot: isShow = false, extendTime = 10, isFirstExtend = false "},
        {"extend prompt without time",
         PtNot(135,
               [](auto &n) {
                   // With the prompt shown, the time becomes mandatory. Hiding the prompt without
                   // a time is accepted and gives the default 10, as the row above expects. The
                   // row below lacks both the first-extend flag and the time, and the flag is the
                   // one named in the log.
                   n.mutable_extend_meeting_time()->set_is_show(true);
                   n.mutable_extend_meeting_time()->set_is_first_extend(true);
               }),
         "", false, "extend_time is absent"},
        {"extend prompt without first flag",
         PtNot(135, [](auto &n) { n.mutable_extend_meeting_time()->set_is_show(true); }), "", false,
         "is_first_extend is absent"},
        {"extend succeeded",
         PtNot(135,
               [](auto &n) {
                   // The time sent is taken over when the extension succeeded, so 15 is posted.
                   // The first-extend flag is not needed for a hidden prompt and falls back to 0.
                   n.mutable_extend_meeting_time()->set_is_show(false);
                   n.mutable_extend_meeting_time()->set_is_extend_success(true);
                   n.mutable_extend_meeting_time()->set_extend_time(15);
               }),
         M + "122 KRCPtEventExtendMeetingTime/3: show 0 time 15 first 0 success 1", true, ""},
        {"extend failed keeps the default time",
         PtNot(135,
               [](auto &n) {
                   // Same input as the row above except for the success flag. After a failed
                   // extension the 15 that was sent is ignored and the record keeps 10, so
                   // observers must not read the time as the room's value in that case.
                   n.mutable_extend_meeting_time()->set_is_show(false);
                   n.mutable_extend_meeting_time()->set_is_extend_success(false);
                   n.mutable_extend_meeting_time()->set_extend_time(15);
               }),
         M + "122 KRCPtEventExtendMeetingTime/3: show 0 time 10 first 0 success 0", true, ""},
        {"extend without show", PtNot(135, [](auto &n) { n.mutable_extend_meeting_time(); }), "", false,
         "is_show is absent"},
        {"recording waiting",
         PtNot(150, [](auto &n) { n.mutable_vrt_record()->set_event(pb::VRTRecordNOT::WAITING_FOR_CONFIRM); }),
         M + "135 KRCPtEventVRTRecord/3: event 2 show - '' ''", true, ""},
        {"recording cancelled with user",
         PtNot(150,
               [](auto &n) {
                   // The event goes out as 1 for a cancel and as 2 for the waiting state in the
                   // row above. The show flag is sent as false and must come out as "show 0", not
                   // as the "-" of the rows that leave it unset.
                   n.mutable_vrt_record()->set_event(pb::VRTRecordNOT::CANCEL);
                   n.mutable_vrt_record()->set_is_show(false);
                   n.mutable_vrt_record()->set_user_jid("a@b");
                   n.mutable_vrt_record()->set_user_name("Ann");
               }),
         M + "135 KRCPtEventVRTRecord/3: event 1 show 0 'a@b' 'Ann'", true, "parse AIRecocorder, noti : "},
        {"recording unknown event",
         PtNot(150, [](auto &n) { n.mutable_vrt_record()->set_event(static_cast<pb::VRTRecordNOT::Event>(9)); }),
         M + "135 KRCPtEventVRTRecord/3: event -1 show - '' ''", true,
         "receive a unkown notification event, event = 9"},
        {"recording without event",
         PtNot(150,
               [](auto &n) {
                   // Other fields are filled in so that the missing event alone explains the
                   // refusal; a user and a show flag are not enough to make a record.
                   n.mutable_vrt_record()->set_is_show(true);
                   n.mutable_vrt_record()->set_user_jid("a@b");
               }),
         "", false, "event is absent"},
        {"recording without sub-message", PtNot(150, [](auto &) {}), "", false, "vrt_record is absent"},
    };
    RunCases(*this, manager, posted, cases, true);
}

// The rows about the integration meeting use one wire number, 90, for two directions: as a
// notification it yields kind 3 with meeting details and support flags, as a response kind 2 with
// the result and the echoed request id.
TEST_F(MeetingNoticeParser, SecurityCodeJoinFlowAndIntegrationMeetings) {
    const std::string M = "nnMeeting ";
    // Builds an answer to an integration request. The inner lambda copies action, provider and
    // withRequest, because it runs later, when the row is fed, and the parameters of this helper
    // are gone by then.
    auto integration = [](int action, int provider, bool withRequest) {
        return PtRes(90, [=](auto &r) {
            r.mutable_common_res()->set_result(0);
            // Stopping here leaves a valid result without any echoed request. That answer is
            // expected to count as handled although nothing can be posted for it.
            if (!withRequest) return;
            r.mutable_pt_request_data()->set_request_id("req-9");
            auto *q = r.mutable_pt_request_data()->mutable_integration_meeting();
            q->set_action_type(static_cast<pb::IntegrationMeetingREQ::ActionType>(action));
            // A negative provider means that the field is left unset; the record then carries
            // provider 0, as the join by id row expects.
            if (provider >= 0) q->set_service_provider(provider);
        });
    };
    const std::vector<Case> cases = {
        {"code with seconds",
         MtNot(88,
               [](auto &n) {
                   // With both fields sent, log and record agree on 30. In the next row the
                   // seconds are missing, and the two part: the log line says 0 while the record
                   // keeps the value absent, printed as "-".
                   n.mutable_e2e_enc_meeting_security_code()->set_security_code("12 34");
                   n.mutable_e2e_enc_meeting_security_code()->set_seconds(30);
               }),
         M + "44 KRCMeetingEventE2ESecurityCode/3: code '12 34' seconds 30", true,
         "parsing E2EEncMeetingSecurityCodeNOT, security code  = 12 34, seconds = 30 "},
        {"code without seconds",
         MtNot(88, [](auto &n) { n.mutable_e2e_enc_meeting_security_code()->set_security_code("55"); }),
         M + "44 KRCMeetingEventE2ESecurityCode/3: code '55' seconds -", true,
         "parsing E2EEncMeetingSecurityCodeNOT, security code  = 55, seconds = 0 "},
        {"code without text", MtNot(88, [](auto &n) { n.mutable_e2e_enc_meeting_security_code()->set_seconds(3); }), "",
         false, "security_code is absent"},
        {"code without sub-message", MtNot(88, [](auto &) {}), "", false, "e2e_enc_meeting_security_code is absent"},
        {"join flow silent mode",
         MtNot(127,
               [](auto &n) {
                   // Three of the six flags are set and the others are left out, so they must read
                   // as 0: "110" for video and "100" for audio.
                   n.mutable_new_join_flow()->set_join_flow_type(static_cast<pb::NewJoinFlowREQ::JoinFlowType>(2));
                   auto *i = n.mutable_new_join_flow()->mutable_info()->mutable_info();
                   i->set_show_video(true);
                   i->set_video_on(true);
                   i->set_show_audio(true);
               }),
         M + "108 KRCMeetingEventNewJoinFlow/3: flow 2 video 110 audio 100", true, ""},
        {"join flow type out of range",
         MtNot(127,
               [](auto &n) {
                   // This row and the next lie on either side of the accepted types, with 4 above
                   // and -1 below. Neither has an info, yet the log must name the unknown type, so
                   // the type is judged before the info is read.
                   n.mutable_new_join_flow()->set_join_flow_type(static_cast<pb::NewJoinFlowREQ::JoinFlowType>(4));
               }),
         "", false, "join_flow_type is unknown"},
        {"join flow negative type",
         MtNot(127,
               [](auto &n) {
                   n.mutable_new_join_flow()->set_join_flow_type(static_cast<pb::NewJoinFlowREQ::JoinFlowType>(-1));
               }),
         "", false, "join_flow_type is unknown"},
        {"join flow without type", MtNot(127, [](auto &n) { n.mutable_new_join_flow(); }), "", false,
         "join_flow_type is absent"},
        {"join flow without info",
         MtNot(127,
               [](auto &n) {
                   // The type is one that the first join flow row accepts, so the refusal can only
                   // come from the missing info.
                   n.mutable_new_join_flow()->set_join_flow_type(static_cast<pb::NewJoinFlowREQ::JoinFlowType>(2));
               }),
         "", false, "ParseNewJoinFlowInfo failed"},
        {"integration: google meet flag only",
         PtNot(90, [](auto &n) { n.mutable_integration_meeting()->set_support_google_meet(true); }),
         M + "41 KRCPtEventIntegrationMeeting/3: info - teams - adhoc - meet 1", true,
         "support integration google meet"},
        {"integration: teams flags",
         PtNot(90,
               [](auto &n) {
                   // The teams flag is sent as false and must arrive as 0, the ad-hoc flag as 1,
                   // and the meet flag, which is not sent, stays absent. The three are carried
                   // independently of each other.
                   n.mutable_integration_meeting()->set_support_teams_meeting(false);
                   n.mutable_integration_meeting()->set_support_teams_meeting_adhoc(true);
               }),
         M + "41 KRCPtEventIntegrationMeeting/3: info - teams 0 adhoc 1 meet -", true,
         "not support integration teams meeting"},
        {"integration: meeting with unknown provider and share state",
         PtNot(90,
               [](auto &n) {
                   // One bad value must not cost the others. Provider 9 is dropped to absent and
                   // share state 2 is posted as 0 with a log line, while the meeting state 4 and
                   // the error code 7 still come through.
                   auto *i = n.mutable_integration_meeting()->mutable_integration_meeting_info();
                   i->set_service_provider(9);
                   i->set_meeting_state(static_cast<pb::IntegrationMeetingInfo::MeetingState>(4));
                   i->mutable_third_party_content_share_info()->set_content_share_state(
                       static_cast<pb::ThirdPartyContentShareInfo::ContentShareState>(2));
                   i->mutable_error_info()->set_error_code(7);
               }),
         M + "41 KRCPtEventIntegrationMeeting/3: info {provider - state 4 camera 0 share 0 layout - error 7} teams - "
             "adhoc - meet -",
         true, "unknown contentShareState (2)"},
        {"integration: provider 0 and bad state",
         PtNot(90,
               [](auto &n) {
                   // The counterpart of the row above: provider 0 is refused too, and meeting
                   // state 8 is dropped where 4 was kept. The camera flag and the layout type 3
                   // are unaffected, and the notice is still reported as handled.
                   auto *i = n.mutable_integration_meeting()->mutable_integration_meeting_info();
                   i->set_service_provider(0);
                   i->set_meeting_state(static_cast<pb::IntegrationMeetingInfo::MeetingState>(8));
                   i->set_support_camera_control(true);
                   i->mutable_third_party_layout()->set_selected_layout_type(3);
               }),
         M + "41 KRCPtEventIntegrationMeeting/3: info {provider - state - camera 1 share - layout 3 error -} teams - "
             "adhoc - meet -",
         true, "unknown serviceProvider (0)"},
        {"integration notice without sub-message", PtNot(90, [](auto &) {}), "", false,
         "integration meeting notification is absent"},
        {"integration start answered", integration(0, 4, true),
         M + "41 KRCPtEventIntegrationMeeting/2: result 0 id 'req-9' provider 4", true,
         "start integration meeting result = true"},
        {"integration join by id answered without provider", integration(7, -1, true),
         M + "41 KRCPtEventIntegrationMeeting/2: result 0 id 'req-9' provider 0", true, ""},
        {"integration leave answered: not reported", integration(1, 4, true), "", true, ""},
        {"integration answer without echoed request", integration(0, 4, false), "", true, ""},
        {"integration answer without action",
         PtRes(90,
               [](auto &r) {
                   // The request id is present and the echoed request is there but empty, which
                   // leaves the action as the missing part. An echoed request without an action is
                   // a failure, unlike an answer with no echoed request at all.
                   r.mutable_common_res()->set_result(0);
                   r.mutable_pt_request_data()->set_request_id("r");
                   r.mutable_pt_request_data()->mutable_integration_meeting();
               }),
         "", false, "action_type is absent"},
        {"integration answer without request id",
         PtRes(90,
               [](auto &r) {
                   // Action 0 is the one that posts a record when the id is present, so this row
                   // shows that the id is mandatory for an answer that would be reported.
                   r.mutable_common_res()->set_result(0);
                   r.mutable_pt_request_data()->mutable_integration_meeting()->set_action_type(
                       static_cast<pb::IntegrationMeetingREQ::ActionType>(0));
               }),
         "", false, "request_id is absent"},
        {"integration answer without result", PtRes(90, [](auto &r) { r.mutable_common_res(); }), "", false,
         "result is absent"},
    };
    RunCases(*this, manager, posted, cases, true);
}

// These notices go out on the control channel, and most rows probe optional parts. Two of them
// expect a record together with a false return value, so a caller must not take false to mean that
// observers saw nothing.
TEST_F(MeetingNoticeParser, MeetingControlStatesInRecordsOut) {
    const std::string C = "nnMeetingControl ";
    // The archiving row with the smallest 64-bit integer checks that the options keep all their
    // bits and their sign: -9223372036854775808 must appear unchanged in both the record and the
    // log, which a narrower type on the way would spoil.
    const std::vector<Case> cases = {
        {"live stream unencrypted only",
         MtNot(93, [](auto &n) { n.mutable_live_stream_status()->set_is_unencrypted(true); }),
         C + "101 KRCMeetingEventLiveStreamStatus/3: unencrypted 1 info -", true,
         "parsing LiveStreamStatusNOT, live stream is unencrypted"},
        {"live stream info lacks its flag: posted, result 0",
         MtNot(93,
               [](auto &n) {
                   // The encryption flag is valid while the info lacks its mandatory progress
                   // flag. The info is dropped together with the channel name, the rest is still
                   // posted, and the manager reports failure because of the incomplete part.
                   n.mutable_live_stream_status()->set_is_unencrypted(true);
                   n.mutable_live_stream_status()->mutable_live_stream_status_info()->set_live_channel_name("ch");
               }),
         C + "101 KRCMeetingEventLiveStreamStatus/3: unencrypted 1 info -", false, "is_in_progress is absent"},
        {"live stream empty: posted, result 0", MtNot(93, [](auto &n) { n.mutable_live_stream_status(); }),
         C + "101 KRCMeetingEventLiveStreamStatus/3: unencrypted - info -", false, ""},
        {"live stream in progress",
         MtNot(93,
               [](auto &n) {
                   // The encryption flag is left out here and the info alone is enough for
                   // success. An empty notice, as in the row above, is posted too but reported as
                   // not handled.
                   auto *i = n.mutable_live_stream_status()->mutable_live_stream_status_info();
                   i->set_is_in_progress(true);
                   i->set_live_channel_name("Lobby");
               }),
         C + "101 KRCMeetingEventLiveStreamStatus/3: unencrypted - info 1 'Lobby'", true,
         "parsing live stream status info, live chanel name is Lobby"},
        {"live stream without sub-message", MtNot(93, [](auto &) {}), "", false, "live_stream_status is absent"},
        {"archiving options top bit",
         MtNot(
             106,
             [](auto &n) { n.mutable_archiving_status()->set_archiving_options(std::numeric_limits<int64_t>::min()); }),
         C + "55 KRCMeetingEventArchivingStatus/3: info - fail - options -9223372036854775808", true,
         "parsing ArchivingStatusNOT, archiving options -9223372036854775808"},
        {"archiving info without flag, nothing else",
         MtNot(106, [](auto &n) { n.mutable_archiving_status()->mutable_archiving_status_info(); }), "", false,
         "is_in_progress is absent"},
        {"archiving stopped and failed",
         MtNot(106,
               [](auto &n) {
                   // Stopped and failed are separate facts and both must arrive: the progress flag
                   // false gives "info 0", the failure flag gives "fail 1". The archiving row
                   // before this one has an info without its flag and nothing else, and there
                   // nothing is posted.
                   n.mutable_archiving_status()->mutable_archiving_status_info()->set_is_in_progress(false);
                   n.mutable_archiving_status()->set_show_archiving_fail(true);
               }),
         C + "55 KRCMeetingEventArchivingStatus/3: info 0 fail 1 options -", true, "show archiving fail"},
        {"archiving without sub-message", MtNot(106, [](auto &) {}), "", false, "archiving_status is absent"},
        {"focus on",
         MtNot(112,
               [](auto &n) {
                   // The status is translated, not copied: wire value 0 becomes 2 in the record.
                   // The enabled flag travels beside it unchanged.
                   n.mutable_focus_mode()->set_focus_mode_status(static_cast<pb::FocusModeNOT::FocusModeStatus>(0));
                   n.mutable_focus_mode()->set_is_focus_mode_enabled(true);
               }),
         C + "86 KRCMeetingEventFocusMode/3: enabled 1 status 2", true, "parsing FocusModeNOT, focus mode is enabled"},
        {"focus ending",
         MtNot(112,
               [](auto &n) {
                   // Wire value 1 is posted as 1, so together with the row above the two known
                   // states come out in reverse order. A plain cast of the wire value would fail
                   // one of these rows.
                   n.mutable_focus_mode()->set_focus_mode_status(static_cast<pb::FocusModeNOT::FocusModeStatus>(1));
                   n.mutable_focus_mode()->set_is_focus_mode_enabled(true);
               }),
         C + "86 KRCMeetingEventFocusMode/3: enabled 1 status 1", true, ""},
        {"focus unknown status",
         MtNot(112,
               [](auto &n) {
                   // A status outside the known ones is posted as 0 and the notice still counts as
                   // handled; only missing fields are refused.
                   n.mutable_focus_mode()->set_focus_mode_status(static_cast<pb::FocusModeNOT::FocusModeStatus>(7));
                   n.mutable_focus_mode()->set_is_focus_mode_enabled(false);
               }),
         C + "86 KRCMeetingEventFocusMode/3: enabled 0 status 0", true, ""},
        {"focus without enabled flag",
         MtNot(112,
               [](auto &n) {
                   // The status is valid, so the refusal comes from the missing enabled flag; it
                   // is not replaced by a default.
                   n.mutable_focus_mode()->set_focus_mode_status(static_cast<pb::FocusModeNOT::FocusModeStatus>(0));
               }),
         "", false, "is_focus_mode_enabled is absent"},
        {"focus without sub-message", MtNot(112, [](auto &) {}), "", false, "focus_mdoe is absent"},
        {"hifi description only",
         MtNot(125,
               [](auto &n) { n.mutable_hifi_music_mode()->mutable_hifi_music_mode()->set_is_show_description(true); }),
         C + "98 KRCMeetingEventHiFiMusicMode/3: 001", true, "parsing HiFiMusicModeNotification Done, info : "},
        {"hifi without mode", MtNot(125, [](auto &n) { n.mutable_hifi_music_mode(); }), "", false,
         "hifi_music_mode is absent"},
        {"acr stopped",
         MtNot(134,
               [](auto &n) {
                   // The flag is sent as false, which is a full report that recording has stopped.
                   // The next row leaves the flag out, and that must post nothing instead of being
                   // read as stopped.
                   n.mutable_kalo_phone_acr_status()->mutable_kalo_phone_acr_status_info()->set_is_in_progress(false);
               }),
         C + "119 KRCMeetingEventKaloPhoneACRStatus/3: acr 0", true,
         "parsing kalo phone acr status info, acr not in progress"},
        {"acr info without flag",
         MtNot(134, [](auto &n) { n.mutable_kalo_phone_acr_status()->mutable_kalo_phone_acr_status_info(); }), "",
         false, "is_in_progress is absent"},
        {"acr without info", MtNot(134, [](auto &n) { n.mutable_kalo_phone_acr_status(); }), "", false,
         "kalo_phone_acr_status_info is absent"},
        {"assets claimed",
         MtNot(182,
               [](auto &n) {
                   // The expected event number is built from the record's own constant a few lines
                   // below, so this row follows a change of that constant, unlike the rows that
                   // spell their numbers out.
                   n.mutable_claim_and_save_assets()->set_event(pb::ClaimAndSaveAssetsNOT::CLAIM_CONFIRMED);
                   n.mutable_claim_and_save_assets()->set_is_show(true);
               }),
         C + "167 KRCMeetingEventClaimAndSaveAssets/3: assets event " +
             std::to_string(KRCClaimAndSaveAssetsEventClaimConfirmed) + " show 1",
         true, "parse ClaimAndSaveAssets, noti : "},
        {"assets without event", MtNot(182, [](auto &n) { n.mutable_claim_and_save_assets(); }), "", false,
         "event is absent"},
        {"assets without sub-message", MtNot(182, [](auto &) {}), "", false, "claim_and_save_assets is absent"},
    };
    RunCases(*this, manager, posted, cases, true);
}

// Prompts and reminders share one channel, and the confirmation prompt is the one whose record
// depends on its type: the same incoming fields are taken or ignored according to it.
TEST_F(MeetingNoticeParser, PromptsInRecordsOut) {
    const std::string R = "nnMeetingReminder ";
    // The inner lambda holds copies of type and of the function itself, not of the reference,
    // because the callable passed by a row is a temporary that is gone when the row is fed. Show
    // and type are mandatory, so they are set here and more adds only the optional fields.
    auto confirm = [](int type, const std::function<void(pb::MeetingNeedConfirmNOT &)> &more) {
        return MtNot(75, [=](auto &n) {
            auto *c = n.mutable_meeting_need_confirm();
            c->set_is_show(true);
            c->set_type(static_cast<pb::MeetingConfirmREQ::MeetingConfirmType>(type));
            more(*c);
        });
    };
    // Sends the preview fields and the temporary name together, so that the rows can show which of
    // them a type accepts: type 2 takes none, type 1 the flow and the download state, and type 6
    // only the name. State 5 is unknown and is posted as -1.
    auto allExtras = [](pb::MeetingNeedConfirmNOT &c) {
        c.mutable_new_join_flow_info()->mutable_info()->set_show_video(true);
        c.set_temp_vb_download_status(5);
        c.set_temp_display_name("Guest 7");
    };
    // Builds the answer to a confirmation. Only type 0 is posted, as a generic result with the
    // echoed id "c-1"; type 1 is logged and refused.
    auto confirmAnswer = [](int type, bool echoed) {
        return MtRes(75, [=](auto &r) {
            r.mutable_common_res()->set_result(0);
            // Without the echoed request the answer does not say which prompt it belongs to. Here
            // that is logged and reported as not handled, whereas the integration answer without
            // its request counts as handled.
            if (!echoed) return;
            r.mutable_meeting_request_data()->set_request_id("c-1");
            r.mutable_meeting_request_data()->mutable_meeting_confirm()->set_confirm_type(
                static_cast<pb::MeetingConfirmREQ::MeetingConfirmType>(type));
        });
    };
    // Confirm type 9 is unknown: it is posted as -1, and its name in the log is empty, which
    // leaves the two blanks after the equals sign. The customized rows differ only in the sub
    // type: without one the id is 0 and the log shows the bare name, with 7 the name is followed
    // by "(7)".
    const std::vector<Case> cases = {
        {"video preview option without flag", PtNot(92, [](auto &n) { n.mutable_always_show_video_preview(); }),
         R + "73 KRCPtEventAlwaysShowVideoPreview/3: option -", true, ""},
        {"video preview option on",
         PtNot(92, [](auto &n) { n.mutable_always_show_video_preview()->set_enabled(true); }),
         R + "73 KRCPtEventAlwaysShowVideoPreview/3: option 1", true,
         "parse AlwaysShowVideoPreviewNOT, always show video preview is enabled"},
        {"video preview without sub-message", PtNot(92, [](auto &) {}), "", false,
         "always_show_video_preview notification is absent"},
        {"video failed: host stopped",
         MtNot(36,
               [](auto &n) {
                   // Record values are one higher than wire values, so 0 on the wire is posted as
                   // 1. That leaves 0 in the record free for an unknown event.
                   n.mutable_message_event_notificaiton()->set_message_event(static_cast<pb::MessageEvent>(0));
               }),
         R + "16 KRCMeetingEventMessageEvent/3: message event 1", true,
         "parsing MessageEventNOT, failed to open video because host stop"},
        {"video failed: device",
         MtNot(36,
               [](auto &n) {
                   // The same shift by one at a higher value: 3 on the wire becomes 4.
                   n.mutable_message_event_notificaiton()->set_message_event(static_cast<pb::MessageEvent>(3));
               }),
         R + "16 KRCMeetingEventMessageEvent/3: message event 4", true, ""},
        {"video failed: unknown",
         MtNot(36,
               [](auto &n) {
                   // 5 is not shifted to 6 but posted as 0, with the raw number in the log.
                   // Unknown values are reported to observers and not dropped, while a missing
                   // value in the next row posts nothing.
                   n.mutable_message_event_notificaiton()->set_message_event(static_cast<pb::MessageEvent>(5));
               }),
         R + "16 KRCMeetingEventMessageEvent/3: message event 0", true,
         "parsing MessageEventNOT, unknown messageEvent 5"},
        {"video failed without value", MtNot(36, [](auto &n) { n.mutable_message_event_notificaiton(); }), "", false,
         "message_event is absent"},
        {"confirm type 9", confirm(9, [](auto &) {}),
         R + "68 KRCMeetingEventMeetingNeedConfirm/3: confirm -1 id 0 show 1 '' flow - vb - name ''", true,
         ", type =  "},
        {"customized without id", confirm(5, [](auto &) {}),
         R + "68 KRCMeetingEventMeetingNeedConfirm/3: confirm 5 id 0 show 1 '' flow - vb - name ''", true,
         ", type = KRCMeetingConfirmTypeCustomized "},
        {"customized with id", confirm(5, [](auto &c) { c.set_customized_sub_type(7); }),
         R + "68 KRCMeetingEventMeetingNeedConfirm/3: confirm 5 id 7 show 1 '' flow - vb - name ''", true,
         "KRCMeetingConfirmTypeCustomized(7)"},
        {"disclaimer ignores preview and name fields", confirm(2, allExtras),
         R + "68 KRCMeetingEventMeetingNeedConfirm/3: confirm 2 id 0 show 1 '' flow - vb - name ''", true, ""},
        {"video preview takes flow and unknown download state", confirm(1, allExtras),
         R + "68 KRCMeetingEventMeetingNeedConfirm/3: confirm 1 id 0 show 1 '' flow yes vb -1 name ''", true,
         "tempVBDownloadStatus: 5"},
        {"temporary name taken, logged masked", confirm(6, allExtras),
         R + "68 KRCMeetingEventMeetingNeedConfirm/3: confirm 6 id 0 show 1 '' flow - vb - name 'Guest 7'", true,
         "tempDisplayName: *****"},
        {"confirm without show",
         MtNot(75,
               [](auto &n) {
                   // The type is valid and the show flag is missing; the row after it has the flag
                   // and no type. Neither field is given a default, so each absence refuses the
                   // prompt.
                   n.mutable_meeting_need_confirm()->set_type(
                       static_cast<pb::MeetingConfirmREQ::MeetingConfirmType>(0));
               }),
         "", false, "is_show is absent"},
        {"confirm without type", MtNot(75, [](auto &n) { n.mutable_meeting_need_confirm()->set_is_show(true); }), "",
         false, "type is absent"},
        {"privacy confirmed", confirmAnswer(0, true),
         R + "68 KRCMeetingEventMeetingNeedConfirm/2: res 0 cmd 0 id 'c-1'", true, ""},
        {"other confirmation not posted", confirmAnswer(1, true), "", false, "not CN_MEETING_PRIVACY, type 1"},
        {"confirmation answer without echo", confirmAnswer(0, false), "", false, "request_data is absent"},
        {"device locked",
         MtNot(133,
               [](auto &n) {
                   // The remaining time is left out on purpose and must be posted as 0 between the
                   // lock flag 1 and the wrong input count 3. Only the lock status message around
                   // these fields is shown to be mandatory.
                   auto *l = n.mutable_device_lock_status()->mutable_lock_status();
                   l->set_is_locked(true);
                   l->set_wrong_psw_input_count(3);
               }),
         R + "76 KRCMeetingEventConfDeviceLockStauts/3: lock 1 0 3", true,
         "parsing ParseOnDeviceLockNotification, isLocked = 1, remainTimeSec = 0, wrongPswInputCount = 3"},
        {"device lock without status", MtNot(133, [](auto &n) { n.mutable_device_lock_status(); }), "", false,
         "lock_status is absent"},
        {"vanity urls",
         MtNot(178,
               [](auto &n) {
                   // The two entries are each half filled: the first has a text and no default
                   // flag, the second the flag and no text. Both are kept in order, giving
                   // "a.example:0 " and then ":1 ".
                   auto *v = n.mutable_select_vanity_url();
                   v->set_is_show(true);
                   v->add_vanity_url_list()->set_vanity_url("a.example");
                   v->add_vanity_url_list()->set_is_default(true);
               }),
         R + "163 KRCMeetingEventSelectVanityUrl/3: vanity 1 [a.example:0 :1 ]", true, ""},
        {"vanity empty list", MtNot(178, [](auto &n) { n.mutable_select_vanity_url()->set_is_show(false); }),
         R + "163 KRCMeetingEventSelectVanityUrl/3: vanity 0 []", true, ""},
        {"vanity without show", MtNot(178, [](auto &n) { n.mutable_select_vanity_url(); }), "", false,
         "is_show is absent"},
    };
    RunCases(*this, manager, posted, cases, true);
}

} // namespace meeting_notice_parser_test
