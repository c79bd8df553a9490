// The webinar's and its breakout rooms' messages in, posted records out, through the parser manager's routing:
// role changes, counts, attendee pages and control, branding colours, the backstage with its list and changes, the
// breakout session with its configuration, the subscribed users' updates and the feature switch. Attendee names,
// search words and room names never reach the log.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCMeetingInitInfos.h"
#include "Parser/KRCParserManager.h"
#include "Parser/KRCParserParticipant.h"
#include "Parser/KRCParserWebinar.h"
#include "ParserTestSupport.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCWebinarNoticeRecords.h"

namespace webinar_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using M = pb::MeetingRequestProto;

namespace {

// Used for the manager and for the channel watch alike; a post under another room would not count
// as the expected one.
constexpr const char *kRoom = "room-webinar-parser";

// Each id gets a leading blank and a "g" when the participant is in the green room, as in " 1025g
// 2049g". An empty list gives an empty string.
std::string Ids(const std::vector<KRCParticipant> &list) {
    std::string out;
    for (const auto &p : list)
        out += " " + std::to_string(p.id) + (p.isInGreenRoom ? "g" : "");
    return out;
}
// Prints an unset optional as "-", so a missing start index or result cannot pass for a real 0.
std::string Opt(const Pmx::OptionalField<int32_t> &v) { return v.has_value() ? std::to_string(v.Get()) : "-"; }
std::string Color(const KRCProtoColor &c) {
    return std::to_string(c.red) + "." + std::to_string(c.green) + "." + std::to_string(c.blue);
}

// A posted record as "<event>:<kind>:<payload fields>".
std::string Summary(const KRCMessage &m) {
    std::ostringstream out;
    out << m.event << ":" << m.messageType << ":";
    // The casts are tried in turn and the first that is not null decides the format. The order of
    // the branches has no meaning, as a record is expected to match one type.
    if (const auto *s = RoomMessagePayload<KRCWebinarRoleChangedState>(&m)) {
        out << static_cast<int>(*s);
    } else if (const int *v = RoomMessagePayload<int>(&m)) {
        out << *v;
    } else if (const auto *i = RoomMessagePayload<KRCWebinarInfo>(&m)) {
        out << i->isViewOnlyCanTalk;
    } else if (const auto *b = RoomMessagePayload<KRCWebinarAttendeeBaseInfoNOT>(&m)) {
        out << b->attendeeCount << "/" << b->raisedHandCount << "/" << b->needRefresh;
    } else if (const auto *d = RoomMessagePayload<KRCDynamicWebinarAtteendeeListRes>(&m)) {
        // List type, search words, total and start index, then the ids: "2/xyz/120/50 1025 2049".
        // With no filter the two slashes stand together, as in "1//120/50 1025".
        out << static_cast<int>(d->listType) << "/" << d->keywords.str() << "/"
            << d->participantsInfo.totalOfParticipants << "/" << Opt(d->participantsInfo.index)
            << Ids(d->participantsInfo.participantList);
    } else if (const auto *c = RoomMessagePayload<KRCWebinarAttendeeControlNOT>(&m)) {
        out << c->actionType << "/" << c->userID << "/" << c->username.str() << "/" << c->maximumCapacity;
    } else if (const auto *br = RoomMessagePayload<KRCSessionBrandingNOT>(&m)) {
        // The virtual backgrounds are only counted, while each name tag is written out with both
        // colours, so a case can check the fallback of a single colour.
        out << br->action << "/" << Opt(br->result) << "/" << br->vbs.size() << "/" << br->myVbSupportStatus;
        for (const auto &t : br->nameTags)
            out << " " << t.nameTagID.str() << ":" << Color(t.bgColor) << ":" << Color(t.textColor);
    } else if (const auto *bs = RoomMessagePayload<KRCBackstageNot>(&m)) {
        out << static_cast<int>(bs->backstageInfo.status) << "/" << static_cast<int>(bs->errorType) << "/"
            << bs->errorCode << "/" << bs->backstageInfo.videoPreviewInfo.canTurnOnAudio;
    } else if (const auto *pi = RoomMessagePayload<KRCParticipantsInfo>(&m)) {
        out << pi->totalOfParticipants << "/" << Opt(pi->index) << Ids(pi->participantList);
    } else if (const auto *lr = RoomMessagePayload<KRCListParticipantsRes>(&m)) {
        const auto &pi2 = lr->participantsInfo;
        // The display count is separate from the total and prints "-" when the record has none.
        // That tells an empty count message, which prints 0, from a missing one.
        out << pi2.totalOfParticipants << "/" << Opt(pi2.index) << "/"
            << (pi2.totalUserCountForDisplay ? std::to_string(pi2.totalUserCountForDisplay.Get().inMeetingUserCount)
                                             : "-")
            << Ids(pi2.participantList);
    } else if (const auto *bc = RoomMessagePayload<KRCMTBatchUserChangedNot>(&m)) {
        // Entries end in a blank, so the count follows directly: "1025g@0 3073g@0 count 2".
        for (const auto &e : bc->changedUserList)
            out << e.participant.id << (e.participant.isInGreenRoom ? "g" : "") << "@" << e.changeType << " ";
        out << "count " << bc->participantCount.Get().inBackstageUserCount;
    } else if (const auto *pc = RoomMessagePayload<KRCWebinarParticipantCountNOT>(&m)) {
        out << pc->panelistCount << "/" << pc->attendeeCount;
    } else if (const auto *ps = RoomMessagePayload<KRCProductionStudioNOT>(&m)) {
        out << ps->isProducerPublishing;
    } else if (const auto *ix = RoomMessagePayload<std::vector<int>>(&m)) {
        for (int x : *ix)
            out << x << " ";
    } else if (const auto *users = RoomMessagePayload<std::vector<KRCParticipant>>(&m)) {
        out << Ids(*users);
    } else if (const auto *uc = RoomMessagePayload<std::vector<KRCWebinarBOUserChangeInfo>>(&m)) {
        // Event, join index, previous join index and user id, with "-" for each part not set. A
        // removal known by index 7 alone reads "1/7/-/- ", and the closing blank belongs to the
        // expected text.
        for (const auto &u : *uc)
            out << static_cast<int>(u.event) << "/" << Opt(u.uniqueJoinIndex) << "/" << Opt(u.preUniqueJoinIndex) << "/"
                << (u.userItem ? std::to_string(u.userItem.Get().id) : "-") << " ";
    } else if (const auto *sn = RoomMessagePayload<KRCWebinarBOSessionNot>(&m)) {
        // Event, room capacity, number of rooms, error type and whether an automatic end time is
        // set. The first three need different sources in the notice, so a part that gets lost
        // shows by its place.
        out << static_cast<int>(sn->event) << "/"
            << (sn->sessionInfo ? std::to_string(sn->sessionInfo.Get().config.maxUserCountPerRoom) : "-") << "/"
            << sn->newBORInfoList.size() << "/"
            << (sn->errorType ? std::to_string(static_cast<int>(sn->errorType.Get())) : "-") << "/"
            << (sn->sessionInfo && sn->sessionInfo.Get().config.autoEndTime ? "auto" : "noauto");
    } else if (const auto *fs = RoomMessagePayload<KRCMeetingFeatureSwitchNot>(&m)) {
        out << static_cast<int>(fs->newFeature.featureType) << "/" << fs->newFeature.roomID << "/"
            << (fs->oldFeature ? "old" : "-") << "/" << fs->isInSwitching << "/" << static_cast<int>(fs->errorType);
    } else {
        // A payload of an unlisted type, or none, prints "?". A new record type needs its own
        // branch above before a case can check its fields.
        out << "?";
    }
    return out.str();
}

using NoticeFill = std::function<void(pb::MeetingNotificationProto &)>;
using ResponseFill = std::function<void(pb::MeetingResponseProto &)>;

// The name holds the word "Secret", which the parameterized test searches for in the log after
// each case. The join index is the last two digits of the id: 1025 gives 25.
void User(pb::MeetingUserItem *u, int id) {
    u->set_user_id(id);
    u->set_user_name("Attendee Secret");
    u->set_unique_join_index(id % 100);
}
// The total of 120 and the start at 50 do not depend on how many ids are passed, as on a page cut
// from a longer list. Either can be left out to test whether it is required.
void Page(pb::MeetingParticipants *list, std::initializer_list<int> ids, bool total = true, bool start = true) {
    for (int id : ids)
        User(list->add_participants(), id);
    if (total) list->set_total_user_count(120);
    if (start) list->set_start_index(50);
}
// Without a user the entry keeps its action but has no user item, and the id is ignored.
void Change(pb::OnBatchUserChangedNOT *b, int id, bool withUser = true) {
    auto *c = b->add_changed_user_list();
    c->set_user_action(pb::OnUserChangedNOT::JOINED_MEETING);
    if (withUser) User(c->mutable_meeting_user_info(), id);
}
// Fills a complete backstage message, down to the nested preview info, so a case can spoil one
// part of it afterwards. The status is a plain int here to let unknown values through the cast.
void Backstage(pb::BackStageInfo *b, int status) {
    b->set_show_welcome_guide(true);
    b->set_status(static_cast<pb::BackStageInfo::Status>(status));
    b->set_webinar_volume(0.5f);
    b->set_is_showing_webinar_live_feed(false);
    b->set_can_switch_between_backstage_content_and_live_feed(true);
    b->set_can_panelist_move_between_webinar_and_backstage(true);
    b->set_show_video_preview(true);
    b->mutable_video_preview_info()->mutable_info()->set_can_turn_on_audio(true);
}
// Sends several flags as false on purpose: false counts as given. Dropping autoJoin leaves that
// one field absent, which is enough to have the whole session refused.
void Config(pb::WebinarBreakoutSessionConfig *c, bool autoJoin = true) {
    c->set_is_allow_back_to_main_session(true);
    c->set_is_let_panelist_choose_room(true);
    c->set_is_let_attendee_choose_room(false);
    c->set_is_notify_me_when_time_is_up(true);
    c->set_max_user_count_per_room(25);
    c->set_default_session_schedule_time(30);
    c->set_default_auto_end_time(60);
    if (autoJoin) c->set_is_enable_auto_join(false);
}
// Adds two rooms, which the summary shows as a 2, and gives them names containing "Secret" so that
// a name written to the log is caught.
void Session(pb::WebinarBreakoutSessionNOT *s, int event, bool autoJoin = true) {
    s->set_event(static_cast<pb::WebinarBreakoutSessionNOT::Event>(event));
    auto *info = s->mutable_session_info();
    Config(info->mutable_config(), autoJoin);
    info->set_bo_status(2);
    info->set_local_state(3);
    for (int id : {1, 2}) {
        auto *room = s->add_new_bor_info_list();
        room->set_bo_room_id(id);
        room->set_name("Room Secret");
    }
}

// One table serves both directions, so a case sets either notice or response and passes nullptr
// for the other. The runner looks at notice first and calls response without a check when notice
// is empty.
struct Case {
    const char *name;
    const char *channel;
    // Kept as an int and cast back to the event type when the message is built.
    int event;             // wire event
    NoticeFill notice;     // set for a notification
    ResponseFill response; // set for a response
    bool handled;
    const char *post; // the one record posted, "" for none
    const char *logged;
};
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

const char *W = "nnWebinar";
const char *B = "nnWebinarBO";

// Many entries come in pairs: a message that passes and the same one lacking a field, with the log
// line that names it. In the expected posts the second number is 3 for notifications and 2 for
// responses.
const Case kCases[] = {
    {"webinar info without its flag", W, M::MT_WEBINAR_INFO,
     [](auto &n) { n.mutable_webinar_info()->mutable_webinar_info(); }, nullptr, false, "",
     "is_viewonly_can_talk is absent"},
    {"webinar info", W, M::MT_WEBINAR_INFO,
     [](auto &n) { n.mutable_webinar_info()->mutable_webinar_info()->set_viewonly_can_talk(true); }, nullptr, true,
     "43:3:1", "viewonly_can_talk = true"},
    {"practice session", W, M::MT_WEBINAR_PRACTICE_SESSION,
     [](auto &n) { n.mutable_webinar_practice_session()->set_is_in_practice_session(true); }, nullptr, true, "30:3:1",
     "is in practice session"},
    {"attendee counts without refresh flag", W, M::MT_WEBINAR_ATTENDEE_BASE_INFO,
     [](auto &n) {
         // The refresh flag is missing here and reads as 0, whereas the next case drops the notice
         // for a missing raised-hand count: one field is optional, the other is not.
         n.mutable_webinar_attendee_base_info()->set_attendee_count(9000);
         n.mutable_webinar_attendee_base_info()->set_raised_count(12);
     },
     nullptr, true, "49:3:9000/12/0", ""},
    {"attendee counts without raised hands", W, M::MT_WEBINAR_ATTENDEE_BASE_INFO,
     [](auto &n) { n.mutable_webinar_attendee_base_info()->set_attendee_count(9000); }, nullptr, false, "",
     "raised_count is absent"},
    {"attendee asks to talk without a name", W, M::MT_WEBINAR_ATTENDEE_CONTROL,
     [](auto &n) {
         n.mutable_webinar_attendee_control()->set_action_type(pb::WebinarAttendeeControlREQ::ALLOW_ATTENDEE_TO_TALK);
         n.mutable_webinar_attendee_control()->set_user_id(4097);
     },
     nullptr, false, "", "user_name is absent"},
    {"attendee asks to talk", W, M::MT_WEBINAR_ATTENDEE_CONTROL,
     [](auto &n) {
         n.mutable_webinar_attendee_control()->set_action_type(pb::WebinarAttendeeControlREQ::ALLOW_ATTENDEE_TO_TALK);
         n.mutable_webinar_attendee_control()->set_user_id(4097);
         n.mutable_webinar_attendee_control()->set_user_name("Attendee Secret");
     },
     nullptr, true, "52:3:1/4097/Attendee Secret/0", "username = *****"},
    {"panelist limit", W, M::MT_WEBINAR_ATTENDEE_CONTROL,
     [](auto &n) {
         // What is required depends on the action. Allowing to talk needs a user name, as the
         // cases above show, but the role change passes with the capacity alone and leaves user 0
         // and an empty name: "2/0//100".
         n.mutable_webinar_attendee_control()->set_action_type(pb::WebinarAttendeeControlREQ::CHANGE_ROLE_IN_WEBINAR);
         n.mutable_webinar_attendee_control()->set_panelist_maximum_capacity(100);
     },
     nullptr, true, "52:3:2/0//100", ""},
    {"attendee control of an unknown kind", W, M::MT_WEBINAR_ATTENDEE_CONTROL,
     [](auto &n) {
         n.mutable_webinar_attendee_control()->set_action_type(
             static_cast<pb::WebinarAttendeeControlREQ::ActionType>(5));
         // The user id is sent but not carried over: for an unknown action the record keeps its
         // zeros, giving "0/0//0" instead of 4097.
         n.mutable_webinar_attendee_control()->set_user_id(4097);
     },
     nullptr, true, "52:3:0/0//0", ""},
    {"panelist and attendee counts", W, M::MT_WEBINAR_PARTICIPANT_COUNT_CHANGED,
     [](auto &n) {
         n.mutable_webinar_participant_count_changed()->set_panelist_count(4);
         n.mutable_webinar_participant_count_changed()->set_viewonly_count(9996);
     },
     nullptr, true, "54:3:4/9996", ""},
    {"unencrypted attendee page", W, M::MT_DYNAMIC_WEBINAR_ATTENDEE_LIST, nullptr,
     [](auto &r) {
         auto *d = r.mutable_dynamic_webinar_atteendee_list();
         // The posted list type is one higher than the wire's: 1 becomes 2 here and 0 becomes 1 in
         // the next case. That leaves 0 for unknown types such as 7 below.
         d->set_list_type(1);
         d->set_search_filter("xyz");
         Page(d->mutable_list(), {1025, 2049});
     },
     true, "51:2:2/xyz/120/50 1025 2049", "keywords length = 3"},
    {"attendee page without filter", W, M::MT_DYNAMIC_WEBINAR_ATTENDEE_LIST, nullptr,
     [](auto &r) {
         r.mutable_dynamic_webinar_atteendee_list()->set_list_type(0);
         Page(r.mutable_dynamic_webinar_atteendee_list()->mutable_list(), {1025});
     },
     true, "51:2:1//120/50 1025", ""},
    {"attendee page of an unknown type", W, M::MT_DYNAMIC_WEBINAR_ATTENDEE_LIST, nullptr,
     [](auto &r) {
         r.mutable_dynamic_webinar_atteendee_list()->set_list_type(7);
         // A page without participants is still a valid answer, because the total and the start
         // index are there.
         Page(r.mutable_dynamic_webinar_atteendee_list()->mutable_list(), {});
     },
     true, "51:2:0//120/50", ""},
    {"attendee page without start", W, M::MT_DYNAMIC_WEBINAR_ATTENDEE_LIST, nullptr,
     [](auto &r) {
         r.mutable_dynamic_webinar_atteendee_list()->set_list_type(0);
         // The total is present and only the start index is missing, and that alone fails the
         // response.
         Page(r.mutable_dynamic_webinar_atteendee_list()->mutable_list(), {1025}, true, false);
     },
     false, "", "start index of participants does not present "},
    {"branding with a colour missing blue", W, M::MT_SESSION_BRANDING,
     [](auto &n) {
         auto *b = n.mutable_session_branding();
         // Action 9 is unknown and becomes -1, and support status 4 becomes 0. Neither stops the
         // notice.
         b->set_action(9);
         b->set_my_vb_support_status(static_cast<pb::SessionBrandingNOT::VBSupportStatus>(4));
         auto *tag = b->mutable_appearance_info()->add_name_tags();
         tag->set_name_tag_id("t1");
         tag->mutable_bg_color()->set_red(1);
         tag->mutable_bg_color()->set_green(2);
         tag->mutable_bg_color()->set_blue(3);
         tag->mutable_text_color()->set_red(9);
         // Blue is left out, so the text colour falls back as a whole to 255.255.255 and the sent
         // 9s are not kept. The background colour of the same tag is complete and stays 1.2.3.
         tag->mutable_text_color()->set_green(9);
         b->mutable_appearance_info()->add_vbs()->set_vb_id("v");
     },
     nullptr, true, "120:3:-1/-/1/0 t1:1.2.3:255.255.255", "ParseProtoColor rgb is absent"},
    {"backstage", W, M::MT_BACKSTAGE,
     [](auto &n) {
         Backstage(n.mutable_backstage()->mutable_backstage_info(), 4);
         // An unknown error type is logged and becomes 0 while the notice is still posted. An
         // unknown status, in the next case, has the whole notice dropped.
         n.mutable_backstage()->set_error_type(static_cast<pb::BackStageNOT::ErrorType>(9));
     },
     nullptr, true, "133:3:4/0/0/1", "unknown errorType = 9"},
    {"backstage of an unknown status", W, M::MT_BACKSTAGE,
     [](auto &n) { Backstage(n.mutable_backstage()->mutable_backstage_info(), 6); }, nullptr, false, "",
     "receive a unknown backstage status, drop it"},
    {"backstage preview without its info", W, M::MT_BACKSTAGE,
     [](auto &n) {
         Backstage(n.mutable_backstage()->mutable_backstage_info(), 0);
         // Has to come after Backstage, which fills this info. The preview message itself stays,
         // so the case is about a preview that is present but hollow.
         n.mutable_backstage()->mutable_backstage_info()->mutable_video_preview_info()->clear_info();
     },
     nullptr, false, "", ""},
    {"backstage count", W, M::MT_LIST_BACKSTAGE_PARTICIPANTS,
     [](auto &n) { n.mutable_list_meeting_participant()->set_user_count(7); }, nullptr, true, "135:3:7/-", ""},
    {"backstage page", W, M::MT_LIST_BACKSTAGE_PARTICIPANTS, nullptr,
     [](auto &r) {
         // The same event number arrives as a notification with a bare count and as a response
         // with a page. The "g" in the expected text comes from the parser: User sets no
         // green-room flag on the message.
         Page(r.mutable_list_meeting_participant()->mutable_list(), {1025, 2049});
     },
     true, "135:2:120/50 1025g 2049g", ""},
    {"backstage changes skip an entry without user", W, M::MT_BACKSTAGE_USER_CHANGE,
     [](auto &n) {
         auto *b = n.mutable_on_batch_user_changed();
         Change(b, 1025);
         // The broken entry sits between two good ones to show that it is skipped and the list
         // continues. The log names it by its place, index 1. The user count below is not
         // optional, as the next case shows.
         Change(b, 0, false);
         Change(b, 3073);
         b->mutable_user_count()->set_in_backstage_user_count(2);
     },
     nullptr, true, "136:3:1025g@0 3073g@0 count 2", "MeetingUserItem is absent at index 1"},
    {"backstage changes without count", W, M::MT_BACKSTAGE_USER_CHANGE,
     [](auto &n) { Change(n.mutable_on_batch_user_changed(), 1025); }, nullptr, false, "", "user_count is absent"},
    {"production studio off", W, M::MT_PRODUCTION_STUDIO,
     [](auto &n) { n.mutable_production_studio()->set_is_producer_publishing(false); }, nullptr, true, "144:3:0", ""},

    {"breakout page", B, M::MT_IN_WEBINAR_BO_LIST_PARTICIPANTS, nullptr,
     [](auto &r) {
         auto *list = r.mutable_list_meeting_participant()->mutable_list();
         Page(list, {1025});
         // Creates the display count as an empty message, which is enough to satisfy the parser
         // and prints as 0. Without it the breakout page is refused, while the backstage page
         // above passes without one.
         list->mutable_total_user_count_for_display();
     },
     true, "154:2:120/50/0 1025", ""},
    {"breakout page without display count", B, M::MT_IN_WEBINAR_BO_LIST_PARTICIPANTS, nullptr,
     [](auto &r) { Page(r.mutable_list_meeting_participant()->mutable_list(), {1025}); }, false, "",
     "total_user_count_for_display is absent"},
    {"breakout count", B, M::MT_IN_WEBINAR_BO_LIST_PARTICIPANTS,
     [](auto &n) { n.mutable_list_meeting_participant()->set_user_count(3); }, nullptr, true, "154:3:3/-", ""},
    {"breakout changes", B, M::MT_IN_WEBINAR_BO_USER_CHANGE,
     [](auto &n) {
         Change(n.mutable_on_batch_user_changed(), 1025);
         // An empty count message again suffices. The user prints without "g" here: the breakout
         // changes do not get the green-room mark that the backstage changes get.
         n.mutable_on_batch_user_changed()->mutable_user_count();
     },
     nullptr, true, "155:3:1025@0 count 0", ""},
    {"room users, none", B, M::MT_WEBINAR_BO_LIST_ROOM_USERS, nullptr,
     [](auto &r) { r.mutable_webinar_bo_room_participant_list(); }, true, "156:2:", ""},
    {"room user details", B, M::MT_WEBINAR_BO_LIST_ATTENDEES, nullptr,
     [](auto &r) { User(r.mutable_webinar_bo_participant_info_list()->add_participants(), 5121); }, true, "157:2: 5121",
     ""},
    {"user update with a removal lacking its index drops all", B, M::MT_WEBINAR_BO_USERS_UPDATE,
     [](auto &n) {
         auto *u = n.mutable_webinar_bo_user_update();
         auto *a = u->add_user_changes();
         a->set_event(pb::WebinarBOUserUpdateNOT::ADD);
         a->set_pre_unique_join_index(0);
         User(a->mutable_useritem(), 1025);
         // This removal has neither an item nor an index, so there is no way to tell who left. The
         // valid ADD before it is lost too, since nothing is posted; the backstage list, in
         // contrast, skips its bad entry.
         u->add_user_changes()->set_event(pb::WebinarBOUserUpdateNOT::REMOVE);
         u->add_user_changes()->set_event(pb::WebinarBOUserUpdateNOT::UPDATE);
     },
     nullptr, false, "", "useritem and unique_join_index is absent"},
    {"user update removal by the item's index; unknown event", B, M::MT_WEBINAR_BO_USERS_UPDATE,
     [](auto &n) {
         auto *u = n.mutable_webinar_bo_user_update();
         auto *r = u->add_user_changes();
         r->set_event(pb::WebinarBOUserUpdateNOT::REMOVE);
         // The index sits inside the item and not on the change itself. The parser takes it from
         // there, so the summary shows index 7 but "-" for the user.
         r->mutable_useritem()->set_unique_join_index(7);
         // An unknown event is kept as -1 with its other parts unset, and does not cost the
         // removal before it.
         u->add_user_changes()->set_event(static_cast<pb::WebinarBOUserUpdateNOT::WebinarBOUserUpdateEvent>(5));
     },
     nullptr, true, "158:3:1/7/-/- -1/-/-/- ", ""},
    {"session opened", B, M::MT_WEBINAR_BREAKOUT_SESSION,
     [](auto &n) {
         Session(n.mutable_webinar_bo_session(), 1);
         // Posts as "1/25/2/2/noauto": event 1, 25 users per room, two rooms, error type 2. The 60
         // that Config sends is the default end time and does not count as an automatic end, hence
         // "noauto".
         n.mutable_webinar_bo_session()->set_error_type(pb::WebinarBreakoutSessionNOT::FAIL_TO_LEAVE_SUB);
     },
     nullptr, true, "159:3:1/25/2/2/noauto", "name = *****"},
    {"session event 12 and error type 9", B, M::MT_WEBINAR_BREAKOUT_SESSION,
     [](auto &n) {
         Session(n.mutable_webinar_bo_session(), 12);
         // The two unknown values end differently: event 12 becomes 0, while error type 9 leaves
         // the optional unset and prints "-".
         n.mutable_webinar_bo_session()->set_error_type(static_cast<pb::WebinarBreakoutSessionNOT::ErrorType>(9));
     },
     nullptr, true, "159:3:0/25/2/-/noauto", "unknown event = 12"},
    {"session config without auto join", B, M::MT_WEBINAR_BREAKOUT_SESSION,
     [](auto &n) { Session(n.mutable_webinar_bo_session(), 1, false); }, nullptr, false, "",
     "is_enable_auto_join is absent"},
    {"feature switch of an unknown type", B, M::MT_FEATURE_SWITCH,
     [](auto &n) {
         auto *f = n.mutable_feature_switch();
         // Type 7 becomes 0 but the room id 3 is still carried over. No old feature is sent, so
         // that part prints "-": "0/3/-/1/0".
         f->mutable_new_feature()->set_feature_type(static_cast<pb::MTFeature::FeatureType>(7));
         f->mutable_new_feature()->set_room_id(3);
         f->mutable_new_feature()->set_room_name("Room Secret");
         f->set_is_in_switching(true);
     },
     nullptr, true, "160:3:0/3/-/1/0", "unknown feature_type = 7"},
};

// GoogleTest builds a new fixture for each case, so each one starts with a new manager and no
// state passes between the table's rows.
class WebinarParser : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        m_level = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        manager.SetRoomID(kRoom);
    }
    // The log level is shared by the whole process. Restoring it here works even when a fatal
    // assertion ends the test body early.
    void TearDown() override { logging::SetMinLogLevel(m_level); }
    KRCParserManager manager;
    int m_level = 0;
};

TEST_P(WebinarParser, MessageInRecordOut) {
    const Case &c = GetParam();
    std::vector<std::string> posted;
    // Listens on the channel named in the case, so a record posted elsewhere leaves the list empty
    // and the case fails.
    parsertest::ChannelWatch watch(kRoom, c.channel, [&](const KRCMessage &m) { posted.push_back(Summary(m)); });
    logging::ScopedLogCapture log;
    bool handled = false;
    // A filled notice selects the notification route, anything else the response route. Both set
    // the type before the filler runs, and both end in the same checks.
    if (c.notice) {
        pb::MeetingNotificationProto n;
        n.set_type(static_cast<M::MeetingEvent>(c.event));
        c.notice(n);
        handled = manager.ParseMTNotificationProto(n);
    } else {
        pb::MeetingResponseProto r;
        r.set_type(static_cast<M::MeetingEvent>(c.event));
        c.response(r);
        handled = manager.ParseMTResponseProto(r);
    }
    EXPECT_EQ(handled, c.handled);
    // Comparing the whole list demands exactly one post: a second record fails the case just as a
    // wrong one does.
    if (*c.post)
        EXPECT_EQ(posted, std::vector<std::string>{c.post});
    else
        EXPECT_TRUE(posted.empty());
    if (*c.logged) {
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
    // Runs for all cases, including those that expect no log line. "Secret" covers the attendee
    // and room names and "xyz" the search words, of which the log may show just the length.
    for (const char *secret : {"Secret", "xyz"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

INSTANTIATE_TEST_SUITE_P(Messages, WebinarParser, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return parsertest::CaseName(info.param.name); });

// The room's own role change: the three known states pass, any other becomes "none" after a level-3 line.
TEST(WebinarParserRole, UnknownStatesBecomeNone) {
    const struct {
        int state;
        int posted;
        const char *logged;
    } rows[] = {{2, 2, "Webinar role changed notification: "},
                {3, 0, "Unknown webinar role changed state( 3 )"},
                {-1, 0, "Unknown webinar role changed state( -1 )"}};
    const int level = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    // The manager, the watch and the log capture are made anew for each row, so a post or line
    // from one state cannot satisfy the next.
    for (const auto &row : rows) {
        KRCParserManager manager;
        manager.SetRoomID(kRoom);
        pb::PTNotificationProto n;
        // The role change is a PT notification, so it goes in through another entry point than the
        // table's messages, yet is expected on the same "nnWebinar" channel.
        n.set_type(pb::PTRequestProto::PT_WEBINAR_ROLE_CHANGED);
        n.mutable_webinar_role_changed()->set_webinar_role_state(
            static_cast<pb::WebinarRoleChangedNOT::ChangeRoleState>(row.state));
        std::vector<std::string> posted;
        parsertest::ChannelWatch watch(kRoom, "nnWebinar", [&](const KRCMessage &m) { posted.push_back(Summary(m)); });
        logging::ScopedLogCapture log;
        // Unknown states count as handled too: 3 and -1 are posted as "23:3:0" and differ from a
        // real 0 only by their log line.
        EXPECT_TRUE(manager.ParsePTNotificationProto(n)) << row.state;
        EXPECT_EQ(posted, std::vector<std::string>{"23:3:" + std::to_string(row.posted)}) << row.state;
        EXPECT_TRUE(log.Contains(row.logged)) << row.logged;
    }
    logging::SetMinLogLevel(level);
}

// The backstage converter (which the meeting snapshot uses too) refuses a status the record cannot hold.
TEST(WebinarParserBackstage, ConverterNeedsAKnownStatus) {
    const KRCParserWebinar parser;
    for (const int status : {2, 6}) {
        pb::BackStageInfo in;
        Backstage(&in, status);
        // A new record for each status, so that values from the accepted status 2 cannot be
        // mistaken for output of the refused 6.
        KRCBackstageInfo out;
        EXPECT_EQ(parser.ParseBackstageInfo(in, out), status == 2 ? 1 : 0) << status;
        EXPECT_EQ(out.status, status == 2 ? KRCBackstageStatusInDebriefSession : KRCBackstageStatusUnknown) << status;
        // The message asks for preview audio both times. With status 6 the record still shows 0,
        // so the refusal leaves the preview unfilled as well as the status unknown.
        EXPECT_EQ(out.videoPreviewInfo.canTurnOnAudio, status == 2 ? 1 : 0) << status;
    }
}

} // namespace

} // namespace webinar_parser_test
