// The room's chat directory end to end: the contact helper's requests go out over the room session,
// the simulated room checks them field by field and answers with its notices, the contact parser
// converts them, the helper keeps presence, favourites and home-screen contacts in the pre-meeting
// context and its sinks hear every notice. Names, addresses and search texts never reach the log.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KRService/KRCContactHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "RoomContactModel.h"
#include "RoomSimulator.h"
#include "SessionRoomTest.h"

using namespace sessiontest;

namespace {

// Runs the contact helper over a session linked to a simulated room and compares three views of
// one exchange: the request that went out, what the sink heard and what the pre-meeting context
// holds. Answers arrive asynchronously, so a test first waits on the sink, the simulator's records
// or the log, and asserts afterwards. Connect() has to come before helper and sink are used; the
// last test is the exception and builds a session of its own. The log is checked alongside,
// because it must not give away what was sent or found.
constexpr const char *kRoomId = "room-contacts";

// Records what the helper announces. Presences, updates, pages and cloud pages pile up, so a test
// can count them; type infos, totals, favourites, home-screen items and folders are overwritten by
// the next notice. The names in calls keep the order across all kinds, and tests compare them
// literally.
struct ContactSink : KRC::IKRCContactHelperSink {
    std::vector<std::string> calls;
    std::vector<KRC::KRCPresenceInfo> presences;
    std::vector<std::vector<KRC::KRCContact>> updates;
    std::vector<KRC::KRCContactTypeInfo> typeInfos;
    unsigned contacts = 0, rooms = 0;
    std::vector<KRC::KRCDynamicContactListNot> pages;
    std::vector<KRC::KRCFavoritesItem> favourites;
    std::vector<KRC::KRCCustomizeHomeScreenContactItem> home;
    std::vector<KRC::KRCCloudContactFolderInfo> folders;
    std::vector<KRC::KRCDynamicCloudContactListNot> cloudPages;
    // Stays -1 if the context had no presence yet at the first change, which keeps a late write
    // apart from a wrong value.
    int presenceInContext = -1; // the context's presence while the sink hears the first change
    // Not owned: it points into the session's context and is set by Connect().
    KRC::KRCPreMeetingContext *context = nullptr;

    void OnImConnectingResultNotification(KRCImConnectingResult r) override {
        calls.push_back("connected:" + std::to_string(r));
    }
    void OnImMyPresenceChanged(const KRC::KRCPresenceInfo &info) override {
        // Has to run before the push_back below, because an empty presences list is what marks the
        // first change.
        if (presences.empty() && context && context->GetMyPresence().has_value())
            presenceInContext = context->GetMyPresence()->presenceType;
        calls.push_back("presence");
        presences.push_back(info);
    }
    void OnImUpdateContactNotification(const std::vector<KRC::KRCContact> &c) override {
        calls.push_back("update");
        updates.push_back(c);
    }
    void OnDynamicContactBasicInfoNotification(const std::vector<KRC::KRCContactTypeInfo> &t, unsigned n,
                                               unsigned r) override {
        calls.push_back("base");
        typeInfos = t;
        contacts = n;
        rooms = r;
    }
    void OnDynamicContactListNotification(const KRC::KRCDynamicContactListNot &note) override {
        calls.push_back("page");
        pages.push_back(note);
    }
    void OnUpdateFavoritesList(const std::vector<KRC::KRCFavoritesItem> &list) override {
        calls.push_back("favourites");
        favourites = list;
    }
    void OnCloudContactBaseInfoNotification(const std::vector<KRC::KRCCloudContactFolderInfo> &f) override {
        calls.push_back("folders");
        folders = f;
    }
    void OnDynamicCloudContactsListNotification(const KRC::KRCDynamicCloudContactListNot &noti) override {
        calls.push_back("cloud page");
        cloudPages.push_back(noti);
    }
    void OnCustomizeHomeScreenContactListNotification(
        const std::vector<KRC::KRCCustomizeHomeScreenContactItem> &list) override {
        calls.push_back("home");
        home = list;
    }
};

class ContactLoop : public SessionLinkTest {
protected:
    void TearDown() override {
        helper.reset(); // the session's helpers go with the session
        SessionLinkTest::TearDown();
    }

    // A failed ASSERT in here leaves this method alone and not the test, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a null helper or sink.
    void Connect() {
        ASSERT_TRUE(ConnectRoom(kRoomId));
        // The lookup hands out a weak reference. A missing helper and one of another type both end
        // as null after the cast, and the next line catches either.
        helper = std::dynamic_pointer_cast<KRC::KRCContactHelper>(session->GetServiceHelper("KRCContact").lock());
        ASSERT_TRUE(helper);
        sink = std::make_shared<ContactSink>();
        // Set before AddSink so that the very first presence notice can already be compared with
        // the context.
        sink->context = &Context();
        helper->AddSink(sink);
    }

    // Returns a copy, so a value read from it does not change when a later request goes out.
    pb::PTRequestProto LastRequest() const { return LastEnvelope().pt_request(); }
    KRC::KRCPreMeetingContext &Context() { return *session->GetRawPreMeetingContext(); }

    std::shared_ptr<KRC::KRCContactHelper> helper;
    std::shared_ptr<ContactSink> sink;
};

TEST_F(ContactLoop, DirectoryOnConnectFillsContextAndSinks) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    sim->PushDirectory();
    // Waits for six notices because the comparison below expects exactly six names in this order;
    // the count is printed if the wait runs out.
    ASSERT_TRUE(RunUntil([&] { return sink->calls.size() >= 6; })) << sink->calls.size();
    EXPECT_EQ(sink->calls,
              (std::vector<std::string>{"connected:0", "presence", "base", "favourites", "home", "folders"}));
    ASSERT_TRUE(Context().GetMyPresence().has_value());
    EXPECT_EQ(sink->presenceInContext, 3) << "the context holds the presence before the sink hears it";
    EXPECT_EQ(sink->contacts, 26u);
    EXPECT_EQ(sink->rooms, 3u);
    ASSERT_EQ(sink->typeInfos.size(), 2u);
    EXPECT_EQ(sink->typeInfos[0].buddyType, 32);
    // The same 23 comes back as the total in PagedDirectoryAndSearch, where the request is limited
    // to buddy type 32.
    EXPECT_EQ(sink->typeInfos[0].count, 23);
    // Favourites: a contact, a room system and a phone entry, stored in the context as sent.
    ASSERT_EQ(Context().GetFavoritesList().size(), 3u);
    EXPECT_TRUE(Context().GetFavoritesList()[0].contact.has_value());
    EXPECT_TRUE(Context().GetFavoritesList()[1].h323Room.has_value());
    EXPECT_EQ(Context().GetFavoritesList()[2].phoneNumber->label.str(), "Front desk");
    ASSERT_EQ(Context().GetCustomizeHomeScreenContactList().size(), 1u);
    EXPECT_EQ(Context().GetCustomizeHomeScreenContactList()[0].homeScreenNumber, 1);
    ASSERT_EQ(sink->folders.size(), 2u);
    EXPECT_EQ(sink->folders[0].serviceType, KRC::KRCCloudContactServiceTypeGoogle);
    EXPECT_EQ(sink->folders[1].contactCount, 2);
    // A favourite phone's name is shown in its line; its number never is.
    EXPECT_TRUE(log.Contains("favorite phone user: [label = Front desk, countryCode = *****, phoneNumber = *****] "));
    // "@mail.sim" is a fragment on purpose: it catches any address of that domain, not one
    // particular contact's.
    for (const char *secret : {"Team contacts", "Partners", "5550100", "@mail.sim"})
        EXPECT_FALSE(log.Contains(secret)) << secret;

    // An empty favourites notice empties the context's list and still reaches the sink.
    pb::PTNotificationProto none;
    none.set_type(pb::PTRequestProto::PT_FAVORITES_LIST);
    // Touches the nested field without adding an entry, so the notice carries an empty list. The
    // home-screen notice further down leaves its nested field out, and that case is handled
    // differently.
    none.mutable_favorites_list()->mutable_favorites();
    sim->PushPtNotification(none);
    // Both conditions count: the last call so far was "folders", so "favourites" at the end shows
    // that a new notice came, and the empty list shows that it replaced the three entries.
    ASSERT_TRUE(RunUntil([&] { return sink->calls.back() == "favourites" && sink->favourites.empty(); }));
    EXPECT_TRUE(Context().GetFavoritesList().empty());

    // A home-screen notice without its list changes nothing and is logged.
    pb::PTNotificationProto broken;
    broken.set_type(pb::PTRequestProto::PT_CUSTOMIZE_HOME_SCREEN_CONTACT_LIST);
    // Creates the outer message but not the list inside it. No sink call follows from this, so the
    // wait below watches the log instead.
    broken.mutable_customize_home_screen_contact_list();
    sim->PushPtNotification(broken);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("customize_home_screen_contact is absent!"); }));
    EXPECT_EQ(Context().GetCustomizeHomeScreenContactList().size(), 1u);
    // The one "home" call is from the directory push at the start.
    EXPECT_EQ(std::count(sink->calls.begin(), sink->calls.end(), "home"), 1);
    EXPECT_TRUE(Violations().empty());
}

// When the room sends totals without types, the outcome depends on
// supportsContactsSearchClassification: with 1 the sink gets a single entry of buddy type 2, with
// 0 it gets none.
TEST_F(ContactLoop, BaseInfoWithoutTypesFollowsTheFeatureList) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    pb::PTNotificationProto base;
    base.set_type(pb::PTRequestProto::PT_KM_IM_CONTACT_BASE_INFO);
    base.mutable_im_contact_base_info()->set_number_of_contacts(30);
    base.mutable_im_contact_base_info()->set_number_of_kalo_rooms(4);
    // The order matters: the first pass leaves one entry in typeInfos, so the empty list of the
    // second pass proves that the notice replaced it. The other way round, the list would have
    // been empty from the start.
    for (const int classified : {1, 0}) {
        // Takes the current feature list, changes one field and writes it back, so the other
        // features keep their values.
        KRC::KRCFeatureListInfo features = Context().GetFeatureListInfo();
        features.supportsContactsSearchClassification = classified;
        Context().SetFeatureListInfo(features);
        // Without this the second wait would end at once on the first pass's notice.
        sink->calls.clear();
        sim->PushPtNotification(base);
        ASSERT_TRUE(RunUntil([&] { return !sink->calls.empty(); }));
        if (classified) {
            ASSERT_EQ(sink->typeInfos.size(), 1u);
            EXPECT_EQ(sink->typeInfos[0].buddyType, 2);
            // The count is the number of rooms, 4, not the 30 contacts.
            EXPECT_EQ(sink->typeInfos[0].count, 4);
        } else {
            EXPECT_TRUE(sink->typeInfos.empty());
        }
        EXPECT_EQ(sink->contacts, 30u);
    }
}

TEST_F(ContactLoop, PresenceContactsAndMeeting) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    // A result of 1 means that the request was handed to the link. It says nothing about the
    // room's verdict, as the refused contact below shows: that call returns 1 as well.
    ASSERT_EQ(helper->UpdatePresenceStatus(KRC::KRCPresenceTypeBusy, 60), 1);
    ASSERT_TRUE(RunUntil([&] { return !sink->presences.empty(); }));
    EXPECT_EQ(LastRequest().my_presence().presence(), 5);
    EXPECT_EQ(LastRequest().my_presence().duration(), 60);
    EXPECT_EQ(sink->presences.back().presenceType, 5);
    EXPECT_EQ(Context().GetMyPresence()->presenceType, 5);

    ASSERT_EQ(helper->UpdateContacts({"user01@chat.sim", "room02@chat.sim"}), 1);
    ASSERT_TRUE(RunUntil([&] { return !sink->updates.empty(); }));
    ASSERT_EQ(sink->updates[0].size(), 2u);
    EXPECT_EQ(sink->updates[0][1].jid.str(), "room02@chat.sim");
    EXPECT_EQ(sink->updates[0][1].isKaloPresence, 1);

    // A contact the room does not know is refused and reaches no sink.
    ASSERT_EQ(helper->UpdateContacts({"ghost@chat.sim"}), 1);
    ASSERT_TRUE(RunUntil([&] { return !sim->Violations().empty(); }));
    EXPECT_EQ(Violations(), std::vector<std::string>{"contact update: unknown jid ghost@chat.sim"});
    // Still the one update from the two known contacts.
    EXPECT_EQ(sink->updates.size(), 1u);
    // Drops the expected violation; otherwise the check for none at the end of the test would
    // fail.
    sim->ClearRecords();

    // Meeting with chat users: an instant meeting is on its way.
    session->GetRawMeetingContext()->m_MeetingType = KRC::KRCMeetingType(0);
    ASSERT_EQ(helper->MeetWithIMUsers({"user03@chat.sim", "user04@chat.sim"}, 30, "987654321"), 1);
    // Read straight after the call with no wait, so the helper has to set the type while sending
    // and not when the room reacts.
    EXPECT_EQ(session->GetRawMeetingContext()->GetMeetingType(), KRC::KRCMeetingTypeNormalMeeting);
    // The sink records nothing for a meeting, so the wait looks into the simulator's own model;
    // the callback passes its finding out through done.
    ASSERT_TRUE(sim->WaitFor([&] {
        bool done = false;
        sim->InspectContacts([&](const roomsim::RoomContactModel &m) { done = !m.meetings.empty(); });
        return done;
    }));
    EXPECT_EQ(LastRequest().meet_im_user().meeting_number(), "987654321");
    EXPECT_EQ(LastRequest().meet_im_user().duration(), 30);
    EXPECT_TRUE(Violations().empty());
}

TEST_F(ContactLoop, PagedDirectoryAndSearch) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    const int start = 10;
    const unsigned count = 8;
    const unsigned long long normalOnly = 32;
    // Optional values go in as pointers: a null one, like subscribe-only here, is left out of the
    // request, and so is an empty search text. The has_ checks below rely on both.
    ASSERT_EQ(helper->RequestContactsDynamically(&start, &count, nullptr, "", 0, {}, &normalOnly), 1);
    ASSERT_TRUE(RunUntil([&] { return !sink->pages.empty(); }));
    {
        // Has to be a copy: LastRequest() returns a temporary, and a reference into it would
        // dangle after this line.
        const auto req = LastRequest().dynamic_im_list();
        EXPECT_EQ(req.start_index(), 10);
        EXPECT_EQ(req.contact_count(), 8u);
        EXPECT_FALSE(req.has_subscribe_only());
        EXPECT_FALSE(req.has_search_filter());
        EXPECT_EQ(req.buddy_type_bits(), 32u);
        const auto &page = sink->pages.back();
        EXPECT_EQ(page.startIndex, 10);
        EXPECT_EQ(page.contactCount, 8);
        EXPECT_EQ(page.total, 23);
        ASSERT_EQ(page.contacts.size(), 8u);
        // The start index counts from zero within the filtered type: index 10 yields user10.
        EXPECT_EQ(page.contacts[0].jid.str(), "user10@chat.sim");
    }
    // The last page holds what is left.
    const int last = 20;
    ASSERT_EQ(helper->RequestContactsDynamically(&last, &count, nullptr, "", 0, {}, &normalOnly), 1);
    ASSERT_TRUE(RunUntil([&] { return sink->pages.size() == 2; }));
    // Eight were asked for from index 20, but the total is 23, so 23 - 20 = 3 remain.
    EXPECT_EQ(sink->pages.back().contacts.size(), 3u);

    // A search: the filter goes out, the log never shows it.
    const int zero = 0;
    // With no buddy type given the search also covers rooms, which is why room01 counts among the
    // matches.
    ASSERT_EQ(helper->RequestContactsDynamically(&zero, &count, nullptr, "Number1", 1, {}, nullptr), 1);
    ASSERT_TRUE(RunUntil([&] { return sink->pages.size() == 3; }));
    EXPECT_EQ(LastRequest().dynamic_im_list().search_filter(), "Number1");
    EXPECT_TRUE(LastRequest().dynamic_im_list().search_sip_contact());
    EXPECT_EQ(sink->pages.back().searchFilter.str(), "Number1");
    EXPECT_EQ(sink->pages.back().total, 12); // user01, user10..user19, room01
    // The total counts all 12 matches while the page stops at the requested 8; the other 4 would
    // need a request with a higher start.
    EXPECT_EQ(sink->pages.back().contacts.size(), 8u);
    EXPECT_FALSE(log.Contains("Number1"));

    // A page the room refuses (no count) posts nothing.
    ASSERT_EQ(helper->RequestContactsDynamically(&zero, nullptr, nullptr, "", 0, {}, nullptr), 1);
    ASSERT_TRUE(RunUntil([&] { return !sim->Violations().empty(); }));
    EXPECT_EQ(Violations(), std::vector<std::string>{"dynamic list: contact_count outside 1 to 100"});
    EXPECT_EQ(sink->pages.size(), 3u);

    // A page from the room with a negative start is dropped and logged.
    pb::PTNotificationProto bad;
    bad.set_type(pb::PTRequestProto::PT_KM_IM_DYNAMIC_CONTACT_LIST);
    bad.mutable_dynamic_im_list()->set_start_index(-1);
    // A valid count, so the negative start is the one reason for dropping the page.
    bad.mutable_dynamic_im_list()->set_contact_count(5);
    sim->PushPtNotification(bad);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("page is out of range"); }));
    EXPECT_EQ(sink->pages.size(), 3u);
}

TEST_F(ContactLoop, CloudContactsByFolderAndSearch) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    // The folder holds three contacts and the start index counts from zero, so starting at 1
    // leaves two, beginning with c-2, although five were asked for.
    ASSERT_EQ(helper->RequestDynamicCloudContactsList("folder-google", 1, 5, 0), 1);
    ASSERT_TRUE(RunUntil([&] { return !sink->cloudPages.empty(); }));
    {
        const auto req = LastRequest().dynamic_cloud_contact_list();
        EXPECT_FALSE(req.has_search_filter());
        EXPECT_EQ(req.folder_id(), "folder-google");
        EXPECT_EQ(req.start_index(), 1u);
        EXPECT_EQ(req.contact_count(), 5u);
        const auto &page = sink->cloudPages.back();
        EXPECT_EQ(page.folderId.str(), "folder-google");
        EXPECT_EQ(page.startIndex, 1);
        // Carries the folder's full count even though nothing was searched and two contacts came
        // back.
        EXPECT_EQ(page.totalSearchCount, 3);
        ASSERT_EQ(page.cloudContacts.size(), 2u);
        EXPECT_EQ(page.cloudContacts[0].contactId.str(), "c-2");
    }
    // Searching and listing a folder share one request message. A search leaves folder_id unset
    // and a listing leaves search_filter unset, so the fields present tell them apart.
    ASSERT_EQ(helper->SearchDynamicCloudContacts("carl", 0, 10, 1), 1);
    ASSERT_TRUE(RunUntil([&] { return sink->cloudPages.size() == 2; }));
    {
        const auto req = LastRequest().dynamic_cloud_contact_list();
        EXPECT_FALSE(req.has_folder_id());
        EXPECT_EQ(req.search_filter(), "carl");
        EXPECT_TRUE(req.is_search_sip_contact());
        const auto &page = sink->cloudPages.back();
        // The flag sent with the search, the final 1, comes back in the page.
        EXPECT_TRUE(page.searchSIPContactResult);
        ASSERT_EQ(page.cloudContacts.size(), 1u);
        EXPECT_EQ(page.cloudContacts[0].firstName.str(), "Carla");
    }
    ASSERT_EQ(helper->RequestDynamicCloudContactsList("folder-none", 0, 5, 0), 1);
    ASSERT_TRUE(RunUntil([&] { return !sim->Violations().empty(); }));
    EXPECT_EQ(Violations(), std::vector<std::string>{"cloud list: unknown folder folder-none"});
    // The refused folder adds no page to the two already received.
    EXPECT_EQ(sink->cloudPages.size(), 2u);
    // Two checks for two directions: the text that was sent and the name that came back.
    EXPECT_FALSE(log.Contains("carl"));
    EXPECT_FALSE(log.Contains("Carla"));
}

// The session is built directly and ConnectRoom is never called, so there is no link to send over.
// No sink is registered here either, and what counts is that each call returns 0 instead of 1.
TEST_F(ContactLoop, RequestsWithoutALinkAreNotReportedAsSent) {
    session = std::make_unique<KRC::KRCKaloRoomsService>(kRoomId, 0);
    helper = std::dynamic_pointer_cast<KRC::KRCContactHelper>(session->GetServiceHelper("KRCContact").lock());
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->UpdatePresenceStatus(KRC::KRCPresenceTypeOnline, 0), 0);
    EXPECT_EQ(helper->UpdateContacts({"user01@chat.sim"}), 0);
    EXPECT_EQ(helper->MeetWithIMUsers({"user01@chat.sim"}, 10, ""), 0);
    EXPECT_EQ(helper->SearchDynamicCloudContacts("x", 0, 5, 0), 0);
    EXPECT_EQ(helper->RequestDynamicCloudContactsList("folder-google", 0, 5, 0), 0);
    const int zero = 0;
    // The same arguments returned 1 over a link in PagedDirectoryAndSearch, so the 0 here comes
    // from the missing link and not from the missing count.
    EXPECT_EQ(helper->RequestContactsDynamically(&zero, nullptr, nullptr, "", 0, {}, nullptr), 0);
}

} // namespace
