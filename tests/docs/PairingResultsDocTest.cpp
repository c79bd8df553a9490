// What the application hears of a pairing that fails, as the room maker's document (docs/room-protocol.md, "What the
// application hears") gives it: for each way the controller ends an attempt (its kick-out reason, or a link that does
// not come up), the room's pairing result and the room app's second answer of the web road, read out of the
// document and played on the public layer over a stand-in core.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DocExamples.h"
#include "KRService/KPKickedOutReason.h"
#include "KaloRoomsService.h"
#include "RecordingRoomSinks.h"
#include "SdkFixture.h"

namespace pairing_results_doc_test {

using namespace docexamples;
using namespace KRCSDK;

class PairingResultsDoc : public krctest::SdkFixture {};

// Each row of the document's "heard" example: the controller's reason (or none) and what the application hears.
TEST_F(PairingResultsDoc, EachEndOfAnAttemptIsHeardAsTheDocumentSays) {
    const Example heard = ReadExample("heard");
    const std::map<std::string, KRC::KPKickedOutReason> reasons = {
        {"51", KRC::KPKickedOutByKaloPresenceVerifyTimeOut},
        {"52", KRC::KPKickedOutByKaloPresenceNotSupportGCM},
        {"53", KRC::KPKickedOutByKRCSDKNeedUpgrade},
        {"100", KRC::KPKickedOutByKaloPresenceVerifyConnectionFail},
    };
    EXPECT_EQ(heard.size(), 7u) << "every row of the document is checked";
    krctest::RecordingRoomAppSink app;
    IKRCRoomAppAPI *roomApp = sdk->CreateRoomApp("room-h", &app);
    ASSERT_NE(roomApp, nullptr);
    const auto service = sdk->GetKaloRoomsService("room-h");
    ASSERT_NE(service, nullptr);
    krctest::RecordingRoomsServiceSink results;
    krctest::RecordingPreMeetingSink connection;
    ASSERT_EQ(service->RegisterSink(&results), KRCSDKErrorSuccess);
    ASSERT_EQ(roomApp->GetPreMeetingService()->RegisterSink(&connection), KRCSDKErrorSuccess);
    krctest::FakeRoom &room = controller->Room("room-h");
    const auto link = [&] { return room.preMeeting->sinks.back().lock(); };
    auto oauth = controller->oauthSink.lock();
    for (const auto &[label, row] : heard) {
        SCOPED_TRACE(label);
        // "kick-out <reason>, <what the application hears>", or what it hears of a link that did not come up.
        std::string reason, what = row;
        if (row.rfind("kick-out ", 0) == 0) {
            const size_t comma = row.find(", ");
            ASSERT_NE(comma, std::string::npos) << row;
            reason = row.substr(9, comma - 9);
            what = row.substr(comma + 2);
            ASSERT_EQ(reasons.count(reason), 1u) << row;
        }
        app.events.clear();
        results.events.clear();
        connection.losses.clear();
        ASSERT_EQ(roomApp->OAuth_PairRoomOverWAN("token"), KRCSDKErrorSuccess);
        oauth->OAuth_OnPairRoomOverWANDone(0, "room-h");
        if (reason.empty()) {
            link()->OnKRConnectionConnect(16, "");
        } else {
            link()->OnKRConnectionConnect(0, "");
            if (label == "after pairing") link()->OnUpdatePTInitInfos(KRC::KRCPTInitInfos());
            // As the core ends a link: the kick-out, then the disconnection.
            link()->OnKRKickedOutByReason(reasons.at(reason));
            link()->OnNotifyDisconnected();
        }
        if (what == "the link lost") {
            EXPECT_EQ(results.events, std::vector<std::string>{"pair 0"}) << "no pairing result after the pairing";
            EXPECT_EQ(app.events, std::vector<std::string>{"WAN 0"});
            EXPECT_EQ(connection.losses, std::vector<int>{ConnectionLostReasonRoom});
        } else {
            EXPECT_EQ(results.events, std::vector<std::string>{"pair " + what});
            EXPECT_EQ(app.events, (std::vector<std::string>{"WAN 0", "WAN " + what}));
            EXPECT_TRUE(connection.losses.empty());
        }
    }
    EXPECT_EQ(service->DeregisterSink(&results), KRCSDKErrorSuccess);
    EXPECT_EQ(roomApp->GetPreMeetingService()->DeregisterSink(&connection), KRCSDKErrorSuccess);
    EXPECT_EQ(sdk->DestoryRoomApp("room-h"), KRCSDKErrorSuccess);
}

} // namespace pairing_results_doc_test
