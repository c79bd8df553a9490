// Invitations as the room reports them: notices routed by the parser manager to the invitation
// parser and the records posted on "nnInvite".

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Util/KRCInviteRecords.h"
#include "Util/KRCNotificationCenter.h"

#include "ParserFixture.h"

namespace invite_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// The piece's three switches are 32-bit words holding 1 or 0.
static_assert(std::is_same_v<decltype(KRCH323RoomDeviceNOT::isFirst), int32_t>);
static_assert(std::is_same_v<decltype(KRCH323RoomDeviceNOT::isLast), int32_t>);
static_assert(std::is_same_v<decltype(KRCH323RoomDeviceNOT::isSelfRooms), int32_t>);

std::string Describe(const KRCMessage &m) {
    std::ostringstream o;
    o << m.event << " " << m.eventName << "/" << m.messageType << ":";
    if (auto *p = RoomMessagePayload<KRCH323RoomDeviceNOT>(&m)) {
        o << " " << p->isFirst << p->isLast << p->isSelfRooms << " [";
        for (const auto &room : p->roomList)
            o << room.name.c_str() << " ";
        o << "]";
    } else if (auto *p = RoomMessagePayload<int>(&m)) {
        o << " int " << *p;
    } else if (auto *p = RoomMessagePayload<KRCH323RoomJoinedNot>(&m)) {
        o << " '" << p->userName.c_str() << "' " << p->userId;
    } else if (auto *p = RoomMessagePayload<KRCRoomSystemCallingStatus>(&m)) {
        o << " status " << static_cast<int>(*p);
    } else {
        o << " unexpected payload type";
    }
    return o.str();
}

class InviteParser : public krctest::ParserFixture {
protected:
    void SetUp() override { Watch("room-I", KRCChannel::kInvite, Describe); }
};

struct Case {
    const char *name;
    std::function<bool(KRCParserManager &)> feed;
    std::string posted;
    bool handled;
    std::string log;
};

std::function<bool(KRCParserManager &)> Pt(int type, std::function<void(pb::PTNotificationProto &)> fill) {
    return [=](KRCParserManager &m) {
        pb::PTNotificationProto n;
        n.set_type(static_cast<decltype(n.type())>(type));
        fill(n);
        return m.ParsePTNotificationProto(n);
    };
}
std::function<bool(KRCParserManager &)> Mt(int type, std::function<void(pb::MeetingNotificationProto &)> fill) {
    return [=](KRCParserManager &m) {
        pb::MeetingNotificationProto n;
        n.set_type(static_cast<decltype(n.type())>(type));
        fill(n);
        return m.ParseMTNotificationProto(n);
    };
}

void RoomPiece(pb::PTNotificationProto &n, bool withList) {
    auto *h = n.mutable_h323_notify();
    h->set_is_first(true);
    h->set_is_last(false);
    h->set_is_self_rooms(false);
    if (!withList) return;
    auto *list = h->mutable_room_list();
    for (const char *name : {"Alpha", "", "Gamma"}) {
        auto *item = list->add_h323_room();
        if (*name) item->set_name(name);
        item->set_type(pb::H323RoomDeviceItem::H323_ROOM_DEVICE_H323);
        item->set_encrypt_type(pb::H323RoomDeviceItem::H323_ROOM_DEVICE_ENCRYPT_AUTO);
    }
}

void Status(pb::MeetingNotificationProto &n, int value) { n.mutable_h323_status()->set_status(value); }

} // namespace

TEST_F(InviteParser, NoticesInRecordsOut) {
    const std::vector<Case> cases = {
        {"room piece drops the item without a name", Pt(28, [](auto &n) { RoomPiece(n, true); }),
         "76 KRCPtEventInviteH323Room/3: 100 [Alpha Gamma ]", true,
         "ParseLegacyRoomListNotification: isFirst = 1, isLast = 0, isSelfRooms = 0 , room list count = 3"},
        {"empty room list",
         Pt(28,
            [](auto &n) {
                RoomPiece(n, false);
                n.mutable_h323_notify()->mutable_room_list();
            }),
         "76 KRCPtEventInviteH323Room/3: 100 []", true, ""},
        {"piece without list", Pt(28, [](auto &n) { RoomPiece(n, false); }), "", false, "room_list is absent"},
        {"piece without self flag",
         Pt(28,
            [](auto &n) {
                n.mutable_h323_notify()->set_is_first(true);
                n.mutable_h323_notify()->set_is_last(true);
            }),
         "", false, "is_self_rooms is absent"},
        {"invitation e-mail result",
         Pt(100,
            [](auto &n) {
                n.mutable_send_email()->set_event(0);
                n.mutable_send_email()->set_result(5);
            }),
         "45 KRCPtEventSendEmail/3: int 5", true, ""},
        {"other e-mail event dropped",
         Pt(100,
            [](auto &n) {
                n.mutable_send_email()->set_event(1);
                n.mutable_send_email()->set_result(5);
            }),
         "", true, ""},
        {"e-mail without result", Pt(100, [](auto &n) { n.mutable_send_email()->set_event(0); }), "", false,
         "result is absent"},
        {"room system joined",
         Mt(51,
            [](auto &n) {
                n.mutable_h323_user_info()->set_user_id(16);
                n.mutable_h323_user_info()->set_user_name("Lobby Codec");
            }),
         "34 KRCMeetingEventH323RoomJoined/3: 'Lobby Codec' 16", true, "room system user name is *****"},
        {"joined without id", Mt(51, [](auto &n) { n.mutable_h323_user_info()->set_user_name("Lobby Codec"); }), "",
         false, "room system user id is absent"},
        {"calling 102", Mt(30, [](auto &n) { Status(n, 102); }), "15 KRCMeetingEventManualH323Room/3: status 102", true,
         ""},
        {"calling 114", Mt(30, [](auto &n) { Status(n, 114); }), "15 KRCMeetingEventManualH323Room/3: status 114", true,
         "status is exceeded free ports"},
        {"calling 7 becomes 3", Mt(30, [](auto &n) { Status(n, 7); }), "15 KRCMeetingEventManualH323Room/3: status 3",
         true, "unknownRoomSystemCallingStatus"},
        {"calling negative becomes 3", Mt(30, [](auto &n) { Status(n, -4); }),
         "15 KRCMeetingEventManualH323Room/3: status 3", true, ""},
        {"calling without status", Mt(30, [](auto &n) { n.mutable_h323_status(); }), "", false,
         "room system calling status is absent"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        logging::ScopedLogCapture capture;
        EXPECT_EQ(c.feed(manager), c.handled);
        if (c.posted.empty())
            EXPECT_TRUE(posted.empty()) << posted.front();
        else
            EXPECT_EQ(posted, std::vector<std::string>{c.posted});
        if (!c.log.empty()) {
            EXPECT_TRUE(capture.Contains(c.log)) << c.log;
        }
        EXPECT_FALSE(capture.Contains("Lobby Codec"));
        // Every line a handler writes, the posting's among them, ends with its blank.
        for (const auto &line : capture.Lines())
            EXPECT_TRUE(krctest::EndsAsAHandlerLine(line.text)) << line.text;
    }
}

} // namespace invite_parser_test
