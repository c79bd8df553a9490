// Wire forms of the meeting request and response envelopes: where the event, the request id and the payloads sit,
// what a zero or negative number looks like, that several payloads and undeclared numbers survive a parse, and the
// two forms of a repeated id list a room may send.

#include <gtest/gtest.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "WireCases.h"

// Named rather than anonymous: the sources of this binary are built as one unit.
namespace meeting_envelope_wire {

namespace kp = us::kalo::kalopresence;
using wiretest::Check;
using wiretest::Fill;
using wiretest::Make;
using wiretest::WireCase;

using Req = kp::MeetingRequestProto;
using Res = kp::MeetingResponseProto;

const WireCase kCases[] = {
    // The request id sits between the payloads 55 and 57, in number order.
    {"event 0, request id between fields 55 and 57", Make<Req>, Fill<Req>([](auto &m) {
         m.set_type(Req::MT_UPDATE_MY_AUDIO);
         m.mutable_krw_sharing_action();
         m.set_request_id("a");
         m.mutable_virtual_background_update();
     }),
     nullptr, "08 00 BA 03 00 C2 03 01 61 CA 03 00"},
    {"the last payload field", Make<Req>, Fill<Req>([](auto &m) { m.mutable_far_end_audio_control(); }), nullptr,
     "DA 08 00"},
    {"a negative event is a ten-byte varint", Make<Req>,
     Fill<Req>([](auto &m) { m.set_type(static_cast<Req::MeetingEvent>(-1)); }), nullptr,
     "08 FF FF FF FF FF FF FF FF FF 01", Check<Req>([](const auto &m) { EXPECT_EQ(m.type(), -1); })},
    {"a request without an event has none", Make<Req>, nullptr, "12 00", "12 00",
     Check<Req>([](const auto &m) { EXPECT_FALSE(m.has_type()); })},
    {"two payloads are both kept", Make<Req>, nullptr, "08 01 12 00 1A 00", "08 01 12 00 1A 00",
     Check<Req>([](const auto &m) {
         EXPECT_TRUE(m.has_update_my_audio());
         EXPECT_TRUE(m.has_update_my_video());
     })},
    {"undeclared numbers 83 and 84 come back after the declared fields", Make<Req>, nullptr,
     "9A 05 01 41 A0 05 07 08 05", "08 05 9A 05 01 41 A0 05 07"},
    // 110 and 111 are the only holes below the last event, 185.
    {"undeclared event 110 survives", Make<Req>, nullptr, "08 6E", "08 6E", Check<Req>([](const auto &m) {
         EXPECT_EQ(static_cast<int>(m.type()), 110);
         for (int hole : {-1, 110, 111, 186})
             EXPECT_FALSE(Req::MeetingEvent_IsValid(hole)) << hole;
         for (int event : {0, 109, 112, 185})
             EXPECT_TRUE(Req::MeetingEvent_IsValid(event)) << event;
     })},
    {"a request id that is not UTF-8 fails the parse", Make<Req>, nullptr, "C2 03 01 FF", nullptr},

    {"a result of -1 is ten bytes after its tag", Make<Res>, Fill<Res>([](auto &m) {
         m.set_type(Req::MT_BREAKOUT_SESSION);
         m.mutable_common_res()->set_result(-1);
     }),
     nullptr, "08 59 12 0B 08 FF FF FF FF FF FF FF FF FF 01",
     Check<Res>([](const auto &m) { EXPECT_EQ(m.common_res().result(), -1); })},
    {"a response keeps its echoed request", Make<Res>, nullptr, "08 04 12 02 08 00 32 05 08 04 C2 03 00",
     "08 04 12 02 08 00 32 05 08 04 C2 03 00", Check<Res>([](const auto &m) {
         EXPECT_TRUE(m.meeting_request_data().has_request_id());
         EXPECT_TRUE(m.meeting_request_data().request_id().empty());
     })},
    {"breakout-room user ids are written packed", Make<kp::WebinarBORoomParticipantsListRES>,
     Fill<kp::WebinarBORoomParticipantsListRES>([](auto &m) {
         m.add_user_ids(1);
         m.add_user_ids(-2);
     }),
     nullptr, "0A 0B 01 FE FF FF FF FF FF FF FF FF 01"},
    {"unpacked user ids read as the same list", Make<kp::WebinarBORoomParticipantsListRES>, nullptr, "08 01 08 02",
     "0A 02 01 02", Check<kp::WebinarBORoomParticipantsListRES>([](const auto &m) {
         ASSERT_EQ(m.user_ids_size(), 2);
         EXPECT_EQ(m.user_ids(1), 2);
     })},
};

TEST(MeetingEnvelopeWire, Cases) { wiretest::RunWireCases(kCases); }

} // namespace meeting_envelope_wire
