// The room's chat-directory notifications through the manager's routes: full, empty, partial and
// out-of-range messages in, the posted record (or nothing) out, and no name, e-mail address, phone
// number or search text in the log.

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserContact.h"
#include "Parser/KRCParserManager.h"
#include "ParserTestSupport.h"
#include "Util/KRCNotificationCenter.h"

namespace contact_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// The manager and the notification centre are both given this id. If they differed, the observer
// would not see what the manager posts.
constexpr const char *kRoom = "room-contacts";
// Personal values that the builders below put into messages. RunCase searches the log for each of
// them after every case, so a new personal value used in a builder is checked only once it is
// listed here.
constexpr const char *kSecrets[] = {"Alice",   "Wonder",     "alice@mail.sim", "5550100",
                                    "find-me", "Front desk", "Team list",      "mobile"};

// One row of a table: a message to build, and what must come out of it. RunCase does the work, so
// a new case needs only a new row.
struct Case {
    const char *name;
    std::function<void(pb::PTNotificationProto &)> build;
    const char *event; // nullptr: nothing may be posted
    // Independent of whether something is posted. The reconnecting row is handled without a post,
    // while the cloud folder rows with a message post a record and still report false.
    bool handled;      // what the manager reports
    // Runs inside the observer, so only when a message arrives. It may be null, as in the rows
    // that expect no post.
    std::function<void(const KRCMessage *)> check;
    // Pieces of text that must each appear somewhere in the log; their order is not checked.
    std::vector<const char *> logLines;
};

// Returns a reference even when the payload has another type, so a check can go on reading fields.
// The mismatch is recorded with EXPECT because the ASSERT forms work only in functions returning
// void, and the static empty value keeps the returned reference valid.
template <typename T> const T &Payload(const KRCMessage *m) {
    const T *p = RoomMessagePayload<T>(m);
    EXPECT_NE(p, nullptr);
    static const T empty{};
    return p ? *p : empty;
}

// Fills the personal fields with fixed values that are also on the secrets list. Only the jid
// varies, which lets the checks tell two people apart and verify their order.
pb::PTIMContactItem *Person(pb::PTIMContactItem *c, const char *jid) {
    c->set_jid(jid);
    c->set_first_name("Alice");
    c->set_last_name("Wonder");
    c->set_email("alice@mail.sim");
    c->set_phone_number("5550100");
    return c;
}

// Runs one row with its own manager: registers an observer for the room, builds the message,
// parses it, then compares the return value, the number of posts and the log. The observer must
// have been called by the time the parse returns, since the count is read right after it.
void RunCase(const Case &c) {
    SCOPED_TRACE(c.name);
    KRCParserManager manager;
    manager.SetRoomID(kRoom);
    int posts = 0;
    auto *centre = KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kRoom);
    // The address of the counter serves as the observer's key, and the callback holds references
    // to locals of this function.
    centre->AddObserver("nnContact", &posts, [&](KRCNotification *n) {
        const KRCMessage *message = RoomMessageFrom(n);
        // Counted before the null check, because a failed ASSERT leaves the callback and a post
        // without a readable message would otherwise go uncounted.
        ++posts;
        ASSERT_NE(message, nullptr);
        // When no event is expected there is no name to compare; an unwanted post is then caught
        // by the count below.
        if (c.event) {
            EXPECT_EQ(message->eventName, c.event);
        }
        EXPECT_EQ(message->messageType, 3);
        if (c.check) c.check(message);
    });
    // Starts after the manager and the observer are set up, so the log searched below covers just
    // the building and parsing of this message.
    logging::ScopedLogCapture log;
    pb::PTNotificationProto notification;
    c.build(notification);
    // The manager picks the route from the notification's type alone, which is why a row can name
    // a type and leave its message out.
    EXPECT_EQ(manager.ParsePTNotificationProto(notification), c.handled);
    EXPECT_EQ(posts, c.event ? 1 : 0);
    for (const char *line : c.logLines)
        EXPECT_TRUE(log.Contains(line)) << line;
    // Applied to every row, including those that expect no log line, so failure paths are held to
    // the same rule.
    for (const char *secret : kSecrets)
        EXPECT_FALSE(log.Contains(secret)) << secret;
    // Comes last, as the centre pointer is not used after it and the callback's references end
    // with this call. A failed ASSERT in the callback leaves only the callback, so this line is
    // still reached.
    KRCNotificationCenterManager::SharedInstance()->Cleanup();
}

// Sets the type and hands back the same message, so a builder can chain the matching sub-message.
// Used on its own it gives a notification whose payload is absent, the input of the "without
// message" rows.
pb::PTNotificationProto &Pt(pb::PTNotificationProto &n, int event) {
    n.set_type(static_cast<pb::PTRequestProto::PtEvent>(event));
    return n;
}

// Connection, presence and contact update routes. A missing required part stops the post and makes
// the manager report false; an unexpected value in a part that was sent is still posted.
const Case kPresenceCases[] = {
    {"connected",
     [](auto &n) { Pt(n, 15).mutable_im_connected()->set_result(pb::IMConnectResultNOT::IM_CONNECT_ERROR_SUCCESS); },
     "KRCPtEventImConnectingResult",
     true,
     [](const KRCMessage *m) { EXPECT_EQ(Payload<KRCImConnectingResult>(m), KRCImConnectingResultSuccess); },
     {"parse ImConnectingResult, result =  ImConnectErrorSuccess"}},
    {"conflict",
     [](auto &n) { Pt(n, 15).mutable_im_connected()->set_result(pb::IMConnectResultNOT::IM_CONNECT_ERROR_CONFLICT); },
     "KRCPtEventImConnectingResult",
     true,
     [](const KRCMessage *m) { EXPECT_EQ(Payload<KRCImConnectingResult>(m), KRCImConnectingResultConflict); },
     {}},
    {"unknown result fails",
     [](auto &n) {
         // A number outside the known results is treated as a failed connection and still posted,
         // so the observer hears of it. The log keeps the raw -1.
         Pt(n, 15).mutable_im_connected()->set_result(static_cast<pb::IMConnectResultNOT::IM_CONNECT_ERROR_TYPE>(-1));
     },
     "KRCPtEventImConnectingResult",
     true,
     [](const KRCMessage *m) { EXPECT_EQ(Payload<KRCImConnectingResult>(m), KRCImConnectingResultFailed); },
     {"unknownImConnectingResult(-1)"}},
    {"connection result without result",
     [](auto &n) { Pt(n, 15).mutable_im_connected(); },
     nullptr,
     false,
     nullptr,
     {"result is absent"}},
    {"connection result without message",
     [](auto &n) { Pt(n, 15); },
     nullptr,
     false,
     nullptr,
     {"im_connecting_result is absent"}},
    {"reconnecting is only logged",
     [](auto &n) { Pt(n, 16); },
     nullptr,
     true,
     nullptr,
     {"received notification that IM is reconnecting"}},
    {"presence with status",
     [](auto &n) {
         // The custom text is on the secrets list, so the log must show it as asterisks, while
         // type and status are written by name.
         auto *p = Pt(n, 17).mutable_my_presence();
         p->set_presencetype(pb::PTIMContactItem::IM_PRESENCE_DND);
         p->set_presencestatus(pb::PTIMContactItem::IM_PRESENCE_STATUS_MEETING);
         p->set_custommessage("Front desk");
     },
     "KRCPtEventImMyPresence",
     true,
     [](const KRCMessage *m) {
         EXPECT_EQ(Payload<KRCPresenceInfo>(m).presenceType, 2);
         EXPECT_EQ(Payload<KRCPresenceInfo>(m).presenceStatus, 2);
     },
     {"presenceType = ImPresenceDnd, presenceStatus = ImPresenceStatusMeeting, customMessage = *****"}},
    {"presence without status",
     [](auto &n) {
         // The status is left out, so the record keeps 0 and the log prints nothing after the
         // equals sign.
         Pt(n, 17).mutable_my_presence()->set_presencetype(static_cast<pb::PTIMContactItem::IM_PRESENCE_TYPE>(9));
     },
     "KRCPtEventImMyPresence",
     true,
     [](const KRCMessage *m) {
         // An unknown presence type is passed on as the number 9, unlike an unknown connection
         // result, which is mapped to failed.
         EXPECT_EQ(Payload<KRCPresenceInfo>(m).presenceType, 9);
         EXPECT_EQ(Payload<KRCPresenceInfo>(m).presenceStatus, 0);
     },
     {"presenceStatus = , customMessage"}},
    {"presence without type",
     [](auto &n) { Pt(n, 17).mutable_my_presence()->set_presencestatus(pb::PTIMContactItem::IM_PRESENCE_STATUS_PBX); },
     nullptr,
     false,
     nullptr,
     {"presence is absent"}},
    {"contact update",
     [](auto &n) {
         // Two people who differ only in jid, so looking at the second one proves that both were
         // read and kept in order.
         auto *list = Pt(n, 18).mutable_contact_update()->mutable_contact_list();
         Person(list->add_contacts(), "a@chat.sim");
         Person(list->add_contacts(), "b@chat.sim");
     },
     "KRCPtEventIMContactUpdate",
     true,
     [](const KRCMessage *m) {
         const auto &contacts = Payload<std::vector<KRCContact>>(m);
         // Must be an ASSERT: the next lines index the list, and reading past its end would be
         // undefined.
         ASSERT_EQ(contacts.size(), 2u);
         EXPECT_EQ(contacts[1].jid.str(), "b@chat.sim");
         EXPECT_EQ(contacts[0].email.str(), "alice@mail.sim");
     },
     {"KRCContact = "}},
    {"contact update without list posts an empty one",
     [](auto &n) { Pt(n, 18).mutable_contact_update(); },
     "KRCPtEventIMContactUpdate",
     true,
     [](const KRCMessage *m) { EXPECT_TRUE(Payload<std::vector<KRCContact>>(m).empty()); },
     {}},
    {"contact update without message",
     [](auto &n) { Pt(n, 18); },
     nullptr,
     false,
     nullptr,
     {"contact_update is absent"}},
    {"contact list page is only logged",
     [](auto &n) {
         // A page of a group's list with the name and the last-part flag unset. The log shows them
         // as empty and 0, and the page counts as handled although no record is posted.
         auto *l = Pt(n, 20).mutable_im_list_update();
         l->set_group_id("g1");
         l->set_first_part(true);
         Person(l->mutable_contact_list()->add_contacts(), "a@chat.sim");
     },
     nullptr,
     true,
     nullptr,
     {"parse ImContactList, groupId = g1, groupName = , firstPart = 1, lastPart = 0, numberOfContacts = 1"}},
};

// Contact counts and search pages. The two treat bad numbers differently: a count out of range
// costs only that count, but a bad start or size refuses the whole page.
const Case kDirectoryCases[] = {
    {"base info without types takes the room count",
     [](auto &n) {
         // With no entries per type, the separate room number is used as it stands, so 12 arrives
         // as 12.
         auto *b = Pt(n, 59).mutable_im_contact_base_info();
         b->set_number_of_contacts(40);
         b->set_number_of_kalo_rooms(12);
     },
     "KRCPtEventContactBaseInfo",
     true,
     [](const KRCMessage *m) {
         const auto &b = Payload<KRCContactBaseInfoNot>(m);
         EXPECT_TRUE(b.typeInfos.empty());
         EXPECT_EQ(b.numberOfContacts, 40u);
         EXPECT_EQ(b.numberOfKaloRooms, 12u);
     },
     {}},
    {"base info without types drops a room count beyond the signed range",
     [](auto &n) {
         auto *b = Pt(n, 59).mutable_im_contact_base_info();
         b->set_number_of_contacts(40);
         // 4294967295 does not fit a signed 32-bit count, whose limit is 2147483647. It must
         // become 0 and not wrap to -1, and the 40 contacts are still posted.
         b->set_number_of_kalo_rooms(std::numeric_limits<uint32_t>::max());
     },
     "KRCPtEventContactBaseInfo",
     true,
     [](const KRCMessage *m) { EXPECT_EQ(Payload<KRCContactBaseInfoNot>(m).numberOfKaloRooms, 0u); },
     {"count is out of range in number of kalo rooms", "numberOfKaloRooms = 0"}},
    {"base info keeps known types in order, the last room count wins",
     [](auto &n) {
         // Entries per type replace the separate room number, so the 12 here is ignored. Type 2
         // carries the room count: it is first 3, then 5, and 5 is the result.
         auto *b = Pt(n, 59).mutable_im_contact_base_info();
         b->set_number_of_kalo_rooms(12);
         // Type 8 is not accepted and disappears, leaving 2, 32, 16 and 2 in the order sent. The
         // two entries of type 2 are not merged, which makes four in total.
         const std::pair<int, int> entries[] = {{2, 3}, {8, 4}, {32, 20}, {16, 2}, {2, 5}};
         for (const auto &[type, count] : entries) {
             auto *t = b->add_type_infos();
             t->set_buddy_type(static_cast<pb::PTIMContactItem::IM_BUDDY_TYPE>(type));
             t->set_count(count);
         }
         b->add_type_infos()->set_count(1);                                              // no buddy type
         b->add_type_infos()->set_buddy_type(pb::PTIMContactItem::IM_BUDDY_TYPE_NORMAL); // no count
         // A third broken entry, with a type but a count too large. It is dropped and must not
         // replace the 20 already read for type 32, as the logged total shows.
         auto *huge = b->add_type_infos();
         huge->set_buddy_type(pb::PTIMContactItem::IM_BUDDY_TYPE_NORMAL);
         huge->set_count(std::numeric_limits<uint32_t>::max());
     },
     "KRCPtEventContactBaseInfo",
     true,
     [](const KRCMessage *m) {
         const auto &b = Payload<KRCContactBaseInfoNot>(m);
         ASSERT_EQ(b.typeInfos.size(), 4u);
         // Index 1 would be type 8 if it had been kept; finding 32 there shows that dropping an
         // entry closes the gap.
         EXPECT_EQ(b.typeInfos[1].buddyType, 32);
         EXPECT_EQ(b.typeInfos[2].buddyType, 16);
         EXPECT_EQ(b.typeInfos[3].count, 5);
         EXPECT_EQ(b.numberOfKaloRooms, 5u);
     },
     {"buddy type is absent", "count is absent in contact type 32", "count is out of range in contact type 32",
      "numberOfKaloRooms = 5, numberOfDeskPhone = 2, numberOfNormal = 20"}},
    {"base info with only unknown types",
     [](auto &n) {
         auto *b = Pt(n, 59).mutable_im_contact_base_info();
         // This 12 must not be used. One entry was sent, and even though its type is rejected the
         // separate number no longer applies, so the room count ends as 0. The choice depends on
         // what was sent, not on what survived.
         b->set_number_of_kalo_rooms(12);
         auto *t = b->add_type_infos();
         t->set_buddy_type(pb::PTIMContactItem::IM_BUDDY_TYPE_PERSONALCONTACTS);
         t->set_count(4);
     },
     "KRCPtEventContactBaseInfo",
     true,
     [](const KRCMessage *m) {
         EXPECT_TRUE(Payload<KRCContactBaseInfoNot>(m).typeInfos.empty());
         EXPECT_EQ(Payload<KRCContactBaseInfoNot>(m).numberOfKaloRooms, 0u);
     },
     {}},
    {"base info without message",
     [](auto &n) { Pt(n, 59); },
     nullptr,
     false,
     nullptr,
     {"im_contact_base_info is absent"}},
    {"dynamic page with filter",
     [](auto &n) {
         // A complete page. The filter reaches the record in clear text, but the log shows
         // asterisks, followed by the total that matched.
         auto *d = Pt(n, 60).mutable_dynamic_im_list();
         d->set_search_filter("find-me");
         d->set_total(7);
         // Also puts "sip" in front of the log line; the next row leaves it unset and its line
         // starts without it.
         d->set_is_search_sip_contact(true);
         d->set_start_index(5);
         d->set_contact_count(2);
         d->set_extra_flag(true);
         // 34 is 32 + 2, two of the buddy type values used above combined in one number. It is
         // passed through unchanged.
         d->set_buddy_type_bits(34);
         Person(d->mutable_contact_list()->add_contacts(), "a@chat.sim");
         Person(d->mutable_contact_list()->add_contacts(), "b@chat.sim");
     },
     "KRCPtEventDynamicContactList",
     true,
     [](const KRCMessage *m) {
         const auto &p = Payload<KRCDynamicContactListNot>(m);
         EXPECT_EQ(p.startIndex, 5);
         EXPECT_EQ(p.contactCount, 2);
         EXPECT_EQ(p.total, 7);
         EXPECT_EQ(p.searchFilter.str(), "find-me");
         EXPECT_EQ(p.searchSIPContact, 1);
         EXPECT_TRUE(p.extraFlag);
         EXPECT_EQ(p.buddyTypeBits, 34);
         ASSERT_EQ(p.contacts.size(), 2u);
         EXPECT_EQ(p.contacts[0].jid.str(), "a@chat.sim");
     },
     {"sipdynamic contacts, start from 5, 2 (requested 2) contacts, filter = '*****' (total 7) by web, buddy type bits "
      "is 34"}},
    {"dynamic page without filter logs none",
     [](auto &n) {
         // An empty filter counts as none, so the log line has no filter part. Ten contacts were
         // asked for and none came, which is a valid page: the log gives 0 received and 10
         // requested.
         auto *d = Pt(n, 60).mutable_dynamic_im_list();
         d->set_start_index(0);
         d->set_contact_count(10);
         d->set_search_filter("");
     },
     "KRCPtEventDynamicContactList",
     true,
     [](const KRCMessage *m) {
         EXPECT_TRUE(Payload<KRCDynamicContactListNot>(m).searchFilter.empty());
         EXPECT_TRUE(Payload<KRCDynamicContactListNot>(m).contacts.empty());
         EXPECT_FALSE(Payload<KRCDynamicContactListNot>(m).extraFlag);
     },
     {"dynamic contacts, start from 0, 0 (requested 10) contacts, buddy type bits is 0"}},
    {"dynamic page without count",
     [](auto &n) { Pt(n, 60).mutable_dynamic_im_list()->set_start_index(0); },
     nullptr,
     false,
     nullptr,
     {"contact_count is absent"}},
    {"dynamic page without start",
     [](auto &n) { Pt(n, 60).mutable_dynamic_im_list()->set_contact_count(3); },
     nullptr,
     false,
     nullptr,
     {"start_index is absent"}},
    {"dynamic page with a negative start",
     [](auto &n) {
         auto *d = Pt(n, 60).mutable_dynamic_im_list();
         // Both fields are present, so this row gets past the "is absent" checks and fails only on
         // the range.
         d->set_start_index(-4);
         d->set_contact_count(3);
     },
     nullptr,
     false,
     nullptr,
     {"page is out of range"}},
    {"dynamic page with a count beyond range",
     [](auto &n) {
         auto *d = Pt(n, 60).mutable_dynamic_im_list();
         d->set_start_index(0);
         // 2147483648, one more than a signed 32-bit number can hold. Converted without a check it
         // would turn negative, so the page is refused and nothing is posted.
         d->set_contact_count(0x80000000u);
     },
     nullptr,
     false,
     nullptr,
     {"page is out of range"}},
    {"dynamic page without message",
     [](auto &n) { Pt(n, 60); },
     nullptr,
     false,
     nullptr,
     {"initiative_im_list is absent"}},
};

// The name is the only part that can be left out, and an entry without it is dropped. The label
// may appear in the log, so "Reception" is not on the secrets list; the country code and number
// are masked there.
void FavouritePhone(pb::FavoritesPhoneNumber *p, bool withName) {
    if (withName) p->set_name("Reception");
    p->set_country_code("1");
    p->set_phone_number("5550100");
}

// Favourites, home screen contacts and cloud contacts. A broken entry is dropped on its own and
// the rest of the list is still posted. The cloud routes report false even when they post.
const Case kFavouriteCases[] = {
    {"favourites: first present kind decides, broken entries dropped",
     [](auto &n) {
         // Six items go in and three come out: the first contact, the complete room device and the
         // named phone. The device without a type, the phone without a name and the empty item are
         // dropped.
         auto *items = Pt(n, 86).mutable_favorites_list()->mutable_favorites();
         auto *both = items->add_items();
         Person(both->mutable_contact(), "a@chat.sim");
         // This device lacks its type and would be rejected on its own. The contact is present and
         // decides first, so the device is neither stored nor able to spoil the item.
         both->mutable_h323_room()->set_name("codec");
         auto *room = items->add_items()->mutable_h323_room();
         room->set_name("Board room codec");
         room->set_type(pb::H323RoomDeviceItem::H323_ROOM_DEVICE_H323);
         room->set_encrypt_type(pb::H323RoomDeviceItem::H323_ROOM_DEVICE_ENCRYPT_NO);
         items->add_items()->mutable_h323_room()->set_name("no type");
         FavouritePhone(items->add_items()->mutable_phone_number(), true);
         FavouritePhone(items->add_items()->mutable_phone_number(), false);
         // An item with none of the kinds set. It still counts towards the six in the log.
         items->add_items();
     },
     "KRCPtEventFavoritesList",
     true,
     [](const KRCMessage *m) {
         const auto &list = Payload<std::vector<KRCFavoritesItem>>(m);
         ASSERT_EQ(list.size(), 3u);
         EXPECT_TRUE(list[0].contact.has_value());
         EXPECT_FALSE(list[0].h323Room.has_value());
         EXPECT_EQ(list[1].h323Room->name.str(), "Board room codec");
         ASSERT_TRUE(list[2].phoneNumber.has_value());
         EXPECT_EQ(list[2].phoneNumber->label.str(), "Reception");
         // The masking concerns the log only; the posted record carries the real country code and
         // number.
         EXPECT_EQ(list[2].phoneNumber->countryCode.str(), "1");
         EXPECT_EQ(list[2].phoneNumber->phoneNumber.str(), "5550100");
     },
     {"ParseFavoritesListNotification, item count = 6", "phone name is absent", "H323RoomDeviceItem: type is absent",
      "favorite phone user: [label = Reception, countryCode = *****, phoneNumber = *****] "}},
    {"favourites empty",
     [](auto &n) { Pt(n, 86).mutable_favorites_list()->mutable_favorites(); },
     "KRCPtEventFavoritesList",
     true,
     [](const KRCMessage *m) { EXPECT_TRUE(Payload<std::vector<KRCFavoritesItem>>(m).empty()); },
     {}},
    {"favourites without list",
     [](auto &n) { Pt(n, 86).mutable_favorites_list(); },
     nullptr,
     false,
     nullptr,
     {"favorites is absent"}},
    {"favourites without message", [](auto &n) { Pt(n, 86); }, nullptr, false, nullptr, {"favorites_list is absent"}},
    {"home screen: items without a position are dropped",
     [](auto &n) {
         // Positions 3, none and 1. The result is 3 and then 1: the order of the message is kept
         // and the list is not sorted by position.
         auto *items = Pt(n, 148).mutable_customize_home_screen_contact_list()->mutable_customize_home_screen_contact();
         auto *first = items->add_items();
         first->set_home_screen_number(3);
         FavouritePhone(first->mutable_phone_number(), true);
         // A complete contact, but without a position it cannot be placed, so the item is dropped
         // and the missing field is logged.
         Person(items->add_items()->mutable_contact(), "x@chat.sim");
         auto *second = items->add_items();
         second->set_home_screen_number(1);
         Person(second->mutable_contact(), "b@chat.sim");
     },
     "KRCPtEventCustomizeHomeScreenContactList",
     true,
     [](const KRCMessage *m) {
         const auto &list = Payload<std::vector<KRCCustomizeHomeScreenContactItem>>(m);
         ASSERT_EQ(list.size(), 2u);
         EXPECT_EQ(list[0].homeScreenNumber, 3);
         EXPECT_TRUE(list[0].phoneNumber.has_value());
         EXPECT_EQ(list[1].homeScreenNumber, 1);
         EXPECT_EQ(list[1].contact->jid.str(), "b@chat.sim");
     },
     {"home_screen_number is absent!"}},
    {"home screen without list",
     [](auto &n) { Pt(n, 148).mutable_customize_home_screen_contact_list(); },
     nullptr,
     false,
     nullptr,
     {"customize_home_screen_contact is absent!"}},
    {"cloud folders",
     [](auto &n) {
         // Three folders, of which the complete one and the odd one are kept. Only a missing
         // folder id removes a folder; other unusable values are replaced.
         auto *b = Pt(n, 120).mutable_cloud_contact_base_info();
         auto *f = b->add_folder_infos();
         f->set_service_type(pb::CloudContactFolderInfo::SERVICETYPE_O365GRAPH);
         f->set_folder_id("f-1");
         f->set_folder_name("Team list");
         f->set_contact_count(9);
         auto *odd = b->add_folder_infos();
         // An unknown service type becomes none, and the folder stays in the list.
         odd->set_service_type(static_cast<pb::CloudContactFolderInfo::CloudContactServiceType>(7));
         odd->set_folder_id("f-2");
         // 2415919104 is beyond the signed range, so the record holds -1 as an unknown count. The
         // base info route above uses 0 in the same situation.
         odd->set_contact_count(0x90000000u);
         // Has a name but no id, so it is dropped, and the logged size is 2.
         b->add_folder_infos()->set_folder_name("Team list");
     },
     "KRCPtEventCloudContactsBaseInfo",
     false,
     [](const KRCMessage *m) {
         const auto &folders = Payload<KRCCloudContactBaseInfoNot>(m).folderInfos;
         ASSERT_EQ(folders.size(), 2u);
         EXPECT_EQ(folders[0].serviceType, KRCCloudContactServiceTypeO365Graph);
         EXPECT_EQ(folders[0].folderName.str(), "Team list");
         EXPECT_EQ(folders[0].contactCount, 9);
         EXPECT_EQ(folders[1].serviceType, KRCCloudContactServiceTypeNone);
         EXPECT_EQ(folders[1].contactCount, -1);
         EXPECT_TRUE(folders[1].folderName.empty());
     },
     {"Parsing folder info, serviceType:O365Graph, folderId:f-1, folderName:*****, contactCount:9",
      "Parsing folder info, folderId is absent!", "Parse CloudContactBaseInfo done, folderInfo size:2"}},
    {"cloud folders without message",
     [](auto &n) { Pt(n, 120); },
     nullptr,
     false,
     nullptr,
     {"cloud_contact_base_info is absent!"}},
    {"cloud page",
     [](auto &n) {
         auto *d = Pt(n, 121).mutable_dynamic_cloud_contact_list();
         // The reply carries the request it answers, and the filter, start and count in the record
         // come from there. The start is not set, so it reads -1 in both the record and the log.
         auto *req = d->mutable_cloud_contact_list_req();
         req->set_search_filter("find-me");
         req->set_contact_count(20);
         d->set_total_search_count(1);
         auto *c = d->add_cloud_contacts();
         c->set_contact_id("c-1");
         c->set_first_name("Alice");
         c->set_email_address("alice@mail.sim");
         for (const char *number : {"5550100", "5550101"}) {
             auto *p = c->add_phone_numbers();
             p->set_phone_type("mobile");
             p->set_phone_number(number);
         }
         // Customized numbers are appended to the ordinary ones in a single list, giving 2 + 1 = 3
         // with this one last. It has no type, so its label is empty.
         c->add_customized_phone_numbers()->set_phone_number("5550102");
         // A second contact without an id. It is dropped, which is why the record and the log both
         // count one.
         d->add_cloud_contacts()->set_first_name("Alice");
     },
     "KRCPtEventDynamicCloudContactsList",
     false,
     [](const KRCMessage *m) {
         const auto &p = Payload<KRCDynamicCloudContactListNot>(m);
         EXPECT_EQ(p.searchFilter.str(), "find-me");
         EXPECT_EQ(p.startIndex, -1);
         EXPECT_EQ(p.contactCount, 20);
         EXPECT_EQ(p.totalSearchCount, 1);
         ASSERT_EQ(p.cloudContacts.size(), 1u);
         const auto &numbers = p.cloudContacts[0].phoneNumbers;
         ASSERT_EQ(numbers.size(), 3u);
         EXPECT_EQ(numbers[1].phoneNumber.str(), "5550101");
         EXPECT_EQ(numbers[2].phoneNumber.str(), "5550102");
         EXPECT_TRUE(numbers[2].label.empty());
     },
     {"searchFilter:*****, folderId:, startIndex:-1, contactCount:20, searchSIPContactResult:false, totalSearchCount:1",
      "Parsing cloud contact, contact_id is absent!", "cloudContacts count:1"}},
    {"cloud page without total",
     [](auto &n) {
         // Neither a missing total nor a start beyond the signed range stops this page: both
         // become -1 and the record is posted. The chat directory's page is refused for such a
         // start or count.
         auto *req = Pt(n, 121).mutable_dynamic_cloud_contact_list()->mutable_cloud_contact_list_req();
         req->set_folder_id("f-1");
         req->set_start_index(0x80000000u);
     },
     "KRCPtEventDynamicCloudContactsList",
     false,
     [](const KRCMessage *m) {
         EXPECT_EQ(Payload<KRCDynamicCloudContactListNot>(m).totalSearchCount, -1);
         EXPECT_EQ(Payload<KRCDynamicCloudContactListNot>(m).startIndex, -1);
         EXPECT_EQ(Payload<KRCDynamicCloudContactListNot>(m).folderId.str(), "f-1");
     },
     {}},
    {"cloud page without request",
     [](auto &n) { Pt(n, 121).mutable_dynamic_cloud_contact_list(); },
     nullptr,
     false,
     nullptr,
     {"cloud_contact_list_req is absent!"}},
};

using parsertest::CaseName;

// Running each row as its own test lets gtest name and filter it separately, and a failure in one
// row does not stop the others.
class PresenceCases : public ::testing::TestWithParam<Case> {};
TEST_P(PresenceCases, Posts) { RunCase(GetParam()); }
// gtest needs the names within a suite to be distinct and free of spaces and punctuation, so the
// row's text goes through CaseName. Two rows must not share a name.
INSTANTIATE_TEST_SUITE_P(ContactParser, PresenceCases, ::testing::ValuesIn(kPresenceCases),
                         [](const auto &info) { return CaseName(info.param.name); });

// A suite of its own for the directory table, with the same runner, so it can be filtered apart
// from the presence rows.
class DirectoryCases : public ::testing::TestWithParam<Case> {};
TEST_P(DirectoryCases, Posts) { RunCase(GetParam()); }
INSTANTIATE_TEST_SUITE_P(ContactParser, DirectoryCases, ::testing::ValuesIn(kDirectoryCases),
                         [](const auto &info) { return CaseName(info.param.name); });

// Covers the cloud contact rows too, since they sit in the same table as the favourites.
class FavouriteCases : public ::testing::TestWithParam<Case> {};
TEST_P(FavouriteCases, Posts) { RunCase(GetParam()); }
INSTANTIATE_TEST_SUITE_P(ContactParser, FavouriteCases, ::testing::ValuesIn(kFavouriteCases),
                         [](const auto &info) { return CaseName(info.param.name); });

// The init snapshot's converter: the type is required, the status kept only when sent.
TEST(ContactParser, PresenceInfoConverter) {
    // Called directly, with no manager, room or observer, because this converter fills a record
    // and does not need a post to be checked.
    KRCParserContact parser;
    pb::IMMyPresenceInfo in;
    // Values unlike the ones sent below, so an untouched field can be told from a written one. The
    // presence type starts as 4.
    KRCPresenceInfo out{KRCPresenceTypeXA, 3};
    // Without a type the call fails and the record keeps its old type, so a caller's earlier state
    // is not lost.
    EXPECT_FALSE(parser.ParseIMMyPresenceInfo(in, out));
    EXPECT_EQ(out.presenceType, 4);
    in.set_presence(1);
    EXPECT_TRUE(parser.ParseIMMyPresenceInfo(in, out));
    EXPECT_EQ(out.presenceType, 1);
    // Only the type was sent, so the status keeps the 3 it started with.
    EXPECT_EQ(out.presenceStatus, 3);
    // Zero is a real status once it is sent: it must replace the 3. Testing the value instead of
    // its presence would leave the old status in place.
    in.set_presence_status(0);
    EXPECT_TRUE(parser.ParseIMMyPresenceInfo(in, out));
    EXPECT_EQ(out.presenceStatus, 0);
}

} // namespace

} // namespace contact_parser_test
