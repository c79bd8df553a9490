// Posting of converted room messages: synchronous, on the centre of the parser's room only, under the
// parser's channel; observers dispatch on the event name and the payload type.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <pmx/Logging.h>

#include "Parser/KRCParser.h"
#include "Parser/KRCParserParticipant.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCParticipantRecords.h"
#include "Util/KRCPtEvent.h"

namespace room_message_posting_test {

using namespace KRC;

namespace {

class RoomMessagePosting : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
    }
    void TearDown() override {
        KRCNotificationCenterManager::SharedInstance()->Cleanup();
        logging::SetMinLogLevel(m_oldLevel);
    }
    static KRCNotificationCenter *Center(const std::string &room) {
        return KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(room);
    }
    int m_oldLevel = 0;
};

struct Received {
    std::string eventName;
    int32_t event = 0;
    int32_t messageType = 0;
    int value = 0;
};

} // namespace

TEST_F(RoomMessagePosting, ReachesOnlyObserversOfItsRoomAndChannelBeforeReturning) {
    KRCParser parser("nnMeetingList");
    parser.SetRoomID("room-A");
    std::vector<std::string> calls;
    int owner = 0;
    Center("room-A")->AddObserver("nnMeetingList", &owner, [&](KRCNotification *) { calls.push_back("A list 1"); });
    Center("room-A")->AddObserver("nnMeetingList", &owner, [&](KRCNotification *) { calls.push_back("A list 2"); });
    Center("room-A")->AddObserver("nnAudio", &owner, [&](KRCNotification *) { calls.push_back("A audio"); });
    Center("room-B")->AddObserver("nnMeetingList", &owner, [&](KRCNotification *) { calls.push_back("B list"); });

    parser.ParseDone(KRCPtEventListMeeting, "KRCPtEventListMeeting", KRCRoomMessageTypeNotification, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"A list 1", "A list 2"}));
}

TEST_F(RoomMessagePosting, ObserverSeesEventNameTypeAndPayloadOnlyDuringThePost) {
    KRCParser parser("nnParseInitInfo");
    parser.SetRoomID("room-A");
    int owner = 0;
    std::vector<Received> got;
    const KRCMessage *kept = nullptr;
    Center("room-A")->AddObserver("nnParseInitInfo", &owner, [&](KRCNotification *n) {
        const KRCMessage *message = RoomMessageFrom(n);
        ASSERT_NE(message, nullptr);
        kept = message;
        const int *payload = RoomMessagePayload<int>(message);
        ASSERT_NE(payload, nullptr);
        got.push_back({message->eventName, message->event, message->messageType, *payload});
        // A handler that expects another payload type gets nothing.
        EXPECT_EQ(RoomMessagePayload<std::string>(message), nullptr);
    });

    parser.ParseDone(KRCMeetingEventOnConfReady, "KRCMeetingEventOnConfReady", KRCRoomMessageTypeNotification, 7);
    parser.ParseDone(KRCMeetingEventOnConfReady, "KRCMeetingEventOnConfReady", KRCRoomMessageTypeResponse, 8);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].eventName, "KRCMeetingEventOnConfReady");
    EXPECT_EQ(got[0].event, static_cast<int32_t>(KRCMeetingEventOnConfReady));
    EXPECT_EQ(got[0].messageType, 3);
    EXPECT_EQ(got[0].value, 7);
    EXPECT_EQ(got[1].messageType, 2);
    EXPECT_EQ(got[1].value, 8);
    EXPECT_NE(kept, nullptr); // the address was handed out; the message itself is gone by now
}

TEST_F(RoomMessagePosting, ObserversDispatchOnEventNameIndependently) {
    KRCParser parser("nnMeetingList");
    parser.SetRoomID("room-A");
    int helper = 0, companion = 0;
    std::vector<std::string> log;
    auto observer = [&](const std::string &who, std::map<std::string, std::string> table) {
        return [&log, who, table](KRCNotification *n) {
            const KRCMessage *message = RoomMessageFrom(n);
            if (!message) return;
            auto it = table.find(message->eventName);
            if (it == table.end()) return;
            log.push_back(who + ":" + it->second);
        };
    };
    Center("room-A")->AddObserver(
        "nnMeetingList", &helper,
        observer("helper", {{"KRCPtEventListMeeting", "list"}, {"KRCPtEventUpcomingMeetingAlert", "alert"}}));
    Center("room-A")->AddObserver("nnMeetingList", &companion,
                                  observer("companion", {{"KRCPtEventListMeeting", "list"}}));

    parser.ParseDone(KRCPtEventListMeeting, "KRCPtEventListMeeting", 3, 0);
    parser.ParseDone(KRCPtEventUpcomingMeetingAlert, "KRCPtEventUpcomingMeetingAlert", 2, 0);
    parser.PostRoomMessage(KRCRoomMessage<int>(0, "KRCPtEventUnknownToBoth", 3, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"helper:list", "companion:list", "helper:alert"}));

    // Another notification class under the channel name is not a room message.
    KRCNotification plain("nnMeetingList");
    log.clear();
    Center("room-A")->PostNotification(&plain);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoomMessagePosting, WritesTheParseDoneLine) {
    // Names that fit in the line itself, names that just do, and longer ones.
    const std::pair<std::string, std::string> cases[] = {
        {"nnParseInitInfo", "KRCMeetingEventOnConfReady"},
        {std::string(20, 'c'), std::string(30, 'e')},
        {std::string(20, 'c'), std::string(31, 'e')},
        {"nnParticipantHelperWithAVeryLongName", "KRCMeetingEventParticipantListBatchUserChanged"},
    };
    for (const auto &[channel, event] : cases) {
        KRCParser parser(channel);
        parser.SetRoomID("room-A");
        logging::ScopedLogCapture capture;
        parser.PostRoomMessage(KRCRoomMessage<int>(KRCMeetingEventOnConfReady, event, 3, 0));
        const auto lines = capture.Lines();
        ASSERT_EQ(lines.size(), 1u) << event;
        const auto &line = lines[0];
        EXPECT_EQ(line.level, 2);
        EXPECT_EQ(line.text.rfind("KRCSDK: [", 0), 0u);
        const std::string tail = "::ParseDone] ParseDone, helper:" + channel + ", event:" + event + ", Message type:3 ";
        ASSERT_GE(line.text.size(), tail.size());
        EXPECT_EQ(line.text.substr(line.text.size() - tail.size()), tail);
    }
}

TEST_F(RoomMessagePosting, ChannelWithoutObserversAndUnsetRoomAreHarmless) {
    KRCParser parser("nnKaloApps");
    parser.PostRoomMessage(KRCRoomMessage<std::vector<int>>(1, "KRCPtEventSomething", 3, {1, 2}));
    parser.SetRoomID("room-A");
    parser.PostRoomMessage(KRCRoomMessage<std::vector<int>>(1, "KRCPtEventSomething", 3, {1, 2}));
    EXPECT_EQ(Center("room-A")->ObserverCount("nnKaloApps"), 0u);
}

// A participant list reaches the observers whole, in its order, on both ways the participant parsers post one (a record
// given to ParseDone, a message built and posted); the message holds its own copy, so what the caller gave is unchanged.
TEST_F(RoomMessagePosting, AParticipantListPostedReachesTheObserversWhole) {
    KRCParser parser("nnParticipant");
    parser.SetRoomID("room-A");
    int owner = 0;
    std::vector<int32_t> seenIds;
    Center("room-A")->AddObserver("nnParticipant", &owner, [&](KRCNotification *n) {
        const KRCMessage *message = RoomMessageFrom(n);
        const std::vector<KRCParticipant> *list = nullptr;
        if (const auto *fetched = RoomMessagePayload<KRCFetchUserInfoRes>(message)) list = &fetched->participantList;
        if (const auto *page = RoomMessagePayload<KRCListParticipantsRes>(message))
            list = &page->participantsInfo.participantList;
        ASSERT_NE(list, nullptr);
        seenIds.clear();
        for (const auto &participant : *list)
            seenIds.push_back(participant.id);
    });
    const auto filled = [](std::vector<KRCParticipant> &list) {
        list.resize(300);
        std::vector<int32_t> ids;
        for (size_t i = 0; i < list.size(); ++i)
            ids.push_back(list[i].id = int32_t(i + 1));
        return ids;
    };

    KRCFetchUserInfoRes fetched;
    const std::vector<int32_t> fetchedIds = filled(fetched.participantList);
    parser.ParseDone(KRCMeetingEventFetchUserInfo, "KRCMeetingEventFetchUserInfo", KRCRoomMessageTypeResponse, fetched);
    EXPECT_EQ(seenIds, fetchedIds);
    EXPECT_EQ(fetched.participantList.size(), 300u);

    seenIds.clear();
    KRCListParticipantsRes page;
    const std::vector<int32_t> pageIds = filled(page.participantsInfo.participantList);
    KRCRoomMessage<KRCListParticipantsRes> message(KRCMeetingEventListParticipants, KRCRoomMessageTypeResponse, page);
    parser.PostRoomMessage(message);
    EXPECT_EQ(seenIds, pageIds);
    EXPECT_EQ(page.participantsInfo.participantList.size(), 300u);
}

TEST_F(RoomMessagePosting, PayloadIsCopiedIntoTheMessageAndStaysWithTheCaller) {
    KRCParser parser("nnParticipant");
    parser.SetRoomID("room-A");
    int owner = 0;
    std::vector<std::string> seen;
    Center("room-A")->AddObserver("nnParticipant", &owner, [&](KRCNotification *n) {
        const auto *payload = RoomMessagePayload<std::vector<std::string>>(RoomMessageFrom(n));
        ASSERT_NE(payload, nullptr);
        seen = *payload;
    });
    const std::vector<std::string> sent = {std::string(100, 'a'), std::string(100, 'b')};
    // A temporary and a named value both post the same payload; the named one is left as it was.
    parser.ParseDone(KRCMeetingEventMeetingBatchUserChanged, "KRCMeetingEventMeetingBatchUserChanged",
                     KRCRoomMessageTypeNotification, std::vector<std::string>(sent));
    EXPECT_EQ(seen, sent);
    std::vector<std::string> kept = {"x"};
    parser.ParseDone(KRCMeetingEventMeetingBatchUserChanged, "KRCMeetingEventMeetingBatchUserChanged",
                     KRCRoomMessageTypeNotification, kept);
    EXPECT_EQ(kept, std::vector<std::string>{"x"});
    EXPECT_EQ(seen, std::vector<std::string>{"x"});
}

} // namespace room_message_posting_test
