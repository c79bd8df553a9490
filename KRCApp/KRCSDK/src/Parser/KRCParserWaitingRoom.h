#pragma once
// Parser of the channel "nnWaitingRoom": the meeting's two waiting-room settings, whether participants wait in the
// waiting room when they join and whether guests are admitted. Each is posted as an int (1 enabled, 0 disabled).

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserWaitingRoom : public KRCParser {
public:
    KRCParserWaitingRoom() : KRCParser(KRCChannel::kWaitingRoom) {}

    // "KRCMeetingEventEnableWaitingRoomOnEntry" (40), kind 3.
    int ParseEnableWaitingRoomOnEntryNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventEnableAdmitGuest" (70), kind 3.
    int ParseEnableAdmitGuestNotification(const wire::MeetingNotificationProto &notification) const;

private:
    // The setting's flag of a present message, posted as 1 or 0; 0 (nothing posted) at the first absent field.
    template <typename Message>
    int PostSetting(const Message *in, const char *absentText, const char *parsingText, KRCEventKey event) const;
};

} // namespace KRC
