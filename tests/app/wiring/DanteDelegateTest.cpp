// What a room's Dante output delegate passes on when the room refuses a bind or a freeing: the refused channel with the
// room's result when the answer names one, and the failed bind or freeing, without a log line.

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <functional>

#include "LogCapture.h"
#include "room/sinks/KRCDanteOutputHelperDelegate.h"

namespace DanteDelegateTest {

// Each row calls one delegate callback directly, as the room would on a refusal, and compares the
// signals that come out, in order, with the row's list. A refused channel has to be reported
// before the general failure, since the lists are compared element by element.
TEST(DanteDelegate, ARefusalIsPassedOnWithItsChannelAndResultAndNotLogged) {
    KRCDanteOutputHelperDelegate delegate;
    delegate.setRoomId("room-1");
    QStringList emitted;
    // Connected without a receiver object, so the lambda runs inside the emit itself. The list is
    // therefore complete when the callback returns, and the test needs no event loop.
    QObject::connect(&delegate, &KRCDanteOutputHelperDelegate::audioConnectionRefused,
                     [&](const QString &room, const KRCSDK::LocalNetworkAudioChannelInfo &channel, int result) {
                         // Room, channel and result go in this order: channel 3 refused with
                         // result 9 gives "refused:room-1:3:9".
                         emitted << QStringLiteral("refused:%1:%2:%3").arg(room).arg(channel.channelID).arg(result);
                     });
    QObject::connect(&delegate, &KRCDanteOutputHelperDelegate::bindAudioConnectionFailed,
                     [&](const QString &room) { emitted << "failed:" + room; });
    QObject::connect(&delegate, &KRCDanteOutputHelperDelegate::unbindAudioConnectionFailed,
                     [&](const QString &room) { emitted << "unbind failed:" + room; });
    KRCSDK::LocalNetworkAudioChannelInfo channel;
    // Channel 3 equals none of the results used below, so a swap of channel and result would show
    // in the string.
    channel.channelID = 3;
    const auto mono = static_cast<KRCSDK::AudioSignalType>(0);
    struct Case {
        const char *name;
        // Held as a function so that the callback runs in the loop, after the list is cleared and
        // the log capture has begun, and not while the table is built.
        std::function<void()> call;
        QStringList emitted;
    };
    // The three bind errors and the freeing by channel are handed a channel, so they expect two
    // signals. The three freeings by kind of audio have no channel argument, so they expect only
    // the failure, and their result 1 appears nowhere. The user id 1042 is not passed on either.
    const std::vector<Case> cases = {
        {"user audio",
         [&] { delegate.OnBindUserAudioConnectionError(9, 1042, channel, mono); },
         {"refused:room-1:3:9", "failed:room-1"}},
        {"mixed audio",
         [&] { delegate.OnBindMixedAudioConnectionError(5, channel, mono); },
         {"refused:room-1:3:5", "failed:room-1"}},
        {"share audio",
         [&] { delegate.OnBindShareContentAudioConnectionError(14, channel, mono); },
         {"refused:room-1:3:14", "failed:room-1"}},
        {"freeing a channel",
         [&] { delegate.OnUnbindChannelAudioConnectionError(6, channel); },
         {"refused:room-1:3:6", "unbind failed:room-1"}},
        {"freeing user audio",
         [&] { delegate.OnUnbindUserAudioConnectionError(1, 1042, mono); },
         {"unbind failed:room-1"}},
        {"freeing mixed audio", [&] { delegate.OnUnbindMixedAudioConnectionError(1, mono); }, {"unbind failed:room-1"}},
        {"freeing share audio",
         [&] { delegate.OnUnbindShareContentAudioConnectionError(1, mono); },
         {"unbind failed:room-1"}},
    };
    for (const Case &c : cases) {
        // All rows share the same two checks, so the trace is what tells which row failed.
        SCOPED_TRACE(c.name);
        // The connections and this list outlive a row; without the clear, a row would also be
        // compared with the signals of the rows before it.
        emitted.clear();
        LogCapture log;
        c.call();
        EXPECT_EQ(log.take(), QStringList{});
        EXPECT_EQ(emitted, c.emitted);
    }
}

// The device's own failures are logged at critical level with the room's code and end in the one device error; a
// failed listing and the answers the program never asks for pass nothing on.
TEST(DanteDelegate, DeviceFailuresAreLoggedWithTheirCodeAndFailedListingsPassNothingOn) {
    using D = KRCDanteOutputHelperDelegate;
    D delegate;
    delegate.setRoomId("room-1");
    QStringList emitted;
    // Makes a slot that records "name:room". The name is captured by value because the parameter
    // is gone once note returns, while the list is shared by reference. The inner parentheses make
    // a QString first, as two plain C strings can't be added.
    const auto note = [&](const char *name) {
        return [&emitted, name](const QString &room) { emitted << name + (":" + room); };
    };
    // Records the size of the list as well, so a list of two under "bound" gives "bound:room-1:2";
    // the entries themselves are not compared.
    const auto noteList = [&](const char *name) {
        return [&emitted, name](const QString &room, const D::ConnectionList &list) {
            emitted << QStringLiteral("%1:%2:%3").arg(QLatin1String(name), room).arg(list.size());
        };
    };
    QObject::connect(&delegate, &D::localNetworkAudioDeviceCreated, note("created"));
    QObject::connect(&delegate, &D::localNetworkAudioDeviceDestroyed, note("destroyed"));
    QObject::connect(&delegate, &D::localNetworkAudioDeviceError, note("error"));
    // No row below expects either failure signal. They are connected so that a stray one makes its
    // row fail.
    QObject::connect(&delegate, &D::bindAudioConnectionFailed, note("bind failed"));
    QObject::connect(&delegate, &D::unbindAudioConnectionFailed, note("unbind failed"));
    QObject::connect(&delegate, &D::listAllAudioConnections, noteList("list"));
    QObject::connect(&delegate, &D::updateAudioConnection, noteList("update"));
    QObject::connect(&delegate, &D::bindAudioConnectionSuccess, noteList("bound"));
    QObject::connect(&delegate, &D::unbindAudioConnectionSuccess, noteList("unbound"));
    QObject::connect(
        &delegate, &D::localNetworkAudioDeviceInfoNotification,
        [&](const QString &room, const KRCSDK::LocalNetworkAudioDeviceInfo &) { emitted << "info:" + room; });
    // Two default entries, so a list passed on whole is told apart from an empty one.
    const D::ConnectionList two(2);
    KRCSDK::NetworkAudioError deviceError;
    deviceError.errorCode = 12;
    struct Case {
        const char *name;
        std::function<void()> call;
        QStringList logs;
        QStringList emitted;
    };
    // Result 0 is success; 5 and -3 show that codes of either sign count as failure. The listing
    // that fails with 7 is handed two entries and still must emit nothing. Freeing all is silent
    // for both 0 and 4, without even a log line.
    const std::vector<Case> cases = {
        {"device made", [&] { delegate.OnCreateLocalNetworkAudioDevice(0, {}); }, {}, {"created:room-1"}},
        {"device not made",
         [&] { delegate.OnCreateLocalNetworkAudioDevice(5, {}); },
         {"critical:OnCreateLocalNetworkAudioDevice Create local network audio device failed: 5"},
         {"error:room-1"}},
        {"device removed", [&] { delegate.OnDestroyLocalNetworkAudioDevice(0); }, {}, {"destroyed:room-1"}},
        {"device not removed",
         [&] { delegate.OnDestroyLocalNetworkAudioDevice(-3); },
         {"critical:OnDestroyLocalNetworkAudioDevice Destroy local network audio device failed: -3"},
         {"error:room-1"}},
        {"device error",
         [&] { delegate.OnLocalNetworkAudioDeviceError(deviceError); },
         {"critical:OnLocalNetworkAudioDeviceError Local network audio device error: 12"},
         {"error:room-1"}},
        {"device information", [&] { delegate.OnLocalNetworkAudioDeviceInfoNotification({}); }, {}, {"info:room-1"}},
        {"connections listed", [&] { delegate.OnListAllAudioConnection(0, two); }, {}, {"list:room-1:2"}},
        {"connections not listed",
         [&] { delegate.OnListAllAudioConnection(7, two); },
         {"critical:OnListAllAudioConnection Failed to get audio connections: 7"},
         {}},
        {"connections changed", [&] { delegate.OnUpdateAudioConnection(two); }, {}, {"update:room-1:2"}},
        {"user audio bound", [&] { delegate.OnBindUserAudioConnectionSuccess(two); }, {}, {"bound:room-1:2"}},
        {"mixed audio bound", [&] { delegate.OnBindMixedAudioConnectionSuccess(two); }, {}, {"bound:room-1:2"}},
        {"share audio bound", [&] { delegate.OnBindShareContentAudioConnectionSuccess(two); }, {}, {"bound:room-1:2"}},
        {"user audio freed", [&] { delegate.OnUnbindUserAudioConnectionSuccess(two); }, {}, {"unbound:room-1:2"}},
        {"mixed audio freed", [&] { delegate.OnUnbindMixedAudioConnectionSuccess(two); }, {}, {"unbound:room-1:2"}},
        {"share audio freed",
         [&] { delegate.OnUnbindShareContentAudioConnectionSuccess(two); },
         {},
         {"unbound:room-1:2"}},
        {"channel freed", [&] { delegate.OnUnbindChannelAudioConnectionSuccess(two); }, {}, {"unbound:room-1:2"}},
        {"all freed", [&] { delegate.OnUnbindAllAudioConnection(0, two); }, {}, {}},
        {"all not freed", [&] { delegate.OnUnbindAllAudioConnection(4, two); }, {}, {}},
        {"free channels not listed", [&] { delegate.OnListAllUnbindChannel(4, {}); }, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        emitted.clear();
        // Made anew for each row and before the call, so the lines taken belong to that callback
        // alone.
        LogCapture log;
        c.call();
        // Both comparisons are exact, so an extra log line or signal fails a row just as a missing
        // one does.
        EXPECT_EQ(log.take(), c.logs);
        EXPECT_EQ(emitted, c.emitted);
    }
}

} // namespace DanteDelegateTest
