// Network-audio notifications in, posted records out: the room's local network audio device
// (created, destroyed, failing), the broadcast answers and updates, and the room's network
// adapters; with absent required fields, out-of-range values and partial lists.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "ParserTestSupport.h"
#include "Util/KRCNetworkAudioBroadcast.h"
#include "Util/KRCNetworkAudioRecords.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCVirtualAudioDeviceListNot.h"

namespace network_audio_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// Builds protobuf notifications by hand, runs them through a fresh parser manager and compares the
// boolean it returns, the record posted to the room and, in many cases, the text logged on the
// way. A watch on the room's channel has to exist before the parse call, because it gathers
// messages as they arrive, and the manager must carry the same room id. Table cases start from a
// common message that a build function alters. The behaviour pinned here has three levels: a
// missing required field refuses the whole message, a broken list entry is dropped alone, and an
// unknown enum value inside an entry falls back to a default.
constexpr const char *kRoom = "room-network-audio";

// Collects what the parsers post on "nnDeviceSetting" of one room.
template <typename T> class Posted {
public:
    // The handler captures this, so the object has to stay where it was built while the watch is
    // live. A message whose payload is not a T is skipped before anything is pushed, which keeps
    // the three vectors equally long: index 0 in each describes the same message.
    parsertest::ChannelWatch watch{kRoom, "nnDeviceSetting", [this](const KRCMessage &message) {
                                       if (const T *payload = RoomMessagePayload<T>(&message)) {
                                           events.push_back(message.eventName);
                                           kinds.push_back(message.messageType);
                                           records.push_back(*payload);
                                       }
                                   }};
    std::vector<std::string> events;
    std::vector<int32_t> kinds;
    std::vector<T> records;
};

// The room id must be the one Posted watches, otherwise a successful parse would look like a
// message that was not posted. A new manager for each parse also keeps parser state from one case
// out of the next.
KRCParserManager Manager() {
    KRCParserManager manager;
    manager.SetRoomID(kRoom);
    return manager;
}

// The type is a plain int so that a case can send a number the enum does not name, such as 5. The
// default 1 is the value expected to come out as the Tx type, so only receive channels and odd
// types need to pass it.
void Channel(pb::LocalNetworkAudioChannelInfo *c, int id, int type = 1) {
    c->set_channel_id(id);
    c->set_channel_name("Tx " + std::to_string(id));
    c->set_channel_type(static_cast<pb::LocalNetworkAudioChannelInfo::ChannelType>(type));
    c->set_network_device_name("Room Dante");
}

// ---- local network audio device ----

struct LocalDeviceCase {
    const char *name;
    std::function<void(pb::PTNotificationProto &)> build;
    // Serves twice: as the return value expected from the parse, and as whether a record should
    // arrive. When it is false the expectations below are not read, apart from the log lines.
    bool posted;
    int type, result;
    bool hasDevice;
    // Channel counts after broken entries are dropped, not the counts sent. They are compared only
    // when hasDevice is true.
    size_t rx, tx;
    bool hasError;
    int errorCode;
    // Substrings that must each appear in the captured log. They are checked for refused messages
    // too, where they show that the refusal had the expected cause.
    std::vector<const char *> logLines;
};

// The smallest message that still posts: a create notification with result 0 and a named device
// without channels. Each case then changes this base, so a refusal can be traced to what its build
// function did.
pb::PTNotificationProto LocalDeviceNotification() {
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE);
    auto *d = n.mutable_local_network_audio_device();
    d->set_type(pb::LocalNetworkAudioDeviceNOT::CREATE_LOCAL_NETWORK_AUDIO_DEVICE);
    d->set_result(0);
    d->mutable_local_device()->set_network_device_name("Room Dante");
    return n;
}

const LocalDeviceCase kLocalDevice[] = {
    {"created with empty channel lists", [](pb::PTNotificationProto &) {}, true, 0, 0, true, 0, 0, false, 0, {}},
    {"created with channels; one without id dropped, unknown type kept",
     [](pb::PTNotificationProto &n) {
         // One receive channel and three transmit channels go in. The transmit entry without an id
         // is dropped, leaving ids 1 and 3, hence the expected counts 1 and 2. The logged transmit
         // count is still 3, because it reports what was sent.
         auto *dev = n.mutable_local_network_audio_device()->mutable_local_device();
         Channel(dev->add_rx_channels(), 1, 0);
         Channel(dev->add_tx_channels(), 1);
         dev->add_tx_channels()->set_channel_name("no id");
         Channel(dev->add_tx_channels(), 3, 5);
     },
     true,
     0,
     0,
     true,
     1,
     2,
     false,
     0,
     {"channel id is absent", "unknown channel type: 5", "the count of tx channels is 3"}},
    {"created without a device name",
     [](pb::PTNotificationProto &n) {
         // Unlike a channel without an id, a device without a name is not just left out: the
         // failure passes up and the whole notification is refused.
         n.mutable_local_network_audio_device()->mutable_local_device()->clear_network_device_name();
     },
     false,
     0,
     0,
     false,
     0,
     0,
     false,
     0,
     {"ParseLocalNetworkAudioDeviceInfo: network_device_name is absent", "fail to parse local_device"}},
    {"created without a result",
     [](pb::PTNotificationProto &n) { n.mutable_local_network_audio_device()->clear_result(); },
     false,
     0,
     0,
     false,
     0,
     0,
     false,
     0,
     {"result is absent"}},
    {"created without the device",
     [](pb::PTNotificationProto &n) { n.mutable_local_network_audio_device()->clear_local_device(); },
     false,
     0,
     0,
     false,
     0,
     0,
     false,
     0,
     {"local_device is absent"}},
    {"destroyed with a refusal",
     [](pb::PTNotificationProto &n) {
         // The base message's local_device is still set here, yet the record is expected without a
         // device, so a destroy notification does not pass it on. The non-zero result 5 is handed
         // through and does not stop the posting.
         auto *d = n.mutable_local_network_audio_device();
         d->set_type(pb::LocalNetworkAudioDeviceNOT::DESTROY_LOCAL_NETWORK_AUDIO_DEVICE);
         d->set_result(5);
     },
     true,
     1,
     5,
     false,
     0,
     0,
     false,
     0,
     {}},
    {"error report without a name",
     [](pb::PTNotificationProto &n) {
         auto *d = n.mutable_local_network_audio_device();
         d->set_type(pb::LocalNetworkAudioDeviceNOT::LOCAL_NETWORK_AUDIO_DEVICE_ERROR_REPORT);
         // An error report does not need a result: with the field cleared the record is still
         // posted and reads 0. The same omission refuses a create notification.
         d->clear_result();
         d->mutable_error()->set_error_code(3);
     },
     true,
     2,
     0,
     false,
     0,
     0,
     true,
     3,
     {}},
    {"error report without a code",
     [](pb::PTNotificationProto &n) {
         // The base's result stays in place, so the missing code is the only gap. A name alone is
         // not enough for an error, while a code alone is, as the case before shows.
         auto *d = n.mutable_local_network_audio_device();
         d->set_type(pb::LocalNetworkAudioDeviceNOT::LOCAL_NETWORK_AUDIO_DEVICE_ERROR_REPORT);
         d->mutable_error()->set_error_name("clock");
     },
     false,
     0,
     0,
     false,
     0,
     0,
     false,
     0,
     {"NetworkAudioError error_code is absent"}},
    {"unknown notification type",
     [](pb::PTNotificationProto &n) {
         // An unknown notification type refuses the message, since it decides which fields are
         // read. An unknown channel type only marks that channel as unknown.
         n.mutable_local_network_audio_device()->set_type(
             static_cast<pb::LocalNetworkAudioDeviceNOT::NotificationType>(3));
     },
     false,
     0,
     0,
     false,
     0,
     0,
     false,
     0,
     {"unknown local network audio device notification type: 3"}},
    {"no type",
     [](pb::PTNotificationProto &n) { n.mutable_local_network_audio_device()->clear_type(); },
     false,
     0,
     0,
     false,
     0,
     0,
     false,
     0,
     {"type is absent"}},
    {"no sub-message",
     [](pb::PTNotificationProto &n) { n.clear_local_network_audio_device(); },
     false,
     0,
     0,
     false,
     0,
     0,
     false,
     0,
     {"local_network_audio_device is absent"}},
};

// The capture and the watch are set up before the parse so that they see its log lines and its
// post. The records are read straight after the call, with no wait in between.
TEST(NetworkAudioParser, LocalDeviceNotifications) {
    for (const LocalDeviceCase &c : kLocalDevice) {
        SCOPED_TRACE(c.name);
        logging::ScopedLogCapture log;
        Posted<KRCLocalNetworkAudioDeviceNOT> posted;
        KRCParserManager manager = Manager();
        pb::PTNotificationProto n = LocalDeviceNotification();
        c.build(n);
        EXPECT_EQ(manager.ParsePTNotificationProto(n), c.posted);
        // Checked before the early continue below, so that refused cases have their reason
        // verified as well.
        for (const char *line : c.logLines)
            EXPECT_TRUE(log.Contains(line)) << line;
        if (!c.posted) {
            EXPECT_TRUE(posted.records.empty());
            continue;
        }
        // Has to be an assertion that stops the test, because the lines below index element 0. It
        // also rules out a message posted twice.
        ASSERT_EQ(posted.records.size(), 1u);
        EXPECT_EQ(posted.events[0], "KRCPtEventLocalNetworkAudioDevice");
        EXPECT_EQ(posted.kinds[0], KRCRoomMessageTypeNotification);
        const KRCLocalNetworkAudioDeviceNOT &r = posted.records[0];
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.localDevice.has_value(), c.hasDevice);
        if (c.hasDevice) {
            EXPECT_EQ(r.localDevice.value().networkDeviceName.str(), "Room Dante");
            EXPECT_EQ(r.localDevice.value().rxChannels.size(), c.rx);
            ASSERT_EQ(r.localDevice.value().txChannels.size(), c.tx);
            // Only the case with channels expects two. Index 1 holds id 3 because the entry
            // without an id stood between the two and was dropped, and its sent type 5 comes out
            // as unknown.
            if (c.tx == 2) {
                EXPECT_EQ(r.localDevice.value().txChannels[0].channelType, KRCNetworkAudioChannelTypeTx);
                EXPECT_EQ(r.localDevice.value().txChannels[1].channelID, 3);
                EXPECT_EQ(r.localDevice.value().txChannels[1].channelType, KRCNetworkAudioChannelTypeUnknown);
            }
        }
        EXPECT_EQ(r.error.has_value(), c.hasError);
        if (c.hasError) {
            EXPECT_EQ(r.error.value().errorCode, c.errorCode);
            // The one case that posts an error leaves out its name, so an absent name must become
            // an empty string.
            EXPECT_TRUE(r.error.value().errorName.empty());
        }
    }
}

// ---- broadcast ----

void Connection(pb::NetworkAudioBroadcastConnectionInfo *c, int user, int channel) {
    c->set_user_id(user);
    c->set_resource_type(pb::NetworkAudioBroadcastConnectionInfo::INDIVIDUAL_USER_AUDIO);
    c->set_signal_type(pb::NetworkAudioBroadcastConnectionInfo::AUDIO_SIGNAL_STEREO_Right);
    Channel(c->mutable_tx_channel(), channel);
    c->set_connection_state(pb::NetworkAudioBroadcastConnectionInfo::CONNECTED);
}

struct BroadcastCase {
    const char *name;
    // Sent as the notification type and expected back unchanged in the record. A negative value
    // leaves the field unset, which is how the case without a type is made.
    int wireType;
    std::function<void(pb::NetworkAudioBroadcastNOT &)> build;
    bool posted;
    int result;
    std::vector<int> connectionUsers; // the users of the connections posted
    std::vector<int> txChannels;      // the ids of the unbound channels posted
    // A null pointer means that no log text is checked for the case.
    const char *logLine;
};

const BroadcastCase kBroadcast[] = {
    {"bind answer",
     0,
     [](pb::NetworkAudioBroadcastNOT &b) {
         b.set_result(0);
         Connection(b.add_connections(), 16778240, 1);
     },
     true,
     0,
     {16778240},
     {},
     nullptr},
    {"bind answer without result", 0, [](pb::NetworkAudioBroadcastNOT &) {}, false, 0, {}, {}, " result is absent"},
    {"update without result or connections", 6, [](pb::NetworkAudioBroadcastNOT &) {}, true, 0, {}, {}, nullptr},
    {"update: connection without state dropped, unknown resource kept",
     6,
     [](pb::NetworkAudioBroadcastNOT &b) {
         // Users 1, 2 and 3 are sent. User 2 loses its state and is dropped; user 3 gets resource
         // type 7, which the enum does not name, and stays. The expected users are therefore 1 and
         // 3, in that order.
         Connection(b.add_connections(), 1, 1);
         Connection(b.add_connections(), 2, 2);
         b.mutable_connections(1)->clear_connection_state();
         Connection(b.add_connections(), 3, 3);
         b.mutable_connections(2)->set_resource_type(
             static_cast<pb::NetworkAudioBroadcastConnectionInfo::AudioResourceType>(7));
     },
     true,
     0,
     {1, 3},
     {},
     "ParseNetworkAudioBroadcastConnectionInfo: broadcast connection state is absent"},
    {"connection whose channel has no id dropped",
     5,
     [](pb::NetworkAudioBroadcastNOT &b) {
         b.set_result(0);
         Connection(b.add_connections(), 1, 1);
         // The channel id is required one level down: without it the channel fails, and with it
         // the connection. The answer itself is still posted, with an empty connection list.
         b.mutable_connections(0)->mutable_tx_channel()->clear_channel_id();
     },
     true,
     0,
     {},
     {},
     "ParseNetworkAudioBroadcastConnectionInfo: can't parse this tx_channel"},
    {"unbound channels, one without id dropped",
     8,
     [](pb::NetworkAudioBroadcastNOT &b) {
         // For type 8 the channel list is what gets read. Ids 2 and 4 survive around the entry
         // without an id, and the connection added last must not show up in the record.
         b.set_result(0);
         Channel(b.add_tx_channels(), 2);
         b.add_tx_channels()->set_channel_name("no id");
         Channel(b.add_tx_channels(), 4);
         Connection(b.add_connections(), 1, 1); // not read for this type
     },
     true,
     0,
     {},
     {2, 4},
     "channel id is absent"},
    {"refused share-content unbind",
     10,
     [](pb::NetworkAudioBroadcastNOT &b) { b.set_result(12); },
     true,
     12,
     {},
     {},
     nullptr},
    {"unknown type",
     11,
     [](pb::NetworkAudioBroadcastNOT &b) { b.set_result(0); },
     false,
     0,
     {},
     {},
     "unknown BroadcastNot type: 11"},
    {"no type", -1, [](pb::NetworkAudioBroadcastNOT &b) { b.set_result(0); }, false, 0, {}, {}, "type is absent"},
};

// Follows the same steps as the local device test, but through the meeting notification entry
// point. Each posted case compares whole id lists, so the order of the entries is checked along
// with their number.
TEST(NetworkAudioParser, BroadcastNotifications) {
    for (const BroadcastCase &c : kBroadcast) {
        SCOPED_TRACE(c.name);
        logging::ScopedLogCapture log;
        Posted<KRCNetworkAudioBroadcastNOT> posted;
        KRCParserManager manager = Manager();
        pb::MeetingNotificationProto n;
        n.set_type(pb::MeetingRequestProto::MT_NETWORK_AUDIO_BROADCAST);
        // Taking the mutable pointer creates the sub-message, even for a case whose build function
        // does nothing. An absent sub-message therefore cannot be a row of the table and is tested
        // after the loop.
        pb::NetworkAudioBroadcastNOT *b = n.mutable_network_audio_broadcast();
        if (c.wireType >= 0) b->set_type(static_cast<pb::NetworkAudioBroadcastNOT::BroadcastNotType>(c.wireType));
        c.build(*b);
        EXPECT_EQ(manager.ParseMTNotificationProto(n), c.posted);
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
        }
        if (!c.posted) {
            EXPECT_TRUE(posted.records.empty());
            continue;
        }
        ASSERT_EQ(posted.records.size(), 1u);
        EXPECT_EQ(posted.events[0], "KRCMeetingEventNetworkAudioBroadcast");
        const KRCNetworkAudioBroadcastNOT &r = posted.records[0];
        EXPECT_EQ(r.type, c.wireType);
        EXPECT_EQ(r.result, c.result);
        std::vector<int> users, channels;
        for (const auto &conn : r.connections)
            users.push_back(conn.userID);
        for (const auto &ch : r.txChannels)
            channels.push_back(ch.channelID);
        EXPECT_EQ(users, c.connectionUsers);
        EXPECT_EQ(channels, c.txChannels);
        // Two cases use type 6 and one of them has no connections, so the emptiness check guards
        // the calls to back(). What remains is user 3's connection.
        if (!r.connections.empty() && c.wireType == 6) {
            // This connection was sent with resource type 7, so the individual user value here is
            // the fallback for an unknown type, not the value that Connection() set first.
            EXPECT_EQ(r.connections.back().resourceType, KRCNetworkAudioResourceTypeIndividualUserAudio);
            EXPECT_EQ(r.connections.back().signalType, KRCNetworkAudioSignalTypeStereoRight);
            EXPECT_EQ(r.connections.back().state, KRCNetworkAudioBroadcastConnectionStateConnected);
            EXPECT_EQ(r.connections.back().channelInfo.channelID, 3);
        }
    }
    // Type set but no sub-message: the parse must return false and log the absence.
    logging::ScopedLogCapture log;
    pb::MeetingNotificationProto bare;
    bare.set_type(pb::MeetingRequestProto::MT_NETWORK_AUDIO_BROADCAST);
    EXPECT_FALSE(Manager().ParseMTNotificationProto(bare));
    EXPECT_TRUE(log.Contains("network_audio_broadcast is absent"));
}

// ---- network adapters ----

TEST(NetworkAudioParser, NetworkAdapters) {
    // There is no posted flag, because each case here is expected to post, even when no adapter
    // survives.
    struct Case {
        const char *name;
        std::function<void(pb::NetworkAdapterNOT &)> build;
        std::vector<int> types; // updateType of each adapter posted
        // The number expected in the log line, counted after adapters without an ip are dropped:
        // one such adapter sent gives 0. The transmit channel count of the local device is logged
        // before dropping instead.
        size_t count;
    };
    // A null ip leaves the field unset, which makes the adapter unusable to the parser. The cases
    // capture this helper by reference, so it must be declared before them and outlive them.
    const auto adapter = [](pb::NetworkAdapterNOT &n, int type, const char *ip) {
        auto *a = n.add_network_adapter_infos();
        a->set_adapter("eth1");
        if (ip) a->set_ip(ip);
        a->set_type(static_cast<pb::NetworkAdapterInfo::UpdateType>(type));
    };
    const Case cases[] = {
        {"empty", [](pb::NetworkAdapterNOT &) {}, {}, 0},
        {"only adapter lacks ip", [&](pb::NetworkAdapterNOT &n) { adapter(n, 0, nullptr); }, {}, 0},
        {"unknown type kept as none",
         [&](pb::NetworkAdapterNOT &n) {
             // Type 9 is unknown and becomes -1, while the adapter itself is kept. Type 2 passes
             // through unchanged, giving the expected list of -1 and 2.
             adapter(n, 9, "10.0.0.9");
             adapter(n, 2, "10.0.0.2");
         },
         {-1, 2},
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logging::ScopedLogCapture log;
        Posted<KRCNetworkAdapterNot> posted;
        pb::PTNotificationProto n;
        n.set_type(pb::PTRequestProto::PT_NETWORK_ADAPTER);
        // Creates the sub-message in every case, so an empty list is tested as present but empty,
        // which posts. A message lacking it altogether is refused, as the end of the test checks.
        c.build(*n.mutable_network_adapter());
        EXPECT_TRUE(Manager().ParsePTNotificationProto(n));
        ASSERT_EQ(posted.records.size(), 1u);
        EXPECT_EQ(posted.events[0], "KRCPtEventNetworkAdapter");
        std::vector<int> types;
        for (const auto &a : posted.records[0].networkAdapterInfos)
            types.push_back(a.updateType);
        EXPECT_EQ(types, c.types);
        EXPECT_TRUE(log.Contains("networkAdapterInfo's count = " + std::to_string(c.count)));
    }
    logging::ScopedLogCapture log;
    pb::PTNotificationProto bare;
    bare.set_type(pb::PTRequestProto::PT_NETWORK_ADAPTER);
    EXPECT_FALSE(Manager().ParsePTNotificationProto(bare));
    EXPECT_TRUE(log.Contains("network_adapter notification is absent"));
}

// ---- network audio devices behind a virtual audio device ----

TEST(NetworkAudioParser, VirtualAudioDeviceLists) {
    // One message mixes several partial or out-of-range parts with enough valid ones to be posted.
    // It is then reused as the base for the two refusals at the end.
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_VIRTUAL_AUDIO_DEVICE);
    auto *l = n.mutable_virtual_device_list();
    l->set_virtual_device_id("mic-1");
    l->set_action(static_cast<pb::VirtualAudioDeviceListNOT::VirtualDeviceListAction>(7));
    // Has a name but no id, so this device is dropped and the next one becomes index 0 of the
    // record.
    l->add_network_audio_device_list()->set_network_device_name("no id");
    auto *d = l->add_network_audio_device_list();
    d->set_network_device_id("dante-2");
    d->set_state(pb::NetworkAudioDeviceInfo::STATE_OCCUPIED);
    auto *c = d->add_channel_list();
    c->set_signal_type(static_cast<pb::NetworkAudioChannelInfo::ChannelSignalType>(5));
    // A channel's own device id is not used: the record is expected to carry dante-2, the id of
    // the device that holds the channel.
    c->set_network_device_id("elsewhere");
    d->add_channel_list()->set_channel_code(3); // connected
    d->add_channel_list()->set_channel_code(9); // no state the room knows
    {
        // The inner scope ends this capture and watch before the loop below sets up its own watch
        // on the same channel.
        logging::ScopedLogCapture log;
        Posted<KRCVirtualAudioDeviceListNot> posted;
        EXPECT_TRUE(Manager().ParsePTNotificationProto(n));
        ASSERT_EQ(posted.records.size(), 1u);
        const KRCVirtualAudioDeviceListNot &r = posted.records[0];
        // The action was sent as 7, which has no name in the enum. A present but unknown action
        // becomes None and the message is still posted, whereas an absent one refuses it.
        EXPECT_EQ(r.action, KRCNetworkAudioDeviceListActionNone);
        EXPECT_TRUE(log.Contains("action: Unknow"));
        EXPECT_TRUE(log.Contains("network_device_id is absent"));
        ASSERT_EQ(r.networkAudioDevices.size(), 1u);
        EXPECT_EQ(r.networkAudioDevices[0].state, 6);
        ASSERT_EQ(r.networkAudioDevices[0].channels.size(), 3u);
        EXPECT_EQ(r.networkAudioDevices[0].channels[0].signalType, -1);
        // This channel was sent without a code, so its state is 0, the same as for the unknown
        // code 9 at index 2. Code 3 at index 1 is kept as it is.
        EXPECT_EQ(r.networkAudioDevices[0].channels[0].state, 0);
        EXPECT_EQ(r.networkAudioDevices[0].channels[1].state, 3);
        EXPECT_EQ(r.networkAudioDevices[0].channels[2].state, 0);
        EXPECT_EQ(r.networkAudioDevices[0].channels[0].networkDeviceID.str(), "dante-2");
        EXPECT_FALSE(log.Contains("Dante Mic")) << "device names are masked";
    }
    // Each function removes one required field, the virtual device id or the action. It works on a
    // copy, so the second round does not inherit the gap made by the first.
    for (const auto &strip : std::vector<std::function<void(pb::VirtualAudioDeviceListNOT &)>>{
             [](pb::VirtualAudioDeviceListNOT &m) { m.clear_virtual_device_id(); },
             [](pb::VirtualAudioDeviceListNOT &m) { m.clear_action(); }}) {
        pb::PTNotificationProto partial = n;
        strip(*partial.mutable_virtual_device_list());
        Posted<KRCVirtualAudioDeviceListNot> posted;
        EXPECT_FALSE(Manager().ParsePTNotificationProto(partial));
        EXPECT_TRUE(posted.records.empty());
    }
}

} // namespace

} // namespace network_audio_parser_test
