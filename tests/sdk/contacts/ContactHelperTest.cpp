// The public contact helper of a paired room against the simulated room: directory pages and searches by external
// contact ids, subscriptions and contact details, favourites merged with the home-screen contacts, the room's two
// legacy room lists, and the refusals made before anything reaches the room.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KRCSDK.h"
#include "PreMeetingService.h"
#include "ServiceComponents/ContactHelper.h"
#include "RoomContactModel.h"
#include "RoomSimulator.h"
#include "ServiceComponents/IContactHelper.h"
#include "SessionRoomTest.h"
#include "Utils.h"

namespace contact_helper_test {

using namespace sessiontest;

namespace {

// The same id connects the simulated room, lists it in the SDK root and finds its pre-meeting
// service, so all three refer to one room.
constexpr const char *kRoomId = "room-contact-helper";

// Records each callback twice over: as a short text for order and counts, and as the data itself
// for closer checks. Details and type counts keep the latest value, whereas pages, favourites and
// rooms pile up over the whole test.
class AppSink : public KRCSDK::IContactHelperSink, public CallRecorder {
public:
    std::vector<KRCSDK::Contact> updated;
    std::vector<KRCSDK::ContactTypeInfo> types;
    std::vector<KRCSDK::DynamicContactList> pages;
    std::vector<KRCSDK::FavoritesList> favourites;
    std::vector<KRCSDK::LegacyRoomSystem> rooms;

    void OnImUpdateContactNotification(const std::vector<KRCSDK::Contact> &c) override {
        updated = c;
        Add("update:" + std::to_string(c.size()));
    }
    void OnDynamicContactBasicInfoNotification(const std::vector<KRCSDK::ContactTypeInfo> &t, unsigned contacts,
                                               unsigned kaloRooms) override {
        types = t;
        Add("counts:" + std::to_string(contacts) + ":" + std::to_string(kaloRooms));
    }
    void OnDynamicContactListNotification(const KRCSDK::DynamicContactList &l) override {
        pages.push_back(l);
        Add("page:" + std::to_string(l.contacts.size()));
    }
    void OnUpdateFavoritesList(const KRCSDK::FavoritesList &f) override {
        favourites.push_back(f);
        // Three counts are written without a separator, in the order contacts, legacy rooms, phone
        // contacts: "favourites:211" is two contacts, one room and one phone contact. This reads
        // clearly as long as each count stays below ten.
        Add("favourites:" + std::to_string(f.contacts.size()) + std::to_string(f.legacyRoomSystems.size()) +
            std::to_string(f.phoneContacts.size()));
    }
    void OnStartReceivingLegacyRoomList(bool self) override { Add("rooms start:" + B(self)); }
    void OnAddLegacyRooms(const std::vector<KRCSDK::LegacyRoomSystem> &r, bool self) override {
        // Appends, because one list arrives in several batches.
        rooms.insert(rooms.end(), r.begin(), r.end());
        Add("rooms:" + std::to_string(r.size()) + ":" + B(self));
    }
    void OnFinishReceivingLegacyRoomList(bool self) override { Add("rooms end:" + B(self)); }
};

class ContactHelperOverSession : public SessionRoomTest<> {
protected:
    // The room is listed in the SDK root, as a paired room is: its public pre-meeting service makes the helper and
    // keeps the external contact ids.
    void Connect() {
        // Assertions return from Connect alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop the test too. The steps build on each other: the room must be listed in the root
        // before its pre-meeting service can be looked up, and that service supplies the helper.
        ASSERT_TRUE(ConnectRoom(kRoomId));
        root = KRCSDK::KRCSDK::SharedInstance();
        ASSERT_NE(root->AddKaloRoomsService(kRoomId, "public-contact-room"), nullptr);
        preMeeting = dynamic_cast<KRCSDK::CPreMeetingService *>(KRCSDK::Utils::GetSDKPreMeetingService(kRoomId));
        ASSERT_NE(preMeeting, nullptr);
        helper = preMeeting->GetContactHelper();
        ASSERT_NE(helper, nullptr);
        ASSERT_EQ(helper->RegisterSink(&app), 0);
    }
    void TearDown() override {
        SessionRoomTest<>::TearDown();
        // The pointer is still null when connecting the room failed, and then there is no shared
        // instance of this test to destroy.
        if (root) KRCSDK::KRCSDK::DestroySharedInstance(); // after the room session
    }
    // Reads whatever was sent last, so it describes a list request only until the test sends
    // something of another type.
    pb::DynamicIMContactListREQ LastListRequest() const { return LastEnvelope().pt_request().dynamic_im_list(); }
    std::vector<std::string> Subscribed() const {
        std::vector<std::string> jids;
        sim->InspectContacts([&](const roomsim::RoomContactModel &m) { jids = m.subscribedJids; });
        return jids;
    }
    void PushLegacyRooms(bool self, size_t batch) {
        std::vector<pb::PTNotificationProto> notes;
        // The notifications are collected inside the inspection and pushed after it has ended, so
        // the model is not being inspected while the room sends.
        sim->InspectContacts(
            [&](const roomsim::RoomContactModel &m) { notes = m.LegacyRoomNotifications(self, batch); });
        for (const auto &n : notes)
            sim->PushPtNotification(n);
    }

    KRCSDK::KRCSDK *root = nullptr;
    KRCSDK::CPreMeetingService *preMeeting = nullptr;
    KRCSDK::IContactHelper *helper = nullptr;
    AppSink app;
};

} // namespace

// Follows one directory through the helper: refused arguments, a page, a search, subscriptions by
// id and by range, then details. The steps share state, since the ids come from the first page and
// the subscriptions add up.
TEST_F(ContactHelperOverSession, PagesSearchesSubscriptionsAndDetailsSpeakExternalIds) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    const size_t before = RequestCount();
    // A count of zero is refused with 6, as are an empty search text and empty id lists below. The
    // request count is taken before and after to show that none of these went out.
    EXPECT_EQ(helper->Subscribe(0, 0, false), 6);
    EXPECT_EQ(helper->RequestContactsDynamically(0, 0, false, 32), 6);
    EXPECT_EQ(helper->SearchContactsDynamically(0, 10, false, "", 32), 6) << "a search needs a text";
    EXPECT_EQ(helper->SubscribeByContactID({}, false), 6);
    EXPECT_EQ(helper->RequestContactsDetail({}), 6);
    EXPECT_EQ(RequestCount(), before) << "refusals send nothing";

    ASSERT_EQ(helper->RequestContactsDynamically(2, 5, false, 32), 0);
    ASSERT_TRUE(RunUntil([&] { return app.Has("page:5"); })) << "the room's page";
    EXPECT_EQ(LastListRequest().start_index(), 2);
    EXPECT_EQ(LastListRequest().contact_count(), 5u);
    EXPECT_FALSE(LastListRequest().subscribe_only());
    EXPECT_EQ(LastListRequest().buddy_type_bits(), 32u);
    // A plain page leaves the filter out of the request altogether instead of sending it empty.
    EXPECT_FALSE(LastListRequest().has_search_filter());
    // A copy, because the next reply grows the pages vector and would invalidate a reference into
    // it.
    const KRCSDK::Contact first = app.pages.back().contacts.front();
    EXPECT_EQ(first.screenName, "Bob Number2") << "the directory from its start index";
    EXPECT_EQ(first.jid.find("@chat.sim"), std::string::npos) << "an external id, not the room's";

    ASSERT_EQ(helper->SearchContactsDynamically(0, 10, true, "bob", 0xFF), 0);
    ASSERT_TRUE(RunUntil([&] { return app.pages.size() == 2; }));
    EXPECT_EQ(LastListRequest().search_filter(), "bob");
    EXPECT_TRUE(LastListRequest().search_sip_contact());
    // More than the 10 asked for, so the total counts the matches and not the contacts on the
    // page.
    EXPECT_EQ(app.pages.back().totalCount, 12);
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: SearchContactsDynamically  startIndex:0, count:10, "
                             "isSearchSipContact:1, searchFilter length:3, buddyTypeBits:255 "));

    // Named by external ids: an unknown one is dropped, the others reach the room by the room's own ids.
    const std::string second = app.pages.front().contacts[1].jid;
    // Two of three ids are known. The page started at index 2, so its first two contacts are
    // user02 and user03 on the room's side.
    ASSERT_EQ(helper->SubscribeByContactID({first.jid, "nobody-we-know", second}, false), 0);
    ASSERT_TRUE(RunUntil([&] { return Subscribed().size() == 2; }));
    EXPECT_EQ(Subscribed(), (std::vector<std::string>{"user02@chat.sim", "user03@chat.sim"}));
    EXPECT_TRUE(log.Contains(" valid contact item count:2 "));
    EXPECT_TRUE(LastListRequest().subscribe_only());
    ASSERT_EQ(helper->Subscribe(20, 4, false), 0);
    // The range adds four to the two already subscribed. It covers indexes 20 to 23, and the last
    // of these is the entry room00.
    ASSERT_TRUE(RunUntil([&] { return Subscribed().size() == 6; }));
    EXPECT_TRUE(LastListRequest().subscribe_only());
    EXPECT_EQ(LastListRequest().start_index(), 20);
    EXPECT_EQ(LastListRequest().contact_count(), 4u);
    EXPECT_FALSE(LastListRequest().has_buddy_type_bits());
    EXPECT_FALSE(LastListRequest().has_search_filter());
    EXPECT_EQ(Subscribed().back(), "room00@chat.sim");

    ASSERT_EQ(helper->RequestContactsDetail({second}), 0);
    ASSERT_TRUE(RunUntil([&] { return app.Has("update:1"); }));
    EXPECT_EQ(app.updated.front().jid, second);
    EXPECT_EQ(app.updated.front().screenName, "Alice Number3");
    ExpectNoViolations();
}

// The two lists arrive one after the other and each arrival yields a complete update: one contact
// at first, then two once the home-screen contact is merged in. The full call list is compared, so
// the counts must come before both.
TEST_F(ContactHelperOverSession, FavouritesArriveMergedWithTheHomeScreenContactsFirst) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    sim->PushDirectory();
    ASSERT_TRUE(RunUntil([&] { return app.favourites.size() == 2; })) << "favourites, then home-screen contacts";
    EXPECT_EQ(app.calls, (std::vector<std::string>{"counts:26:3", "favourites:111", "favourites:211"}));
    ASSERT_EQ(app.types.size(), 2u);
    EXPECT_EQ(app.types[0].buddyType, 32);
    EXPECT_EQ(app.types[0].number, 23);
    EXPECT_EQ(app.types[1].buddyType, 2);
    const KRCSDK::FavoritesList &merged = app.favourites.back();
    EXPECT_EQ(merged.contacts[0].screenName, "Bob Number2") << "the home-screen contact comes first";
    EXPECT_EQ(merged.contacts[1].screenName, "Alice Number1");
    EXPECT_EQ(merged.legacyRoomSystems.front().name, "Board room codec");
    EXPECT_EQ(merged.phoneContacts.front().phoneNumber, "5550100");
}

// Three rooms in batches of two arrive as 2 and then 1, framed by a start and an end call. The
// flag keeps the room's own list apart from the general one.
TEST_F(ContactHelperOverSession, LegacyRoomListsArriveInBatchesAndAreReadByKind) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    PushLegacyRooms(false, 2);
    ASSERT_TRUE(RunUntil([&] { return app.Has("rooms end:0"); }));
    EXPECT_EQ(app.Joined(), "rooms start:0 rooms:2:0 rooms:1:0 rooms end:0");
    PushLegacyRooms(true, 2);
    ASSERT_TRUE(RunUntil([&] { return app.Has("rooms end:1"); }));

    // Starts with five blank entries so that a size of three proves the old contents were dropped.
    // The same vector is then reused for the shorter list.
    std::vector<KRCSDK::LegacyRoomSystem> rooms(5);
    ASSERT_EQ(helper->GetLegacyRoomList(rooms, false), 0);
    ASSERT_EQ(rooms.size(), 3u) << "replaced, not appended to";
    EXPECT_EQ(rooms[0].name, "Codec 1");
    EXPECT_EQ(rooms[2].name, "Codec 3");
    ASSERT_EQ(helper->GetLegacyRoomList(rooms, true), 0);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].name, "Own codec");
}

TEST_F(ContactHelperOverSession, WithoutTheRoomsCoreHelpersNothingIsAsked) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    // A helper made for the room once its session is no longer served.
    controller->session = nullptr;
    // Made after the session pointer was cleared, so it finds no core helpers. The local variable
    // owns it, and helper is redirected to it because the operations below go through that member.
    const auto bare = KRCSDK::CContactHelper::CreateHelper(kRoomId);
    helper = bare.get();
    std::vector<KRCSDK::LegacyRoomSystem> rooms;
    // Every operation gets arguments that pass the checks of the first test, so the result comes
    // from the missing session: 2 where the room would be asked, 1 where the legacy list would be
    // read.
    const struct {
        const char *what;
        std::function<int()> operation;
        int result;
    } cases[] = {
        {"subscribe by id", [&] { return helper->SubscribeByContactID({"a"}, false); }, 2},
        {"subscribe", [&] { return helper->Subscribe(0, 5, false); }, 2},
        {"details", [&] { return helper->RequestContactsDetail({"a"}); }, 2},
        {"page", [&] { return helper->RequestContactsDynamically(0, 5, false, 0); }, 2},
        {"search", [&] { return helper->SearchContactsDynamically(0, 5, false, "a", 0); }, 2},
        {"legacy rooms", [&] { return helper->GetLegacyRoomList(rooms, false); }, 1},
    };
    const size_t before = RequestCount();
    for (const auto &c : cases)
        EXPECT_EQ(c.operation(), c.result) << c.what;
    EXPECT_EQ(RequestCount(), before);
}

} // namespace contact_helper_test
