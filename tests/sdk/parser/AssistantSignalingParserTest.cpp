// The meeting assistant's notices and in-meeting app signaling as the parser manager routes them to
// the meeting-control parser: records posted on "nnMeetingControl", what is posted for unknown
// values, what a missing part stops, and that participants' names stay out of the log.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Util/KRCAppSignalingRecords.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCVeritorRecords.h"

#include "ParserFixture.h"

namespace assistant_signaling_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// Built from the length, so a zero byte inside the text would show in a comparison and not cut it
// short.
std::string S(const Pmx::CStringT<char> &s) { return std::string(s.c_str(), s.GetLength()); }
// An absent value becomes "-", which keeps it apart from a present 0 or false. Bools print as 1
// and 0.
template <typename T> std::string Opt(const Pmx::OptionalField<T> &v) {
    std::ostringstream o;
    if (v.has_value())
        o << v.Get();
    else
        o << "-";
    return o.str();
}
// Present but empty text gives nothing between the separators, absent text gives "-": "list
// -|Apps|1" has no error message but a title.
std::string OptText(const Pmx::OptionalField<Pmx::CStringT<char>> &v) { return v.has_value() ? S(v.Get()) : "-"; }

// Turns a posted record into one line of text, so a case can state its whole expectation as a
// string. The payload types are tried in turn and the first that fits is printed. Numbers of names
// are printed, not the names, and a change to the format here means changing the expected strings
// in the table.
std::string Describe(const KRCMessage &m) {
    std::ostringstream o;
    o << m.eventName << "/" << m.messageType << ":";
    if (auto *p = RoomMessagePayload<KRCSmartSummaryNot>(&m)) {
        o << " alert " << p->alertAction << " on " << Opt(p->isMeetingSummaryOn) << " email " << p->hasSetEmail
          << " info ";
        if (p->meetingSummaryInfo.has_value()) {
            const auto &i = p->meetingSummaryInfo.Get();
            // The three flags are printed without gaps, in the order entrance, feature, on:
            // "010/0" is a summary with just the feature flag set and strategy 0.
            o << i.isMeetingSummaryEntranceEnabled << i.isMeetingSummaryFeatureOn << i.isMeetingSummaryOn << "/"
              << static_cast<int>(i.enableStrategy);
        } else {
            o << "-";
        }
    } else if (auto *p = RoomMessagePayload<KRCMeetingQueryNOT>(&m)) {
        const auto &q = p->queryInfo;
        // Five flags in a row, in the order feature, entrance, on, can display, can change.
        // "11000" therefore means that the first two are set.
        o << " type " << p->type << " setting " << p->privilegeSettingID << " info " << q.isMeetingQueryFeatureOn
          << q.isQueryEntranceEnabled << q.isMeetingQueryOn << q.canDisplayPrivilegeSetting
          << q.canChangePrivilegeSetting << " current " << q.currentPrivilegeSettingID << " items";
        for (const auto &item : q.privilegeSettingItems)
            o << " " << item.settingID << "=" << S(item.description);
        o << " strategy " << static_cast<int>(q.enableStrategy);
    } else if (auto *p = RoomMessagePayload<KRCSetNotificationEmailNot>(&m)) {
        o << " email type " << p->emailType << " result " << p->result;
    } else if (auto *p = RoomMessagePayload<KRCVeritorNot>(&m)) {
        o << " action " << static_cast<int>(p->action) << " show " << Opt(p->isShow) << " senders " << p->senderNames.size() << " option "
          << Opt(p->VRTOption) << " switch " << Opt(p->switchAction) << " agree " << Opt(p->agree) << " assets "
          << Opt(p->assetsOption) << " locked " << Opt(p->isRemindLocked) << " items ";
        if (p->VRTInfo.has_value()) {
            // Each item gives its ID and its number of services, so "11,1;13,1;" is two items with
            // one service each.
            for (const auto &item : p->VRTInfo.Get().noticeInfo.VeritorFeatureItems)
                o << item.ID << "," << item.services.size() << ";";
        } else {
            o << "-";
        }
        // Three outcomes in one number: -1 when the host part is absent, otherwise 0 or 1 for the
        // flag in it.
        o << " hosts " << (p->hostOrCohostInfo.has_value() ? p->hostOrCohostInfo.Get().hostOrCohostHasInMeeting : -1);
    } else if (auto *p = RoomMessagePayload<KRCAppSignalingNot>(&m)) {
        o << " action " << Opt(p->action) << " new " << Opt(p->newAppSignaling) << " list "
          << OptText(p->appList.errorMessage) << "|" << OptText(p->appList.title) << "|"
          << p->appList.signalingApps.size();
        for (const auto &app : p->appList.signalingApps)
            o << " [" << S(app.appID) << " users " << app.accessedUsers.size() << " count " << app.accessedUserCount
              << " scopes " << app.accessedScopes.size() << "]";
        o << " link " << S(p->permissionLink.appID) << "|" << OptText(p->permissionLink.errorMessage) << "|"
          << S(p->permissionLink.permissionLink) << " users " << S(p->accessedUsers.appID) << "|"
          << p->accessedUsers.accessedUsers.size();
    } else {
        // Reached when the payload is none of the types above; the text then matches no expected
        // string and the case fails.
        o << " unexpected payload type";
    }
    return o.str();
}

using Fill = std::function<void(pb::MeetingNotificationProto &)>;

// One notification and its outcome. The expected record also settles the return value: with text
// in posted the parser must return true, without it false.
struct Case {
    const char *name;
    int event;
    Fill fill;
    std::string posted; // empty: nothing posted and the message counts as unhandled
    std::string log;    // part of a line that must be written ("": none)
};

// Fills in a complete query info with five items, "1=s1" to "5=s5". Leaving out the entrance flag
// makes it incomplete in exactly one place, so a case that fails to post can be put down to that
// flag.
void QueryInfo(pb::MeetingQueryInfo *q, bool withEntrance) {
    q->set_is_meeting_query_feature_on(true);
    if (withEntrance) q->set_is_query_entrance_enabled(true);
    // Set although it is false: a field that was set to false is present, while one left alone is
    // absent, and the parser tells the two apart.
    q->set_is_meeting_query_on(false);
    q->set_current_privilege_setting_id(2);
    for (int i = 1; i <= 5; ++i) {
        auto *item = q->add_privilege_setting_items();
        item->set_id(i);
        item->set_description("s" + std::to_string(i));
    }
    q->set_enable_strategy(static_cast<pb::EnableVRTStrategy>(3));
}

// Without withId the id is left unset, which is not the same as an id of 0.
void Item(pb::VeritorNoticeInfo *n, int64_t id, bool withId) {
    auto *item = n->add_feature_items();
    if (withId) item->set_id(id);
    item->set_title("t");
    item->add_services("svc");
}

class AssistantSignalingParser : public krctest::ParserFixture {
protected:
    // Must run before a notification is parsed, since records are collected by this observer as
    // they are posted. Each is turned into text at once, so nothing points to a message after its
    // delivery.
    void SetUp() override {
        Observe("room-A", KRCChannel::kMeetingControl, [this](const KRCMessage *m) {
            if (m) posted.push_back(Describe(*m));
        });
    }
};

} // namespace

// Every row goes through the same public entry of the parser manager. The rows differ in what is
// set, and neighbouring rows often differ in one field, so that the effect of this field stands
// alone.
TEST_F(AssistantSignalingParser, NotificationsInRecordsOut) {
    const std::vector<Case> cases = {
        // smart summary
        {"summary with only the e-mail flag", 139,
         [](auto &n) { n.mutable_meeting_summary()->set_has_set_email(true); },
         "KRCMeetingEventSmartSummary/3: alert 0 on - email 1 info -", ""},
        {"summary with unknown alert and strategy", 139,
         [](auto &n) {
             // Values the parser doesn't know do not stop the notice: alert 9 is posted as 0 and
             // strategy 5 as 0, while the flags beside them come through. The unknown strategy is
             // logged.
             n.mutable_meeting_summary()->set_alert_action(static_cast<pb::PrivacyAlertAction>(9));
             n.mutable_meeting_summary()->set_is_meeting_summary_on(true);
             auto *i = n.mutable_meeting_summary()->mutable_meeting_summary_info();
             i->set_is_meeting_summary_feature_on(true);
             i->set_enable_strategy(static_cast<pb::EnableVRTStrategy>(5));
         },
         "KRCMeetingEventSmartSummary/3: alert 0 on 1 email 0 info 010/0", "unknown strategy = 5 "},
        {"summary absent", 139, [](auto &) {}, "", "meeting_summary is absent"},
        // meeting query
        {"query setting changed", 151,
         [](auto &n) {
             // A change notice carries the new id alone, here 4. No info is read for it, so the
             // info part keeps its defaults: flags 00000, current 0 and no items.
             n.mutable_meeting_query()->set_type(pb::MeetingQueryNOT::PRIVILEGE_SETTING_ID_CHANGED);
             n.mutable_meeting_query()->set_privilege_setting_id(4);
         },
         "KRCMeetingEventMeetingQuery/3: type 1 setting 4 info 00000 current 0 items strategy 0", ""},
        {"query base info keeps all five items", 151,
         [](auto &n) {
             // The record holds all five items. The log line names some and sums up the rest, and
             // "other 2" out of five leaves three named.
             n.mutable_meeting_query()->set_type(pb::MeetingQueryNOT::BASE_INFO);
             QueryInfo(n.mutable_meeting_query()->mutable_info(), true);
         },
         "KRCMeetingEventMeetingQuery/3: type 0 setting 0 info 11000 current 2 items 1=s1 2=s2 3=s3 4=s4 5=s5 "
         "strategy 3",
         ", and other 2 items."},
        {"query info without entrance flag", 151,
         [](auto &n) {
             // One missing flag stops the entire notice, although the items and the current
             // setting are there.
             n.mutable_meeting_query()->set_type(pb::MeetingQueryNOT::BASE_INFO);
             QueryInfo(n.mutable_meeting_query()->mutable_info(), false);
         },
         "", "is_query_entrance_enabled is absent"},
        {"query of unknown type", 151,
         [](auto &n) { n.mutable_meeting_query()->set_type(static_cast<pb::MeetingQueryNOT::Type>(2)); }, "",
         "unknown type = 2 "},
        {"query change without id", 151,
         [](auto &n) { n.mutable_meeting_query()->set_type(pb::MeetingQueryNOT::PRIVILEGE_SETTING_ID_CHANGED); }, "",
         "privilege_setting_id is absent"},
        // notification e-mail
        {"e-mail for the summary", 150,
         [](auto &n) {
             n.mutable_set_notification_email()->set_result(0);
             n.mutable_set_notification_email()->set_type(1);
         },
         "KRCMeetingEventSetNotificationEmail/3: email type 1 result 0", ""},
        {"e-mail of unknown type", 150,
         [](auto &n) {
             // Type 0 is unknown and posted as -1, so the owner still learns the result. In the
             // next row the type is missing altogether, and nothing is posted.
             n.mutable_set_notification_email()->set_result(0);
             n.mutable_set_notification_email()->set_type(0);
         },
         "KRCMeetingEventSetNotificationEmail/3: email type -1 result 0",
         "receive an email for unkown notification type, type = 0 "},
        {"e-mail without type", 150, [](auto &n) { n.mutable_set_notification_email()->set_result(3); }, "",
         "type is absent"},
        // assistant notices
        {"assistant action 8 is unknown", 167,
         [](auto &n) { n.mutable_veritor()->set_action(static_cast<pb::VeritorAction>(8)); },
         "KRCMeetingEventVeritor/3: action -1 show - senders 0 option - switch - agree - assets - locked - items - "
         "hosts -1",
         ""},
        {"assistant switch request with names", 167,
         [](auto &n) {
             // Both senders are counted in the record, but their names may not reach the log,
             // where each is replaced by asterisks. The loop below checks this.
             auto *v = n.mutable_veritor();
             v->set_action(static_cast<pb::VeritorAction>(4));
             v->set_is_show(true);
             v->add_sender_name("Carol");
             v->add_sender_name("Dave");
             v->set_switch_action(2);
             v->set_assets_option(256);
         },
         "KRCMeetingEventVeritor/3: action 4 show 1 senders 2 option - switch 2 agree - assets 256 locked - items - "
         "hosts -1",
         "sender = ***** "},
        {"assistant notice drops an item without id", 167,
         [](auto &n) {
             // The item without an id is left out and the others are kept: 11, 12 and 13 go in, 11
             // and 13 come out.
             auto *v = n.mutable_veritor();
             v->set_action(static_cast<pb::VeritorAction>(0));
             auto *notice = v->mutable_veritor_info()->mutable_notice_info();
             Item(notice, 11, true);
             Item(notice, 12, false);
             Item(notice, 13, true);
             v->mutable_host_cohost_info()->set_host_or_cohost_has_in_meeting(true);
             // A lock flag set to false is printed as 0, while the rows that leave it unset expect
             // "-".
             v->set_is_remind_locked(false);
         },
         "KRCMeetingEventVeritor/3: action 0 show - senders 0 option - switch - agree - assets - locked 0 items "
         "11,1;13,1; hosts 1",
         "id is absent"},
        {"assistant without action", 167, [](auto &n) { n.mutable_veritor()->set_is_show(true); }, "",
         "action is absent"},
        // app signaling
        {"only the new-app flag", 98, [](auto &n) { n.mutable_app_signaling()->set_new_app_signaling(true); },
         "KRCMeetingEventAppSignaling/3: action - new 1 list -|-|0 link |-| users |0", "new app signaling = true"},
        {"app list", 98,
         [](auto &n) {
             // The count of 7 stands beside a list with one user, which shows that it is taken
             // from its own field and not from the length of the list.
             auto *s = n.mutable_app_signaling();
             s->set_signaling_action(static_cast<pb::AppSignalingREQ::ActionType>(0));
             s->mutable_app_list()->set_title("Apps");
             auto *app = s->mutable_app_list()->add_signaling_apps();
             app->set_app_id("app-1");
             app->add_accessed_users()->set_user_name("Erin");
             app->set_accessed_user_count(7);
             app->add_accessed_scopes("video");
             app->add_accessed_scopes("chat");
         },
         "KRCMeetingEventAppSignaling/3: action 0 new - list -|Apps|1 [app-1 users 1 count 7 scopes 2] link |-| "
         "users |0",
         "action = LIST_SIGNALING_APPS"},
        {"app list error leaves the rest unread", 98,
         [](auto &n) {
             // Once an error message is found, the title and the app beside it are not taken over:
             // "list denied|-|0", though both were set.
             auto *s = n.mutable_app_signaling();
             s->set_signaling_action(static_cast<pb::AppSignalingREQ::ActionType>(0));
             s->mutable_app_list()->set_error_message("denied");
             s->mutable_app_list()->set_title("Apps");
             s->mutable_app_list()->add_signaling_apps();
         },
         "KRCMeetingEventAppSignaling/3: action 0 new - list denied|-|0 link |-| users |0", ""},
        {"permission link with error", 98,
         [](auto &n) {
             // The app id and the error come through, but the link that was also set does not:
             // nothing follows the last bar of "app-2|gone|".
             auto *s = n.mutable_app_signaling();
             s->set_signaling_action(static_cast<pb::AppSignalingREQ::ActionType>(2));
             s->mutable_permission_link()->set_app_id("app-2");
             s->mutable_permission_link()->set_error_message("gone");
             s->mutable_permission_link()->set_permission_link("https://p");
         },
         "KRCMeetingEventAppSignaling/3: action 2 new - list -|-|0 link app-2|gone| users |0", ""},
        {"permission link without app id still posts its action", 98,
         [](auto &n) {
             // The part is there but lacks its app id, so its contents are dropped and the record
             // goes out with the action alone.
             auto *s = n.mutable_app_signaling();
             s->set_signaling_action(static_cast<pb::AppSignalingREQ::ActionType>(2));
             s->mutable_permission_link()->set_permission_link("https://p");
         },
         "KRCMeetingEventAppSignaling/3: action 2 new - list -|-|0 link |-| users |0",
         "parsing permission link failed "},
        {"accessed users without app id still posts", 98,
         [](auto &n) {
             // The user that was added is dropped as well, since without an app id the list can't
             // be assigned to an app; hence "users |0".
             auto *s = n.mutable_app_signaling();
             s->set_signaling_action(static_cast<pb::AppSignalingREQ::ActionType>(1));
             s->mutable_accessed_user_list()->add_accessed_users();
         },
         "KRCMeetingEventAppSignaling/3: action 1 new - list -|-|0 link |-| users |0",
         "parsing accessed user list failed"},
        {"action without its part", 98,
         [](auto &n) {
             // Here the whole part is missing and not just a field in it, and then nothing is
             // posted, not even the action.
             n.mutable_app_signaling()->set_signaling_action(static_cast<pb::AppSignalingREQ::ActionType>(2));
         },
         "", "has no permission link"},
        {"unknown action", 98,
         [](auto &n) {
             n.mutable_app_signaling()->set_signaling_action(static_cast<pb::AppSignalingREQ::ActionType>(5));
         },
         "", "unknown app signaling action5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture serves the whole table, so records of the row before would otherwise be
        // counted for this one.
        posted.clear();
        pb::MeetingNotificationProto n;
        n.set_type(static_cast<decltype(n.type())>(c.event));
        c.fill(n);
        // A fresh capture per row, begun after the message is filled in, so the lines checked
        // below come from this parse.
        logging::ScopedLogCapture capture;
        const bool handled = manager.ParseMTNotificationProto(n);
        EXPECT_EQ(handled, !c.posted.empty());
        // The message behind << is evaluated only when the check fails, and then posted has at
        // least one element for front().
        if (c.posted.empty())
            EXPECT_TRUE(posted.empty()) << posted.front();
        else
            EXPECT_EQ(posted, std::vector<std::string>{c.posted});
        // A row that expects no particular line counts as found from the start.
        bool found = c.log.empty();
        for (const auto &line : capture.Lines()) {
            // The added blank lets an expected text that ends in a blank match at the end of a
            // line, too. That blank also marks the end of the number: "unknown type = 2 " doesn't
            // match a line with 20.
            found = found || (line.text + " ").find(c.log) != std::string::npos;
            EXPECT_TRUE(krctest::EndsAsAHandlerLine(line.text)) << line.text;
            // Checked for the lines of every row, whether or not it carries names, so a name is
            // caught in whatever line it appears.
            for (const char *name : {"Carol", "Dave", "Erin"})
                EXPECT_EQ(line.text.find(name), std::string::npos) << line.text;
        }
        EXPECT_TRUE(found) << c.log;
        // Picked by its name, so the text here has to stay the same as in the table.
        if (std::string(c.name) == "assistant switch request with names") {
            // One masked line per sender, at level 1.
            size_t senders = 0;
            for (const auto &line : capture.Lines())
                if (line.text.find("sender = ***** ") != std::string::npos) {
                    ++senders;
                    EXPECT_EQ(line.level, 1) << line.text;
                }
            EXPECT_EQ(senders, 2u);
        }
    }
}

} // namespace assistant_signaling_parser_test
