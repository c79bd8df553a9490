// The facade's participant, device, sharing and layout operations: the chat and participant-list algorithms against
// fake helpers, every operation for an unknown room and for the simulated room whose helpers are not available yet,
// the event handlers, and a join made straight from the "left meeting" event, end to end.

#include <QMutex>
#include <QStringList>

#include <algorithm>

#include "FacadeTestProbe.h"
#include "IMeetingService.h"
#include "LogCapture.h"
#include "PairedRoom.h"

using namespace pairedroom;

namespace {

using Facade = KRCSDK::KRCSDKDelegate;
using KRCSDK::KRCSDKError;
const QString kRoom = QStringLiteral("room-1");

KRCSDK::MeetingParticipant named(const std::string &name, int id = 0) {
    KRCSDK::MeetingParticipant p;
    p.userName = name;
    p.userID = id;
    return p;
}

class FakeParticipants : public KRCSDK::IParticipantHelper {
public:
    KRCSDKError realResult = KRCSDK::KRCSDKErrorSuccess, virtualResult = KRCSDK::KRCSDKErrorSuccess;
    std::vector<KRCSDK::MeetingParticipant> real, virtuals;
    std::vector<int> sessions;

    KRCSDKError RegisterSink(KRCSDK::IParticipantHelperSink *) override { return KRCSDK::KRCSDKErrorSuccess; }
    KRCSDKError DeregisterSink(KRCSDK::IParticipantHelperSink *) override { return KRCSDK::KRCSDKErrorSuccess; }
    KRCSDKError GetParticipantsInMeeting(std::vector<KRCSDK::MeetingParticipant> &out,
                                         KRCSDK::ConfSessionType session) override {
        sessions.push_back(session);
        if (realResult == KRCSDK::KRCSDKErrorSuccess) out = real;
        return realResult;
    }
    KRCSDKError GetVirtualParticipantsInMeeting(std::vector<KRCSDK::MeetingParticipant> &out,
                                                KRCSDK::ConfSessionType session) override {
        sessions.push_back(session);
        if (virtualResult == KRCSDK::KRCSDKErrorSuccess) out = virtuals;
        return virtualResult;
    }
    KRCSDKError AssignHost(int) override { return KRCSDK::KRCSDKErrorSuccess; }
    KRCSDKError AssignCohost(int, bool) override { return KRCSDK::KRCSDKErrorSuccess; }
    KRCSDKError ClaimHost(const std::string &) override { return KRCSDK::KRCSDKErrorSuccess; }
    KRCSDKError RenameUser(int, const std::string &) override { return KRCSDK::KRCSDKErrorSuccess; }
    KRCSDKError RaiseHand(bool) override { return KRCSDK::KRCSDKErrorSuccess; }
    KRCSDKError LowerUserHand(int) override { return KRCSDK::KRCSDKErrorSuccess; }
    KRCSDKError LowerAllHands() override { return KRCSDK::KRCSDKErrorSuccess; }
    KRCSDKError ExpelUsers(const std::vector<int> &) override { return KRCSDK::KRCSDKErrorSuccess; }
    // Not used by the facade.
    KRCSDKError GetParticipantsInSilentMode(std::vector<KRCSDK::MeetingParticipant> &) override { return Unused(); }
    KRCSDKError GetParticipantsLeftMeeting(std::vector<KRCSDK::MeetingParticipant> &) override { return Unused(); }
    KRCSDKError EnableAttendeesAnnotateOnShare(bool) override { return Unused(); }
    KRCSDKError AllowAttendeesRenameThemselves(bool) override { return Unused(); }
    KRCSDKError IsAttendeesRenameThemselvesEnabled(bool &) override { return Unused(); }
    KRCSDKError IsAttendeesRenameThemselvesLocked(bool &) override { return Unused(); }
    KRCSDKError IsAttendeesRenameThemselvesAllowed(bool &) override { return Unused(); }
    KRCSDKError AllowWebinarAttendeeRaiseHand(bool) override { return Unused(); }
    KRCSDKError LowerAllAttendeesHands() override { return Unused(); }
    KRCSDKError ExpelUser(int) override { return Unused(); }
    KRCSDKError HideProfilePictures(bool) override { return Unused(); }
    KRCSDKError IsFullRoomViewAvailableForUser(bool &, int) override { return Unused(); }
    KRCSDKError HideFullRoomView(bool, int) override { return Unused(); }
    KRCSDKError DownloadUserAvatar(std::string, std::string) override { return Unused(); }
    KRCSDKError AllowAttendeesShareWhiteboards(bool) override { return Unused(); }
    KRCSDKError SuspendParticipantsActivities() override { return Unused(); }
    KRCSDKError ReportIssue(const std::vector<int> &, int, const std::string &) override { return Unused(); }

private:
    static KRCSDKError Unused() { return KRCSDK::KRCSDKErrorNotSupported; }
};

class FakeChat : public KRCSDK::IMeetingChatHelper {
public:
    bool newChat = false;
    KRCSDKError askResult = KRCSDK::KRCSDKErrorSuccess;
    QStringList sent; // "new|<thread>|<receiver>|<type>|<text>" or "old|<receiver>|<type>|<text>"

    KRCSDKError RegisterSink(KRCSDK::IMeetingChatHelperSink *) override { return KRCSDK::KRCSDKErrorSuccess; }
    KRCSDKError DeregisterSink(KRCSDK::IMeetingChatHelperSink *) override { return KRCSDK::KRCSDKErrorSuccess; }
    KRCSDKError IsNewChatExperience(bool &isNew) override {
        isNew = newChat;
        return askResult;
    }
    KRCSDKError SendNewChatMessage(const std::string &thread, int receiver, KRCSDK::MeetingChatMSGSendToType type,
                                   const std::string &text) override {
        sent << QStringLiteral("new|%1|%2|%3|%4")
                    .arg(QString::fromStdString(thread))
                    .arg(receiver)
                    .arg(int(type))
                    .arg(QString::fromStdString(text));
        return KRCSDK::KRCSDKErrorSuccess;
    }
    KRCSDKError SendChatMessage(int receiver, KRCSDK::MeetingChatMSGSendToType type,
                                const std::string &content) override {
        sent << QStringLiteral("old|%1|%2|%3").arg(receiver).arg(int(type)).arg(QString::fromStdString(content));
        return KRCSDK::KRCSDKErrorSuccess;
    }
    // What the page does not use.
    KRCSDKError OpenChatPageOnKRC(bool) override { return Unused(); }
    KRCSDKError ConfirmCMCTip() override { return Unused(); }
    KRCSDKError IsRequiredConfirmCMCTip(bool &) override { return Unused(); }
    KRCSDKError LoadThreadMessages() override { return Unused(); }
    KRCSDKError LoadCommentMessages(const std::string &) override { return Unused(); }
    KRCSDKError DeleteNewChatMessage(const std::string &) override { return Unused(); }
    KRCSDKError EditNewChatMessage(const std::string &, const std::string &) override { return Unused(); }
    KRCSDKError IsReplyChatDisabled(bool &) override { return Unused(); }
    KRCSDKError IsReadyForLoadMessage(bool &) override { return Unused(); }
    KRCSDKError GetNewMeetingChatMessageList(std::vector<KRCSDK::NewMeetingChatThreadItem> &) override {
        return Unused();
    }
    KRCSDKError FetchChatMessages(int, int) override { return Unused(); }
    KRCSDKError GetOldMeetingChatMessages(std::vector<KRCSDK::MeetingChatMessage> &) override { return Unused(); }
    KRCSDKError ShowChatNotificationOnKR(bool) override { return Unused(); }
    KRCSDKError ShowChatListOnKR(bool) override { return Unused(); }
    KRCSDKError FetchNewChatEmojiDetail(const std::string &, const std::string &) override { return Unused(); }
    KRCSDKError IsOnlySelectedEmojisEnabled(bool &) override { return Unused(); }
    KRCSDKError GetSelectedEmojisForReaction(std::string &) override { return Unused(); }
    KRCSDKError ReactNewChatEmoji(const std::string &, bool, const std::string &) override { return Unused(); }
    KRCSDKError IsEditMessageEnabled(bool &) override { return Unused(); }
    KRCSDKError IsReactEmojiEnabled(bool &) override { return Unused(); }
    KRCSDKError IsAllowHyperlinks(bool &) override { return Unused(); }
    KRCSDKError DeleteChatMessage(const std::string &) override { return Unused(); }
    KRCSDKError GetWebinarChattedAttendees(std::vector<KRCSDK::MeetingParticipant> &) override { return Unused(); }
    KRCSDKError SetChatPrivilege(KRCSDK::MeetingChatPrivilegeType) override { return Unused(); }
    KRCSDKError SetChatPanelistPrivilege(KRCSDK::MeetingChatPanelistPrivilegeType) override { return Unused(); }

private:
    static KRCSDKError Unused() { return KRCSDK::KRCSDKErrorNotSupported; }
};

TEST(FacadeAlgorithms, ParticipantIdsAreSigned32BitDecimalTextElseZero) {
    const struct {
        const char *text;
        int id;
    } cases[] = {{"16778240", 16778240},
                 {"-5", -5},
                 {"2147483647", 2147483647},
                 {"2147483648", 0},
                 {"-2147483649", 0},
                 {"12ab", 0},
                 {"0x10", 0},
                 {"", 0},
                 {" 42", 42}};
    for (const auto &c : cases)
        EXPECT_EQ(Facade::participantId(QString::fromLatin1(c.text)), c.id) << c.text;
}

TEST(FacadeAlgorithms, CameraNamesMatchExactlyAndTheLastMatchWins) {
    std::vector<KRCSDK::Device> cameras(3);
    cameras[0].id = "a", cameras[0].name = "Stage cam";
    cameras[1].id = "b", cameras[1].name = "Desk cam";
    cameras[2].id = "c", cameras[2].name = "Stage cam";
    EXPECT_EQ(Facade::cameraIdByName(cameras, "Stage cam"), "c");
    EXPECT_EQ(Facade::cameraIdByName(cameras, "Desk cam"), "b");
    EXPECT_EQ(Facade::cameraIdByName(cameras, "stage cam"), "");
    EXPECT_EQ(Facade::cameraIdByName(cameras, "Stage"), "");
    EXPECT_EQ(Facade::cameraIdByName({}, "Stage cam"), "");
}

TEST(FacadeAlgorithms, ChatGoesToTheChatTheMeetingUsesWhateverTheQuestionAnswers) {
    FakeChat chat;
    Facade::sendChatMessage(chat, 0, KRCSDK::MeetingChatMSGSendToTypeAll, QStringLiteral("hello ü"));
    chat.newChat = true;
    Facade::sendChatMessage(chat, 0, KRCSDK::MeetingChatMSGSendToTypeAll, QStringLiteral("hello"));
    Facade::sendChatMessage(chat, 77, KRCSDK::MeetingChatMSGSendToTypePrivate, QStringLiteral("psst"));
    // A refused question still leaves the flag as the helper wrote it.
    chat.askResult = KRCSDK::KRCSDKErrorNotInitialized;
    Facade::sendChatMessage(chat, 77, KRCSDK::MeetingChatMSGSendToTypePrivate, QStringLiteral("again"));
    EXPECT_EQ(chat.sent, QStringList({"old|0|0|hello ü", "new||0|0|hello", "new||77|3|psst", "new||77|3|again"}));
}

TEST(FacadeAlgorithms, ParticipantListIsTheCurrentConferenceThenItsVirtualParticipants) {
    FakeParticipants helper;
    helper.real = {named("Bob", 1), named("alice", 2)};
    helper.virtuals = {named("Zed room", 3), named("Al", 4)};
    LogCapture log;
    std::vector<KRCSDK::MeetingParticipant> list = Facade::participantsOf(helper);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ((std::vector<int>{list[0].userID, list[1].userID, list[2].userID, list[3].userID}),
              (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(helper.sessions, (std::vector<int>{1, 1})) << "both lists of the room's current conference";
    EXPECT_TRUE(log.take().isEmpty());

    // Sorted by name byte by byte: capitals first, a prefix before its extensions.
    std::sort(list.begin(), list.end(), &Facade::compareMeetingParticipant);
    EXPECT_EQ(list[0].userName, "Al");
    EXPECT_EQ(list[1].userName, "Bob");
    EXPECT_EQ(list[2].userName, "Zed room");
    EXPECT_EQ(list[3].userName, "alice");
    EXPECT_FALSE(Facade::compareMeetingParticipant(named("x"), named("x")));

    // A refused list is logged and left out; the other still comes.
    helper.realResult = KRCSDK::KRCSDKErrorParticipantListUnavailable;
    list = Facade::participantsOf(helper);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].userName, "Zed room");
    EXPECT_EQ(log.take(), QStringList({"critical:getParticipantsInMeeting GetParticipantsInMeeting returned: 231"}));
    helper.virtualResult = KRCSDK::KRCSDKErrorNotInitialized;
    helper.realResult = KRCSDK::KRCSDKErrorSuccess;
    list = Facade::participantsOf(helper);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(log.take(),
              QStringList({"critical:getParticipantsInMeeting GetVirtualParticipantsInMeeting returned: 2"}));
}

// One operation of the facade: its call, and the log line it writes when the room's helper is not available (empty:
// none). Calls that answer a list or a flag report "reached" as their success.
struct Row {
    const char *name;
    std::function<KRCSDKError(Facade &, const QString &)> call;
    const char *unavailableLog;
};

std::vector<Row> rows() {
    const QString uid = QStringLiteral("16778240");
    return {
        {"sendPrivateChatMsg", [=](Facade &f, const QString &r) { return f.sendPrivateChatMsg(r, uid, "hi"); }, ""},
        {"sendAllChatMsg", [](Facade &f, const QString &r) { return f.sendAllChatMsg(r, "hi"); }, ""},
    };
}

// The operations the room's participant, audio, waiting-room and breakout helpers answer: their own checks decide,
// against the simulated meeting.
std::vector<Row> participantRows() {
    const QString uid = QStringLiteral("16778240");
    return {
        {"lowerAllHands", [](Facade &f, const QString &r) { return f.lowerAllHands(r); }, ""},
        {"lowerUserHand", [=](Facade &f, const QString &r) { return f.lowerUserHand(r, uid); }, ""},
        {"raiseMyHand", [](Facade &f, const QString &r) { return f.raiseMyHand(r); }, ""},
        {"audioMute", [=](Facade &f, const QString &r) { return f.audioMute(r, uid); }, ""},
        {"audioUnMute", [=](Facade &f, const QString &r) { return f.audioUnMute(r, uid); }, ""},
        {"setUsersCanUnmute", [](Facade &f, const QString &r) { return f.setUsersCanUnmute(r, true); }, ""},
        {"setMuteAll", [](Facade &f, const QString &r) { return f.setMuteAll(r, true); }, ""},
        {"changeMyAudioState", [](Facade &f, const QString &r) { return f.changeMyAudioState(r, true); }, ""},
        {"renameUser", [=](Facade &f, const QString &r) { return f.renameUser(r, uid, "New name"); }, ""},
        {"claimHost", [](Facade &f, const QString &r) { return f.claimHost(r, "123456"); }, ""},
        {"makeHost", [=](Facade &f, const QString &r) { return f.makeHost(r, uid); }, ""},
        {"changeCoHost", [=](Facade &f, const QString &r) { return f.changeCoHost(r, uid, true); }, ""},
        {"ejectUser",
         [=](Facade &f, const QString &r) {
             return f.ejectUser(r, {uid, "x"});
         },
         ""},
        {"enableWaitingRoom", [](Facade &f, const QString &r) { return f.enableWaitingRoom(r, true); }, ""},
        {"admitAllFromWaitingRoom", [](Facade &f, const QString &r) { return f.admitAllFromWaitingRoom(r); }, ""},
        {"admitUsersFromWaitingRoom", [](Facade &f, const QString &r) { return f.admitUsersFromWaitingRoom(r, {7}); },
         ""},
        {"sendUsersToWaitingRoom", [](Facade &f, const QString &r) { return f.sendUsersToWaitingRoom(r, {7}); }, ""},
        {"switchBreakoutRoom", [](Facade &f, const QString &r) { return f.switchBreakoutRoom(r, "bo-1"); }, ""},
        {"leaveBreakoutRoom", [](Facade &f, const QString &r) { return f.leaveBreakoutRoom(r); }, ""},
    };
}

// The operations the room's video, background, layout and sharing helpers answer: their own checks decide, against
// the simulated meeting (a pin before the room reported its screens, a spotlight with too few participants, the video
// already on, a background the room does not offer).
std::vector<Row> mediaRows() {
    const QString uid = QStringLiteral("16778240");
    return {
        {"pinParticipant", [=](Facade &f, const QString &r) { return f.pinParticipant(r, uid, 1); }, ""},
        {"addPinParticipant", [=](Facade &f, const QString &r) { return f.addPinParticipant(r, uid, 1); }, ""},
        {"unPinParticipant", [=](Facade &f, const QString &r) { return f.unPinParticipant(r, uid, 1); }, ""},
        {"clearAllPins", [](Facade &f, const QString &r) { return f.clearAllPins(r); }, ""},
        {"spotlightParticipant", [=](Facade &f, const QString &r) { return f.spotlightParticipant(r, uid); }, ""},
        {"addSpotlightParticpant", [=](Facade &f, const QString &r) { return f.addSpotlightParticpant(r, uid); }, ""},
        {"unSpotlightParticipant", [=](Facade &f, const QString &r) { return f.unSpotlightParticipant(r, uid); }, ""},
        {"clearSpotlights", [](Facade &f, const QString &r) { return f.clearSpotlights(r); }, ""},
        {"videoOn", [=](Facade &f, const QString &r) { return f.videoOn(r, uid); }, ""},
        {"videoOff", [=](Facade &f, const QString &r) { return f.videoOff(r, uid); }, ""},
        {"changeMyVideoState", [](Facade &f, const QString &r) { return f.changeMyVideoState(r, true); }, ""},
        {"setBackground(int)", [](Facade &f, const QString &r) { return f.setBackground(r, 3); }, ""},
        {"setBackground(id)", [](Facade &f, const QString &r) { return f.setBackground(r, QStringLiteral("vb")); }, ""},
        {"turnVideoPage", [](Facade &f, const QString &r) { return f.turnVideoPage(r, true); }, ""},
        {"setGalleryView", [](Facade &f, const QString &r) { return f.setGalleryView(r); }, ""},
        {"onGallerySizeChanged", [](Facade &f, const QString &r) { return f.onGallerySizeChanged(r, 3); }, ""},
        {"startDeviceShare", [](Facade &f, const QString &r) { return f.startDeviceShare(r); }, ""},
        {"stopShare", [](Facade &f, const QString &r) { return f.stopShare(r); }, ""},
    };
}

using FacadeParticipants = PairedRoom;

// The simulated room pairs, and its meeting has no chat in its schedule options: each chat operation reaches the chat
// helper and answers 750 (chat not available), emits nothing, sends nothing to the room and writes only the log line
// its row gives. The participant, audio,
// waiting-room, breakout, video, background, layout and sharing helpers are: their operations reach them. For a room
// the facade does not know, nothing at all happens.
TEST_F(FacadeParticipants, ChatOperationsWithoutChatOrForAnUnknownRoom) {
    AwaitRoomAnswers();
    QSignalSpy participants(facade, &Facade::meetingParticipantsChanged);
    QSignalSpy silent(facade, &Facade::inSilentModeNotification);
    QSignalSpy joinError(facade, &Facade::errorJoiningMeeting);
    const size_t requests = sim->Requests().size();
    LogCapture log;
    for (const Row &row : rows()) {
        EXPECT_EQ(row.call(*facade, kRoom), KRCSDK::KRCSDKErrorChatNotAvailable) << row.name;
        const QStringList lines = log.take();
        const QStringList expected = *row.unavailableLog ? QStringList{row.unavailableLog} : QStringList{};
        EXPECT_EQ(lines, expected) << row.name;

        EXPECT_NE(row.call(*facade, "no-such-room"), KRCSDK::KRCSDKErrorSuccess) << row.name;
        EXPECT_TRUE(log.take().isEmpty()) << row.name << " logged for an unknown room";
    }
    EXPECT_TRUE(facade->getParticipantsInMeeting("no-such-room").empty());
    EXPECT_NE(facade->startCameraShare("no-such-room", "Camera 1"), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_EQ(participants.count() + silent.count() + joinError.count(), 0);
    EXPECT_TRUE(RequestsBeforeMarker(requests).empty()) << "nothing reached the room";

    for (const Row &row : participantRows()) {
        EXPECT_NE(row.call(*facade, kRoom), KRCSDK::KRCSDKErrorNotInitialized) << row.name;
        EXPECT_NE(row.call(*facade, "no-such-room"), KRCSDK::KRCSDKErrorSuccess) << row.name;
    }
    for (const Row &row : mediaRows()) {
        EXPECT_NE(row.call(*facade, kRoom), KRCSDK::KRCSDKErrorNotInitialized) << row.name;
        EXPECT_NE(row.call(*facade, "no-such-room"), KRCSDK::KRCSDKErrorSuccess) << row.name;
        log.take();
        row.call(*facade, "no-such-room");
        EXPECT_TRUE(log.take().isEmpty()) << row.name << " logged for an unknown room";
    }
    log.take();
    for (const Row &row : participantRows()) {
        row.call(*facade, "no-such-room");
        EXPECT_TRUE(log.take().isEmpty()) << row.name << " logged for an unknown room";
    }
}

TEST_F(FacadeParticipants, EventHandlersKeepTheRoomStateAndHandTheEventsOn) {
    QSignalSpy participants(facade, &Facade::meetingParticipantsChanged);
    QSignalSpy silent(facade, &Facade::inSilentModeNotification);
    QSignalSpy audio(facade, &Facade::myAudioNotification);
    LogCapture log;

    // A change of the main conference's list asks nothing; any other list is read again and handed on.
    facade->onMeetingParticipantsChanged(kRoom, KRCSDK::ConfSessionListMain);
    EXPECT_EQ(participants.count(), 0);
    EXPECT_TRUE(log.take().isEmpty());
    facade->onMeetingParticipantsChanged(kRoom, KRCSDK::ConfSessionListCurrent);
    ASSERT_EQ(participants.count(), 1);
    EXPECT_EQ(participants.first().at(0).toString(), kRoom);
    EXPECT_TRUE(participants.first().at(1).value<std::vector<KRCSDK::MeetingParticipant>>().empty());
    // The room has no list yet: both queries fail, and the page is handed an empty one.
    EXPECT_EQ(log.take(),
              QStringList({"critical:getParticipantsInMeeting GetParticipantsInMeeting returned: 1",
                           "critical:getParticipantsInMeeting GetVirtualParticipantsInMeeting returned: 1"}));
    facade->onMeetingParticipantsChanged("no-such-room", KRCSDK::ConfSessionListCurrent);
    EXPECT_EQ(participants.count(), 1);

    // Silent mode puts the room in the waiting room, whatever it was in.
    KRCSDK::InSilentModeInfo info;
    info.isInSilentMode = true;
    facade->onJoinedMeeting(kRoom);
    EXPECT_EQ(FacadeProbe::meetingState(*facade, kRoom), KR_IN_MEETING);
    facade->onInSilentModeNotification(kRoom, info);
    EXPECT_EQ(FacadeProbe::meetingState(*facade, kRoom), KR_IN_WAITING_ROOM);
    ASSERT_EQ(silent.count(), 1);
    EXPECT_TRUE(silent.first().at(1).value<KRCSDK::InSilentModeInfo>().isInSilentMode);
    facade->onInSilentModeNotification("no-such-room", info);
    EXPECT_EQ(silent.count(), 1);
    EXPECT_FALSE(FacadeProbe::hasRoom(*facade, "no-such-room"));
    // The notice that the room left the waiting room comes after its joined meeting, and leaves it in the meeting.
    info.isInSilentMode = false;
    facade->onJoinedMeeting(kRoom);
    facade->onInSilentModeNotification(kRoom, info);
    EXPECT_EQ(FacadeProbe::meetingState(*facade, kRoom), KR_IN_MEETING);
    EXPECT_EQ(silent.count(), 2);

    // The room's own audio is handed on as it came, without looking the room up.
    KRCSDK::AudioStatus status;
    status.isMuted = true;
    facade->onMyAudioNotification("any", status);
    ASSERT_EQ(audio.count(), 1);
    EXPECT_EQ(audio.first().at(0).toString(), "any");
    EXPECT_TRUE(audio.first().at(1).value<KRCSDK::AudioStatus>().isMuted);
}

// The room's NDI cameras are searched by their exact name when no room camera carries it; the share itself is then
// asked of the sharing helper.
TEST_F(FacadeParticipants, CameraShareFindsTheRoomsNdiCameraByItsExactName) {
    std::vector<pb::MediaDeviceInfo> devices(3);
    const char *const ids[] = {"ndi-a", "ndi-b", "ndi-c"};
    const char *const names[] = {"Stage cam", "Stage cam", "Desk cam"};
    for (int i = 0; i < 3; ++i) {
        devices[i].set_device_id(ids[i]);
        devices[i].set_device_name(names[i]);
    }
    sim->SetNdiDevices(devices);
    ASSERT_TRUE(waitUntil([&] { return facade->getRoomNdiDeviceAry(kRoom).size() == 3; }));
    LogCapture log;
    // Outside a meeting the sharing helper refuses; its answer is handed back and logged.
    const KRCSDK::KRCSDKError refused = facade->startCameraShare(kRoom, "Stage cam");
    EXPECT_NE(refused, KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(log.take(),
              QStringList({"critical:startCameraShare ShareCamera returned with: " + QString::number(refused)}));
    EXPECT_NE(facade->startCameraShare(kRoom, "stage cam"), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(log.take(), QStringList({"critical:startCameraShare Camera \"stage cam\" not found"}));

    // The multi-camera choice is refused for a camera the room does not have, and nothing reaches the room.
    const size_t requests = sim->Requests().size();
    bool selected = true;
    EXPECT_EQ(facade->setMultipleCameraSelection(kRoom, "no-such-camera", selected), KRCSDK::KRCSDKErrorCameraNotFound);
    EXPECT_TRUE(RequestsBeforeMarker(requests).empty()) << "nothing reached the room";
}

// The room tells the facade it left the meeting; a join made right then, before the room's next status message,
// is sent and gets the room into the meeting again.
TEST_F(FacadeParticipants, JoinStraightFromTheLeftMeetingEventReachesTheRoom) {
    QSignalSpy joined(facade, &Facade::joinedMeeting);
    QSignalSpy error(facade, &Facade::errorJoiningMeeting);
    ASSERT_EQ(facade->joinMeeting(kRoom, "987654321"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(waitUntil([&] { return joined.count() > 0; }, 15000));

    KRCSDKError again = KRCSDK::KRCSDKErrorFailed;
    bool tried = false;
    QObject::connect(facade, &Facade::meetingLeft, facade, [&](const QString &roomId) {
        if (tried) return;
        tried = true;
        again = facade->joinMeeting(roomId, "987654321");
    });
    ASSERT_EQ(facade->leaveMeeting(kRoom), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(waitUntil([&] { return tried; }));
    EXPECT_EQ(again, KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(error.count(), 0);
    EXPECT_TRUE(waitUntil([&] { return joined.count() > 1; }, 15000)) << "the second join reached the room";
}

} // namespace
