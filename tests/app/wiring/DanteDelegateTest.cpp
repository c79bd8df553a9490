// What a room's Dante output delegate passes on when the room refuses a bind or a freeing: the log line, the refused
// channel with the room's result when the answer names one, and the failed bind or freeing.

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <functional>

#include "LogCapture.h"
#include "sdk/KRCDanteOutputHelperDelegate.h"

namespace DanteDelegateTest {

TEST(DanteDelegate, ARefusalIsLoggedAndPassedOnWithItsChannelAndResult) {
    KRCDanteOutputHelperDelegate delegate;
    delegate.setRoomId("room-1");
    QStringList emitted;
    QObject::connect(&delegate, &KRCDanteOutputHelperDelegate::audioConnectionRefused,
                     [&](const QString &room, const KRCSDK::LocalNetworkAudioChannelInfo &channel, int result) {
                         emitted << QStringLiteral("refused:%1:%2:%3").arg(room).arg(channel.channelID).arg(result);
                     });
    QObject::connect(&delegate, &KRCDanteOutputHelperDelegate::bindAudioConnectionFailed,
                     [&](const QString &room) { emitted << "failed:" + room; });
    QObject::connect(&delegate, &KRCDanteOutputHelperDelegate::unbindAudioConnectionFailed,
                     [&](const QString &room) { emitted << "unbind failed:" + room; });
    KRCSDK::LocalNetworkAudioChannelInfo channel;
    channel.channelID = 3;
    const auto mono = static_cast<KRCSDK::AudioSignalType>(0);
    struct Case {
        const char *name;
        std::function<void()> call;
        QString log;
        QStringList emitted;
    };
    const std::vector<Case> cases = {
        {"user audio",
         [&] { delegate.OnBindUserAudioConnectionError(9, 1042, channel, mono); },
         "debug:OnBindUserAudioConnectionError returned with: 9",
         {"refused:room-1:3:9", "failed:room-1"}},
        {"mixed audio",
         [&] { delegate.OnBindMixedAudioConnectionError(5, channel, mono); },
         "debug:OnBindMixedAudioConnectionError returned with: 5",
         {"refused:room-1:3:5", "failed:room-1"}},
        {"share audio",
         [&] { delegate.OnBindShareContentAudioConnectionError(14, channel, mono); },
         "debug:OnBindShareContentAudioConnectionError returned with: 14",
         {"refused:room-1:3:14", "failed:room-1"}},
        {"freeing a channel",
         [&] { delegate.OnUnbindChannelAudioConnectionError(6, channel); },
         "debug:OnUnbindChannelAudioConnectionError returned with: 6",
         {"refused:room-1:3:6", "unbind failed:room-1"}},
        {"freeing user audio",
         [&] { delegate.OnUnbindUserAudioConnectionError(1, 1042, mono); },
         "debug:OnUnbindUserAudioConnectionError returned with: 1",
         {"unbind failed:room-1"}},
        {"freeing mixed audio",
         [&] { delegate.OnUnbindMixedAudioConnectionError(1, mono); },
         "debug:OnUnbindMixedAudioConnectionError returned with: 1",
         {"unbind failed:room-1"}},
        {"freeing share audio",
         [&] { delegate.OnUnbindShareContentAudioConnectionError(1, mono); },
         "debug:OnUnbindShareContentAudioConnectionError returned with: 1",
         {"unbind failed:room-1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        emitted.clear();
        LogCapture log;
        c.call();
        EXPECT_EQ(log.take(), QStringList{c.log});
        EXPECT_EQ(emitted, c.emitted);
    }
}

} // namespace DanteDelegateTest
