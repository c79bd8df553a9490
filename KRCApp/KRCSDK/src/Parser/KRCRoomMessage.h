#pragma once
// A decoded message from the room as the parsers announce it: the SDK's own event code and name,
// what the room sent (request, response or notification) and the converted payload. Posted
// synchronously on the room's notification centre under the parser's channel name; it lives only
// while the post runs, so an observer that needs the payload later copies it.

#include <cstdint>
#include <string>
#include <utility>

#include <pmx/OptionalField.h>

#include "Util/KRCEventKey.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotification.h"

namespace KRC {

// What the room sent.
enum KRCRoomMessageType : int32_t {
    KRCRoomMessageTypeRequest = 1,
    KRCRoomMessageTypeResponse = 2,
    KRCRoomMessageTypeNotification = 3,
};

class KRCMessage {
public:
    KRCMessage() = default;
    KRCMessage(int32_t event, std::string eventName, int32_t messageType)
        : event(event), eventName(std::move(eventName)), messageType(messageType) {}
    virtual ~KRCMessage() = default;
    KRCMessage(const KRCMessage &) = default;
    KRCMessage &operator=(const KRCMessage &) = default;

    int32_t event = 0;     // a KRCPtEvent or KRCMeetingEvent value, never the wire number
    std::string eventName; // "KRCPtEvent..." or "KRCMeetingEvent..." + the event's name
    int32_t messageType = 0;
};

template <typename T> class KRCRoomMessage : public KRCMessage {
public:
    KRCRoomMessage() = default;
    KRCRoomMessage(int32_t event, std::string eventName, int32_t messageType, const T &payload)
        : KRCMessage(event, std::move(eventName), messageType), value(payload) {}
    // The message of an event under its key, as the parsers post it.
    KRCRoomMessage(KRCEventKey event, int32_t messageType, const T &payload)
        : KRCRoomMessage(event.number, event.name, messageType, payload) {}
    // A payload the parser is done with moves in (a page of participants is not copied record by record).
    KRCRoomMessage(int32_t event, std::string eventName, int32_t messageType, T &&payload)
        : KRCMessage(event, std::move(eventName), messageType), value(std::move(payload)) {}
    KRCRoomMessage(KRCEventKey event, int32_t messageType, T &&payload)
        : KRCRoomMessage(event.number, event.name, messageType, std::move(payload)) {}
    ~KRCRoomMessage() override = default;

    const Pmx::OptionalField<T> &GetValue() const { return value; }

    Pmx::OptionalField<T> value;
};

// The notification that carries a room message: its value is the message's address.
using KRCRoomMessageNotification = KRCValueNotification<const KRCMessage *>;

// The room message inside a notification, null when the notification carries none.
inline const KRCMessage *RoomMessageFrom(const KRCNotification *notification) {
    auto *carrier = dynamic_cast<const KRCRoomMessageNotification *>(notification);
    return carrier ? carrier->GetValue() : nullptr;
}

// The payload of a room message of the expected type, null on another type or an absent payload.
template <typename T> const T *RoomMessagePayload(const KRCMessage *message) {
    auto *typed = dynamic_cast<const KRCRoomMessage<T> *>(message);
    if (!typed || !typed->value.has_value()) return nullptr;
    return &typed->value.Get();
}

// The handlers a helper has for one event, by what the room sent; a missing one is null.
template <typename Owner> struct KRCMessageKindHandlers {
    void (Owner::*onRequest)(const KRCMessage *) = nullptr;
    void (Owner::*onResponse)(const KRCMessage *) = nullptr;
    void (Owner::*onNotification)(const KRCMessage *) = nullptr;
};

// Hands a room message to its owner's handler for what the room sent. A kind the owner has no handler
// for changes nothing and, unless `logUnexpected` is false, is logged under the owner and `method`.
template <typename Owner>
void DispatchByKind(Owner *owner, const char *method, const KRCMessage *message,
                    const KRCMessageKindHandlers<Owner> &handlers, bool logUnexpected = true) {
    if (!owner || !message) return;
    void (Owner::*handler)(const KRCMessage *) = nullptr;
    switch (message->messageType) {
    case KRCRoomMessageTypeRequest: handler = handlers.onRequest; break;
    case KRCRoomMessageTypeResponse: handler = handlers.onResponse; break;
    case KRCRoomMessageTypeNotification: handler = handlers.onNotification; break;
    default: break;
    }
    if (handler)
        (owner->*handler)(message);
    else if (logUnexpected)
        KRC_LINE_OBJ(3, owner, method) << "unexpected message type:" << message->messageType
                                       << " when handle event:" << message->eventName;
}

// Channel names the room's parsers post under.
namespace KRCChannel {
inline constexpr const char *kParseInitInfo = "nnParseInitInfo";
inline constexpr const char *kPreMeeting = "nnPreMeeting";
inline constexpr const char *kPhoneCall = "nnPhoneCall";
inline constexpr const char *kScreenOperation = "nnScreenOperation";
inline constexpr const char *kContact = "nnContact";
inline constexpr const char *kMeetingList = "nnMeetingList";
inline constexpr const char *kRoomControl = "nnRoomControl";
inline constexpr const char *kVirtualBackground = "nnVirtualBackground";
inline constexpr const char *kDeviceSetting = "nnDeviceSetting";
inline constexpr const char *kNDI = "nnNDI";
inline constexpr const char *kRoomSetting = "nnRoomSetting";
inline constexpr const char *kMeeting = "nnMeeting";
inline constexpr const char *kKaloApps = "nnKaloApps";
inline constexpr const char *kMeetingReminder = "nnMeetingReminder";
inline constexpr const char *kBYOD = "nnBYOD";
inline constexpr const char *kVoiceCommand = "nnVoiceCommand";
inline constexpr const char *kNetworkWBC = "nnNetworkWBC";
inline constexpr const char *kHWIO = "nnHWIO";
inline constexpr const char *kHardware = "nnHardware";
inline constexpr const char *kCompanion = "nnCompanion";
inline constexpr const char *kMeetingChat = "nnMeetingChat";
inline constexpr const char *kPolling = "nnPolling";
inline constexpr const char *kQA = "nnQA";
inline constexpr const char *kMeetingControl = "nnMeetingControl";
inline constexpr const char *kBreakoutRoom = "nnBreakoutRoom";
inline constexpr const char *kReactionEmoji = "nnReactionEmoji";
inline constexpr const char *kAudio = "nnAudio";
inline constexpr const char *kVideo = "nnVideo";
inline constexpr const char *kShare = "nnShare";
inline constexpr const char *kClosedCaption = "nnClosedCaption";
inline constexpr const char *kWebinar = "nnWebinar";
inline constexpr const char *kWhiteboard = "nnWhiteboard";
inline constexpr const char *kInvite = "nnInvite";
inline constexpr const char *kRecording = "nnRecording";
inline constexpr const char *kCameraControl = "nnCameraControl";
inline constexpr const char *kWaitingRoom = "nnWaitingRoom";
inline constexpr const char *kParticipant = "nnParticipant";
inline constexpr const char *kViewLayout = "nnViewLayout";
inline constexpr const char *kSmartTag = "nnSmartTag";
inline constexpr const char *kWebinarBO = "nnWebinarBO";
} // namespace KRCChannel

} // namespace KRC
