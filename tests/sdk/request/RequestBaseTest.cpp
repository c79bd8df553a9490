// What every request class shares: the request id, the envelope kinds, the hand-over of the bytes, the byte
// converter, and the whiteboard-owner conversions of the companion notices.

#include <regex>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "RecordingRequestSink.h"
#include "Request/KRCPBStreamConverter.h"
#include "Request/KRCRequest.h"
#include "Request/KRCRequestAudio.h"
#include "Request/KRCRequestBreakoutRoom.h"
#include "Request/KRCRequestCameraControl.h"
#include "Request/KRCRequestClosedCaption.h"
#include "Request/KRCRequestDeviceSetting.h"
#include "Request/KRCRequestInvite.h"
#include "Request/KRCRequestMeetingChat.h"
#include "Request/KRCRequestNDI.h"
#include "Request/KRCRequestParticipant.h"
#include "Request/KRCRequestPolling.h"
#include "Request/KRCRequestQA.h"
#include "Request/KRCRequestReactionEmoji.h"
#include "Request/KRCRequestRecording.h"
#include "Request/KRCRequestRoomSetting.h"
#include "Request/KRCRequestSIPCall.h"
#include "Request/KRCRequestShare.h"
#include "Request/KRCRequestSmartTag.h"
#include "Request/KRCRequestVideo.h"
#include "Request/KRCRequestViewLayout.h"
#include "Request/KRCRequestVirtualBackground.h"
#include "Request/KRCRequestWaitingRoom.h"
#include "Request/KRCRequestWebinar.h"
#include "Request/KRCRequestWebinarBO.h"
#include "Request/KRCRequestWhiteboard.h"
#include "RequestSteps.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCScreenPinRecords.h"

namespace request_base_test {

namespace {

namespace pb = us::kalo::kalopresence;
using namespace KRC;
using requesttest::RequestSteps;

class NamelessSink : public requesttest::RecordingRequestSink {
public:
    Pmx::CStringT<char> GetUUID() override { return Pmx::CStringT<char>(); }
};

// The meeting request classes derive publicly from the request base and add no state to it: an object of any of
// them is exactly as big as the base (its sink pointer and vtable), is destroyed through the base's virtual
// destructor and is made from the room's sink.
template <typename... Request> constexpr bool AllAreBareRequests() {
    return ((std::is_base_of_v<KRCRequest, Request> && std::is_convertible_v<Request *, KRCRequest *> &&
             sizeof(Request) == sizeof(KRCRequest) && std::has_virtual_destructor_v<Request> &&
             std::is_constructible_v<Request, IKRCRequestSink *>)&&...);
}
static_assert(
    AllAreBareRequests<KRCRequestAudio, KRCRequestBreakoutRoom, KRCRequestClosedCaption, KRCRequestInvite,
                       KRCRequestMeetingChat, KRCRequestParticipant, KRCRequestWaitingRoom, KRCRequestWebinar,
                       KRCRequestWebinarBO, KRCRequestVideo, KRCRequestVirtualBackground, KRCRequestReactionEmoji,
                       KRCRequestShare, KRCRequestRecording, KRCRequestWhiteboard, KRCRequestKaloApps,
                       KRCRequestViewLayout, KRCRequestPolling, KRCRequestQA, KRCRequestSmartTag>());

// The builder steps belong to the request classes: code outside them (a file-local helper, a caller) cannot take
// any of them.
template <typename R>
concept OpensNewRequestID = requires(const R &r) {
    r.NewRequestID();
};
template <typename R>
concept OpensPtRequest = requires(const R &r, pb::KaloPresenceMessage &m) {
    r.MakePtRequestFromMessage(m);
};
template <typename R>
concept OpensMeetingRequest = requires(const R &r, pb::KaloPresenceMessage &m) {
    r.MakeMeetingRequestFromMessage(m);
};
template <typename R>
concept OpensHandOver = requires(const R &r, const pb::KaloPresenceMessage &m) {
    r.EncodeAndPassMessage(m);
};
template <typename R>
constexpr bool AnyStepIsOpen = OpensNewRequestID<R> || OpensPtRequest<R> || OpensMeetingRequest<R> || OpensHandOver<R>;
static_assert(!AnyStepIsOpen<KRCRequest> && !AnyStepIsOpen<KRCRequestParticipant> &&
              !AnyStepIsOpen<KRCRequestDeviceSetting> && !AnyStepIsOpen<KRCRequestRoomSetting> &&
              !AnyStepIsOpen<KRCRequestVideo>);
// The tests' own opening (and so the check above) sees every step.
static_assert(OpensNewRequestID<RequestSteps<>> && OpensPtRequest<RequestSteps<>> &&
              OpensMeetingRequest<RequestSteps<>> && OpensHandOver<RequestSteps<>>);

// The id is the session's name, "@" and the UTC time to the millisecond; without a session there is none, and the
// envelope goes without it (and is not sent).
TEST(RequestId, NamesTheSessionAndTheTime) {
    requesttest::RecordingRequestSink named;
    NamelessSink nameless;
    const struct {
        const char *what;
        IKRCRequestSink *sink;
        const char *pattern; // "" : no id
    } cases[] = {
        {"a session", &named, "room-1@\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3}Z"},
        {"a session without a name", &nameless, "@\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3}Z"},
        {"no session", nullptr, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RequestSteps<> request(c.sink);
        const std::string id = request.NewRequestID().str();
        pb::KaloPresenceMessage message;
        pb::PTRequestProto *pt = request.MakePtRequestFromMessage(message);
        pb::KaloPresenceMessage meeting;
        pb::MeetingRequestProto *mt = request.MakeMeetingRequestFromMessage(meeting);
        ASSERT_TRUE(pt && mt);
        EXPECT_EQ(message.type(), pb::KaloPresenceMessage::PT_REQUEST);
        EXPECT_EQ(meeting.type(), pb::KaloPresenceMessage::MEETING_REQUEST);
        if (!*c.pattern) {
            EXPECT_EQ(id, "");
            EXPECT_FALSE(pt->has_request_id());
            EXPECT_FALSE(mt->has_request_id());
            continue;
        }
        EXPECT_TRUE(std::regex_match(id, std::regex(c.pattern))) << id;
        EXPECT_TRUE(std::regex_match(pt->request_id(), std::regex(c.pattern))) << pt->request_id();
        EXPECT_TRUE(std::regex_match(mt->request_id(), std::regex(c.pattern))) << mt->request_id();
    }
}

// Asked again on the same envelope, the inner message is the one made before, with what was written into it.
TEST(RequestEnvelope, InnerMessagesAreReusedAndNoticesCarryNoId) {
    requesttest::RecordingRequestSink sink;
    RequestSteps<> request(&sink);
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *first = request.MakePtRequestFromMessage(message);
    first->set_type(pb::PTRequestProto::PT_LIST_MEETING);
    EXPECT_EQ(request.MakePtRequestFromMessage(message), first);
    EXPECT_EQ(first->type(), pb::PTRequestProto::PT_LIST_MEETING);

    pb::KaloPresenceMessage pt;
    ASSERT_TRUE(request.MakePtNotifyFromMessage(pt));
    EXPECT_EQ(pt.type(), pb::KaloPresenceMessage::PT_NOTIFICATION);
    EXPECT_TRUE(pt.has_pt_notification());
    pb::KaloPresenceMessage mt;
    ASSERT_TRUE(request.MakeMeetingNotifyFromMessage(mt));
    EXPECT_EQ(mt.type(), pb::KaloPresenceMessage::MEETING_NOTIFICATION);
    EXPECT_TRUE(mt.has_meeting_notification());
    EXPECT_EQ(pt.pt_notification().ByteSizeLong() + mt.meeting_notification().ByteSizeLong(), 0u);
}

// A request object whose owner has no room session sends nothing, says nothing above level 2, and its id is empty.
TEST(RequestEnvelope, WithoutASessionNothingGoesAndNothingComplains) {
    const int old = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    RequestSteps<KRCRequestNDI> ndi(nullptr);
    logging::ScopedLogCapture log;
    EXPECT_FALSE(ndi.ListPersistentNDISources());
    EXPECT_FALSE(ndi.PinNDI(KRCNDISource{}));
    EXPECT_EQ(ndi.NewRequestID().str(), "");
    for (const auto &line : log.Lines())
        EXPECT_LT(line.level, 3) << line.text;
    logging::SetMinLogLevel(old);
}

// The hand-over gives back the session's answer as the session gave it, after the session has the bytes; a session
// that takes nothing makes it 0.
TEST(RequestEnvelope, HandOverAnswersWhatTheSessionAnswered) {
    struct CountingSink : requesttest::RecordingRequestSink {
        int answer = 7;
        int OnSendData(const void *data, unsigned int length) override {
            RecordingRequestSink::OnSendData(data, length);
            return answer;
        }
    } sink;
    RequestSteps<> request(&sink);
    pb::KaloPresenceMessage message;
    request.MakePtRequestFromMessage(message)->set_type(pb::PTRequestProto::PT_LIST_MEETING);
    EXPECT_EQ(request.EncodeAndPassMessage(message), 7);
    ASSERT_EQ(sink.frames.size(), 1u);
    EXPECT_EQ(sink.Last().pt_request().type(), pb::PTRequestProto::PT_LIST_MEETING);
    sink.answer = 0;
    EXPECT_EQ(request.EncodeAndPassMessage(message), 0);
    RequestSteps<> detached(nullptr);
    EXPECT_EQ(detached.EncodeAndPassMessage(message), 0);
}

// A room-level request waits for the room's answer exactly when the room's response of its event has a handler in the
// parser manager: for every event, the request side and the routing agree.
TEST(RequestEnvelope, WaitsForAnAnswerExactlyForTheEventsWhoseResponseIsRouted) {
    struct AwaitingSink : requesttest::RecordingRequestSink {
        std::vector<std::string> awaited;
        std::vector<int> events;
        void OnAwaitingAnswer(const std::string &requestId, int event) override {
            awaited.push_back(requestId);
            events.push_back(event);
        }
    };
    const int oldLevel = logging::GetMinLogLevel();
    logging::SetMinLogLevel(0);
    int routed = 0;
    for (int event = 0; event < pb::PTRequestProto::PtEvent_ARRAYSIZE; ++event) {
        if (!pb::PTRequestProto::PtEvent_IsValid(event)) continue;
        SCOPED_TRACE(event);
        const auto type = static_cast<pb::PTRequestProto::PtEvent>(event);
        AwaitingSink sink;
        RequestSteps<> request(&sink);
        pb::KaloPresenceMessage message;
        request.MakePtRequestFromMessage(message)->set_type(type);
        ASSERT_EQ(request.EncodeAndPassMessage(message), 1);
        const bool awaits = !sink.awaited.empty();

        KRCParserManager manager;
        manager.SetRoomID("room-1");
        pb::PTResponseProto response;
        response.set_type(type);
        bool unhandled = false;
        {
            logging::ScopedLogCapture log;
            manager.ParsePTResponseProto(response);
            for (const auto &line : log.Lines())
                unhandled = unhandled || line.text.find("unhandled PT response event") != std::string::npos;
        }
        KRCNotificationCenterManager::SharedInstance()->Cleanup();
        EXPECT_EQ(awaits, !unhandled);
        if (awaits) {
            EXPECT_EQ(sink.awaited, std::vector<std::string>{message.pt_request().request_id()});
            EXPECT_EQ(sink.events, std::vector<int>{event});
            ++routed;
        }
    }
    logging::SetMinLogLevel(oldLevel);
    // The generic acknowledgement's 22 events and the 17 with a handler of their own.
    EXPECT_EQ(routed, 39);
}

// The shared builders take the wire's own types for what they copy to the wire as it is.
static_assert(
    std::is_same_v<decltype(&KRCRequestNDI::NDIUsageRequest),
                   bool (KRCRequestNDI::*)(pb::NDIUsageREQ_NDIUsageAction, const KRCNDISource *, const int32_t *)>);
static_assert(
    std::is_same_v<decltype(&KRCRequestDeviceSetting::SetMediaDevice),
                   bool (KRCRequestDeviceSetting::*)(
                       const KRCDevice &, pb::MediaDeviceSetting_DeviceType, pb::MediaDeviceSetting_OperationType,
                       float, int32_t, const int32_t *, const Pmx::CStringT<char> *, const Pmx::CStringT<char> &)>);
static_assert(
    std::is_same_v<decltype(&KRCRequestDeviceSetting::SetVirtualAudioDevice),
                   bool (KRCRequestDeviceSetting::*)(const Pmx::CStringT<char> &, const KRCVirtualAudioDevice &,
                                                     const Pmx::CStringT<char> &, const Pmx::CStringT<char> &,
                                                     pb::VirtualAudioDeviceREQ_OperationType,
                                                     const KRCNetworkAudioChannelInfo *, int32_t)>);
static_assert(std::is_same_v<decltype(&KRCRequestCameraControl::DoCameraPresetAction),
                             bool (KRCRequestCameraControl::*)(pb::CameraPresetREQ_CameraPresetAction, unsigned int,
                                                               const Pmx::CStringT<char> &, const Pmx::CStringT<char> &,
                                                               const Pmx::CStringT<char> &, const Pmx::CStringT<char> &,
                                                               const Pmx::CStringT<char> &)>);
static_assert(
    std::is_same_v<decltype(&KRCRequestSIPCall::AnswerIncomingSIPCall),
                   bool (KRCRequestSIPCall::*)(const KRCSIPCallInfo &, pb::SIPCallReq_SIPCallResponseCallAction)>);

// The history builder writes the wire's request type as it is, with a time and an id when both are given; the
// playback builder sends the id even when it is empty.
TEST(RequestEnvelope, SipHistoryBuildersTakeTheWireTypes) {
    requesttest::RecordingRequestSink sink;
    KRCRequestSIPCall sip(&sink);
    const int64_t before = -7;
    const Pmx::CStringT<char> id("h-1");
    ASSERT_TRUE(sip.RequestVoicemailOrCloudHistory(0, pb::PBXHistoryREQ::CLEAR_MISSED, &before, &id));
    const pb::KaloPresenceMessage first = sink.Last();
    const pb::PTRequestProto &history = first.pt_request();
    EXPECT_EQ(history.type(), pb::PTRequestProto::PT_PBX_CLOUD_HISTORY);
    EXPECT_EQ(history.pbx_cloud_history().request_type(), pb::PBXHistoryREQ::CLEAR_MISSED);
    EXPECT_EQ(history.pbx_cloud_history().before_time(), -7);
    ASSERT_EQ(history.pbx_cloud_history().history_ids_size(), 1);
    EXPECT_EQ(history.pbx_cloud_history().history_ids(0), "h-1");

    ASSERT_TRUE(sip.RequestVoicemailMedia(pb::PBXHistoryMediaPlayREQ::DOWNLOAD_MEDIA, Pmx::CStringT<char>(), nullptr));
    const pb::KaloPresenceMessage second = sink.Last();
    const pb::PBXHistoryMediaPlayREQ &play = second.pt_request().pbx_history_media_play();
    EXPECT_EQ(play.action(), pb::PBXHistoryMediaPlayREQ::DOWNLOAD_MEDIA);
    EXPECT_TRUE(play.has_history_id() && play.history_id().empty());
    EXPECT_FALSE(play.has_progress());
}

// The source-usage builder writes the wire's action as it is; a flag without a source goes alone.
TEST(RequestEnvelope, NdiUsageBuilderTakesTheWireAction) {
    requesttest::RecordingRequestSink sink;
    KRCRequestNDI ndi(&sink);
    const int32_t persistent = 2;
    ASSERT_TRUE(ndi.NDIUsageRequest(pb::NDIUsageREQ::NDI_ACTION_UNPIN, nullptr, &persistent));
    const pb::KaloPresenceMessage sent = sink.Last();
    const pb::NDIUsageREQ &req = sent.meeting_request().ndi_usage();
    EXPECT_EQ(req.action(), pb::NDIUsageREQ::NDI_ACTION_UNPIN);
    EXPECT_FALSE(req.has_ndi_source_info());
    EXPECT_TRUE(req.has_persistent() && req.persistent());
}

// Bytes are merged into what the target holds: fields in the bytes overwrite, lists grow, nothing else is touched.
// A null target or null data is refused, and no bytes leave the target as it was.
TEST(StreamConverter, MergesIntoTheTarget) {
    pb::PTMeetingListItem held;
    held.set_meeting_number("111");
    held.set_meeting_name("Old name");
    held.add_attendee("ann@example.invalid");
    pb::PTMeetingListItem incoming;
    incoming.set_meeting_name("New name");
    incoming.add_attendee("bo@example.invalid");
    const std::string bytes = incoming.SerializeAsString();

    pb::PTMeetingListItem target = held;
    ASSERT_TRUE(KRCPBStreamConverter::ProtoFromByteStream(&target, bytes.data(), bytes.size()));
    EXPECT_EQ(target.meeting_number(), "111");
    EXPECT_EQ(target.meeting_name(), "New name");
    ASSERT_EQ(target.attendee_size(), 2);
    EXPECT_EQ(target.attendee(1), "bo@example.invalid");

    const struct {
        const char *what;
        bool nullTarget;
        const void *data;
        unsigned int length;
        bool parses;
    } cases[] = {
        {"no bytes", false, bytes.data(), 0, true},
        {"null data", false, nullptr, 0, false},
        {"null target", true, bytes.data(), static_cast<unsigned int>(bytes.size()), false},
        {"bytes cut inside a field", false, bytes.data(), static_cast<unsigned int>(bytes.size() - 1), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        pb::PTMeetingListItem untouched = held;
        EXPECT_EQ(KRCPBStreamConverter::ProtoFromByteStream(c.nullTarget ? nullptr : &untouched, c.data, c.length),
                  c.parses);
        if (c.parses) EXPECT_EQ(untouched.SerializeAsString(), held.SerializeAsString());
    }
}

// The buffer holds exactly the encoded bytes; an empty message is zero bytes, not a failure.
TEST(StreamConverter, WritesExactlyTheEncodedSize) {
    pb::KaloPresenceMessage message;
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty);
        if (!empty) message.mutable_pt_request()->set_request_id("room-1@2026-12-29T15:00:00.000Z");
        void *buffer = reinterpret_cast<void *>(1);
        unsigned int size = 99;
        ASSERT_TRUE(KRCPBStreamConverter::ProtoToByteStream(message, &buffer, &size));
        EXPECT_EQ(size, message.ByteSizeLong());
        EXPECT_EQ(std::string(static_cast<const char *>(buffer), size), message.SerializeAsString());
        KRCPBStreamConverter::FreeProtoByteStream(buffer, size);
    }
    KRCPBStreamConverter::FreeProtoByteStream(nullptr, 0);
}

// The owner needs both its id and its name; a notice needs its document and an owner. What was written before a
// missing part stays, and codes outside the wire's sets are left out.
TEST(WhiteboardOwnerConversion, RequiredPartsAndCodes) {
    const int old = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    KRCRequest request(nullptr);
    const struct {
        const char *what;
        const char *id;
        const char *name;
        bool ok;
        std::string line;
        bool hasId;
    } owners[] = {
        {"both", "u-1", "Ann", true, "", true},
        {"no name", "u-1", "", false, "user_name is absent", true},
        {"no id", "", "Ann", false, "user_id is absent", false},
    };
    for (const auto &c : owners) {
        SCOPED_TRACE(c.what);
        logging::ScopedLogCapture log;
        pb::WhiteboardOwner wire;
        EXPECT_EQ(request.SetWhiteboardOwner(KRCWhiteboardOwner{c.id, c.name}, &wire), c.ok);
        EXPECT_EQ(wire.has_user_id(), c.hasId);
        EXPECT_EQ(wire.has_user_name(), c.ok);
        if (!c.line.empty()) EXPECT_EQ(log.Count(c.line), 1u);
    }
    EXPECT_FALSE(request.SetWhiteboardOwner(KRCWhiteboardOwner{"u-1", "Ann"}, nullptr));

    const struct {
        const char *what;
        const char *doc;
        KRCWhiteboardOwner owner;
        int errorCode;
        int triggerReason;
        bool ok;
        std::string line;
        bool hasCodes;
    } notices[] = {
        {"codes on the wire", "doc-1", {"u-1", "Ann"}, 3, 1, true, "", true},
        {"codes off the wire", "doc-1", {"u-1", "Ann"}, 7, 2, true, "", false},
        {"no document", "", {"u-1", "Ann"}, 0, 0, false, "doc_id is absent", false},
        {"no owner name", "doc-1", {"u-1", ""}, 0, 0, false, "Fail to set owner", false},
    };
    for (const auto &c : notices) {
        SCOPED_TRACE(c.what);
        logging::ScopedLogCapture log;
        KRCKMCChangeWhiteboardOwnerNot notice;
        notice.docId = c.doc;
        notice.owner = c.owner;
        notice.errorCode = static_cast<KRCKMCChangeWhiteboardOwnerErrorCode>(c.errorCode);
        notice.triggerReason = static_cast<KRCKMCChangeWhiteboardOwnerTriggerReason>(c.triggerReason);
        pb::KMCClaimAssetsOwnershipNOT wire;
        EXPECT_EQ(request.SetKMCClaimAssetsOwnershipNOT(notice, &wire), c.ok);
        EXPECT_EQ(wire.has_doc_id(), *c.doc != 0);
        EXPECT_EQ(wire.has_error_code(), c.hasCodes);
        EXPECT_EQ(wire.has_trigger_reason(), c.hasCodes);
        if (c.hasCodes) {
            EXPECT_EQ(static_cast<int>(wire.error_code()), c.errorCode);
            EXPECT_EQ(static_cast<int>(wire.trigger_reason()), c.triggerReason);
        }
        if (!c.line.empty()) EXPECT_EQ(log.Count(c.line), 1u);
    }
    EXPECT_FALSE(request.SetKMCClaimAssetsOwnershipNOT(KRCKMCChangeWhiteboardOwnerNot{}, nullptr));
    logging::SetMinLogLevel(old);
}

} // namespace

} // namespace request_base_test
