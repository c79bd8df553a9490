// A decoded room message on its way through the parser manager into the parsers, as the room session
// hands it on. The first byte picks the kind (a PT or meeting request, response or notification, read
// directly, so every parser is one event number away), or a whole envelope dispatched by its type; the
// rest is the message. Checked: what a parser makes of a message does not depend on earlier messages of
// another manager (a fresh manager answers the same), on how its fields lie on the wire (the message
// re-encoded in its canonical form is handled alike), or on its having been handled once already by the
// same manager (no crash, no leak, no state that breaks the next message); and every message a parser posts
// carries the name its event has in its enumeration's table, which the core helpers dispatch on (a name spelt
// otherwise reaches no handler).
// Besides libFuzzer's byte mutations, a custom mutator changes the message as a message of its kind's type, read
// from the room schema (ProtoSchema.h): an enum takes its declared values, fields and sub-messages appear and
// vanish. The seeds hold every kind's events (written by room_parsers_seeds.cpp, kept where they add coverage).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "FuzzCheck.h"
#include "FuzzQuiet.h"
#include "FuzzRun.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Parser/KRCRoomMessage.h"
#include "ProtoSchema.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCPtEvent.h"

namespace {

namespace pb = us::kalo::kalopresence;

const char *const kRoom = "fuzz-room";

enum Kind { kPtRequest, kMeetingRequest, kPtResponse, kMeetingResponse, kPtNotification, kMeetingNotification,
            kEnvelope, kKinds };

// The schema type of each kind's message.
const char *const kKindTypes[kKinds] = {
    ".us.kalo.kalopresence.PTRequestProto",      ".us.kalo.kalopresence.MeetingRequestProto",
    ".us.kalo.kalopresence.PTResponseProto",     ".us.kalo.kalopresence.MeetingResponseProto",
    ".us.kalo.kalopresence.PTNotificationProto", ".us.kalo.kalopresence.MeetingNotificationProto",
    ".us.kalo.kalopresence.KaloPresenceMessage"};

// The manager's answer for one message of a kind; -1 when the bytes do not decode as that kind.
int Dispatch(KRC::KRCParserManager &manager, Kind kind, const std::string &bytes) {
    switch (kind) {
    case kPtRequest: {
        pb::PTRequestProto m;
        return m.ParseFromString(bytes) ? manager.ParsePTRequestProto(m) : -1;
    }
    case kMeetingRequest: {
        pb::MeetingRequestProto m;
        return m.ParseFromString(bytes) ? manager.ParseMTRequestProto(m) : -1;
    }
    case kPtResponse: {
        pb::PTResponseProto m;
        return m.ParseFromString(bytes) ? manager.ParsePTResponseProto(m) : -1;
    }
    case kMeetingResponse: {
        pb::MeetingResponseProto m;
        return m.ParseFromString(bytes) ? manager.ParseMTResponseProto(m) : -1;
    }
    case kPtNotification: {
        pb::PTNotificationProto m;
        return m.ParseFromString(bytes) ? manager.ParsePTNotificationProto(m) : -1;
    }
    case kMeetingNotification: {
        pb::MeetingNotificationProto m;
        return m.ParseFromString(bytes) ? manager.ParseMTNotificationProto(m) : -1;
    }
    case kEnvelope:
    case kKinds:
        break;
    }
    pb::KaloPresenceMessage m;
    if (!m.ParseFromString(bytes) || !m.has_type()) return -1;
    switch (m.type()) {
    case pb::KaloPresenceMessage::PT_REQUEST:
        return m.has_pt_request() && manager.ParsePTRequestProto(m.pt_request());
    case pb::KaloPresenceMessage::MEETING_REQUEST:
        return m.has_meeting_request() && manager.ParseMTRequestProto(m.meeting_request());
    case pb::KaloPresenceMessage::PT_RESPONSE:
        return m.has_pt_response() && manager.ParsePTResponseProto(m.pt_response());
    case pb::KaloPresenceMessage::MEETING_RESPONSE:
        return m.has_meeting_response() && manager.ParseMTResponseProto(m.meeting_response());
    case pb::KaloPresenceMessage::PT_NOTIFICATION:
        return m.has_pt_notification() && manager.ParsePTNotificationProto(m.pt_notification());
    case pb::KaloPresenceMessage::MEETING_NOTIFICATION:
        return m.has_meeting_notification() && manager.ParseMTNotificationProto(m.meeting_notification());
    default:
        return 0;
    }
}

// The channels the parsers post on.
const char *const kChannels[] = {KRC::KRCChannel::kParseInitInfo,
                                 KRC::KRCChannel::kPreMeeting,
                                 KRC::KRCChannel::kPhoneCall,
                                 KRC::KRCChannel::kScreenOperation,
                                 KRC::KRCChannel::kContact,
                                 KRC::KRCChannel::kMeetingList,
                                 KRC::KRCChannel::kRoomControl,
                                 KRC::KRCChannel::kVirtualBackground,
                                 KRC::KRCChannel::kDeviceSetting,
                                 KRC::KRCChannel::kNDI,
                                 KRC::KRCChannel::kRoomSetting,
                                 KRC::KRCChannel::kMeeting,
                                 KRC::KRCChannel::kKaloApps,
                                 KRC::KRCChannel::kMeetingReminder,
                                 KRC::KRCChannel::kBYOD,
                                 KRC::KRCChannel::kVoiceCommand,
                                 KRC::KRCChannel::kNetworkWBC,
                                 KRC::KRCChannel::kHWIO,
                                 KRC::KRCChannel::kHardware,
                                 KRC::KRCChannel::kCompanion,
                                 KRC::KRCChannel::kMeetingChat,
                                 KRC::KRCChannel::kPolling,
                                 KRC::KRCChannel::kQA,
                                 KRC::KRCChannel::kMeetingControl,
                                 KRC::KRCChannel::kBreakoutRoom,
                                 KRC::KRCChannel::kReactionEmoji,
                                 KRC::KRCChannel::kAudio,
                                 KRC::KRCChannel::kVideo,
                                 KRC::KRCChannel::kShare,
                                 KRC::KRCChannel::kClosedCaption,
                                 KRC::KRCChannel::kWebinar,
                                 KRC::KRCChannel::kWhiteboard,
                                 KRC::KRCChannel::kInvite,
                                 KRC::KRCChannel::kRecording,
                                 KRC::KRCChannel::kCameraControl,
                                 KRC::KRCChannel::kWaitingRoom,
                                 KRC::KRCChannel::kParticipant,
                                 KRC::KRCChannel::kViewLayout,
                                 KRC::KRCChannel::kSmartTag,
                                 KRC::KRCChannel::kWebinarBO};

// The name a room message's event has in its enumeration's table, by the enumeration its name gives.
std::string TableNameOf(const KRC::KRCMessage &m) {
    const auto event = static_cast<uint32_t>(m.event);
    if (m.eventName.rfind("KRCPtEvent", 0) == 0) return KRC::EventNameFromKRCPtEvent(KRC::KRCPtEvent(event));
    if (m.eventName.rfind("KRCMeetingEvent", 0) == 0)
        return KRC::EventNameFromKRCMeetingEvent(KRC::KRCMeetingEvent(event));
    return {};
}

// Watches every parser channel of the room's centre while it lives: each posted message must carry its event's
// name from the table.
class PostedNames {
public:
    PostedNames() : m_center(KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kRoom)) {
        for (const char *channel : kChannels)
            m_center->AddObserver(channel, this, [](KRC::KRCNotification *n) {
                const KRC::KRCMessage *m = KRC::RoomMessageFrom(n);
                if (!m) return;
                FUZZ_CHECK(!m->eventName.empty() && TableNameOf(*m) == m->eventName);
            });
    }
    ~PostedNames() { m_center->RemoveObserver(this); }
    PostedNames(const PostedNames &) = delete;
    PostedNames &operator=(const PostedNames &) = delete;

private:
    KRC::KRCNotificationCenter *m_center;
};

// The message re-encoded in canonical form: fields in number order, repeated scalars packed, a field
// given twice merged.
std::string Known(Kind kind, const std::string &bytes) {
    pb::KaloPresenceMessage envelope;
    google::protobuf::MessageLite *m = nullptr;
    pb::PTRequestProto ptRequest;
    pb::MeetingRequestProto meetingRequest;
    pb::PTResponseProto ptResponse;
    pb::MeetingResponseProto meetingResponse;
    pb::PTNotificationProto ptNotification;
    pb::MeetingNotificationProto meetingNotification;
    switch (kind) {
    case kPtRequest: m = &ptRequest; break;
    case kMeetingRequest: m = &meetingRequest; break;
    case kPtResponse: m = &ptResponse; break;
    case kMeetingResponse: m = &meetingResponse; break;
    case kPtNotification: m = &ptNotification; break;
    case kMeetingNotification: m = &meetingNotification; break;
    default: m = &envelope; break;
    }
    FUZZ_CHECK(m->ParseFromString(bytes));
    std::string out;
    FUZZ_CHECK(m->SerializeToString(&out));
    return out;
}

} // namespace

// libFuzzer's own mutations (absent from the replay program, which mutates nothing).
extern "C" __attribute__((weak)) size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed) {
    static fuzzsession::ProtoSchema schema;
    static int types[kKinds];
    static const bool loaded = [] {
        // A meeting response's event is an int32 of the meeting events' values.
        if (!schema.LoadFile(KRC_FUZZ_ROOM_SCHEMA) ||
            !schema.ReadAsEnum(kKindTypes[kMeetingResponse], 1,
                               ".us.kalo.kalopresence.MeetingRequestProto.MeetingEvent"))
            return false;
        for (int k = 0; k < kKinds; ++k)
            if ((types[k] = schema.MessageIndex(kKindTypes[k])) < 0) return false;
        return true;
    }();
    FUZZ_CHECK(loaded);
    std::mt19937 random(seed);
    if (size > 0 && random() % 4 != 0) {
        std::string bytes(reinterpret_cast<const char *>(data + 1), size - 1);
        if (fuzzsession::MutateTypedMessage(schema, types[data[0] % kKinds], bytes, random) &&
            bytes.size() + 1 <= maxSize) {
            std::memcpy(data + 1, bytes.data(), bytes.size());
            return bytes.size() + 1;
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size == 0) return 0;
    const Kind kind = static_cast<Kind>(data[0] % kKinds);
    const std::string bytes(reinterpret_cast<const char *>(data + 1), size - 1);
    int first = 0;
    {
        const PostedNames names;
        KRC::KRCParserManager manager;
        manager.SetRoomID(kRoom);
        first = Dispatch(manager, kind, bytes);
        if (first >= 0) {
            // The same manager once more: whatever the first pass left behind must carry a second one.
            Dispatch(manager, kind, bytes);
        }
    }
    if (first >= 0) {
        KRC::KRCParserManager fresh;
        fresh.SetRoomID(kRoom);
        FUZZ_CHECK(Dispatch(fresh, kind, bytes) == first);
        KRC::KRCParserManager again;
        again.SetRoomID(kRoom);
        FUZZ_CHECK(Dispatch(again, kind, Known(kind, bytes)) == first);
    }
    KRC::KRCNotificationCenterManager::SharedInstance()->Cleanup();
    return 0;
}
