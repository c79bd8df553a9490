#pragma once
// The public helper for the chat of the room's meeting: the application registers its sink here, asks which chat the
// meeting uses and sends messages in it. Texts are UTF-8.

#include <cstdint>
#include <string>
#include <vector>

#include "KRCSDKError.h"

namespace KRCSDK {

// To whom a chat message goes: 0 everyone, 3 one participant privately; 1, 2 and 7 are further recipient kinds.
enum MeetingChatMSGSendToType : int32_t {
    MeetingChatMSGSendToTypeAll = 0,
    MeetingChatMSGSendToTypePrivate = 3,
};

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingChatHelperSink {
public:
    virtual ~IMeetingChatHelperSink() = default;
};

class IMeetingChatHelper {
public:
    virtual ~IMeetingChatHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingChatHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingChatHelperSink *sink) = 0;
    // true when the meeting uses the new (threaded) chat.
    virtual KRCSDKError IsNewChatExperience(bool &isNewChatExperience) = 0;
    // An empty threadID sends a new message, not an answer in a thread.
    virtual KRCSDKError SendNewChatMessage(const std::string &threadID, int receiverMeetingUserID,
                                           MeetingChatMSGSendToType chatMSGType, const std::string &text) = 0;
    // A message of the classic chat.
    virtual KRCSDKError SendChatMessage(int receiverID, MeetingChatMSGSendToType type, const std::string &content) = 0;
};

} // namespace KRCSDK
