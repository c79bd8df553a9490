// Every core line ends with one blank after its text, whether the statement that writes it names the blank or
// not: the whole text of one line of each kind that the shared code writes (the sink lists, the notification
// centres, the parsers' envelope reader, a helper, the web facade's emit and its other lines, its receiver's
// posts), character for character. The core runs with its web module and the fake web, so that the facade's
// request goes as far as the module.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCCommonService.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingHelper.h"
#include "ModuleFaces.h"
#include "Parser/KRCParser.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCNwsAuthSessionMemo.h"
#include "Util/KRCSinkList.h"
#include "WebService/KRCWebService.h"
#include "WebTestEnv.h"

namespace line_end_test {

using namespace KRC;

namespace {

std::string Address(const void *object) {
    std::ostringstream os;
    os << object;
    return os.str();
}

// "KRCSDK: [<object>::<method>] " + text + the closing blank.
std::string CoreLine(const void *object, const std::string &method, const std::string &text) {
    return "KRCSDK: [" + Address(object) + "::" + method + "] " + text + " ";
}

struct ISink {
    virtual ~ISink() = default;
    virtual void OnEvent(int) = 0;
};
struct Sink : ISink {
    void OnEvent(int) override {}
};
struct Owner {
    void OnNotificationReceived(KRCNotification *) {}
};

struct Row {
    const char *kind;
    int level;
    // Writes the line under the capture and gives the text it must have.
    std::function<std::string()> write;
};

class LineEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.ok()) << env.error();
        m_level = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1); // the token reader writes its errors at level 1
    }
    void TearDown() override { logging::SetMinLogLevel(m_level); }

    webtest::WebEnv env;

private:
    int m_level = 2;
};

} // namespace

TEST_F(LineEnd, EveryKindEndsWithOneBlank) {
    std::vector<std::weak_ptr<ISink>> sinks;
    auto sink = std::make_shared<Sink>();
    int owner = 0;
    const std::string sinkType = typeid(ISink).name();
    KRCNotificationCenter *center = KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("room-ends");
    const Row rows[] = {
        {"a sink registered twice", 3,
         [&] {
             AddSink<ISink>(sinks, sink);
             AddSink<ISink>(sinks, sink);
             return CoreLine(&sinks, "AddSink", "Sink: Add Fail (The callback has been registered!)");
         }},
        {"a call-out that met an ended sink", 4,
         [&] {
             sink.reset();
             CallSinks(sinks, &owner, "HandleThing", "OnEvent(7)", [](ISink &s) { s.OnEvent(7); });
             return CoreLine(&owner, "HandleThing", "Unsafe Call: 1 of m_sinks(expired) call OnEvent(7)");
         }},
        {"ended sinks purged", 2,
         [&] {
             sinks.emplace_back(std::make_shared<Sink>()); // ended at once
             RemoveExpiredSink(sinks);
             return CoreLine(&sinks, "RemoveExpiredSink", "Sink: Remove 1 expired sinks, type = " + sinkType);
         }},
        {"a null notification posted", 4,
         [&] {
             center->PostNotification(nullptr);
             return CoreLine(center, "PostNotification",
                             "Unsafe Call: [notification](nullptr) call SetSender(m_senderID)");
         }},
        {"an observer whose owner has ended", 4,
         [&] {
             auto alive = std::make_shared<Owner>();
             center->AddObserver("nnEnds", std::weak_ptr<Owner>(alive), &Owner::OnNotificationReceived);
             alive.reset();
             KRCNotification note("nnEnds");
             center->PostNotification(&note);
             center->RemoveObserver("nnEnds", nullptr, true);
             return "KRCSDK: Unsafe Call: pointer to object of " + std::string(typeid(Owner).name()) + " has expired ";
         }},
        {"an answer without its common result", 3,
         [&] {
             KRCParser parser("nnMeeting");
             wire::PTResponseProto answer;
             int32_t result = 0;
             const wire::PTRequestProto *request = nullptr;
             EXPECT_FALSE(parser.ReadAnswer("ParseStartPMIRES", answer, result, request));
             return CoreLine(&parser, "ParseStartPMIRES", "common_res is absent");
         }},
        {"a request the facade could not emit", 4,
         [&] {
             // The calendar assignment knows actions 0 and 1 only: the module refuses the request.
             EXPECT_EQ(env.facade()->AssignRoomCalendar("board@example.test", 2, 0, "", "", ""), 0);
             return CoreLine(env.facade(), "AssignRoomCalendar",
                             "[WebService::AssignRoomCalendar] Failed to emit request");
         }},
        {"a web result posted", 2,
         [&] {
             webtest::FacadeFaces own(env.common());
             own.api.result->SinkUpdateLoginToken("login-token"); // as the module reports
             return CoreLine(dynamic_cast<const void *>(own.api.result), "SinkUpdateLoginToken",
                             "NC_PostNotification: type = OnUpdateLoginToken");
         }},
        {"a token refresh asked for a room", 2,
         [&] {
             KRCNwsAuthSessionMemo refresh;
             env.facade()->KRCSDKForThirdParty_RefreshNwsAccessToken("room-ends", refresh);
             return CoreLine(env.facade(), "KRCSDKForThirdParty_RefreshNwsAccessToken", "roomID:room-ends");
         }},
        {"a token without a payload", 1,
         [&] {
             env.facade()->GetTokenExpireTimeFrom("no-dots", 60);
             return CoreLine(env.facade(), "GetTokenExpireTimeFrom", "Error, tokenPayload empty");
         }},
        {"a helper made for its room", 2,
         [&] {
             KRCKaloRoomsService session("room-ends-helper", 0);
             const auto *helper =
                 dynamic_cast<const KRCMeetingHelper *>(session.GetServiceInterface(kMeetingHelperName));
             EXPECT_NE(helper, nullptr);
             return CoreLine(helper, "KRCMeetingHelper",
                             "[LifeCycle] pKaloRoomsService = " + Address(static_cast<const void *>(&session)));
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.kind);
        logging::ScopedLogCapture log;
        const std::string expected = row.write();
        size_t found = 0;
        std::string written;
        for (const auto &line : log.Lines()) {
            if (line.text == expected && line.level == row.level) ++found;
            written += "\n  " + std::to_string(line.level) + " \"" + line.text + "\"";
        }
        EXPECT_EQ(found, 1u) << "wanted " << row.level << " \"" << expected << "\", written:" << written;
    }
}

} // namespace line_end_test
