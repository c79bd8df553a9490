#pragma once
// What the parser tests share: a watch on one channel of a room's notification centre, the messages fed to a parser
// manager, and test names made from the cases' texts.

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Parser/KRCRoomMessage.h"
#include "ParserFixture.h"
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

// What one parse posted on a channel: whether the parser handled the message, how many posts, and the last one
// (its event name, kind and payload, kept when it has the payload type of the run).
struct LastPost {
    bool handled = false;
    int posts = 0;
    std::string event;
    int kind = 0;
    std::shared_ptr<KRC::KRCMessage> last;
    template <typename T> const T *Payload() const { return last ? KRC::RoomMessagePayload<T>(last.get()) : nullptr; }
};

// Runs parse (which sets handled) while watching `channel` of `room`; a posted payload of type T is kept.
template <typename T>
LastPost WatchLastPost(const char *room, const char *channel, const std::function<void(LastPost &)> &parse) {
    LastPost run;
    ChannelWatch watch(room, channel, [&](const KRC::KRCMessage &m) {
        ++run.posts;
        run.event = m.eventName;
        run.kind = m.messageType;
        if (const T *p = KRC::RoomMessagePayload<T>(&m))
            run.last = std::make_shared<KRC::KRCRoomMessage<T>>(m.event, m.eventName, m.messageType, *p);
    });
    parse(run);
    return run;
}

// One meeting notification of the event, filled by fill, through a parser manager of the room; see WatchLastPost.
template <typename T>
LastPost ManagerNotice(const char *room, const char *channel, us::kalo::kalopresence::MeetingRequestProto::MeetingEvent event,
                       const std::function<void(us::kalo::kalopresence::MeetingNotificationProto &)> &fill) {
    return WatchLastPost<T>(room, channel, [&](LastPost &run) {
        KRC::KRCParserManager manager;
        manager.SetRoomID(room);
        us::kalo::kalopresence::MeetingNotificationProto n;
        n.set_type(event);
        fill(n);
        run.handled = manager.ParseMTNotificationProto(n);
    });
}

// One message of a room fed to a parser manager: true when the manager handled it.
using Feed = std::function<bool(KRC::KRCParserManager &)>;

// A message of the type (a wire number, as the cases list them), filled by fill, fed through parse.
template <typename Proto>
Feed MakeFeed(int type, std::function<void(Proto &)> fill, bool (KRC::KRCParserManager::*parse)(const Proto &)) {
    return [=](KRC::KRCParserManager &manager) {
        Proto p;
        p.set_type(static_cast<decltype(p.type())>(type));
        fill(p);
        return (manager.*parse)(p);
    };
}
inline Feed PtRes(int type, std::function<void(us::kalo::kalopresence::PTResponseProto &)> fill) {
    return MakeFeed(type, std::move(fill), &KRC::KRCParserManager::ParsePTResponseProto);
}
inline Feed PtNot(int type, std::function<void(us::kalo::kalopresence::PTNotificationProto &)> fill) {
    return MakeFeed(type, std::move(fill), &KRC::KRCParserManager::ParsePTNotificationProto);
}
inline Feed MtRes(int type, std::function<void(us::kalo::kalopresence::MeetingResponseProto &)> fill) {
    return MakeFeed(type, std::move(fill), &KRC::KRCParserManager::ParseMTResponseProto);
}
inline Feed MtNot(int type, std::function<void(us::kalo::kalopresence::MeetingNotificationProto &)> fill) {
    return MakeFeed(type, std::move(fill), &KRC::KRCParserManager::ParseMTNotificationProto);
}

// Every line of the capture ends as a handler's line does, with its closing blank.
inline void ExpectHandlerLinesClosed(const logging::ScopedLogCapture &capture) {
    for (const auto &line : capture.Lines())
        EXPECT_TRUE(krctest::EndsAsAHandlerLine(line.text)) << '"' << line.text << '"';
}

// A case's text as a test name: letters and digits kept, everything else an underscore.
inline std::string CaseName(const char *text) {
    std::string name;
    for (const char *p = text; *p; ++p)
        name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
    return name;
}

} // namespace parsertest
