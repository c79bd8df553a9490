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
#include "RoomChatModel.h"
#include "RoomShareModel.h"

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

TEST(FacadeAlgorithms, ParticipantsAreOrderedByTheirNamesByteByByte) {
    // Capitals first, a prefix before its extensions.
    std::vector<KRCSDK::MeetingParticipant> list = {named("alice"), named("Zed room"), named("Bob"), named("Al")};
    std::sort(list.begin(), list.end(), &Facade::compareMeetingParticipant);
    EXPECT_EQ(list[0].userName, "Al");
    EXPECT_EQ(list[1].userName, "Bob");
    EXPECT_EQ(list[2].userName, "Zed room");
    EXPECT_EQ(list[3].userName, "alice");
    EXPECT_FALSE(Facade::compareMeetingParticipant(named("x"), named("x")));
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

// In a meeting the share is asked for the camera found: the room's own cameras are searched before its NDI cameras,
// the last of those with exactly that name is the one, and a name differing only in letter case is none.
TEST_F(FacadeParticipants, CameraShareInAMeetingAsksForTheLastCameraOfThatExactName) {
    std::vector<pb::MediaDeviceInfo> devices(3);
    const char *const ids[] = {"ndi-a", "ndi-b", "ndi-c"};
    const char *const names[] = {"Stage cam", "Stage cam", "Wide Camera"}; // the last also a room camera's name
    for (int i = 0; i < 3; ++i) {
        devices[i].set_device_id(ids[i]);
        devices[i].set_device_name(names[i]);
        devices[i].set_device_flag_19(false); // not the intelligent director's: the room lets it be shared
    }
    sim->SetNdiDevices(devices);
    ASSERT_TRUE(waitUntil([&] { return facade->getRoomNdiDeviceAry(kRoom).size() == 3; }));
    sim->StartMeeting();
    ASSERT_TRUE(waitUntil([&] { return !facade->getParticipantsInMeeting(kRoom).empty(); }, 15000))
        << "the room in its meeting";
    // The meeting lets the room share.
    pb::MeetingNotificationProto shareSetting;
    sim->Sharing([&](roomsim::RoomShareModel &share) { shareSetting = share.ShareSettingNotice(); });
    sim->PushMeetingNotification(shareSetting);
    ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
    // The cameras the room was asked to share, in order.
    const auto asked = [&] {
        std::vector<std::string> out;
        for (const roomsim::Frame &f : sim->Requests())
            if (f.IsMeetingRequest(pb::MeetingRequestProto::MT_SHARE_CAMERA) &&
                f.envelope.meeting_request().share_camera().is_start())
                out.push_back(f.envelope.meeting_request().share_camera().device_id());
        return out;
    };
    LogCapture log;
    EXPECT_EQ(facade->startCameraShare(kRoom, "Stage cam"), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(facade->startCameraShare(kRoom, "Wide Camera"), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(waitUntil([&] { return asked().size() >= 2; }));
    EXPECT_EQ(asked(), (std::vector<std::string>{"ndi-b", "cam-2"}));
    EXPECT_TRUE(log.take().filter(QStringLiteral("critical:")).isEmpty());
    EXPECT_NE(facade->startCameraShare(kRoom, "stage cam"), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(log.take(), QStringList({"critical:startCameraShare Camera \"stage cam\" not found"}));
    EXPECT_EQ(asked().size(), 2u);
}

// The participant list is the meeting's participants followed by its virtual ones, whatever their names.
TEST_F(FacadeParticipants, TheParticipantListIsTheMeetingsThenItsVirtualParticipants) {
    sim->StartMeeting();
    ASSERT_TRUE(waitUntil([&] { return !facade->getParticipantsInMeeting(kRoom).empty(); }, 15000))
        << "the room in its meeting";
    sim->AddParticipant(16778241, "Zed");
    sim->AddParticipant(16779265, "Al room");
    ASSERT_TRUE(
        sim->UpdateParticipant(16779265, [](pb::MeetingUserItem &u) { u.set_is_multi_stream_video_user(true); }));
    sim->AddParticipant(16780289, "Bob");
    const auto names = [&] {
        std::vector<std::string> out;
        for (const KRCSDK::MeetingParticipant &p : facade->getParticipantsInMeeting(kRoom))
            out.push_back(p.userName);
        return out;
    };
    LogCapture log;
    ASSERT_TRUE(waitUntil([&] { return names().size() >= 4 && names().back() == "Al room"; }))
        << "the virtual participant last";
    const std::vector<std::string> list = names();
    EXPECT_EQ(std::count(list.begin(), list.end(), "Al room"), 1);
    EXPECT_EQ(std::count(list.begin(), list.end(), "Zed"), 1);
    EXPECT_EQ(std::count(list.begin(), list.end(), "Bob"), 1);
    EXPECT_TRUE(log.take().filter(QStringLiteral("critical:")).isEmpty());
}

// A chat message goes to the chat the meeting uses: the legacy chat's message while the room reports it, else a new
// thread (no thread named), to everyone or to the one participant.
TEST_F(FacadeParticipants, ChatGoesToTheChatTheMeetingUses) {
    sim->StartMeeting();
    ASSERT_TRUE(waitUntil([&] { return !facade->getParticipantsInMeeting(kRoom).empty(); }, 15000))
        << "the room in its meeting";
    sim->AddParticipant(16778240, "Ada");
    KRCSDK::IMeetingChatHelper *chat = facade->GetRoomMeetingService(kRoom)->GetMeetingChatHelper();
    ASSERT_NE(chat, nullptr);
    const auto chatReady = [&](bool threaded) {
        sim->Chat([&](roomsim::RoomChatModel &m, std::vector<pb::KaloPresenceMessage> &pushes) {
            pb::MeetingNotificationProto n = m.ChatReadyNotice();
            n.mutable_on_conf_ready()->mutable_meeting_infos()->mutable_chat_init_info()->set_is_new_chat_experience(
                threaded);
            pushes.push_back(roomsim::Wrap(n));
        });
        ASSERT_NO_FATAL_FAILURE(AwaitRoomAnswers());
        bool isNew = !threaded;
        ASSERT_EQ(chat->IsNewChatExperience(isNew), KRCSDK::KRCSDKErrorSuccess);
        ASSERT_EQ(isNew, threaded);
    };
    // What reached the room, in order: "new|<thread>|<receiver>|<type>|<text>" or "old|<receiver>|<type>|<text>".
    const auto sent = [&] {
        QStringList out;
        for (const roomsim::Frame &f : sim->Requests()) {
            if (!f.envelope.has_meeting_request()) continue;
            const pb::MeetingRequestProto &r = f.envelope.meeting_request();
            if (r.type() == pb::MeetingRequestProto::MT_NEW_CHAT &&
                r.new_meeting_chat().action() == pb::NewMeetingChatREQ::SEND_MESSAGE) {
                const pb::NewMeetingChatREQ &m = r.new_meeting_chat();
                out << QStringLiteral("new|%1|%2|%3|%4")
                           .arg(QString::fromStdString(m.thread_id()))
                           .arg(m.receiver_id())
                           .arg(m.chat_msg_type())
                           .arg(QString::fromStdString(m.text()));
            } else if (r.type() == pb::MeetingRequestProto::MT_CHAT_MESSAGE &&
                       r.chat_message().action() == pb::MeetingChatMessageREQ::Send) {
                const pb::MeetingChatMessageREQ &m = r.chat_message();
                out << QStringLiteral("old|%1|%2|%3")
                           .arg(m.receiver_id())
                           .arg(m.chat_msg_type())
                           .arg(QString::fromStdString(m.message_content()));
            }
        }
        return out;
    };
    ASSERT_NO_FATAL_FAILURE(chatReady(false));
    EXPECT_EQ(facade->sendAllChatMsg(kRoom, QStringLiteral("hello \u00fc")), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_NO_FATAL_FAILURE(chatReady(true));
    EXPECT_EQ(facade->sendAllChatMsg(kRoom, QStringLiteral("hello")), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(facade->sendPrivateChatMsg(kRoom, QStringLiteral("16778240"), QStringLiteral("psst")),
              KRCSDK::KRCSDKErrorSuccess);
    const QStringList expected{QStringLiteral("old|0|0|hello \u00fc"), QStringLiteral("new||0|1|hello"),
                               QStringLiteral("new||16778240|4|psst")};
    EXPECT_TRUE(waitUntil([&] { return sent().size() >= 3; })) << sent().join(u' ').toStdString();
    EXPECT_EQ(sent(), expected);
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
