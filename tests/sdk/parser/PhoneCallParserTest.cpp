// The room's SIP call notices, its answers to the call commands and its voicemail and call-history
// messages through the manager's routes: tables of messages in and records (or nothing) out, with
// partial and out-of-range input; numbers, names and transcripts never in the log.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "ParserTestSupport.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSIPCallNotices.h"
#include "Util/KRCSIPHistoryRecords.h"

namespace phone_call_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

constexpr const char *kRoom = "room-phone-calls";

// The last message the phone channel posted, by payload type.
class PhoneChannel {
public:
    // The room id has to be in place before the first parse call, and it has to be the one the
    // watch below was opened with.
    PhoneChannel() { manager.SetRoomID(kRoom); }

    KRCParserManager manager;
    // Stores each payload type in a member of its own and leaves the others as they were, while
    // posts counts every message, even one with a payload not listed here. Since the callback
    // captures this, a PhoneChannel has to stay where it was built; the tests keep it as a local.
    parsertest::ChannelWatch watch{kRoom, "nnPhoneCall", [this](const KRCMessage &message) {
                const KRCMessage *m = &message;
                ++posts;
                kind = m->messageType;
                name = m->eventName;
                if (auto *p = RoomMessagePayload<KRCSIPCallInfo>(m)) incoming = *p;
                if (auto *p = RoomMessagePayload<KRCSIPCallStatusNot>(m)) status = *p;
                if (auto *p = RoomMessagePayload<KRCSIPCallTerminatedNot>(m)) terminated = *p;
                // A bare int on this channel is the audio notice, which has no record type of its
                // own.
                if (auto *p = RoomMessagePayload<int>(m)) muted = *p;
                if (auto *p = RoomMessagePayload<KRCSIPCallTreatedNot>(m)) treated = *p;
                if (auto *p = RoomMessagePayload<KRCSIPCallExNot>(m)) ex = *p;
                if (auto *p = RoomMessagePayload<KRCSIPCallRes>(m)) res = *p;
                if (auto *p = RoomMessagePayload<KRCSIPVoicemailNot>(m)) voicemail = *p;
                if (auto *p = RoomMessagePayload<KRCSIPVoicemailMediaPlayRes>(m)) playRes = *p;
                if (auto *p = RoomMessagePayload<KRCSIPVoicemailMediaPlayNot>(m)) playNot = *p;
                if (auto *p = RoomMessagePayload<KRCSIPCloudHistoryNot>(m)) history = *p;
            }};
    int posts = 0;
    // Starts at -1, as muted does, so a value that no message has written cannot be taken for a
    // real 0 or 1.
    int kind = -1;
    std::string name;
    KRCSIPCallInfo incoming;
    KRCSIPCallStatusNot status;
    KRCSIPCallTerminatedNot terminated;
    int muted = -1;
    KRCSIPCallTreatedNot treated;
    KRCSIPCallExNot ex;
    KRCSIPCallRes res;
    KRCSIPVoicemailNot voicemail;
    KRCSIPVoicemailMediaPlayRes playRes;
    KRCSIPVoicemailMediaPlayNot playNot;
    KRCSIPCloudHistoryNot history;
};

// Sets the type and no payload. The manager picks the route by type, so a test that adds nothing
// more checks how that route treats a missing envelope.
pb::PTNotificationProto Notice(pb::PTRequestProto::PtEvent type) {
    pb::PTNotificationProto n;
    n.set_type(type);
    return n;
}

// The common call for these tests. Checks identify it by "c-1"; the number and the display name
// also serve as texts that must not turn up in the log.
void FillCall(pb::SIPCallInfo *info) {
    info->set_call_id("c-1");
    info->set_peer_number("+15550100777");
    info->set_peer_display_number("Alice Example");
    info->set_peer_uri("sip:+15550100777@pbx.invalid");
}

// Fills nearly all optional parts of one call and sends it through the manager, so routing,
// conversion and logging are tested together. The capture is opened before parsing and read at the
// end, and so covers the whole conversion.
TEST(PhoneCallParser, CallInfoConversion) {
    PhoneChannel channel;
    logging::ScopedLogCapture log;
    pb::PTNotificationProto n = Notice(pb::PTRequestProto::PT_SIP_CALL_INCOMING_CALL);
    pb::SIPCallInfo *info = n.mutable_sip_call_incoming()->mutable_info();
    FillCall(info);
    // The caller id becomes the record's selfInfo. It is sent without an attest level, which has
    // to stay absent there and not become 0.
    info->mutable_caller_id()->set_name("Front desk");
    info->mutable_caller_id()->set_number("+15550100100");
    info->mutable_caller_id()->set_extension_id("ext-1");
    // The value 5 is not a known role: the record gets 0 and the log names the 5. The rest of the
    // conference part survives, so the host call id is still expected.
    info->mutable_conference_info()->set_role(static_cast<pb::SIPCallConferenceInfo::SIPCallRole>(5));
    info->mutable_conference_info()->set_host_callid("c-0");
    auto *first = info->add_remote_members();
    first->set_name("Bob");
    first->set_attest_level(1);
    info->add_remote_members()->set_number("+15550100888");
    info->set_elapsed_call_time(42);
    info->set_thirdparty_display_name("Carol");
    info->set_peer_attest_level(7); // taken as it is
    info->mutable_redirect_info()->set_end_type(pb::SIPCallRedirectInfo::SIPCallThirdpartyType_Forward);
    info->mutable_emergency_call()->set_location_permission(true);
    ASSERT_TRUE(channel.manager.ParsePTNotificationProto(n));
    EXPECT_EQ(channel.name, "KRCPtEventSIPCallIncoming");
    EXPECT_EQ(channel.kind, 3);
    const KRCSIPCallInfo &call = channel.incoming;
    EXPECT_EQ(call.callID, "c-1");
    // Comes from the field called peer_display_number, which FillCall sets to a name. The number
    // itself is in peer_number.
    EXPECT_EQ(call.peerName, "Alice Example");
    EXPECT_EQ(call.isIncomingCall, 1); // not said: incoming
    ASSERT_TRUE(call.selfInfo.has_value());
    EXPECT_EQ(call.selfInfo.Get().number, "+15550100100");
    EXPECT_FALSE(call.selfInfo.Get().attestLevel.has_value());
    ASSERT_TRUE(call.conferenceInfo.has_value());
    EXPECT_EQ(call.conferenceInfo.Get().role, 0);
    EXPECT_EQ(call.conferenceInfo.Get().hostCallID, "c-0");
    // An ASSERT, because the lines after it index the list and must not run if a member is
    // missing. The two members then show that the attest level is kept per member: the first has
    // 1, the second none.
    ASSERT_EQ(call.remoteMembers.size(), 2u);
    EXPECT_EQ(call.remoteMembers[0].name, "Bob");
    EXPECT_EQ(call.remoteMembers[0].attestLevel.Get(), 1);
    EXPECT_FALSE(call.remoteMembers[1].attestLevel.has_value());
    EXPECT_EQ(call.elapsedCallTime.Get(), 42);
    EXPECT_EQ(call.transferFrom, "Carol");
    EXPECT_EQ(call.peerAttestLevel.Get(), 7);
    EXPECT_EQ(call.redirectInfo.Get().endType, 6);
    EXPECT_EQ(call.emergencyCall.Get().locationPermission, 1);
    // A status travels in the envelope of a status notice, next to the call info. An incoming call
    // has no such field set, so its record keeps the initial status.
    EXPECT_EQ(call.status, KRCSIPCallStatusInit);
    EXPECT_TRUE(log.Contains("unknownSIPCallConferenceRole(5)"));
    // Covers the nested parts as well as the peer: the caller id, both remote members and the name
    // the call was transferred from.
    for (const char *secret : {"+15550100777", "Alice Example", "+15550100100", "Bob", "Carol", "+15550100888"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

// Call notices: what each posts (or that it posts nothing).
TEST(PhoneCallParser, CallNotices) {
    using Check = std::function<void(const PhoneChannel &)>;
    // For notices the parse result and the post go together, so the one flag posted is checked
    // against both. The check function is left null where nothing is posted.
    struct Row {
        const char *what;
        std::function<void(pb::PTNotificationProto &)> build;
        bool posted;
        Check check;
    };
    using PT = pb::PTRequestProto;
    const Row rows[] = {
        {"status without status field",
         [](auto &n) {
             // Call info without a status is refused. The status is needed only together with call
             // info: the later rows with just a line call, or with an empty envelope, have no
             // status either and are still posted.
             n.set_type(PT::PT_SIP_CALL_CALL_STATUS);
             FillCall(n.mutable_sip_call_status_change()->mutable_info());
         },
         false, nullptr},
        {"status 32 keeps 0",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_CALL_STATUS);
             FillCall(n.mutable_sip_call_status_change()->mutable_info());
             // An unknown status does not refuse the notice. The call is posted with status 0, in
             // contrast to the row above, where the status is missing altogether.
             n.mutable_sip_call_status_change()->set_status(static_cast<pb::SIPCallStatusChangeNot::SIPCallStatus>(32));
         },
         true,
         [](const PhoneChannel &c) {
             EXPECT_EQ(c.status.sipCallInfo.Get().status, 0);
             EXPECT_FALSE(c.status.lineCallInfo.has_value());
         }},
        {"status busy",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_CALL_STATUS);
             FillCall(n.mutable_sip_call_status_change()->mutable_info());
             n.mutable_sip_call_status_change()->set_status(pb::SIPCallStatusChangeNot::SIPCallStatus_Busy);
         },
         true, [](const PhoneChannel &c) { EXPECT_EQ(c.status.sipCallInfo.Get().status, 22); }},
        {"status with only a line call",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_CALL_STATUS);
             // The line call has a status of its own, and the unknown 9 becomes 0 there too. Its
             // id and lock flag are kept, and sipCallInfo stays absent because none was sent.
             auto *line = n.mutable_sip_call_status_change()->mutable_line_call_info();
             line->set_line_call_id("lc-1");
             line->set_status(static_cast<pb::SIPLineCallInfo::SIPLineCallStatus>(9));
             line->set_is_locked(true);
         },
         true,
         [](const PhoneChannel &c) {
             EXPECT_FALSE(c.status.sipCallInfo.has_value());
             EXPECT_EQ(c.status.lineCallInfo.Get().lineCallID, "lc-1");
             EXPECT_EQ(c.status.lineCallInfo.Get().status, 0);
             EXPECT_EQ(c.status.lineCallInfo.Get().isLocked, 1);
         }},
        {"status empty",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_CALL_STATUS);
             n.mutable_sip_call_status_change();
         },
         true,
         [](const PhoneChannel &c) {
             EXPECT_FALSE(c.status.sipCallInfo.has_value());
             EXPECT_FALSE(c.status.lineCallInfo.has_value());
         }},
        {"status envelope missing", [](auto &n) { n.set_type(PT::PT_SIP_CALL_CALL_STATUS); }, false, nullptr},
        {"incoming without info",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_INCOMING_CALL);
             // An incoming notice is worth nothing without its call and is dropped. The terminated
             // notice in the next row is treated differently and is posted with its reason alone.
             n.mutable_sip_call_incoming();
         },
         false, nullptr},
        {"terminated reason without info",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_CALL_TERMINATED);
             n.mutable_sip_call_terminated()->set_reason(pb::SIPCallTerminatedNot::SIPCallTerminateReason_ByRemote);
         },
         true,
         [](const PhoneChannel &c) {
             // The reason for an end by the remote side is 0, which is also what the unknown
             // reason 9 in the next row turns into. A receiver cannot tell the two apart from the
             // record.
             EXPECT_EQ(c.terminated.reason, 0);
             EXPECT_FALSE(c.terminated.sipCallInfo.has_value());
         }},
        {"terminated reason 9",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_CALL_TERMINATED);
             FillCall(n.mutable_sip_call_terminated()->mutable_info());
             n.mutable_sip_call_terminated()->set_reason(
                 static_cast<pb::SIPCallTerminatedNot::SIPCallTerminateReason>(9));
         },
         true,
         [](const PhoneChannel &c) {
             EXPECT_EQ(c.terminated.reason, 0);
             EXPECT_EQ(c.terminated.sipCallInfo.Get().callID, "c-1");
         }},
        {"terminated by stopped service",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_CALL_TERMINATED);
             FillCall(n.mutable_sip_call_terminated()->mutable_info());
             n.mutable_sip_call_terminated()->set_reason(
                 pb::SIPCallTerminatedNot::SIPCallTerminateReason_BySipServiceStoped);
         },
         true, [](const PhoneChannel &c) { EXPECT_EQ(c.terminated.reason, 5); }},
        {"audio muted",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_CALL_AUDIO_STATUS);
             n.mutable_sip_call_audio_status()->set_is_muted(true);
         },
         true, [](const PhoneChannel &c) { EXPECT_EQ(c.muted, 1); }},
        {"audio without is_muted",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_CALL_AUDIO_STATUS);
             // The envelope is there, but the flag is not. Nothing is posted, so a partial notice
             // is not mistaken for "unmuted".
             n.mutable_sip_call_audio_status();
         },
         false, nullptr},
        {"treated declined",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_TREATED_CALL);
             // The flag is sent explicitly as false, and that is enough for a post. The next row
             // leaves it out and is refused, so presence is what counts and not the value.
             n.mutable_sip_treated_call()->set_accepted(false);
             FillCall(n.mutable_sip_treated_call()->mutable_info());
         },
         true,
         [](const PhoneChannel &c) {
             EXPECT_FALSE(c.treated.accepted);
             EXPECT_EQ(c.treated.sipCallInfo.callID, "c-1");
         }},
        {"treated without accepted",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_TREATED_CALL);
             FillCall(n.mutable_sip_treated_call()->mutable_info());
         },
         false, nullptr},
        {"ex merge result 7",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_EX_NOT);
             // The result 7 is a failure as far as the record goes: isSuccess is 0 and the number
             // itself is not passed on.
             n.mutable_sip_call_ex_not()->set_type(pb::SIPCallExNOT::MERGE_CALL_RESULT);
             n.mutable_sip_call_ex_not()->set_result(7);
             FillCall(n.mutable_sip_call_ex_not()->mutable_call_info());
         },
         true,
         [](const PhoneChannel &c) {
             EXPECT_EQ(c.ex.type, 3);
             EXPECT_EQ(c.ex.isSuccess, 0);
         }},
        {"ex transfer without result",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_EX_NOT);
             n.mutable_sip_call_ex_not()->set_type(pb::SIPCallExNOT::TRANSFER_RESULT);
             FillCall(n.mutable_sip_call_ex_not()->mutable_call_info());
         },
         false, nullptr},
        {"ex invite without result",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_EX_NOT);
             // An invitation is posted without a result, and isSuccess is then 0. The transfer row
             // before it is refused for the same gap, so whether a result is needed depends on the
             // type.
             n.mutable_sip_call_ex_not()->set_type(pb::SIPCallExNOT::INVITE_TO_JOIN_MEETING);
             FillCall(n.mutable_sip_call_ex_not()->mutable_call_info());
         },
         true,
         [](const PhoneChannel &c) {
             EXPECT_EQ(c.ex.type, 4);
             EXPECT_EQ(c.ex.isSuccess, 0);
         }},
        {"ex type 5",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_EX_NOT);
             // An unknown type is refused, even with a call attached. Unknown statuses and reasons
             // in the rows above fall back to 0 instead, since the kind of notice is still known
             // there.
             n.mutable_sip_call_ex_not()->set_type(static_cast<pb::SIPCallExNOT::NotifyType>(5));
             FillCall(n.mutable_sip_call_ex_not()->mutable_call_info());
         },
         false, nullptr},
        {"ex foreground without call",
         [](auto &n) {
             n.set_type(PT::PT_SIP_CALL_EX_NOT);
             n.mutable_sip_call_ex_not()->set_type(pb::SIPCallExNOT::FOREGROUND_CALL);
         },
         false, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Every row gets its own channel, so posts counts from 0 and the records hold their
        // defaults. With a shared channel, a check could pass on values left by an earlier row.
        PhoneChannel channel;
        pb::PTNotificationProto n;
        row.build(n);
        EXPECT_EQ(channel.manager.ParsePTNotificationProto(n), row.posted);
        EXPECT_EQ(channel.posts, row.posted ? 1 : 0);
        if (row.posted && row.check) row.check(channel);
    }
}

// Writes the request type into the answer and, when there is an echo, into the echoed request too,
// so the two agree. A null echo leaves the request data out completely, which some answers accept
// and others do not.
pb::PTResponseProto CallAnswer(int type, int result, const std::function<void(pb::PTRequestProto &)> &echo) {
    pb::PTResponseProto r;
    r.set_type(pb::PTRequestProto::PT_SIP_CALL);
    r.mutable_sip_call_res()->set_call_req_type(static_cast<pb::SIPCallReq::SIPCallReqType>(type));
    r.mutable_sip_call_res()->set_call_result(result);
    if (echo) {
        pb::PTRequestProto *req = r.mutable_pt_request_data();
        req->set_request_id("rq-1");
        req->mutable_sip_call()->set_call_req_type(static_cast<pb::SIPCallReq::SIPCallReqType>(type));
        FillCall(req->mutable_sip_call()->mutable_info());
        // Runs last, after the id and the call have been filled in, so a row can take away a part
        // as well as add one.
        echo(*req);
    }
    return r;
}

// Answers to the call commands: whether they post, and the record.
TEST(PhoneCallParser, CallCommandAnswers) {
    using Req = pb::SIPCallReq;
    // The returned function keeps its own copy of the number, because it is called only later,
    // inside CallAnswer.
    const auto action = [](int a) {
        return [a](pb::PTRequestProto &r) {
            r.mutable_sip_call()->set_call_action(static_cast<Req::SIPCallResponseCallAction>(a));
        };
    };
    // With uri false the target is left out and only the transfer type is sent, which is the case
    // that must not post.
    const auto transfer = [](int type, bool uri) {
        return [type, uri](pb::PTRequestProto &r) {
            auto *t = r.mutable_sip_call()->mutable_transfer_info();
            t->set_transfer_type(static_cast<pb::SIPCallTransferInfo::SIPCallTransferType>(type));
            if (uri) t->set_peer_uri("sip:+15550100999@pbx.invalid");
        };
    };
    // Unlike for notices, the return value and the post are separate here. An answer can be
    // accepted with true and still post nothing, as with hold or a transfer that has no target.
    struct Row {
        const char *what;
        pb::PTResponseProto response;
        bool returned;
        bool posted;
        std::function<void(const KRCSIPCallRes &)> check;
    };
    // The request type and the result are the two fields every answer needs. Leaving out either
    // one is the only way in this table to get false back.
    pb::PTResponseProto noReqType = CallAnswer(2, 0, nullptr);
    noReqType.mutable_sip_call_res()->clear_call_req_type();
    pb::PTResponseProto noResult = CallAnswer(2, 0, nullptr);
    noResult.mutable_sip_call_res()->clear_call_result();
    // An echo that is present but has no request id suppresses the post. The row for the same
    // request type without any echo is posted with an empty id, so a partial echo is treated more
    // strictly than none.
    pb::PTResponseProto noRequestId = CallAnswer(4, 0, [](pb::PTRequestProto &r) { r.clear_request_id(); });
    // Carries a valid accept action, so the missing call info is the only thing that can keep this
    // answer from being posted.
    pb::PTResponseProto noInfo = CallAnswer(1, 0, [](pb::PTRequestProto &r) {
        r.mutable_sip_call()->clear_info();
        r.mutable_sip_call()->set_call_action(Req::SIPCallAction_Accept);
    });
    const Row rows[] = {
        {"audio result 3", CallAnswer(2, 3, nullptr), true, true,
         [](const KRCSIPCallRes &r) {
             EXPECT_EQ(r.result, 3);
             EXPECT_EQ(r.reqType, 2);
             EXPECT_TRUE(r.requestID.empty());
             EXPECT_FALSE(r.sipCallInfo.has_value());
         }},
        {"answer hold", CallAnswer(1, 0, action(55)), true, false, nullptr},
        {"answer end and accept", CallAnswer(1, 0, action(54)), true, true,
         [](const KRCSIPCallRes &r) {
             // Action 54 counts as accepting, and the id and call come from the echo. Among the
             // neighbouring rows, 55 (hold) posts nothing, 0 posts with isAccept 0, and an answer
             // without any action posts nothing.
             EXPECT_EQ(r.isAccept, 1);
             EXPECT_EQ(r.requestID, "rq-1");
             EXPECT_EQ(r.sipCallInfo.Get().callID, "c-1");
         }},
        {"answer none", CallAnswer(1, 0, action(0)), true, true,
         [](const KRCSIPCallRes &r) { EXPECT_EQ(r.isAccept, 0); }},
        {"answer without action", CallAnswer(1, 0, [](pb::PTRequestProto &) {}), true, false, nullptr},
        {"answer without call info", noInfo, true, false, nullptr},
        {"call peer without echo", CallAnswer(4, 5, nullptr), true, true,
         [](const KRCSIPCallRes &r) {
             // The result 5 is passed on although nothing is known about the request: the id is
             // empty and the call is absent. Receivers have to cope with both.
             EXPECT_EQ(r.result, 5);
             EXPECT_TRUE(r.requestID.empty());
             EXPECT_FALSE(r.sipCallInfo.has_value());
         }},
        {"call peer without request id", noRequestId, true, false, nullptr},
        {"transfer cancel type", CallAnswer(6, 0, transfer(4, true)), true, true,
         [](const KRCSIPCallRes &r) {
             // Transfer type 4 is reported as -1, while the target is still passed on unchanged.
             // The warm transfer in the next row keeps its type 1.
             EXPECT_EQ(r.transferInfo.type, -1);
             EXPECT_EQ(r.transferInfo.peerURI, "sip:+15550100999@pbx.invalid");
         }},
        {"transfer warm", CallAnswer(6, 0, transfer(1, true)), true, true,
         [](const KRCSIPCallRes &r) { EXPECT_EQ(r.transferInfo.type, 1); }},
        {"transfer without uri", CallAnswer(6, 0, transfer(0, false)), true, false, nullptr},
        {"upgrade join",
         CallAnswer(7, 0,
                    [](pb::PTRequestProto &r) {
                        // The join action has to be in the echo, because isJoin is read from it;
                        // the next row leaves it out and nothing is posted. The rows after that,
                        // for types 3, 5, 8 and 9, are accepted without a post.
                        r.mutable_sip_call()->set_upgrade_meeting_action(Req::SIPCallMeeting_JoinMeeting);
                    }),
         true, true, [](const KRCSIPCallRes &r) { EXPECT_EQ(r.isJoin, 1); }},
        {"upgrade without action", CallAnswer(7, 0, [](pb::PTRequestProto &) {}), true, false, nullptr},
        {"dtmf", CallAnswer(3, 0, nullptr), true, false, nullptr},
        {"merge", CallAnswer(5, 0, nullptr), true, false, nullptr},
        {"pick up", CallAnswer(8, 0, nullptr), true, false, nullptr},
        {"type 9", CallAnswer(9, 0, nullptr), true, false, nullptr},
        {"no request type", noReqType, false, false, nullptr},
        {"no result", noResult, false, false, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        PhoneChannel channel;
        logging::ScopedLogCapture log;
        EXPECT_EQ(channel.manager.ParsePTResponseProto(row.response), row.returned);
        EXPECT_EQ(channel.posts, row.posted ? 1 : 0);
        if (row.posted) {
            EXPECT_EQ(channel.name, "KRCPtEventSIPCall");
            EXPECT_EQ(channel.kind, 2);
        }
        // The record is looked at only after a post. Without one, res holds nothing but its
        // defaults.
        if (row.posted && row.check) row.check(channel.res);
        EXPECT_FALSE(log.Contains("+15550100999")) << "the transfer target is logged only by length";
    }
}

TEST(PhoneCallParser, TransferAnswerLogsTheTargetByLength) {
    PhoneChannel channel;
    logging::ScopedLogCapture log;
    pb::PTResponseProto r = CallAnswer(6, 0, [](pb::PTRequestProto &req) {
        // This is the wire value 4 from the table above, and the log names it as unknown together
        // with its number.
        req.mutable_sip_call()->mutable_transfer_info()->set_transfer_type(
            pb::SIPCallTransferInfo::TransferType_WarmTransferCancel);
        // Kept short so that the length can be checked by hand: the text has seven characters,
        // which is the number expected in the log.
        req.mutable_sip_call()->mutable_transfer_info()->set_peer_uri("sip:1@x");
    });
    ASSERT_TRUE(channel.manager.ParsePTResponseProto(r));
    EXPECT_TRUE(log.Contains("UnknownTransfer(4)"));
    EXPECT_TRUE(log.Contains("peerUri =  length:7"));
    EXPECT_FALSE(log.Contains("sip:1@x"));
}

TEST(PhoneHistoryParser, VoicemailUpdates) {
    {
        SCOPED_TRACE("remove keeps the id order, unknown notify type reads as none");
        // The same message is sent with the known type 5 and the unknown type 9. Type 9 is posted
        // as 0, and its unread count and ids are kept, so an unknown type does not cost the rest
        // of the update.
        for (int type : {5, 9}) {
            PhoneChannel channel;
            logging::ScopedLogCapture log;
            pb::PTNotificationProto n = Notice(pb::PTRequestProto::PT_PBX_VOICEMAIL);
            n.mutable_pbx_voicemail()->set_notify_type(static_cast<pb::PBXHistoryNOT::PBXHistoryNotifyType>(type));
            n.mutable_pbx_voicemail()->set_unread_count(4);
            // Deliberately not in sorted order: the record has to list the removed ids as they
            // came in, v3, v1, v2.
            for (const char *id : {"v3", "v1", "v2"})
                n.mutable_pbx_voicemail()->add_history_ids(id);
            ASSERT_TRUE(channel.manager.ParsePTNotificationProto(n));
            EXPECT_EQ(channel.voicemail.notifyType, type == 5 ? 5 : 0);
            EXPECT_EQ(channel.voicemail.unreadCount, 4);
            EXPECT_TRUE(channel.voicemail.voicemails.empty());
            EXPECT_EQ(channel.voicemail.removedVoicemailIDs, (std::vector<Pmx::CStringT<char>>{"v3", "v1", "v2"}));
            // Compares two truth values, so the check works both ways: the line has to be there
            // for 9 and must not be there for 5.
            EXPECT_EQ(log.Contains("unknown notify type =  9"), type == 9);
        }
    }
    {
        SCOPED_TRACE("missing fields take the defaults, one element at a time");
        PhoneChannel channel;
        logging::ScopedLogCapture log;
        pb::PTNotificationProto n = Notice(pb::PTRequestProto::PT_PBX_VOICEMAIL);
        auto *update = n.mutable_pbx_voicemail();
        update->set_notify_type(pb::PBXHistoryNOT::ADD);
        update->set_has_more(true);
        auto *first = update->add_voicemails();
        first->set_id("v1");
        first->set_create_time(1000);
        first->set_user_name("Dana Caller");
        first->set_number("+15550100555");
        // Two calls add two separate files, the first with only a duration and the second with
        // only an id. The second has to read as duration 0, not as the 12 of the file before it.
        first->add_media_files()->set_duration(12);
        first->add_media_files()->set_id("f2");
        update->add_voicemails()->set_id("v2");
        ASSERT_TRUE(channel.manager.ParsePTNotificationProto(n));
        const auto &mails = channel.voicemail.voicemails;
        ASSERT_EQ(mails.size(), 2u);
        EXPECT_EQ(channel.voicemail.hasMore, 1);
        EXPECT_EQ(mails[0].createTime, 1000);
        // The second voicemail was sent with nothing but its id. A 1000 here would mean that the
        // create time of the first one had been carried over.
        EXPECT_EQ(mails[1].createTime, 0);
        ASSERT_EQ(mails[0].mediaFileList.size(), 2u);
        EXPECT_EQ(mails[0].mediaFileList[0].fileDuration, 12);
        EXPECT_EQ(mails[0].mediaFileList[1].fileDuration, 0);
        EXPECT_EQ(mails[0].mediaFileList[1].fileID, "f2");
        EXPECT_FALSE(log.Contains("Dana Caller"));
        EXPECT_FALSE(log.Contains("+15550100555"));
    }
    for (bool envelope : {false, true}) {
        SCOPED_TRACE(envelope ? "no notify type" : "no envelope");
        PhoneChannel channel;
        pb::PTNotificationProto n = Notice(pb::PTRequestProto::PT_PBX_VOICEMAIL);
        // An unread count alone does not make an update: without a notify type it is refused, just
        // as when the whole envelope is missing.
        if (envelope) n.mutable_pbx_voicemail()->set_unread_count(1);
        EXPECT_FALSE(channel.manager.ParsePTNotificationProto(n));
        EXPECT_EQ(channel.posts, 0);
    }
}

TEST(PhoneHistoryParser, VoicemailPlayback) {
    {
        SCOPED_TRACE("answer to a transcribe request");
        PhoneChannel channel;
        // The answer holds only the result. The action, the request id and the voicemail id in the
        // record are all taken from the echoed request, so the echo is required here.
        pb::PTResponseProto r;
        r.set_type(pb::PTRequestProto::PT_PBX_HISTORY_MEDIA_PLAY);
        r.mutable_common_res()->set_result(0);
        r.mutable_pt_request_data()->set_request_id("rq-9");
        r.mutable_pt_request_data()->mutable_pbx_history_media_play()->set_action(
            pb::PBXHistoryMediaPlayREQ::TRANSCRIBE);
        r.mutable_pt_request_data()->mutable_pbx_history_media_play()->set_history_id("v1");
        ASSERT_TRUE(channel.manager.ParsePTResponseProto(r));
        EXPECT_EQ(channel.kind, 2);
        EXPECT_EQ(channel.playRes.actionType, 5);
        EXPECT_EQ(channel.playRes.requestID, "rq-9");
        EXPECT_EQ(channel.playRes.voicemailID, "v1");
        // Partial answers post nothing.
        for (int cut = 0; cut < 3; ++cut) {
            PhoneChannel partial;
            // Each round starts from a copy of the complete answer and removes one thing: the
            // echo, its action or the result. Any one of these gaps gives false and no post.
            pb::PTResponseProto p = r;
            if (cut == 0) p.clear_pt_request_data();
            if (cut == 1) p.mutable_pt_request_data()->mutable_pbx_history_media_play()->clear_action();
            if (cut == 2) p.mutable_common_res()->clear_result();
            EXPECT_FALSE(partial.manager.ParsePTResponseProto(p)) << cut;
            EXPECT_EQ(partial.posts, 0) << cut;
        }
    }
    {
        SCOPED_TRACE("notice with a transcript");
        PhoneChannel channel;
        logging::ScopedLogCapture log;
        pb::PTNotificationProto n = Notice(pb::PTRequestProto::PT_PBX_HISTORY_MEDIA_PLAY);
        auto *play = n.mutable_pbx_history_media_play();
        // The notice carries its action as a plain number, where the request uses an enum. The
        // value 5 stands for transcribing in both.
        play->set_action_type(5);
        play->set_history_id("v1");
        play->mutable_transcript()->add_lines()->set_text("Call me at five");
        // A line without text is kept as an empty string. The transcript therefore has two lines,
        // and later lines would not move up.
        play->mutable_transcript()->add_lines();
        ASSERT_TRUE(channel.manager.ParsePTNotificationProto(n));
        EXPECT_EQ(channel.kind, 3);
        EXPECT_EQ(channel.playNot.action, KRCSIPVoicemailMediaActionTranscribe);
        ASSERT_TRUE(channel.playNot.transcript.has_value());
        EXPECT_EQ(channel.playNot.transcript.Get().lines, (std::vector<Pmx::CStringT<char>>{"Call me at five", ""}));
        EXPECT_FALSE(log.Contains("Call me at five"));
    }
    {
        SCOPED_TRACE("unknown action reads as none");
        PhoneChannel channel;
        pb::PTNotificationProto n = Notice(pb::PTRequestProto::PT_PBX_HISTORY_MEDIA_PLAY);
        // An unknown action is still accepted and posted, but reads as none. Only the action falls
        // back; the parse call returns true.
        n.mutable_pbx_history_media_play()->set_action_type(12);
        ASSERT_TRUE(channel.manager.ParsePTNotificationProto(n));
        EXPECT_EQ(channel.playNot.action, KRCSIPVoicemailMediaActionNone);
    }
}

TEST(PhoneHistoryParser, CallHistoryEntries) {
    PhoneChannel channel;
    logging::ScopedLogCapture log;
    pb::PTNotificationProto n = Notice(pb::PTRequestProto::PT_PBX_CLOUD_HISTORY);
    auto *update = n.mutable_pbx_cloud_history();
    update->set_notify_type(pb::PBXHistoryNOT::ADD);
    // Has an id, a callee and an owner level, and nothing else. It shows which parts stay absent
    // and which fall back to a default: from, intercept and owner are unset, while the attest
    // level reads as undefined.
    auto *plain = update->add_cloud_histories();
    plain->set_id("h1");
    plain->mutable_to_caller_id()->set_number("+15550100444");
    // The level 50 is not known, so it becomes none and is logged. The second entry uses 101,
    // which is known.
    plain->set_owner_level(50);
    auto *full = update->add_cloud_histories();
    full->set_id("h2");
    // Call type 9 is unknown and becomes the normal type, with a log line. The entry is kept, and
    // its other fields are converted as usual.
    full->set_call_type(9);
    full->set_owner_level(101);
    full->set_peer_spam_type(2);
    full->set_peer_attest_level(2);
    full->set_is_missed(true);
    ASSERT_TRUE(channel.manager.ParsePTNotificationProto(n));
    const auto &entries = channel.history.histories;
    // Stops the test here if an entry is missing, because the checks below index both of them.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].peerAttestLevel, KRCSIPCallAttestLevelUndefined);
    EXPECT_EQ(entries[0].ownerLevel, KRCSIPCloudHistoryCallLevelNone);
    EXPECT_TRUE(entries[0].to.has_value());
    EXPECT_FALSE(entries[0].from.has_value());
    EXPECT_FALSE(entries[0].intercept.has_value());
    EXPECT_FALSE(entries[0].owner.has_value());
    EXPECT_EQ(entries[1].callType, KRCSIPCloudHistoryTypeNormal);
    EXPECT_EQ(entries[1].ownerLevel, KRCSIPCloudHistoryCallLevelFive9);
    EXPECT_EQ(entries[1].peerSpamType, KRCSIPCallSpamTypeSpam);
    EXPECT_EQ(entries[1].peerAttestLevel, KRCSIPCallAttestLevelC);
    EXPECT_EQ(entries[1].isMissed, 1);
    EXPECT_TRUE(log.Contains("unknown owner level =  50"));
    EXPECT_TRUE(log.Contains("unknown call type =  9"));
    EXPECT_FALSE(log.Contains("+15550100444"));

    // A channel of its own is needed, since the first one has already counted a post. The type is
    // set but there is no envelope, so the notice is refused and the count stays at 0.
    PhoneChannel missing;
    pb::PTNotificationProto empty = Notice(pb::PTRequestProto::PT_PBX_CLOUD_HISTORY);
    EXPECT_FALSE(missing.manager.ParsePTNotificationProto(empty));
    EXPECT_EQ(missing.posts, 0);
}

} // namespace

} // namespace phone_call_parser_test
