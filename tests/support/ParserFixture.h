#pragma once
// A room's parser manager under test: every log level is written while the test runs, what the parsers
// post on the channels a test observes reaches it, and the notification centres are cleared after it.
// Header only, for programs that link the SDK's core.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <pmx/Logging.h>

#include "Parser/KRCParserManager.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCNotificationCenter.h"

namespace krctest {

// Whether a handler's line ends as the handlers' lines do, with its blank. The manager's own routing lines (its
// "parsing pt notification, " and "unhandled ... event = " lines of the Parse...Proto dispatchers) end with the
// event's name and are not counted.
inline bool EndsAsAHandlerLine(const std::string &text) {
    if (text.find("Proto] ") != std::string::npos) return true;
    return !text.empty() && text.back() == ' ';
}

class ParserFixture : public ::testing::Test {
protected:
    ParserFixture() { logging::SetMinLogLevel(1); }
    ~ParserFixture() override {
        KRC::KRCNotificationCenterManager::SharedInstance()->Cleanup();
        logging::SetMinLogLevel(m_oldLevel);
    }

    // Sets the manager to room and hands each post on channel of the room's centre to onPost: the post's
    // room message, or null when it carries none.
    void Observe(const char *room, const char *channel, std::function<void(const KRC::KRCMessage *)> onPost) {
        manager.SetRoomID(room);
        KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(room)->AddObserver(
            channel, this, [on = std::move(onPost)](KRC::KRCNotification *n) { on(KRC::RoomMessageFrom(n)); });
    }
    // Observe, writing each post into `posted` as describe gives it, or "no message".
    void Watch(const char *room, const char *channel, std::string (*describe)(const KRC::KRCMessage &)) {
        Observe(room, channel, [this, describe](const KRC::KRCMessage *m) {
            posted.push_back(m ? describe(*m) : std::string("no message"));
        });
    }

    KRC::KRCParserManager manager;
    std::vector<std::string> posted;

private:
    int m_oldLevel = logging::GetMinLogLevel();
};

} // namespace krctest
