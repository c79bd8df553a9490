// The NDI, HWIO and network-audio helpers without a link: room notifications received by the room
// session as the link hands them over, what the helpers keep and what their sinks hear; the shared sink-list rules;
// which NDI sources count as pinned.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCTrackingEventInfo.h"
#include "KRService/KRCDeviceSettingHelper.h"
#include "KRService/KRCHWIOHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCNDIHelper.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCRoomMessage.h"
#include "SessionTestEnv.h"
#include "Util/KRCDeviceTestRecords.h"
#include "Util/KRCNotificationCenter.h"

namespace pb = us::kalo::kalopresence;

namespace {

// Turns each call into a short text, so one comparison covers which callbacks ran, with what
// values and in which order. A successful list answer without devices becomes "list:0:0".
struct StatusSink : KRC::IKRCHWIOHelperSink {
    std::vector<std::string> calls;
    void OnHWIOListDevicesResult(int result, const KRC::KRCHWIOInfo &info) override {
        calls.push_back("list:" + std::to_string(result) + ":" + std::to_string(info.deviceInfos.size()));
    }
    void OnHWIOServiceStatusUpdated(int available) override { calls.push_back("status:" + std::to_string(available)); }
};

// Counts the calls and ignores the settings themselves, which the test reads from the context.
struct NdiSettingsSink : KRC::IKRCNDIHelperSink {
    int settings = 0;
    void OnNDIUsageSettingsNotification(const KRC::KRCNDIUsageSettings &) override { ++settings; }
};

// Creation results, connection updates and errors go into one list, so an unexpected error would
// show up in the same comparison as the expected calls.
struct LocalDeviceSink : KRC::IKRCDeviceSettingHelperSink {
    std::vector<std::string> calls;
    void OnCreateLocalNetworkAudioDevice(int result, const KRC::KRCLocalNetworkAudioDeviceInfo &) override {
        calls.push_back("create:" + std::to_string(result));
    }
    void OnUpdateAudioConnection(const Connections &c) override {
        calls.push_back("update:" + std::to_string(c.size()));
    }
    void OnLocalNetworkAudioDeviceError(const KRC::KRCNetworkAudioError &e) override {
        calls.push_back("error:" + std::to_string(e.errorCode));
    }
};

// Drives the helpers through a session that has encryption set up but no connection. A message
// built by a test is serialised, encrypted and handed to ParseData, and the parsers then pass it
// on to the helpers. This all happens before Receive returns, so tests check contexts and sinks
// directly without waiting.
class DeviceHelpers : public ::testing::Test {
protected:
    DeviceHelpers() : session("room-helpers", 0) {
        // The room's link as the session is told of it when paired: one that needs every envelope encrypted with
        // AES-GCM under the session key.
        KRC::KRCRoomConnectionInfo info;
        info.krAddress = "tcp|pkg|rlb://127.0.0.1:9";
        info.isSupportAESGCM = 1;
        info.isRequireAESGCM = 1;
        TX_webservice::KREncryptionInfo encryption;
        encryption.aesKey = Pmx::CStringT<char>(kKey);
        encryption.aesIV = Pmx::CStringT<char>(kKey.substr(0, 16));
        // Gives the session its key and IV before any test calls Receive; without them it could
        // not open the envelopes built below.
        session.SetupKaloRoomConnection(3, info, encryption);
    }
    // A room's message as the session receives it from the link; 1 when a parser handled it.
    int Receive(const pb::KaloPresenceMessage &message) {
        // Uses the same key and the same first 16 bytes as IV that the constructor gave to the
        // session. A change on one side has to be made on the other as well.
        const std::string bytes =
            sessiontest::EncryptedEnvelope(sessiontest::Serialize(message), kKey, kKey.substr(0, 16), 1);
        return session.ParseData(bytes.data(), static_cast<unsigned int>(bytes.size()));
    }
    // This overload and the two after it wrap a bare notification or response. The message type
    // and the matching part must be set together, because the type tells the session which part to
    // read.
    int Receive(const pb::PTNotificationProto &notification) {
        pb::KaloPresenceMessage m;
        m.set_type(pb::KaloPresenceMessage::PT_NOTIFICATION);
        *m.mutable_pt_notification() = notification;
        return Receive(m);
    }
    int Receive(const pb::MeetingNotificationProto &notification) {
        pb::KaloPresenceMessage m;
        m.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
        *m.mutable_meeting_notification() = notification;
        return Receive(m);
    }
    int Receive(const pb::PTResponseProto &response) {
        pb::KaloPresenceMessage m;
        m.set_type(pb::KaloPresenceMessage::PT_RESPONSE);
        *m.mutable_pt_response() = response;
        return Receive(m);
    }
    // The flag matters only for a service status; a list answer is built without its list either
    // way. The status says the service is available but the feature is not allowed, a combination
    // that sinks must be told as 0.
    pb::PTNotificationProto Hwio(int type, bool withPart) {
        pb::PTNotificationProto n;
        n.set_type(pb::PTRequestProto::PT_HWIO_DEVICE);
        auto *h = n.mutable_hwio_device();
        h->set_notification_type(static_cast<pb::HWIODeviceREQ::RequestType>(type));
        h->set_result(pb::HWIODeviceNOT::SUCCESS);
        if (withPart && type == pb::HWIODeviceREQ::SERVICE_STATUS) {
            h->mutable_service_status()->set_is_service_available(true);
            h->mutable_service_status()->set_is_feature_allowed(false);
        }
        return n;
    }
    // Gives a null pointer when the session has no helper of that name or when the helper is of
    // another type.
    template <typename T> std::shared_ptr<T> Helper(const char *name) {
        return std::dynamic_pointer_cast<T>(session.GetServiceHelper(name).lock());
    }

    static inline const std::string kKey = "0123456789abcdef0123456789ABCDEF"; // 32 bytes
    // The capture and the core are declared ahead of the session, so both are ready when the
    // session is constructed and still there when it is destroyed.
    logging::ScopedLogCapture log;
    sessiontest::CoreUp core;
    KRC::KRCKaloRoomsService session;
};

TEST_F(DeviceHelpers, SinkListRefusesDuplicatesAndDropsEndedSinks) {
    auto hwio = Helper<KRC::KRCHWIOHelper>("KRCHWIO");
    auto kept = std::make_shared<StatusSink>();
    auto ended = std::make_shared<StatusSink>();
    hwio->AddSink(kept);
    // The second registration of the same sink is refused with a log line and leaves the first one
    // in place.
    hwio->AddSink(kept);
    EXPECT_TRUE(log.Contains("Sink: Add Fail (The callback has been registered!)"));
    hwio->AddSink(ended);
    // The list does not keep its sinks alive: this was the last owner, so the object is gone while
    // its entry is still in the list. The entry is noticed and removed at the next call to the
    // sinks.
    ended.reset();

    ASSERT_TRUE(Receive(Hwio(pb::HWIODeviceREQ::SERVICE_STATUS, true)));
    EXPECT_EQ(kept->calls, std::vector<std::string>{"status:0"}) << "called once although added twice";
    EXPECT_TRUE(log.Contains("Unsafe Call: 1 of m_sinks(expired) call OnHWIOServiceStatusUpdated(isServiceAvailable)"));
    // The type appears as the compiler's encoded name, in which 18 is the length of
    // IKRCHWIOHelperSink. The expected text therefore fits compilers such as GCC and Clang that
    // follow the Itanium C++ ABI.
    EXPECT_TRUE(log.Contains("Sink: Remove 1 expired sinks, type = N3KRC18IKRCHWIOHelperSinkE"));
}

// What a helper's channel carries is taken only by name and record: a name outside its table, another record under
// a name it takes, a message without its record and a notice without a message change nothing and write no line. A
// helper that has gone no longer observes its channel; its life is logged at both ends.
TEST_F(DeviceHelpers, ChannelMessagesOutsideTheTableChangeNothing) {
    const std::string settingsName = KRC::KRCEventKey(KRC::KRCPtEventNDIUsageSettings).name;
    const int settingsNumber = KRC::KRCEventKey(KRC::KRCPtEventNDIUsageSettings).number;
    // Takes a pointer so that the same path can also post a notice with no message at all.
    const auto post = [&](const KRC::KRCMessage *message) {
        KRC::KRCRoomMessageNotification notice(KRC::KRCChannel::kNDI);
        notice.SetValue(message);
        session.GetNotificationCenter()->PostNotification(&notice);
    };
    KRC::KRCNDIUsageSettings value;
    value.isPersistentNDIEnabled = 1;
    const KRC::KRCRoomMessage<KRC::KRCNDIUsageSettings> valid(settingsNumber, settingsName, 3, value);

    auto ndi = Helper<KRC::KRCNDIHelper>("KRCNDI");
    auto sink = std::make_shared<NdiSettingsSink>();
    ndi->AddSink(sink);
    // A second helper on the same session observes the same channel on its own, so each valid
    // message must reach the sinks of both.
    std::shared_ptr<KRC::KRCNDIHelper> second = KRC::KRCNDIHelper::Create(&session);
    auto secondSink = std::make_shared<NdiSettingsSink>();
    second->AddSink(secondSink);
    EXPECT_TRUE(log.Contains("::KRCNDIHelper] [LifeCycle] pKaloRoomsService = "));

    // Counted after both helpers have logged their creation, so from here on any extra line would
    // come from an ignored message.
    const size_t linesBefore = log.Lines().size();
    // Number and record are right and only the name is unknown, which shows that the name decides
    // and not the number.
    const KRC::KRCRoomMessage<KRC::KRCNDIUsageSettings> unknown(settingsNumber, "KRCPtEventNoSuchEvent", 3, value);
    // The name is known but the record is an int. It has to be recognised by its type and dropped,
    // since reading it as usage settings would be wrong.
    const KRC::KRCRoomMessage<int> otherRecord(settingsNumber, settingsName, 3, 1);
    KRC::KRCRoomMessage<KRC::KRCNDIUsageSettings> noRecord;
    noRecord.eventName = settingsName;
    for (const KRC::KRCMessage *message :
         std::vector<const KRC::KRCMessage *>{&unknown, &otherRecord, &noRecord, nullptr})
        post(message);
    EXPECT_EQ(sink->settings, 0);
    EXPECT_EQ(secondSink->settings, 0);
    EXPECT_FALSE(session.GetRawPreMeetingContext()->GetNdiUsageSettings().isPersistentNDIEnabled);
    EXPECT_EQ(log.Lines().size(), linesBefore) << "an ignored message writes nothing";

    // The same channel delivers a valid message, so the silence before came from the checks and
    // not from a missing observer.
    post(&valid);
    EXPECT_EQ(sink->settings, 1);
    EXPECT_EQ(secondSink->settings, 1);

    // Releases the last reference. The destructor must withdraw the observer, or the next post
    // would call into a destroyed helper.
    second.reset();
    EXPECT_TRUE(log.Contains("::~KRCNDIHelper] [LifeCycle] "));
    post(&valid);
    EXPECT_EQ(sink->settings, 2);
    EXPECT_EQ(secondSink->settings, 1) << "a helper that has gone hears nothing";
}

TEST_F(DeviceHelpers, HwioNotificationsWithoutTheirPart) {
    auto hwio = Helper<KRC::KRCHWIOHelper>("KRCHWIO");
    auto sink = std::make_shared<StatusSink>();
    hwio->AddSink(sink);
    EXPECT_FALSE(hwio->IsHWIOServiceAvailable()) << "no status reported yet";

    // A list answer without its list reaches the sinks with an empty record.
    ASSERT_TRUE(Receive(Hwio(pb::HWIODeviceREQ::LIST_DEVICES, false)));
    // A service status without its status stores an empty one, marked present, and tells 0.
    ASSERT_TRUE(Receive(Hwio(pb::HWIODeviceREQ::SERVICE_STATUS, true)));
    // Stores an available status first, so that the empty one which follows has something to
    // overwrite. Both flags are set because the service does not count as available with one of
    // them missing. The lambda is called on the spot to build the record inside the argument.
    session.GetRawPreMeetingContext()->SetHWIOServiceStatus([] {
        KRC::KRCHWIOInfo available;
        available.isServiceAvailable = available.isFeatureAllowed = 1;
        return available;
    }());
    ASSERT_TRUE(hwio->IsHWIOServiceAvailable());
    ASSERT_TRUE(Receive(Hwio(pb::HWIODeviceREQ::SERVICE_STATUS, false)));
    // The first status has the service available but the feature not allowed, the second has no
    // content at all; both are reported as 0.
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"list:0:0", "status:0", "status:0"}));
    // An empty status is still a reported status: it counts as present, and yet the service is not
    // available.
    EXPECT_TRUE(session.GetRawPreMeetingContext()->HasHWIOServiceStatus());
    EXPECT_FALSE(hwio->IsHWIOServiceAvailable());
}

TEST_F(DeviceHelpers, RefusedLocalDeviceIsNotStoredButReported) {
    auto dante = Helper<KRC::KRCDeviceSettingHelper>("KRCDeviceSetting");
    auto sink = std::make_shared<LocalDeviceSink>();
    dante->AddSink(sink);
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_LOCAL_NETWORK_AUDIO_DEVICE);
    auto *d = n.mutable_local_network_audio_device();
    d->set_type(pb::LocalNetworkAudioDeviceNOT::CREATE_LOCAL_NETWORK_AUDIO_DEVICE);
    // The device details are filled in although the result is 5, so the helper has to go by the
    // result and not by whether a device is there.
    d->set_result(5);
    d->mutable_local_device()->set_network_device_name("Room Dante");
    ASSERT_TRUE(Receive(n));
    EXPECT_FALSE(session.GetRawPreMeetingContext()->GetLocalNetworkAudioDeviceInfo().has_value());
    // The same message is sent again with only the result changed, so the result alone accounts
    // for the device being stored this time.
    d->set_result(0);
    ASSERT_TRUE(Receive(n));
    EXPECT_TRUE(session.GetRawPreMeetingContext()->GetLocalNetworkAudioDeviceInfo().has_value());

    // An unsolicited connection update carries connections only.
    pb::MeetingNotificationProto update;
    update.set_type(pb::MeetingRequestProto::MT_NETWORK_AUDIO_BROADCAST);
    update.mutable_network_audio_broadcast()->set_type(pb::NetworkAudioBroadcastNOT::CONNECTION_UPDATE);
    ASSERT_TRUE(Receive(update));
    // The sink hears the refused creation as well as the successful one. The update carries no
    // connections and is still reported, with a count of 0.
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"create:5", "create:0", "update:0"}));
}

TEST_F(DeviceHelpers, NdiSourcePinnedByType) {
    auto ndi = Helper<KRC::KRCNDIHelper>("KRCNDI");
    // Builds a source from type, ID and output index; the gallery needs more fields, which are
    // added separately below.
    const auto source = [](KRC::KRCNDISourceType type, int id, int index) {
        KRC::KRCNDISource s;
        s.type = type;
        s.sourceID = id;
        s.ndiIndex = index;
        return s;
    };
    KRC::KRCNDIUsageInfo usage;
    usage.isNDIEnabled = 1;
    usage.maxCount = 4;
    usage.sources.push_back(source(KRC::KRCNDISourceTypeUser, 16385, 0));
    usage.sources.push_back(source(KRC::KRCNDISourceTypeUser, 1023, 1));
    KRC::KRCNDISource gallery = source(KRC::KRCNDISourceTypeGallery, 0, 2);
    gallery.sourceTypeIndex = 1;
    gallery.gelleryMaxRows = 3;
    gallery.gelleryMaxColumns = 3;
    usage.sources.push_back(gallery);
    usage.sources.push_back(source(KRC::KRCNDISourceTypeActiveSpeaker, 0, 3));
    session.GetRawMeetingContext()->SetNdiUsageInfo(usage);

    // Differs from the pinned gallery only in having 4 columns where that one has 3, which is
    // enough to make it another source.
    KRC::KRCNDISource otherGrid = gallery;
    otherGrid.gelleryMaxColumns = 4;
    struct Case {
        const char *name;
        KRC::KRCNDISource source;
        bool pinned;
    };
    // User IDs are not compared digit for digit. 16385 and 16387 are the same user, while 1023 and
    // 1024 are not; this fits a split at multiples of 1024, where whole division gives 16 and 16
    // for the first pair, 0 and 1 for the second. The output index must match too, and the last
    // case uses output 3, which is taken by the active speaker, to show that type none does not
    // match it.
    const Case cases[] = {
        {"same user, another stream", source(KRC::KRCNDISourceTypeUser, 16387, 0), true},
        {"same user on another output", source(KRC::KRCNDISourceTypeUser, 16385, 1), false},
        {"ids 1023 and 1024 are different users", source(KRC::KRCNDISourceTypeUser, 1024, 1), false},
        {"gallery of the same page and grid", gallery, true},
        {"gallery of another grid", otherGrid, false},
        {"active speaker, any id", source(KRC::KRCNDISourceTypeActiveSpeaker, 99, 3), true},
        {"type none is never pinned", source(KRC::KRCNDISourceTypeNone, 0, 3), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ndi->IsNDISourcePinned(c.source), c.pinned) << c.name;
    // The usage is enabled and allows 4 sources, yet it is not available until the room has also
    // reported its NDI settings.
    EXPECT_FALSE(ndi->IsNDIUsageAvailable()) << "no NDI settings reported";
    // Default settings are enough: what counts is that settings were reported, not what they
    // contain.
    session.GetRawPreMeetingContext()->SetNdiUsageSettings(KRC::KRCNDIUsageSettings());
    EXPECT_TRUE(ndi->IsNDIUsageAvailable());

    // A usage report without its usage replaces the stored one with the default: NDI off, nothing pinned.
    pb::MeetingNotificationProto bare;
    bare.set_type(pb::MeetingRequestProto::MT_NDI_USAGE);
    bare.mutable_ndi_usage()->set_action(pb::NDIUsageREQ::NDI_ACTION_UNPIN);
    ASSERT_TRUE(Receive(bare));
    EXPECT_TRUE(session.GetRawMeetingContext()->GetNdiUsageInfo().sources.empty());
    EXPECT_FALSE(session.GetRawMeetingContext()->GetNdiUsageInfo().isNDIEnabled);
    // The settings are still stored, so this time the answer is false because of the usage that
    // was reset.
    EXPECT_FALSE(ndi->IsNDIUsageAvailable());

    // The local record still has NDI enabled and its four sources, so the maximum of 0 alone makes
    // it unavailable.
    usage.maxCount = 0;
    session.GetRawMeetingContext()->SetNdiUsageInfo(usage);
    EXPECT_FALSE(ndi->IsNDIUsageAvailable());
}

// The device snapshot and the volume answer applied without a link: only what changed reaches the
// sinks; an answer for a device that is not the current one changes no volume.
struct SnapshotSink : KRC::IKRCDeviceSettingHelperSink {
    std::vector<std::string> calls;
    void OnMicrophoneListChanged(const std::vector<KRC::KRCDevice> &) override { calls.push_back("micList"); }
    // An absent device is written as "-", so that losing the current microphone could not be
    // mistaken for a device with an empty ID.
    void OnCurrentMicrophoneChanged(const Pmx::OptionalField<KRC::KRCDevice> &d) override {
        calls.push_back("mic:" + (d.has_value() ? d.value().id.str() : std::string("-")));
    }
    // The volume is cut to a whole number to keep the text short: 30.0 becomes "spkVolume:30".
    void OnCurrentSpeakerVolumeChanged(float v) override { calls.push_back("spkVolume:" + std::to_string(int(v))); }
    void OnDeviceInfosChanged(const KRC::KRCDeviceInfos &) override { calls.push_back("infos"); }
    void OnSetDeviceVolumeResult(const KRC::KRCSetDeviceRes &r) override {
        calls.push_back("result:" + r.deviceID.str());
    }
};

TEST_F(DeviceHelpers, DeviceSnapshotAndVolumeAnswer) {
    auto devices = Helper<KRC::KRCDeviceSettingHelper>("KRCDeviceSetting");
    auto sink = std::make_shared<SnapshotSink>();
    devices->AddSink(sink);
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_GET_DEVICE_INFO);
    auto *infos = n.mutable_device_update()->mutable_infos();
    for (const char *id : {"mic-1", "mic-2", "mic-3"}) {
        auto *m = infos->add_microphones();
        m->set_device_id(id);
        // For mic-2 and mic-3 the comparison is true, so both arrive as selected.
        m->set_selected(std::string(id) != "mic-1"); // two marked: the later one is current
    }
    auto *speaker = infos->add_speakers();
    speaker->set_device_id("spk-1");
    speaker->set_selected(true);
    infos->set_speaker_volume(30);
    ASSERT_TRUE(Receive(n));
    // The general report comes first and the individual changes follow. The speakers changed as
    // well, but this sink does not override a callback for their list, so nothing about it is
    // recorded.
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"infos", "micList", "mic:mic-3", "spkVolume:30"}));
    sink->calls.clear();
    ASSERT_TRUE(Receive(n));
    // The general report is sent even when the snapshot is identical; the callbacks for single
    // changes are not.
    EXPECT_EQ(sink->calls, std::vector<std::string>{"infos"}) << "nothing changed the second time";

    // Answers to a speaker volume: another device's changes nothing; the current one at its own volume
    // only stores it.
    const auto answer = [](const char *deviceId, int volume) {
        pb::PTResponseProto r;
        r.set_type(pb::PTRequestProto::PT_SET_DEVICE);
        r.mutable_common_res()->set_result(0);
        // The answer itself holds just a result, so the request it belongs to is sent along with
        // it; the device and volume are found in that part.
        r.mutable_pt_request_data()->set_request_id("x@1");
        auto *s = r.mutable_pt_request_data()->mutable_set_media()->mutable_setting();
        s->set_operation_type(pb::MediaDeviceSetting::SET_VOLUME);
        s->set_device_type(pb::MediaDeviceSetting::SPEAKER);
        s->set_device_id(deviceId);
        s->set_volume(volume);
        return r;
    };
    sink->calls.clear();
    ASSERT_TRUE(Receive(answer("spk-9", 70)));
    ASSERT_TRUE(Receive(answer("spk-1", 30)));
    // The volume 70 belongs to spk-9, which is not the current speaker, and 30 is what spk-1
    // already had. Both answers are reported as results, and neither causes a volume callback.
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"result:spk-9", "result:spk-1"}));
    ASSERT_TRUE(Receive(answer("spk-1", 45)));
    // Looks at the last call only: the result for the device comes at the end, whatever was
    // reported before it.
    EXPECT_EQ(sink->calls.back(), "result:spk-1");
    EXPECT_FLOAT_EQ(devices->GetSpeakerVolume(), 45.0f);

    EXPECT_FALSE(devices->GetVirtualAudioDevice("mic-1", KRC::KRCVirtualAudioDeviceTypeUnknown).has_value());
    EXPECT_FALSE(devices->GetVirtualAudioDevice("mic-1", KRC::KRCVirtualAudioDeviceTypeMicrophone).has_value());
    EXPECT_TRUE(devices->GetDocCameraList().empty());
    EXPECT_FALSE(devices->ConfirmNumberOfCombinedMicrophone(2)) << "the current microphone is not combined";
}

// The speaker test's event carries the room's progress notes (kind 3) and its answers (kind 2); any
// other kind is logged and dropped, and a record of the wrong type reaches no one.
struct SpeakerTestSink : KRC::IKRCDeviceSettingHelperSink {
    // Notes and results share one list, so the test can see that each kind reached the right
    // callback.
    std::vector<std::string> calls;
    void OnSpeakerTestingNotification(const KRC::KRCTestSpeakerNot &n) override {
        calls.push_back("note:" + std::to_string(n.volume));
    }
    void OnSpeakerTestingResult(const KRC::KRCTestSpeakerRes &r) override {
        calls.push_back("result:" + std::to_string(r.result));
    }
};

TEST_F(DeviceHelpers, SpeakerTestMessagesByKind) {
    auto devices = Helper<KRC::KRCDeviceSettingHelper>("KRCDeviceSetting");
    auto sink = std::make_shared<SpeakerTestSink>();
    devices->AddSink(sink);
    const KRC::KRCEventKey key(KRC::KRCPtEventSpeakerTesting);
    KRC::KRCTestSpeakerNot note;
    note.volume = 7;
    KRC::KRCTestSpeakerRes res;
    res.result = 3;
    const KRC::KRCRoomMessage<KRC::KRCTestSpeakerNot> noteMessage(key.number, key.name, 3, note);
    // The kind and the record type have to agree: 2 goes with a result and 3 with a note. The two
    // messages after this one break the rule in one way each, the first by using kind 1 and the
    // second by sending a result record as kind 3.
    const KRC::KRCRoomMessage<KRC::KRCTestSpeakerRes> resMessage(key.number, key.name, 2, res);
    const KRC::KRCRoomMessage<KRC::KRCTestSpeakerNot> command(key.number, key.name, 1, note);
    const KRC::KRCRoomMessage<KRC::KRCTestSpeakerRes> resAsNote(key.number, key.name, 3, res);
    for (const KRC::KRCMessage *message :
         std::vector<const KRC::KRCMessage *>{&noteMessage, &resMessage, &command, &resAsNote}) {
        KRC::KRCRoomMessageNotification notice(KRC::KRCChannel::kDeviceSetting);
        notice.SetValue(message);
        session.GetNotificationCenter()->PostNotification(&notice);
    }
    // Four messages are posted and two arrive. The command leaves a log line that names its kind.
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"note:7", "result:3"}));
    EXPECT_TRUE(log.Contains("unexpected message type:1 when handle event:KRCPtEventSpeakerTesting"));
}

// Applying a meeting's video settings is a usage the common service reports, whether or not the
// request reaches the room.
TEST_F(DeviceHelpers, ApplyingMeetingVideoSettingsIsTracked) {
    auto devices = Helper<KRC::KRCDeviceSettingHelper>("KRCDeviceSetting");
    std::vector<int64_t> tracked;
    // Usage events go through the shared centre for the default room and not through the centre of
    // this session, so the observer has to be registered there.
    KRC::KRCNotificationCenter *center =
        KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(KRC::kDefaultRoomCenterName);
    center->AddObserver("nnTrackingTelemetryEvent", this, [&tracked](KRC::KRCNotification *n) {
        // The centre passes on a general notification; the cast picks out those that carry a
        // tracking record and ignores others under the same name.
        if (auto *v = dynamic_cast<KRC::KRCValueNotification<KRC::KRCTrackingEventInfo> *>(n))
            tracked.push_back(v->GetValue().eventId);
    });
    // Cancelling is not a tracked usage, so the list must still be empty before the settings are
    // applied.
    devices->CancelMeetingVideoSettings("evt-1");
    EXPECT_TRUE(tracked.empty());
    devices->ApplyMeetingVideoSettings("evt-1");
    // The observer refers to a local vector and the centre outlives the test, so it has to be
    // removed before the vector goes out of scope.
    center->RemoveObserver(this);
    EXPECT_EQ(tracked, std::vector<int64_t>{207});
}

// The helper's lookups over what the room reported: exact IDs, the multi-camera maximum counted
// without the selected camera, a companion room whose cameras are disabled, and the shared NDI source.
TEST_F(DeviceHelpers, CameraQueries) {
    auto devices = Helper<KRC::KRCDeviceSettingHelper>("KRCDeviceSetting");
    KRC::KRCPreMeetingContext *context = session.GetRawPreMeetingContext();
    // Takes the multi-camera flag and the selected flag as numbers, in that order; camera("cam-1",
    // 1, 1) has both.
    const auto camera = [](const char *id, int multi, int selected) {
        KRC::KRCDevice d;
        d.id = id;
        d.selectedMultiDevice = multi;
        d.selected = selected;
        return d;
    };
    context->m_DeviceInfos.maxMultiCameraCount = 2;
    // One camera is enabled for multi-camera use and it is the selected one, so the count is 0
    // against a maximum of 2.
    context->m_DeviceInfos.cameras = {camera("cam-1", 1, 1), camera("cam-2", 0, 0), camera("cam-3", 0, 0)};
    EXPECT_FALSE(devices->IsEnabledMultiCameraCountReachedMaximum()) << "the selected camera does not count";
    // Now three cameras are enabled. Without the selected one 2 remain, which equals the maximum,
    // so reaching it is enough and exceeding it is not needed.
    context->m_DeviceInfos.cameras = {camera("cam-1", 1, 1), camera("cam-2", 1, 0), camera("cam-3", 1, 0)};
    EXPECT_TRUE(devices->IsEnabledMultiCameraCountReachedMaximum());

    context->UpdateNDIDeviceList({camera("ndi-1", 0, 0)});
    // The first two entries describe the same companion room, once with its cameras left disabled
    // and once with them enabled. The third is another room that has a camera with the same ID.
    KRC::KRCCompanionKRDeviceInfo off, on, later;
    off.companionKRID = on.companionKRID = "zr-1";
    later.companionKRID = "zr-2";
    off.cameraList = on.cameraList = later.cameraList = {camera("zcam", 0, 0)};
    on.isCameraEnable = later.isCameraEnable = 1;

    struct Lookup {
        const char *name;
        std::vector<KRC::KRCCompanionKRDeviceInfo> companions;
        // A plain function pointer is enough, because the lambdas in the table capture nothing and
        // can be converted to it.
        const KRC::KRCDevice *(*find)(KRC::KRCDeviceSettingHelper &);
        const char *expected; // null: not found
    };
    // With the entries {later, on} both rooms have a camera called zcam, and the room ID has to
    // pick the right one. With {off, on} the disabled entry comes first and ends the search: the
    // enabled entry for the same room is not tried.
    const std::vector<Lookup> lookups = {
        {"room camera", {}, [](auto &h) { return h.GetCameraFromKR("cam-2"); }, "cam-2"},
        {"room camera differing in case", {}, [](auto &h) { return h.GetCameraFromKR("CAM-2"); }, nullptr},
        {"NDI source is no room camera", {}, [](auto &h) { return h.GetCameraFromKR("ndi-1"); }, nullptr},
        {"NDI source", {}, [](auto &h) { return h.GetNDIDeviceFromKR("ndi-1"); }, "ndi-1"},
        {"companion camera", {later, on}, [](auto &h) { return h.GetCameraFromZAD("zcam", "zr-1"); }, "zcam"},
        {"companion room with cameras disabled",
         {off, on},
         [](auto &h) { return h.GetCameraFromZAD("zcam", "zr-1"); },
         nullptr},
        {"unknown companion room", {on}, [](auto &h) { return h.GetCameraFromZAD("zcam", "zr-9"); }, nullptr},
    };
    for (const Lookup &l : lookups) {
        SCOPED_TRACE(l.name);
        // Set anew for each case, so no companion room is left over from the case before.
        context->SetCompanionKRDeviceInfos(l.companions);
        const KRC::KRCDevice *found = l.find(*devices);
        if (l.expected) {
            // Stops the test on a null pointer before the next line reads the ID through it.
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->id, l.expected);
        } else {
            EXPECT_EQ(found, nullptr);
        }
    }

    KRC::KRCCameraSharingStatus sharing;
    sharing.isSharing = 1;
    sharing.deviceId = "cam-2";
    session.GetRawMeetingContext()->SetCameraSharingStatus(sharing);
    // Sharing blocks a camera only if it is an NDI source. With cam-2 shared both lookups give
    // true; once the shared device is ndi-1, that source can no longer be selected.
    EXPECT_TRUE(devices->IsCameraSelectable("cam-2")) << "an ordinary camera being shared";
    EXPECT_TRUE(devices->IsCameraSelectable("ndi-1")) << "an NDI source not being shared";
    sharing.deviceId = "ndi-1";
    session.GetRawMeetingContext()->SetCameraSharingStatus(sharing);
    EXPECT_FALSE(devices->IsCameraSelectable("ndi-1"));
}

} // namespace
