#include <gtest/gtest.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "WireCases.h"

namespace {

namespace kp = us::kalo::kalopresence;
using wiretest::Check;
using wiretest::Fill;
using wiretest::Make;
using wiretest::WireCase;

const WireCase kCases[] = {
    // A zero-valued type with explicit presence is on the wire; a reader that dropped zeros would
    // see no type at all.
    {"room-level request envelope writes type 0", Make<kp::KaloPresenceMessage>,
     Fill<kp::KaloPresenceMessage>([](auto &m) {
         m.set_type(kp::KaloPresenceMessage::PT_REQUEST);
         m.mutable_pt_request()->set_type(kp::PTRequestProto::PT_VERIFY_CONNECT);
     }),
     nullptr, "08 00 12 02 08 00"},
    {"empty buffer has no type", Make<kp::KaloPresenceMessage>, nullptr, "", "",
     Check<kp::KaloPresenceMessage>([](const auto &m) { EXPECT_FALSE(m.has_type()); })},

    // Presence: set-to-zero values are written and read back as set; unset ones are absent.
    {"false that was set is written", Make<kp::PTScreenSaverNOT>,
     Fill<kp::PTScreenSaverNOT>([](auto &m) { m.set_is_start(false); }), nullptr, "08 00"},
    {"false on the wire reads as present", Make<kp::PTScreenSaverNOT>, nullptr, "08 00", "08 00",
     Check<kp::PTScreenSaverNOT>([](const auto &m) {
         EXPECT_TRUE(m.has_is_start());
         EXPECT_FALSE(m.is_start());
     })},
    {"a field never set is absent", Make<kp::PTScreenSaverNOT>, nullptr, "", "",
     Check<kp::PTScreenSaverNOT>([](const auto &m) { EXPECT_FALSE(m.has_is_start()); })},
    {"empty string that was set is written", Make<kp::EncryptedMessage>,
     Fill<kp::EncryptedMessage>([](auto &m) { m.set_encrypted_key(""); }), nullptr, "1A 00"},
    {"empty sub-message that was created is written", Make<kp::KaloPresenceMessage>,
     Fill<kp::KaloPresenceMessage>([](auto &m) { m.mutable_pt_notification(); }), nullptr, "32 00"},
    {"implicit presence leaves a zero out", Make<kp::HWIOVideoAssignment::GridSize>,
     Fill<kp::HWIOVideoAssignment::GridSize>([](auto &m) {
         m.set_max_rows(0);
         m.set_max_columns(3);
     }),
     nullptr, "10 03"},

    // Unknown fields are kept and written after the known ones, also inside payloads and for
    // numbers the schema leaves unused.
    {"unknown top-level field goes after the known ones", Make<kp::KaloPresenceMessage>, nullptr,
     "98 06 01 08 04 32 00", "08 04 32 00 98 06 01"},
    {"unknown field inside a payload is kept", Make<kp::KaloPresenceMessage>, nullptr, "32 03 C0 3E 07 08 04",
     "08 04 32 03 C0 3E 07"},
    {"unused number of the meeting notification envelope is kept", Make<kp::MeetingNotificationProto>, nullptr,
     "B2 05 01 41 08 07", "08 07 B2 05 01 41"},

    // Repeated scalars are written packed and read in both forms.
    {"repeated int32 is written packed", Make<kp::SpotlightStatus>, Fill<kp::SpotlightStatus>([](auto &m) {
         m.add_spotlighted_user_ids(1);
         m.add_spotlighted_user_ids(2);
         m.add_spotlighted_user_ids(300);
     }),
     nullptr, "1A 04 01 02 AC 02"},
    {"unpacked repeated int32 is read", Make<kp::SpotlightStatus>, nullptr, "18 01 18 02 18 AC 02",
     "1A 04 01 02 AC 02"},
    {"packed and unpacked runs are joined in order", Make<kp::SpotlightStatus>, nullptr, "1A 02 01 02 18 03",
     "1A 03 01 02 03", Check<kp::SpotlightStatus>([](const auto &m) { EXPECT_EQ(m.spotlighted_user_ids_size(), 3); })},

    // Text must be UTF-8; bytes are not checked.
    {"invalid UTF-8 in a string fails the parse", Make<kp::EncryptedMessage>, nullptr, "1A 01 FF", nullptr},
    {"invalid UTF-8 in a nested string fails the envelope", Make<kp::KaloPresenceMessage>, nullptr,
     "08 06 42 03 1A 01 FF", nullptr},
    {"any bytes in a bytes field", Make<kp::EncryptedMessage>, nullptr, "12 02 FF 00", "12 02 FF 00"},

    // Enums are open.
    {"unlisted message type 42 survives", Make<kp::KaloPresenceMessage>, nullptr, "08 2A", "08 2A",
     Check<kp::KaloPresenceMessage>([](const auto &m) {
         EXPECT_EQ(static_cast<int>(m.type()), 42);
         EXPECT_FALSE(kp::KaloPresenceMessage_MessageType_IsValid(42));
         EXPECT_EQ(kp::KaloPresenceMessage_MessageType_Name(m.type()), "");
     })},

    // Negative int32 and enum values take ten bytes.
    {"negative int32 takes ten bytes", Make<kp::AvailableRoomNOT>,
     Fill<kp::AvailableRoomNOT>([](auto &m) { m.set_available_minutes(-1); }), nullptr,
     "08 FF FF FF FF FF FF FF FF FF 01"},
    {"negative enum value takes ten bytes", Make<kp::PTMeetingStatus>, nullptr, "08 FE FF FF FF FF FF FF FF FF 01",
     "08 FE FF FF FF FF FF FF FF FF 01",
     Check<kp::PTMeetingStatus>([](const auto &m) { EXPECT_EQ(static_cast<int>(m.meeting_status()), -2); })},

    // Several payloads may travel together; `type` says which one is meant.
    {"envelope with two payloads keeps both and its type", Make<kp::KaloPresenceMessage>, nullptr,
     "08 04 22 00 32 02 08 05", "08 04 22 00 32 02 08 05", Check<kp::KaloPresenceMessage>([](const auto &m) {
         EXPECT_EQ(m.type(), kp::KaloPresenceMessage::PT_NOTIFICATION);
         EXPECT_TRUE(m.has_pt_response());
         EXPECT_TRUE(m.has_pt_notification());
         EXPECT_EQ(m.pt_notification().type(), kp::PTRequestProto::PT_LIST_MEETING);
     })},

    // A room-level event without a name is kept as its number on each envelope; only routing decides about it.
    {"room-level notice with unnamed event 200 keeps it", Make<kp::PTNotificationProto>, nullptr, "08 C8 01",
     "08 C8 01", Check<kp::PTNotificationProto>([](const auto &m) { EXPECT_EQ(static_cast<int>(m.type()), 200); })},
    {"room-level response with unnamed event 200 keeps it", Make<kp::PTResponseProto>, nullptr, "08 C8 01", "08 C8 01",
     Check<kp::PTResponseProto>([](const auto &m) { EXPECT_EQ(static_cast<int>(m.type()), 200); })},

    // The meeting-client notice envelope: its payloads are plain fields, so two may travel together and
    // are written in number order; an event it does not list is kept as its number.
    {"meeting-client notice keeps two payloads in number order", Make<kp::KMCNotificationProto>, nullptr,
     "6A 00 12 02 08 03 08 01", "08 01 12 02 08 03 6A 00", Check<kp::KMCNotificationProto>([](const auto &m) {
         EXPECT_EQ(m.type(), kp::KMCRequestProto::KMC_KICK_OUT);
         EXPECT_EQ(m.kickout().code(), 3);
         EXPECT_TRUE(m.has_vrt_record());
     })},
    {"meeting-client notice with a payload and no event", Make<kp::KMCNotificationProto>, nullptr, "4A 00", "4A 00",
     Check<kp::KMCNotificationProto>([](const auto &m) {
         EXPECT_FALSE(m.has_type());
         EXPECT_TRUE(m.has_kmc_join_meeting());
     })},
    {"unlisted meeting-client event 18 survives", Make<kp::KMCNotificationProto>, nullptr, "08 12", "08 12",
     Check<kp::KMCNotificationProto>([](const auto &m) {
         EXPECT_EQ(static_cast<int>(m.type()), 18);
         EXPECT_FALSE(kp::KMCRequestProto_KMCEvent_IsValid(18));
         EXPECT_TRUE(kp::KMCRequestProto_KMCEvent_IsValid(17));
     })},

    // String maps travel as one entry per key, key and value always written; the later of two equal keys wins.
    {"an empty header map writes nothing", Make<kp::KMCOpenKaloAppNOT>,
     Fill<kp::KMCOpenKaloAppNOT>([](auto &m) { m.set_app_id("a"); }), nullptr, "1A 01 61"},
    {"a header with empty name and value is one entry", Make<kp::KMCOpenKaloAppNOT>,
     Fill<kp::KMCOpenKaloAppNOT>([](auto &m) { (*m.mutable_https_headers())[""] = ""; }), nullptr, "32 04 0A 00 12 00"},
    {"of two headers with one name the later wins", Make<kp::KMCRefreshKaloAppTokenNOT>, nullptr,
     "2A 06 0A 01 6B 12 01 31 2A 06 0A 01 6B 12 01 32", "2A 06 0A 01 6B 12 01 32",
     Check<kp::KMCRefreshKaloAppTokenNOT>([](const auto &m) {
         ASSERT_EQ(m.https_headers_size(), 1);
         EXPECT_EQ(m.https_headers().at("k"), "2");
     })},
};

TEST(RoomControlWire, Cases) { wiretest::RunWireCases(kCases); }

// Enum names are looked up exactly: a name in another case is not found and leaves the value.
TEST(RoomControlWire, CalibrationAndOverlayNamesAreExact) {
    EXPECT_EQ(kp::DirectorCalibrationNOT_CalibrationResult_Name(5), "CALIBRATE_SUCCESS_AND_CAN_SET_BOUNDARY");
    struct ParseCase {
        const char *name;
        bool found;
        int value;
    };
    for (const ParseCase &c : {ParseCase{"SNT", true, 1}, ParseCase{"snt", false, 7}, ParseCase{"Unknown", true, 0}}) {
        kp::EducationalOverlayerStatusNOT_EducationalOverlayerType type =
            static_cast<kp::EducationalOverlayerStatusNOT_EducationalOverlayerType>(7);
        EXPECT_EQ(kp::EducationalOverlayerStatusNOT_EducationalOverlayerType_Parse(c.name, &type), c.found) << c.name;
        EXPECT_EQ(static_cast<int>(type), c.value) << c.name;
    }
}

// The room-level event codes run densely from 0 to 150, and their names are looked up exactly as the room
// spells them, misspellings included.
TEST(RoomControlWire, RoomLevelEventNamesAreExact) {
    using Req = kp::PTRequestProto;
    for (int value : {-1, 151})
        EXPECT_FALSE(Req::PtEvent_IsValid(value)) << value;
    for (int value = 0; value <= 150; ++value)
        EXPECT_FALSE(Req::PtEvent_Name(static_cast<Req::PtEvent>(value)).empty()) << value;
    EXPECT_EQ(Req::PtEvent_Name(Req::PT_VERIFY_CONNECT), "PT_VERIFY_CONNECT");
    EXPECT_EQ(Req::PtEvent_Name(static_cast<Req::PtEvent>(150)), "PT_VRT_RECORD");
    EXPECT_EQ(Req::PtEvent_Name(static_cast<Req::PtEvent>(151)), "");
    EXPECT_EQ(Req::PtEvent_Name(static_cast<Req::PtEvent>(-1)), "");
    struct ParseCase {
        const char *name;
        bool found;
        int value;
    };
    for (const ParseCase &c :
         {ParseCase{"PT_AVALIABLE_ROOM_TIME", true, 14}, ParseCase{"PT_JOIN_TEST_MEETNG", true, 64},
          ParseCase{"PT_CONTROLLER_DEVICE_CAPABLITIY", true, 77}, ParseCase{"PT_AVAILABLE_ROOM_TIME", false, 42},
          ParseCase{"pt_vrt_record", false, 42}, ParseCase{"PT_VRT_RECORD ", false, 42}}) {
        Req::PtEvent value = static_cast<Req::PtEvent>(42);
        EXPECT_EQ(Req::PtEvent_Parse(c.name, &value), c.found) << c.name;
        EXPECT_EQ(static_cast<int>(value), c.value) << c.name;
    }
}

// A copied calibration carries its failure and its boundaries in order, and no calibration info
// that the source did not have.
TEST(RoomControlWire, CalibrationCopyKeepsWhatWasSet) {
    kp::DirectorCalibrationNOT source;
    source.set_result(kp::DirectorCalibrationNOT::CALIBRATE_FAILED);
    source.set_failed_code(kp::DirectorCalibrationNOT::MOVE_ERROR);
    source.set_failed_reason("lens blocked");
    source.add_boundary_infos()->set_device_id("cam-1");
    source.add_boundary_infos()->set_device_id("cam-2");
    kp::DirectorCalibrationNOT copy(source);
    EXPECT_EQ(copy.result(), kp::DirectorCalibrationNOT::CALIBRATE_FAILED);
    EXPECT_EQ(copy.failed_code(), kp::DirectorCalibrationNOT::MOVE_ERROR);
    EXPECT_EQ(copy.failed_reason(), "lens blocked");
    ASSERT_EQ(copy.boundary_infos_size(), 2);
    EXPECT_EQ(copy.boundary_infos(1).device_id(), "cam-2");
    EXPECT_NE(&copy.boundary_infos(0), &source.boundary_infos(0));
    EXPECT_FALSE(copy.has_info());
    EXPECT_FALSE(copy.has_calibration_flag());
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.SerializeAsString(), source.SerializeAsString());

    kp::CameraBoundaryNOT boundary;
    boundary.set_result(kp::CameraBoundaryNOT::UPDATE_CAMERA_INFO);
    kp::CameraBoundaryNOT boundaryCopy;
    boundaryCopy.CopyFrom(boundary);
    EXPECT_TRUE(boundaryCopy.has_result());
    EXPECT_FALSE(boundaryCopy.has_camera_info());
}

} // namespace
