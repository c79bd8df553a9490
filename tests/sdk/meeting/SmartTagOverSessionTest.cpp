// Smart tags with the simulated room, through the room session's core smart-tag helper: switching a kind reaches the
// room and its answer sets the meeting context's flags (a kind the room does not support is reported with its
// reason); the room's suggested contacts, a name tag's avatar and a speaker tag's avatar address reach the sinks;
// renaming, binding and unbinding change the room's tags, and the lists it sends back replace the context's; through
// the public helper the room's own tags are read from its record and each edit of them reaches the room.
// The whiteboards beside them, against the simulated room's whiteboards: the core helper keeps the whiteboard device
// and the whiteboard settings; the public cloud whiteboard helper closes the room's cloud whiteboard, answers its
// prompt and changes the settings, and the room's changes reach the application.

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCSmartTagHelper.h"
#include "KRService/KRCWhiteboardHelper.h"
#include "KvoLast.h"
#include "PublicOverSession.h"
#include "RoomSmartTagModel.h"
#include "RoomWhiteboardModel.h"
#include "ServiceComponents/ICloudWhiteboardHelper.h"
#include "ServiceComponents/ISmartTagHelper.h"
#include "Utils.h"

namespace smart_tag_over_session_test {

namespace pb = us::kalo::kalopresence;
using namespace meetingtest;

struct TagSink : KRC::IKRCSmartTagHelperSink {
    struct Switch {
        int type, enabled, supported;
    };
    std::vector<Switch> switches;
    std::vector<int> reasons;
    std::vector<std::vector<KRC::KRCMeetingInvitationAttendee>> suggestions;
    std::vector<std::pair<int, std::string>> avatars;
    std::vector<std::pair<std::string, std::string>> speakerAvatars;
    int speakerLists = 0;
    int unnamedLists = 0;
    void OnEnabledSmartTag(KRC::KRCSmartTagControlTagType t, int e, int s) override { switches.push_back({t, e, s}); }
    void OnUpdateSmartNameTagUnsupportedReason(KRC::KRCUnsupportedReason r) override { reasons.push_back(r); }
    void OnUpdateSmartTagAttendee(const std::vector<KRC::KRCMeetingInvitationAttendee> &a) override {
        suggestions.push_back(a);
    }
    void OnUpdateSmartNameTagAvatar(int id, const Pmx::CStringT<char> &data) override {
        avatars.emplace_back(id, data.str());
    }
    void OnUpdateSmartSpeakerTagAvatar(const Pmx::CStringT<char> &jid, const Pmx::CStringT<char> &url) override {
        speakerAvatars.emplace_back(jid.str(), url.str());
    }
    void OnUpdateSmartTagSpeakerTagList(const std::vector<KRC::KRCSmartTagUser> &) override { ++speakerLists; }
    void OnUpdateSmartTagUnnamedTagList(KRC::KRCSmartTagControlTagType,
                                        const std::vector<KRC::KRCSmartTagUser> &) override {
        ++unnamedLists;
    }
};

class SmartTagOverSession : public PublicOverSession {
protected:
    KRC::IKRCSmartTagHelper &Tags() {
        return *dynamic_cast<KRC::IKRCSmartTagHelper *>(session->GetServiceInterface(KRC::kSmartTagHelperName));
    }
    const KRC::KRCMeetingContext &Meeting() { return *session->GetRawMeetingContext(); }
};

TEST_F(SmartTagOverSession, TheRoomsTagsFollowTheHelpersRequests) {
    PairPublic();
    ASSERT_NE(session->GetServiceInterface(KRC::kSmartTagHelperName), nullptr);
    auto sink = std::make_shared<TagSink>();
    Tags().AddSink(sink);
    sim->SmartTags([](roomsim::RoomSmartTagModel &m, auto &) {
        m.nameTagsSupported = false;
        m.nameTagUnsupportedReason = 3;
        m.speakerTags = {{41, "Speaker 1", 0, "", "", ""}, {42, "Speaker 2", 0, "", "", ""}};
        m.unnamedNameTags = {{7, "", 0, "", "", std::string("\x89PNG\0\x01", 6)}};
        m.suggestedContacts = {{"Ada Lovelace", "ada@example.test", "ada@chat.example.test"}};
    });

    // Speaker tags on; the room's answer sets the flags. Name tags are not supported: the room's own notice says why.
    ASSERT_EQ(Tags().EnableSmartTag(KRC::KRCSmartTagControlTagTypeVoice, 1), 1);
    ASSERT_TRUE(RunUntil([&] { return !sink->switches.empty(); }));
    EXPECT_EQ(sink->switches[0].type, 1);
    EXPECT_EQ(sink->switches[0].enabled, 1);
    EXPECT_EQ(Meeting().IsSmartSpeakerTagEnabled(), 1);
    EXPECT_EQ(Meeting().IsSmartSpeakerTagSupport(), 1);
    EXPECT_TRUE(sink->reasons.empty()) << "a speaker-tag switch carries no name-tag reason";
    sim->SmartTags(
        [](roomsim::RoomSmartTagModel &m, auto &pushes) { pushes.push_back(roomsim::Wrap(m.ToggleNotice(0))); });
    ASSERT_TRUE(RunUntil([&] { return sink->switches.size() == 2; }));
    ASSERT_EQ(sink->reasons.size(), 1u) << "the reason comes before the switch";
    EXPECT_EQ(sink->reasons[0], 3);
    EXPECT_EQ(sink->switches[1].type, 0);
    EXPECT_EQ(sink->switches[1].supported, 0);
    EXPECT_EQ(Meeting().IsSmartNameTagSupport(), 0);

    ASSERT_EQ(Tags().RequestSuggestedContacts(KRC::KRCSmartTagControlTagTypeVoice), 1);
    ASSERT_EQ(Tags().RequestSmartTagAvatar(KRC::KRCSmartTagControlTagTypeFace, 7), 1);
    ASSERT_TRUE(RunUntil([&] { return !sink->suggestions.empty() && !sink->avatars.empty(); }));
    ASSERT_EQ(sink->suggestions[0].size(), 1u);
    EXPECT_EQ(sink->suggestions[0][0].email.str(), "ada@example.test");
    EXPECT_EQ(sink->avatars[0].first, 7);
    EXPECT_EQ(sink->avatars[0].second, std::string("\x89PNG\0\x01", 6)) << "the avatar's bytes whole";

    // The room's speaker tags, then one renamed by the record the room sent and one bound to a user by its id.
    sim->SmartTags(
        [](roomsim::RoomSmartTagModel &m, auto &pushes) { pushes.push_back(roomsim::Wrap(m.SpeakerTagsNotice())); });
    ASSERT_TRUE(RunUntil([&] { return Meeting().GetSmartSpeakerTagUsers().size() == 2; }));
    const KRC::KRCSmartTagUser first = Meeting().GetSmartSpeakerTagUsers()[0];
    ASSERT_EQ(Tags().RenameSmartSpeakerTagByCurrentTag(first, "Eve Adams", "eve@chat.example.test"), 1);
    ASSERT_TRUE(RunUntil([&] { return Meeting().GetSmartSpeakerTagUsers()[0].name.str() == "Eve Adams"; }));
    ASSERT_EQ(Tags().BindSmartSpeakerTagToUserIDByTagID(42, 16779265, "Bob Stone", "bob@chat.example.test"), 1);
    ASSERT_TRUE(RunUntil([&] { return Meeting().GetSmartSpeakerTagUsers()[1].bindNodeId == 16779265; }));
    EXPECT_EQ(Meeting().GetSmartSpeakerTagUsers()[1].name.str(), "Bob Stone");
    ASSERT_EQ(Tags().UnbindSmartTagByTagID(42, "bob@chat.example.test"), 1);
    ASSERT_TRUE(RunUntil([&] { return Meeting().GetSmartSpeakerTagUsers()[1].bindNodeId == 0; }));
    EXPECT_GE(sink->speakerLists, 4);

    // A name tag bound by address: the room's unnamed list loses it and the context follows.
    sim->SmartTags(
        [](roomsim::RoomSmartTagModel &m, auto &pushes) { pushes.push_back(roomsim::Wrap(m.UnnamedTagsNotice())); });
    ASSERT_TRUE(RunUntil([&] { return Meeting().GetUnnamedSmartTagUsers().size() == 1; }));
    ASSERT_EQ(Tags().BindSmartNameTagToEmail(7, "ada@example.test", "Ada Lovelace", "ltt-1"), 1);
    ASSERT_TRUE(RunUntil([&] { return Meeting().GetUnnamedSmartTagUsers().empty(); }));
    int named = 0;
    sim->SmartTags([&](roomsim::RoomSmartTagModel &m, auto &) { named = static_cast<int>(m.namedNameTags.size()); });
    EXPECT_EQ(named, 1);

    // A speaker tag's avatar address is kept for its JID.
    sim->SmartTags([](roomsim::RoomSmartTagModel &m, auto &pushes) {
        pushes.push_back(roomsim::Wrap(m.JidAvatarNotice("eve@chat.example.test", "https://avatars.example.test/e")));
    });
    ASSERT_TRUE(RunUntil([&] { return !sink->speakerAvatars.empty(); }));
    EXPECT_EQ(Meeting().GetSmartSpeakerTagAvatarByJid("eve@chat.example.test").str(), "https://avatars.example.test/e");
    ExpectNoViolations();
}

// What the room refuses is not reported as done: switching a kind it does not support is answered with an error and
// the context keeps its flags.
TEST_F(SmartTagOverSession, AKindTheRoomDoesNotSupportStaysOff) {
    PairPublic();
    auto sink = std::make_shared<TagSink>();
    Tags().AddSink(sink);
    sim->SmartTags([](roomsim::RoomSmartTagModel &m, auto &) { m.nameTagsSupported = false; });
    ASSERT_EQ(Tags().EnableSmartTag(KRC::KRCSmartTagControlTagTypeFace, 1), 1) << "the request was sent";
    ASSERT_TRUE(RunUntil([&] { return !sim->Violations().empty(); }));
    EXPECT_EQ(sim->Violations()[0].what, "smart tag switch for a kind the room does not support");
    EXPECT_EQ(Meeting().IsSmartNameTagEnabled(), 0);
    EXPECT_TRUE(sink->switches.empty());
}

} // namespace smart_tag_over_session_test

namespace smart_tag_over_session_test {

struct PublicTagSink : KRCSDK::ISmartTagHelperSink {
    struct Switch {
        int type;
        bool enabled, supported;
    };
    std::vector<Switch> switches;
    std::vector<std::pair<int, std::vector<KRCSDK::SmartTagUser>>> suggestions;
    std::vector<std::vector<KRCSDK::SmartTagUser>> unnamed;
    std::vector<std::vector<KRCSDK::SmartTagUser>> speakers;
    std::vector<int> reasons;
    void OnEnabledSmartTag(KRCSDK::SmartTagType type, bool e, bool s) override { switches.push_back({type, e, s}); }
    void OnUpdateSmartTagAttendee(KRCSDK::SmartTagType type, const std::vector<KRCSDK::SmartTagUser> &a) override {
        suggestions.emplace_back(type, a);
    }
    void OnUpdateSmartTagUnnamedTagList(const std::vector<KRCSDK::SmartTagUser> &t) override { unnamed.push_back(t); }
    void OnUpdateSmartTagSpeakerTagList(const std::vector<KRCSDK::SmartTagUser> &t) override { speakers.push_back(t); }
    void OnUpdateSmartNameTagUnsupportedReason(int r) override { reasons.push_back(r); }
};

// The public helper's checks against what the room reported: a kind the meeting does not support, one already in
// the state asked for, an invalid kind; then smart tags switched on at the room, suggestions without duplicates,
// an unnamed name tag renamed, and the room's lists reaching the application.
TEST_F(SmartTagOverSession, ThePublicHelperChecksAgainstTheRoomsTags) {
    PairPublic();
    KRCSDK::ISmartTagHelper *tags = service->GetSmartTagHelper();
    ASSERT_NE(tags, nullptr);
    PublicTagSink sink;
    tags->RegisterSink(&sink);
    sim->SmartTags([](roomsim::RoomSmartTagModel &m, auto &) {
        m.unnamedNameTags = {{7, "", 0, "", "", ""}};
        m.speakerTags = {{41, "Speaker 1", 0, "", "", ""}, {42, "Speaker 2", 0, "", "", ""}};
        m.suggestedContacts = {{"Ada Lovelace", "ada@example.test", ""}, {"Ada L.", "ada@example.test", ""}};
    });
    EXPECT_EQ(tags->EnableSmartTag(KRCSDK::SmartTagTypeSpeaker, true), KRCSDK::KRCSDKErrorSmartTagNotSupported)
        << "the room has not said it supports speaker tags";
    EXPECT_EQ(tags->EnableSmartTag(KRCSDK::SmartTagType(2), true), KRCSDK::KRCSDKErrorInvalidParameter);
    sim->SmartTags([](roomsim::RoomSmartTagModel &m, auto &pushes) {
        pushes.push_back(roomsim::Wrap(m.ToggleNotice(0)));
        pushes.push_back(roomsim::Wrap(m.ToggleNotice(1)));
    });
    ASSERT_TRUE(RunUntil([&] { return sink.switches.size() == 2; }));
    EXPECT_EQ(sink.switches[1].type, 1);
    EXPECT_FALSE(sink.switches[1].enabled);
    EXPECT_TRUE(sink.switches[1].supported);
    EXPECT_EQ(sink.reasons.size(), 0u) << "the room reported no reason";
    EXPECT_EQ(tags->EnableSmartTag(KRCSDK::SmartTagTypeSpeaker, false), KRCSDK::KRCSDKErrorNoChange);
    EXPECT_EQ(tags->RequestSmartTagSuggestedAttendee(KRCSDK::SmartTagTypeSpeaker),
              KRCSDK::KRCSDKErrorSmartTagNotAvailable);
    EXPECT_EQ(tags->RenameNameTag(7, "Ada Lovelace"), KRCSDK::KRCSDKErrorSmartTagNotAvailable);
    {
        // A command whose kind is off fails at that check: the tag checks after it, which read the room's own tags
        // through a logged and tracked read, do not run.
        logging::ScopedLogCapture log;
        EXPECT_EQ(tags->RenameGenericSpeakerTag(41, "Eve Adams", ""), KRCSDK::KRCSDKErrorSmartTagNotAvailable);
        EXPECT_EQ(tags->UnbindNameTag(7), KRCSDK::KRCSDKErrorSmartTagNotAvailable);
        EXPECT_FALSE(log.Contains("GetParticipantSmartTag"));
    }

    ASSERT_EQ(tags->EnableSmartTag(KRCSDK::SmartTagTypeSpeaker, true), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(tags->EnableSmartTag(KRCSDK::SmartTagTypeName, true), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.switches.size() == 4; }));
    EXPECT_TRUE(sink.switches[3].enabled);

    ASSERT_EQ(tags->RequestSmartTagSuggestedAttendee(KRCSDK::SmartTagTypeSpeaker), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return !sink.suggestions.empty(); }));
    EXPECT_EQ(sink.suggestions[0].first, 1) << "the type last asked for";
    ASSERT_EQ(sink.suggestions[0].second.size(), 1u) << "the same address is suggested once";
    EXPECT_EQ(sink.suggestions[0].second[0].name, "Ada Lovelace");
    EXPECT_EQ(sink.suggestions[0].second[0].tagID, -1);

    sim->SmartTags([](roomsim::RoomSmartTagModel &m, auto &pushes) {
        pushes.push_back(roomsim::Wrap(m.UnnamedTagsNotice()));
        pushes.push_back(roomsim::Wrap(m.SpeakerTagsNotice()));
    });
    ASSERT_TRUE(RunUntil([&] { return !sink.unnamed.empty() && !sink.speakers.empty(); }));
    ASSERT_EQ(sink.unnamed.back().size(), 1u);
    EXPECT_EQ(sink.unnamed.back()[0].tagID, 7);
    ASSERT_EQ(sink.speakers.back().size(), 2u);
    std::vector<KRCSDK::SmartTagUser> unnamed;
    EXPECT_EQ(tags->GetUnnamedNameTagList(unnamed), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(unnamed.size(), 1u);

    EXPECT_EQ(tags->RenameNameTag(8, "Ada Lovelace"), KRCSDK::KRCSDKErrorInvalidParameter) << "no such name tag";
    EXPECT_EQ(tags->RenameNameTag(7, ""), KRCSDK::KRCSDKErrorInvalidParameter);
    EXPECT_EQ(tags->BindNameTagToEmail(7, "", "Ada Lovelace", ""), KRCSDK::KRCSDKErrorInvalidParameter);
    EXPECT_EQ(tags->RenameGenericSpeakerTag(41, "Eve Adams", "no-such-caption"), KRCSDK::KRCSDKErrorInvalidParameter);
    EXPECT_EQ(tags->RequestSmartNameTagAvatarData(-1), KRCSDK::KRCSDKErrorInvalidParameter);
    std::string avatar = "old";
    EXPECT_EQ(tags->GetSpeakerTagAvatarByJid("", avatar), KRCSDK::KRCSDKErrorInvalidParameter);
    EXPECT_EQ(avatar, "old");
    ASSERT_EQ(tags->RenameNameTag(7, "Ada Lovelace"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.unnamed.back().empty(); })) << "the room named the tag";
    tags->DeregisterSink(&sink);
    ExpectNoViolations();

    // A name tag the room's own participant carries may be renamed although it has no name yet: it is the tag's id
    // that makes it the room's.
    KRC::KRCSmartTagUser carried;
    carried.tagID = 9;
    session->GetRawMeetingContext()->MeetingParticipantList->Myself()->smartNameTagUsers.push_back(carried);
    EXPECT_EQ(tags->RenameNameTag(9, "Grace Hopper"), KRCSDK::KRCSDKErrorSuccess);
}

} // namespace smart_tag_over_session_test

namespace smart_tag_over_session_test {

struct WhiteboardSink : KRC::IKRCWhiteboardHelperSink {
    std::vector<KRC::KRCOnKRWUserChangeNot> devices;
    std::vector<KRC::KRCWhiteboardSettingsInfo> settings;
    void OnUpdateOnKRWUserChangeNotification(const KRC::KRCOnKRWUserChangeNot &n) override { devices.push_back(n); }
    void OnWhiteboardSettingsNotification(const KRC::KRCWhiteboardSettingsInfo &i) override { settings.push_back(i); }
};

// The core whiteboard helper against the simulated room's whiteboards: the whiteboard device joining keeps its user
// id, leaving clears it and its screen pins (the sinks still hear the id it carried); the room's whiteboard settings
// reach the meeting context; a settings change is refused by the room while they are locked and, once unlocked, the
// room's answer replaces the context's settings.
TEST_F(SmartTagOverSession, TheWhiteboardDeviceAndSettingsAreKept) {
    PairPublic();
    auto *helper = dynamic_cast<KRC::IKRCWhiteboardHelper *>(session->GetServiceInterface(KRC::kWhiteboardHelperName));
    ASSERT_NE(helper, nullptr);
    auto sink = std::make_shared<WhiteboardSink>();
    helper->AddSink(sink);
    const auto device = [&](bool join, int userId) {
        sim->Whiteboards([&](roomsim::RoomWhiteboardModel &m, auto &pushes) {
            pushes.push_back(roomsim::Wrap(m.DeviceNotice(join, userId)));
        });
    };
    device(true, 16781313);
    ASSERT_TRUE(RunUntil([&] { return sink->devices.size() == 1; }));
    EXPECT_EQ(Meeting().GetKRWUserID(), 16781313);
    KRC::KRCPinStatusOfScreen pins;
    pins.canBePinned = 1;
    session->GetRawMeetingContext()->SetKRWPinStatusOfScreen(pins);
    device(false, 16781313);
    ASSERT_TRUE(RunUntil([&] { return sink->devices.size() == 2; }));
    EXPECT_EQ(sink->devices[1].userId, 16781313);
    EXPECT_EQ(Meeting().GetKRWUserID(), 0);
    EXPECT_EQ(Meeting().GetKRWPinStatusOfScreen().canBePinned, 0) << "the pins of a device that left are reset";

    meetingtest::KvoLast<KRC::KRCWhiteboardSettingsInfo> stored(kRoomId, "kvoWhiteboardSettingsInfo");
    sim->Whiteboards([](roomsim::RoomWhiteboardModel &m, auto &pushes) {
        m.sharePrivilege = pb::WhiteboardSettingsInfo::ANYONE_GRAB;
        m.initiatePrivilege = pb::WhiteboardSettingsInfo::HOST_ONLY;
        m.locked = true;
        pushes.push_back(roomsim::Wrap(m.SettingsNotice()));
    });
    ASSERT_TRUE(RunUntil([&] { return !sink->settings.empty(); }));
    ASSERT_TRUE(stored.last.has_value());
    EXPECT_EQ(stored.last->sharePrivilege, KRC::KRCWhiteboardSharePrivilegeTypeAnyoneGrab);
    EXPECT_EQ(stored.last->initiatePrivilege, KRC::KRCWhiteboardInitiatePrivilegeTypeHostOnly);
    EXPECT_EQ(stored.last->isLocked, 1);

    ASSERT_EQ(helper->ChangeWhiteboardInitiatePrivilege(KRC::KRCWhiteboardInitiatePrivilegeTypeInternalUsers), 1);
    ASSERT_TRUE(RunUntil([&] { return !sim->Violations().empty(); }));
    EXPECT_EQ(sim->Violations()[0].what, "whiteboard settings changed while they are locked");
    EXPECT_EQ(sink->settings.size(), 1u) << "a refused change brings no settings";

    sim->Whiteboards([](roomsim::RoomWhiteboardModel &m, auto &pushes) {
        m.locked = false;
        pushes.push_back(roomsim::Wrap(m.SettingsNotice()));
    });
    ASSERT_TRUE(RunUntil([&] { return stored.last->isLocked == 0; }));
    ASSERT_EQ(helper->ChangeWhiteboardInitiatePrivilege(KRC::KRCWhiteboardInitiatePrivilegeTypeInternalUsers), 1);
    ASSERT_TRUE(RunUntil(
        [&] { return stored.last->initiatePrivilege == KRC::KRCWhiteboardInitiatePrivilegeTypeInternalUsers; }));
    EXPECT_EQ(stored.last->sharePrivilege, KRC::KRCWhiteboardSharePrivilegeTypeAnyoneGrab)
        << "the other privilege is left as it was";
    int initiate = -1;
    sim->Whiteboards([&](roomsim::RoomWhiteboardModel &m, auto &) { initiate = m.initiatePrivilege; });
    EXPECT_EQ(initiate, pb::WhiteboardSettingsInfo::INTERNAL_USERS);
    EXPECT_EQ(sim->Violations().size(), 1u);
}

} // namespace smart_tag_over_session_test

namespace smart_tag_over_session_test {

struct PublicWhiteboardSink : KRCSDK::ICloudWhiteboardHelperSink {
    std::vector<KRCSDK::CloudWhiteboardStatus> statuses;
    std::vector<KRCSDK::WhiteboardSettingsInfo> settings;
    std::vector<std::pair<int, int>> webStates; // state, error code
    void OnCloudWhiteboardStatusNotification(const KRCSDK::CloudWhiteboardStatus &s) override { statuses.push_back(s); }
    void OnWhiteboardSettingsNotification(const KRCSDK::WhiteboardSettingsInfo &i) override { settings.push_back(i); }
    void OnCloudWhiteboardWebWbStateNotification(KRCSDK::CloudWhiteboardWebWbState state, int errorCode) override {
        webStates.emplace_back(static_cast<int>(state), errorCode);
    }
};

// The public cloud whiteboard helper against the simulated room: nothing is closed while the room has no cloud
// whiteboard open or without the close action; the room's prompt is answered (an unknown choice as confirm, an
// unknown web view state as none) and its whiteboard closed, each change of the room reaching the application; the
// whiteboard settings follow the host's changes; a room that is no longer host changes nothing.
TEST_F(SmartTagOverSession, ThePublicWhiteboardHelperFollowsTheRoomsWhiteboard) {
    PairPublic();
    KRCSDK::ICloudWhiteboardHelper *wb = service->GetCloudWhiteboardHelper();
    ASSERT_NE(wb, nullptr);
    PublicWhiteboardSink sink;
    wb->RegisterSink(&sink);
    const auto refused = [&](const char *what, const std::function<KRCSDK::KRCSDKError()> &call,
                             KRCSDK::KRCSDKError want) {
        SCOPED_TRACE(what);
        const size_t before = sim->OwnRequests().size();
        EXPECT_EQ(call(), want);
        EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "nothing reached the room";
    };
    refused(
        "no action", [&] { return wb->RequestCloudWhiteboardAction(KRCSDK::CloudWhiteboardActionNone); },
        KRCSDK::KRCSDKErrorInvalidParameter);
    refused(
        "an action the room does not know",
        [&] { return wb->RequestCloudWhiteboardAction(static_cast<KRCSDK::CloudWhiteboardAction>(2)); },
        KRCSDK::KRCSDKErrorInvalidParameter);
    refused(
        "no cloud whiteboard open",
        [&] { return wb->RequestCloudWhiteboardAction(KRCSDK::CloudWhiteboardActionClose); },
        KRCSDK::KRCSDKErrorOperationNotAllowed);

    sim->Whiteboards([](roomsim::RoomWhiteboardModel &m, auto &pushes) {
        m.open = true;
        m.shouldPrompt = true;
        m.docId = "doc-7";
        pushes.push_back(roomsim::Wrap(m.StatusNotice()));
    });
    ASSERT_TRUE(RunUntil([&] { return !sink.statuses.empty(); }));
    EXPECT_TRUE(sink.statuses[0].isWhiteboardOpen);
    EXPECT_TRUE(sink.statuses[0].shouldPromptStatus);
    ASSERT_EQ(wb->ConfirmCloudWhiteboardUserChoice(static_cast<KRCSDK::CloudWhiteboardUserChoiceType>(2),
                                                   static_cast<KRCSDK::CloudWhiteboardWebWbState>(7)),
              KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.statuses.size() == 2; }));
    EXPECT_FALSE(sink.statuses[1].shouldPromptStatus) << "the room's prompt was answered";
    std::vector<roomsim::WhiteboardChoice> choices;
    sim->Whiteboards([&](roomsim::RoomWhiteboardModel &m, auto &) { choices = m.choices; });
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_TRUE(choices[0].confirm);
    EXPECT_EQ(choices[0].webWbState, 0);
    ASSERT_EQ(wb->RequestCloudWhiteboardAction(KRCSDK::CloudWhiteboardActionClose), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.statuses.size() == 3; }));
    EXPECT_FALSE(sink.statuses[2].isWhiteboardOpen);

    // The web view's state as the room reports it; a state the room does not know is none.
    sim->Whiteboards([](roomsim::RoomWhiteboardModel &m, auto &pushes) {
        pushes.push_back(roomsim::Wrap(m.WebViewNotice(3, 12)));
        pushes.push_back(roomsim::Wrap(m.WebViewNotice(9, 12)));
    });
    ASSERT_TRUE(RunUntil([&] { return sink.webStates.size() == 2; }));
    EXPECT_EQ(sink.webStates[0], std::make_pair(static_cast<int>(KRCSDK::CloudWhiteboardWebWbStateShareError), 12));
    EXPECT_EQ(sink.webStates[1], std::make_pair(static_cast<int>(KRCSDK::CloudWhiteboardWebWbStateNone), 12));

    sim->Whiteboards([](roomsim::RoomWhiteboardModel &m, auto &pushes) {
        m.sharePrivilege = pb::WhiteboardSettingsInfo::ANYONE_GRAB;
        m.initiatePrivilege = pb::WhiteboardSettingsInfo::ALL_PARTICIPANTS;
        pushes.push_back(roomsim::Wrap(m.SettingsNotice()));
    });
    ASSERT_TRUE(RunUntil([&] { return !sink.settings.empty(); }));
    EXPECT_EQ(sink.settings[0].sharePrivilege, KRCSDK::WhiteboardSharePrivilegeTypeAnyoneGrab);
    EXPECT_EQ(sink.settings[0].initiatePrivilege, KRCSDK::WhiteboardInitiatePrivilegeTypeAllParticipants);
    EXPECT_FALSE(sink.settings[0].isLocked);
    ASSERT_EQ(wb->ChangeWhiteboardSharePrivilege(KRCSDK::WhiteboardSharePrivilegeTypeHostGrab),
              KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(
        RunUntil([&] { return sink.settings.back().sharePrivilege == KRCSDK::WhiteboardSharePrivilegeTypeHostGrab; }));
    ASSERT_EQ(wb->ChangeWhiteboardInitiatePrivilege(KRCSDK::WhiteboardInitiatePrivilegeTypeInternalUsers),
              KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] {
        return sink.settings.back().initiatePrivilege == KRCSDK::WhiteboardInitiatePrivilegeTypeInternalUsers;
    }));
    EXPECT_EQ(sink.settings.back().sharePrivilege, KRCSDK::WhiteboardSharePrivilegeTypeHostGrab);
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: ChangeWhiteboardInitiatePrivilege tracking "));
    ExpectNoViolations();

    // Another participant becomes host: the room may change the settings no more.
    sim->AddParticipant(16779265, "Bob Stone");
    ASSERT_TRUE(sim->ChangeHost(16779265));
    ASSERT_TRUE(RunUntil([&] { return !KRCSDK::Utils::AmIHostOrCohost(kRoomId); }));
    refused(
        "not host", [&] { return wb->ChangeWhiteboardSharePrivilege(KRCSDK::WhiteboardSharePrivilegeTypeAnyoneGrab); },
        KRCSDK::KRCSDKErrorNoPrivilege);
    refused(
        "not host",
        [&] { return wb->ChangeWhiteboardInitiatePrivilege(KRCSDK::WhiteboardInitiatePrivilegeTypeHostOnly); },
        KRCSDK::KRCSDKErrorNoPrivilege);
    wb->DeregisterSink(&sink);
}

} // namespace smart_tag_over_session_test

namespace smart_tag_over_session_test {

// The room's own smart tags through the application's helper: the speaker and name tags the room's record carries are
// read from it (a tag it does not carry leaves the caller's record as passed), and each edit of one of them reaches
// the room, which changes that tag as asked.
TEST_F(SmartTagOverSession, ThePublicHelperReadsAndEditsTheRoomsOwnTags) {
    using KRCSDK::KRCSDKErrorSuccess;
    PairPublic();
    KRCSDK::ISmartTagHelper *tags = service->GetSmartTagHelper();
    ASSERT_NE(tags, nullptr);
    const int me = Meeting().GetMeetingInfo().myUserId;
    const int bob = sim->JoinParticipants(1).at(0);
    const std::vector<roomsim::SimSmartTag> speakers{{41, "Speaker 1", 0, "", "", ""},
                                                     {42, "Speaker 2", 0, "", "", ""}};
    const std::vector<roomsim::SimSmartTag> named{{7, "Ada Lovelace", 0, "", "", ""}};
    sim->SmartTags([&](roomsim::RoomSmartTagModel &m, auto &pushes) {
        m.speakerTagsEnabled = true;
        m.nameTagsEnabled = true;
        pushes.push_back(roomsim::Wrap(m.ToggleNotice(0)));
        pushes.push_back(roomsim::Wrap(m.ToggleNotice(1)));
    });
    auto wire = [](const roomsim::SimSmartTag &t) {
        pb::SmartTagUser u;
        u.set_tag_id(t.id);
        u.set_name(t.name);
        return u;
    };
    ASSERT_TRUE(sim->UpdateParticipant(me, [&](pb::MeetingUserItem &u) {
        for (const roomsim::SimSmartTag &t : speakers)
            *u.add_smart_speaker_tag_users() = wire(t);
        for (const roomsim::SimSmartTag &t : named)
            *u.add_smart_name_tag_users() = wire(t);
    }));
    ASSERT_TRUE(RunUntil([&] {
        const KRC::KRCParticipant *self = session->GetRawMeetingContext()->MeetingParticipantList->Myself();
        return Meeting().IsSmartSpeakerTagEnabled() && Meeting().IsSmartNameTagEnabled() && self &&
               self->smartSpeakerTagUsers.size() == 2 && self->smartNameTagUsers.size() == 1;
    })) << "the room's record carries its tags";

    std::vector<KRCSDK::SmartTagUser> list;
    ASSERT_EQ(tags->GetAllInstanceSpeakerTagList(me, list), KRCSDKErrorSuccess);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].tagID, 42);
    EXPECT_EQ(list[1].name, "Speaker 2");
    ASSERT_EQ(tags->GetNamedNameTagList(me, list), KRCSDKErrorSuccess);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Ada Lovelace");
    EXPECT_EQ(tags->GetNamedNameTagList(0, list), KRCSDK::KRCSDKErrorInvalidParameter);
    EXPECT_EQ(tags->GetAllInstanceSpeakerTagList((900 << 10) | 1, list), KRCSDK::KRCSDKErrorInvalidParameter)
        << "nobody by that id";
    KRCSDK::SmartTagUser tag;
    ASSERT_EQ(tags->GetParticipantSmartTag(KRCSDK::SmartTagTypeSpeaker, me, 41, tag), KRCSDKErrorSuccess);
    EXPECT_EQ(tag.name, "Speaker 1");
    ASSERT_EQ(tags->GetParticipantSmartTag(KRCSDK::SmartTagTypeName, me, 7, tag), KRCSDKErrorSuccess);
    EXPECT_EQ(tag.name, "Ada Lovelace");
    KRCSDK::SmartTagUser untouched;
    untouched.name = "as passed";
    ASSERT_EQ(tags->GetParticipantSmartTag(KRCSDK::SmartTagTypeSpeaker, me, 99, untouched), KRCSDKErrorSuccess);
    EXPECT_EQ(untouched.name, "as passed");

    // Speaker tag 41 as the application holds it, unbound and bound to Bob.
    KRCSDK::SmartTagUser first;
    first.tagID = 41;
    first.name = "Speaker 1";
    KRCSDK::SmartTagUser firstBound = first;
    firstBound.bindNodeId = bob;
    using Model = roomsim::RoomSmartTagModel;
    auto find = [](const std::vector<roomsim::SimSmartTag> &in, int id) {
        for (const roomsim::SimSmartTag &t : in)
            if (t.id == id) return t;
        return roomsim::SimSmartTag{};
    };
    struct Row {
        const char *operation;
        std::function<KRCSDK::KRCSDKError()> call;
        std::function<bool(const Model &)> done;
        std::function<void(Model &)> before;
    };
    const Row rows[] = {
        {"RenameEditedSpeakerTag", [&] { return tags->RenameEditedSpeakerTag(first, "Eve Adams", ""); },
         [&](const Model &m) { return find(m.speakerTags, 41).name == "Eve Adams"; }, nullptr},
        {"BindEditedSpeakerTagToEmail",
         [&] { return tags->BindEditedSpeakerTagToEmail(first, "eve@example.test", "Eve Adams", "", ""); },
         [&](const Model &m) {
             const roomsim::SimSmartTag t = find(m.speakerTags, 41);
             return t.name == "Eve Adams" && t.bindEmail == "eve@example.test";
         },
         nullptr},
        {"BindGenericSpeakerTagToEmail",
         [&] { return tags->BindGenericSpeakerTagToEmail(42, "bob@example.test", "Bob Stone", "", ""); },
         [&](const Model &m) {
             const roomsim::SimSmartTag t = find(m.speakerTags, 42);
             return t.name == "Bob Stone" && t.bindEmail == "bob@example.test";
         },
         nullptr},
        {"BindEditedSpeakerTagToUserID",
         [&] { return tags->BindEditedSpeakerTagToUserID(first, bob, "Bob Stone", ""); },
         [&](const Model &m) {
             const roomsim::SimSmartTag t = find(m.speakerTags, 41);
             return t.name == "Bob Stone" && t.bindNodeId == bob;
         },
         nullptr},
        {"BindGenericSpeakerTagToUserID", [&] { return tags->BindGenericSpeakerTagToUserID(42, bob, "Bob Stone", ""); },
         [&](const Model &m) { return find(m.speakerTags, 42).bindNodeId == bob; }, nullptr},
        {"BindNameTagToUserID", [&] { return tags->BindNameTagToUserID(7, bob, "Bob Stone"); },
         [&](const Model &m) {
             const roomsim::SimSmartTag t = find(m.namedNameTags, 7);
             return t.name == "Bob Stone" && t.bindNodeId == bob;
         },
         nullptr},
        {"UnbindEditedSpeakerTag", [&] { return tags->UnbindEditedSpeakerTag(firstBound, ""); },
         [&](const Model &m) { return find(m.speakerTags, 41).bindNodeId == 0; },
         [&](Model &m) { m.speakerTags[0].bindNodeId = bob; }},
        {"UnbindNameTag", [&] { return tags->UnbindNameTag(7); },
         [&](const Model &m) { return find(m.namedNameTags, 7).id == 0 && find(m.unnamedNameTags, 7).id == 7; },
         nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.operation);
        sim->SmartTags([&](Model &m, auto &) {
            m.speakerTags = speakers;
            m.namedNameTags = named;
            m.unnamedNameTags.clear();
            if (row.before) row.before(m);
        });
        ASSERT_EQ(row.call(), KRCSDKErrorSuccess);
        bool done = false;
        ASSERT_TRUE(RunUntil([&] {
            sim->SmartTags([&](Model &m, auto &) { done = row.done(m); });
            return done || !sim->Violations().empty();
        }));
        EXPECT_TRUE(done);
        ExpectNoViolations();
    }
}

} // namespace smart_tag_over_session_test
