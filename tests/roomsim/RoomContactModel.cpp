/*
 * Builds a fixed chat directory in memory and answers directory requests against it. HandlePt
 * picks a handler by request type; the handler checks the fields and then either calls Refuse on
 * the outcome or updates the model and appends a wrapped notification to out.pushes. Handlers put
 * each check ahead of their first write to the model, so a refusal halfway leaves no partial
 * change. Accepted meetings and subscriptions are recorded without a push. The const notification
 * builders read the same members, so they report whatever the last accepted request left there.
 */
#include "RoomContactModel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace roomsim {

namespace {

using R = pb::PTRequestProto;

// Takes its argument by value and folds it in place, so the caller's string is untouched. Folding
// works byte by byte, not by multi-byte character.
std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, so each char goes through unsigned
    // char first.
    for (auto &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Case-insensitive substring test: "car" is found in "Carol Cloud". An empty part is found at
// position 0 and so matches any text.
bool Contains(const std::string &text, const std::string &part) {
    return Lower(text).find(Lower(part)) != std::string::npos;
}

pb::PTIMContactItem User(int i, int buddyType) {
    pb::PTIMContactItem c;
    char jid[48];
    std::snprintf(jid, sizeof jid, "%s%02d@chat.sim", buddyType == 2 ? "room" : "user", i);
    c.set_jid(jid);
    const std::string first = buddyType == 2 ? "Room" : (i % 2 ? "Alice" : "Bob");
    c.set_first_name(first);
    c.set_last_name("Number" + std::to_string(i));
    c.set_screen_name(first + " Number" + std::to_string(i));
    // The part of the jid before the @ is reused, so the mail address and the jid share the same
    // zero-padded number.
    c.set_email(std::string(jid).substr(0, std::string(jid).find('@')) + "@mail.sim");
    // Cycles through the presence values 0 to 3, so neighbouring contacts differ.
    c.set_presence(static_cast<pb::PTIMContactItem::IM_PRESENCE_TYPE>(i % 4));
    c.set_buddy_type(static_cast<pb::PTIMContactItem::IM_BUDDY_TYPE>(buddyType));
    c.set_is_kalo_presence(buddyType == 2);
    return c;
}

// The folder id has to equal the folder_id of an entry in folders, because CloudList joins the two
// by that string alone.
pb::PTCloudContact Cloud(const std::string &id, const std::string &first, const std::string &folder, int numbers) {
    pb::PTCloudContact c;
    c.set_contact_id(id);
    c.set_first_name(first);
    c.set_last_name("Cloud");
    c.set_email_address(first + "@cloud.sim");
    c.set_folder_id(folder);
    for (int i = 0; i < numbers; ++i) {
        auto *n = c.add_phone_numbers();
        // The first number is the mobile one and later ones are work numbers; with two numbers
        // they are +1555000100 and +1555000101.
        n->set_phone_type(i ? "work" : "mobile");
        n->set_phone_number("+1555000" + std::to_string(100 + i));
    }
    return c;
}

} // namespace

RoomContactModel::RoomContactModel() {
    // Order matters: users take indexes 0 to 22 and rooms 23 to 25. DirectoryNotifications picks
    // contacts by index, and DynamicList pages in this order.
    for (int i = 0; i < 23; ++i)
        directory.push_back(User(i, 32));
    for (int i = 0; i < 3; ++i)
        directory.push_back(User(i, 2));
    // The contact counts of both folders are written by hand, so they must be kept in step with
    // cloudContacts below: three entries name folder-google and two name folder-exchange.
    pb::CloudContactFolderInfo google;
    google.set_service_type(pb::CloudContactFolderInfo::SERVICETYPE_GOOGLE);
    google.set_folder_id("folder-google");
    google.set_folder_name("Team contacts");
    google.set_contact_count(3);
    folders.push_back(google);
    pb::CloudContactFolderInfo exchange;
    exchange.set_service_type(pb::CloudContactFolderInfo::SERVICETYPE_EXCHANGE);
    exchange.set_folder_id("folder-exchange");
    exchange.set_folder_name("Partners");
    exchange.set_contact_count(2);
    folders.push_back(exchange);
    // The entries vary on purpose-relevant fields: Carol has two numbers and Erin has none, while
    // Carol and Carla share the prefix "Car" across different folders, so a text search can return
    // contacts from both.
    cloudContacts = {Cloud("c-1", "Carol", "folder-google", 2), Cloud("c-2", "Dave", "folder-google", 1),
                     Cloud("c-3", "Erin", "folder-google", 0), Cloud("c-4", "Frank", "folder-exchange", 1),
                     Cloud("c-5", "Carla", "folder-exchange", 1)};
    for (int i = 0; i < 4; ++i) {
        pb::H323RoomDeviceItem room;
        room.set_name(i == 3 ? "Own codec" : "Codec " + std::to_string(i + 1));
        room.set_ip("10.0.1." + std::to_string(i + 1));
        room.set_e164num("4400" + std::to_string(i + 1));
        room.set_type(i % 2 ? pb::H323RoomDeviceItem::H323_ROOMDEVICE_SIP
                            : pb::H323RoomDeviceItem::H323_ROOM_DEVICE_H323);
        room.set_encrypt_type(pb::H323RoomDeviceItem::H323_ROOM_DEVICE_ENCRYPT_AUTO);
        (i == 3 ? selfLegacyRooms : legacyRooms).push_back(room);
    }
}

// Linear search with an exact, case-sensitive comparison. The pointer refers into directory, so it
// is valid until that vector is changed; null means the jid is unknown.
const pb::PTIMContactItem *RoomContactModel::Find(const std::string &jid) const {
    for (const auto &c : directory)
        if (c.jid() == jid) return &c;
    return nullptr;
}

// True means the request type belongs to this model, even when the handler refused the request;
// whether it was accepted is told through out.
bool RoomContactModel::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out) {
    switch (request.type()) {
    case R::PT_KM_IM_MYPRESENCE_UPDATE:
        Presence(request, out);
        return true;
    case R::PT_KM_IM_CONTACT_UPDATE:
        ContactUpdate(request, out);
        return true;
    case R::PT_KM_IM_START_MEETING:
        Meet(request, out);
        return true;
    case R::PT_KM_IM_DYNAMIC_CONTACT_LIST:
        DynamicList(request, out);
        return true;
    case R::PT_DYNAMIC_CLOUD_CONTACTS_LIST:
        CloudList(request, out);
        return true;
    default:
        return false;
    }
}

// Splits the list into consecutive slices. Three rooms with a batch of 2 give two notices: rooms 0
// and 1 marked first, then room 2 marked last, as 2 + 2 reaches 3. The batch must be at least 1,
// since the loop advances by it.
std::vector<pb::PTNotificationProto> RoomContactModel::LegacyRoomNotifications(bool isSelfRooms, size_t batch) const {
    const std::vector<pb::H323RoomDeviceItem> &rooms = isSelfRooms ? selfLegacyRooms : legacyRooms;
    std::vector<pb::PTNotificationProto> out;
    // The first == 0 test lets an empty list through once, giving a single notice without rooms
    // that is marked both first and last, so the receiver still learns that the list is complete.
    for (size_t first = 0; first == 0 || first < rooms.size(); first += batch) {
        pb::PTNotificationProto n;
        n.set_type(R::PT_INVITE_H323_ROOM);
        auto *note = n.mutable_h323_notify();
        note->set_is_first(first == 0);
        note->set_is_last(first + batch >= rooms.size());
        note->set_is_self_rooms(isSelfRooms);
        auto *list = note->mutable_room_list();
        for (size_t i = first; i < rooms.size() && i < first + batch; ++i)
            *list->add_h323_room() = rooms[i];
        out.push_back(n);
    }
    return out;
}

// Reads the current members, so a caller that changes the presence must store it before calling
// this. The duration is not part of the notice.
pb::PTNotificationProto RoomContactModel::PresenceNotification() const {
    pb::PTNotificationProto n;
    n.set_type(R::PT_KM_IM_MYPRESENCE_UPDATE);
    auto *p = n.mutable_my_presence();
    p->set_presencetype(static_cast<pb::PTIMContactItem::IM_PRESENCE_TYPE>(presence));
    p->set_presencestatus(static_cast<pb::PTIMContactItem::IM_PRESENCE_STATUS_TYPE>(presenceStatus));
    p->set_custommessage("In the simulated room");
    return n;
}

// Produces six notices in a fixed order: connection result, presence, counts, favourites, home
// screen, cloud folders. It indexes directory[1] and directory[2] directly, so the directory must
// hold at least three contacts.
std::vector<pb::PTNotificationProto> RoomContactModel::DirectoryNotifications() const {
    std::vector<pb::PTNotificationProto> out;
    pb::PTNotificationProto connected;
    connected.set_type(R::PT_KM_IM_CONNECT_RESULT);
    connected.mutable_im_connected()->set_result(pb::IMConnectResultNOT::IM_CONNECT_ERROR_SUCCESS);
    out.push_back(connected);
    out.push_back(PresenceNotification());

    pb::PTNotificationProto base;
    base.set_type(R::PT_KM_IM_CONTACT_BASE_INFO);
    auto *b = base.mutable_im_contact_base_info();
    // Rooms are counted from the directory itself, so the totals follow changes made to it. As
    // constructed they are 26 contacts, 3 of them rooms, which leaves 23 normal ones.
    int rooms = 0;
    for (const auto &c : directory)
        rooms += c.buddy_type() == 2 ? 1 : 0;
    b->set_number_of_contacts(static_cast<uint32_t>(directory.size()));
    b->set_number_of_kalo_rooms(static_cast<uint32_t>(rooms));
    auto *normal = b->add_type_infos();
    normal->set_buddy_type(pb::PTIMContactItem::IM_BUDDY_TYPE_NORMAL);
    normal->set_count(static_cast<uint32_t>(directory.size()) - rooms);
    auto *kr = b->add_type_infos();
    kr->set_buddy_type(pb::PTIMContactItem::IM_BUDDY_TYPE_KR);
    kr->set_count(static_cast<uint32_t>(rooms));
    out.push_back(base);

    pb::PTNotificationProto favourites;
    favourites.set_type(R::PT_FAVORITES_LIST);
    // One favourite of each kind: a directory contact, a legacy room and a phone number. The codec
    // is built here and is not an entry of legacyRooms.
    auto *items = favourites.mutable_favorites_list()->mutable_favorites();
    *items->add_items()->mutable_contact() = directory[1];
    auto *room = items->add_items()->mutable_h323_room();
    room->set_name("Board room codec");
    room->set_ip("10.0.0.5");
    room->set_type(pb::H323RoomDeviceItem::H323_ROOM_DEVICE_H323);
    room->set_encrypt_type(pb::H323RoomDeviceItem::H323_ROOM_DEVICE_ENCRYPT_AUTO);
    auto *phone = items->add_items()->mutable_phone_number();
    phone->set_name("Front desk");
    phone->set_country_code("1");
    phone->set_phone_number("5550100");
    out.push_back(favourites);

    pb::PTNotificationProto home;
    home.set_type(R::PT_CUSTOMIZE_HOME_SCREEN_CONTACT_LIST);
    auto *homeItem =
        home.mutable_customize_home_screen_contact_list()->mutable_customize_home_screen_contact()->add_items();
    homeItem->set_home_screen_number(1);
    *homeItem->mutable_contact() = directory[2];
    out.push_back(home);

    // Sends the folders without their contacts; those are fetched page by page through CloudList.
    pb::PTNotificationProto cloud;
    cloud.set_type(R::PT_CLOUD_CONTACTS_BASE_INFO);
    for (const auto &f : folders)
        *cloud.mutable_cloud_contact_base_info()->add_folder_infos() = f;
    out.push_back(cloud);
    return out;
}

void RoomContactModel::Presence(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_my_presence()) return out.Refuse("presence: no my_presence");
    const auto &req = request.my_presence();
    if (!req.has_presence()) return out.Refuse("presence: no presence");
    // Checked before the cast to the enum in PresenceNotification, so that an out-of-range number
    // is not stored. A request with 7 is refused and the earlier presence stays.
    if (req.presence() < 0 || req.presence() > 6)
        return out.Refuse("presence: unknown presence " + std::to_string(req.presence()));
    // A duration of 0 is accepted; a missing or negative one is refused.
    if (!req.has_duration() || req.duration() < 0) return out.Refuse("presence: no duration");
    // Both values are stored before the notification is built, because it is filled from the
    // members.
    presence = req.presence();
    presenceDuration = req.duration();
    out.pushes.push_back(Wrap(PresenceNotification()));
}

// Looks up each requested jid and returns the full contacts in request order; a jid given twice
// appears twice. The directory itself is not altered.
void RoomContactModel::ContactUpdate(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_contact_update()) return out.Refuse("contact update: no contact_update");
    const auto &req = request.contact_update();
    if (req.jid().empty()) return out.Refuse("contact update: no jid");
    pb::PTNotificationProto n;
    n.set_type(R::PT_KM_IM_CONTACT_UPDATE);
    auto *list = n.mutable_contact_update()->mutable_contact_list();
    for (const auto &jid : req.jid()) {
        const pb::PTIMContactItem *c = Find(jid);
        // The notice is still local here, so one unknown jid drops the whole answer, including
        // contacts already added.
        if (!c) return out.Refuse("contact update: unknown jid " + jid);
        *list->add_contacts() = *c;
    }
    out.pushes.push_back(Wrap(n));
}

void RoomContactModel::Meet(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_meet_im_user()) return out.Refuse("meet: no meet_im_user");
    const auto &req = request.meet_im_user();
    if (req.user_jid().empty()) return out.Refuse("meet: no user_jid");
    // The duration has to be present, but its value is neither checked nor kept.
    if (!req.has_duration()) return out.Refuse("meet: no duration");
    // Collected locally first, so a meeting is recorded with all its users or not at all.
    std::vector<std::string> users;
    for (const auto &jid : req.user_jid()) {
        if (!Find(jid)) return out.Refuse("meet: unknown jid " + jid);
        users.push_back(jid);
    }
    meetings.push_back(users);
}

// A page of the directory: the contacts that match the filter (all without one) and the bits, from the
// start index on, at most the count asked for. Subscribing only records the subscriptions.
void RoomContactModel::DynamicList(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_dynamic_im_list()) return out.Refuse("dynamic list: no dynamic_im_list");
    const auto &req = request.dynamic_im_list();
    // Subscribing is settled first and returns without a push, so the paging checks further down
    // do not apply to it.
    if (req.subscribe_only()) {
        // Named contacts, or a range of the directory; never both.
        if (!req.subscribed_jids().empty()) {
            if (req.has_start_index() || req.has_contact_count())
                return out.Refuse("dynamic list: subscribing to named contacts and a range");
            // The jids are appended as given, after those of earlier subscriptions and without a
            // directory lookup.
            for (const auto &jid : req.subscribed_jids())
                subscribedJids.push_back(jid);
            return;
        }
        if (!req.has_start_index() || req.start_index() < 0 || !req.has_contact_count() || req.contact_count() == 0)
            return out.Refuse("dynamic list: subscribing to nobody");
        // The range counts positions in the unfiltered directory and is cut at its end: start 24
        // with count 10 records the contacts at 24 and 25. A start past the end is accepted and
        // records nobody. The start is widened to size_t before the addition.
        for (size_t i = static_cast<size_t>(req.start_index());
             i < directory.size() && i < static_cast<size_t>(req.start_index()) + req.contact_count(); ++i)
            subscribedJids.push_back(directory[i].jid());
        return;
    }
    if (!req.has_start_index() || req.start_index() < 0) return out.Refuse("dynamic list: no start_index");
    if (!req.has_contact_count() || req.contact_count() == 0 || req.contact_count() > 100)
        return out.Refuse("dynamic list: contact_count outside 1 to 100");
    // Pointers into directory avoid copying contacts that fall outside the page; the directory
    // does not change while they are in use.
    std::vector<const pb::PTIMContactItem *> matches;
    for (const auto &c : directory) {
        // A contact passes when its buddy type shares a bit with the mask. With types 2 for rooms
        // and 32 for users, a mask of 2 keeps the rooms, 34 keeps both, and a mask present but 0
        // keeps nobody.
        if (req.has_buddy_type_bits() && !(req.buddy_type_bits() & static_cast<uint64_t>(c.buddy_type()))) continue;
        // Matches the screen name alone, not the jid or mail address. "alice" finds the 11 users
        // with odd numbers from 1 to 21.
        if (!req.search_filter().empty() && !Contains(c.screen_name(), req.search_filter())) continue;
        matches.push_back(&c);
    }
    pb::PTNotificationProto n;
    n.set_type(R::PT_KM_IM_DYNAMIC_CONTACT_LIST);
    auto *page = n.mutable_dynamic_im_list();
    if (req.has_search_filter()) page->set_search_filter(req.search_filter());
    // The total counts the matches before paging, so the controller knows how much is left. For
    // "alice" with start 8 and count 5 the total is 11 and the page holds three contacts.
    page->set_total(static_cast<uint32_t>(matches.size()));
    page->set_is_search_sip_contact(req.search_sip_contact());
    // Start and count are echoed as requested, to let the controller pair the page with its
    // request; the number delivered is the size of the contact list.
    page->set_start_index(req.start_index());
    page->set_contact_count(req.contact_count());
    if (req.has_buddy_type_bits()) page->set_buddy_type_bits(req.buddy_type_bits());
    auto *list = page->mutable_contact_list();
    // A start beyond the matches skips the loop and yields an empty page with the correct total.
    for (size_t i = static_cast<size_t>(req.start_index());
         i < matches.size() && list->contacts_size() < static_cast<int>(req.contact_count()); ++i)
        *list->add_contacts() = *matches[i];
    out.pushes.push_back(Wrap(n));
}

// A cloud-contact query searches by text or lists one folder, never both.
void RoomContactModel::CloudList(const pb::PTRequestProto &request, DeviceOutcome &out) {
    if (!request.has_dynamic_cloud_contact_list()) return out.Refuse("cloud list: no dynamic_cloud_contact_list");
    const auto &req = request.dynamic_cloud_contact_list();
    // Equal flags mean that both are present or both absent, so one comparison refuses either
    // case.
    if (req.has_search_filter() == req.has_folder_id())
        return out.Refuse("cloud list: needs a search filter or a folder, not both");
    if (req.has_folder_id()) {
        // A folder that does not exist is refused, unlike a known folder without matching
        // contacts, which would give an empty page.
        const bool known = std::any_of(folders.begin(), folders.end(), [&](const pb::CloudContactFolderInfo &f) {
            return f.folder_id() == req.folder_id();
        });
        if (!known) return out.Refuse("cloud list: unknown folder " + req.folder_id());
    }
    if (!req.has_start_index()) return out.Refuse("cloud list: no start_index");
    if (!req.has_contact_count() || req.contact_count() == 0) return out.Refuse("cloud list: no contact_count");
    std::vector<const pb::PTCloudContact *> matches;
    for (const auto &c : cloudContacts) {
        if (req.has_folder_id() && c.folder_id() != req.folder_id()) continue;
        // The text searched is first and last name joined by a space, so "carol cl" matches Carol
        // Cloud. A filter that is present but empty matches all contacts.
        if (req.has_search_filter() && !Contains(c.first_name() + " " + c.last_name(), req.search_filter())) continue;
        matches.push_back(&c);
    }
    pb::PTNotificationProto n;
    n.set_type(R::PT_DYNAMIC_CLOUD_CONTACTS_LIST);
    // The answer carries a copy of the whole request, which tells the controller what query and
    // page it belongs to.
    auto *page = n.mutable_dynamic_cloud_contact_list();
    *page->mutable_cloud_contact_list_req() = req;
    page->set_total_search_count(static_cast<uint32_t>(matches.size()));
    // Paging runs over the matches: "car" finds Carol and Carla, so start 1 with count 1 returns
    // Carla with a total of 2.
    for (size_t i = req.start_index();
         i < matches.size() && page->cloud_contacts_size() < static_cast<int>(req.contact_count()); ++i)
        *page->add_cloud_contacts() = *matches[i];
    out.pushes.push_back(Wrap(n));
}

} // namespace roomsim
