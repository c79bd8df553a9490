#pragma once
// What the parser tests share: a watch on one channel of a room's notification centre, and test
// names made from the cases' texts.

#include <cctype>
#include <functional>
#include <string>
#include <utility>

#include "Parser/KRCRoomMessage.h"
#include "Util/KRCNotificationCenter.h"

namespace parsertest {

// Hands each room message posted on `channel` of `room` to `onMessage` while it lives; a post that
// carries no room message is passed over. Ending the watch clears the notification centres.
class ChannelWatch {
public:
    ChannelWatch(const char *room, const char *channel, std::function<void(const KRC::KRCMessage &)> onMessage) {
        KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(room)->AddObserver(
            channel, this, [on = std::move(onMessage)](KRC::KRCNotification *n) {
                if (const KRC::KRCMessage *m = KRC::RoomMessageFrom(n)) on(*m);
            });
    }
    ~ChannelWatch() { KRC::KRCNotificationCenterManager::SharedInstance()->Cleanup(); }
    ChannelWatch(const ChannelWatch &) = delete;
    ChannelWatch &operator=(const ChannelWatch &) = delete;
};

// A case's text as a test name: letters and digits kept, everything else an underscore.
inline std::string CaseName(const char *text) {
    std::string name;
    for (const char *p = text; *p; ++p)
        name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
    return name;
}

} // namespace parsertest
