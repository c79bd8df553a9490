/*
 * Posts the meeting's two waiting-room switches as 1 or 0, with both handlers picking their
 * sub-message and leaving the checks, logging and posting to the shared PostSetting.
 */
#include "Parser/KRCParserWaitingRoom.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingEvent.h"

namespace KRC {

// Works for any message type that has an is_enable field. The definition can stay in this source
// file because both instantiations are made below.
template <typename Message>
int KRCParserWaitingRoom::PostSetting(const Message *in, const char *absentText, const char *parsingText,
                                      KRCEventKey event) const {
    if (!in) {
        KRC_LINE(3) << absentText;
        return 0;
    }
    // Without this test an unset flag would read as its default and be posted as a real setting.
    if (!in->has_is_enable()) {
        KRC_LOG(3) << "is_enable is absent ";
        return 0;
    }
    KRC_LOG(2) << parsingText << (in->is_enable() ? "true" : "false");
    ParseDone(event.number, event.name, KRCRoomMessageTypeNotification, in->is_enable() ? 1 : 0);
    return 1;
}

int KRCParserWaitingRoom::ParseEnableWaitingRoomOnEntryNotification(
    const wire::MeetingNotificationProto &notification) const {
    // Protobuf returns a default instance for an absent sub-message, never null, so absence has to
    // be turned into nullptr here for PostSetting to notice it.
    return PostSetting(notification.has_enable_waitingroom_on_entry() ? &notification.enable_waitingroom_on_entry()
                                                                      : nullptr,
                       "enable waiting room on entry notification is absent",
                       "parsing enableWaitingRoomOnEntryNOT, isEnabled = ", KRCMeetingEventEnableWaitingRoomOnEntry);
}

int KRCParserWaitingRoom::ParseEnableAdmitGuestNotification(const wire::MeetingNotificationProto &notification) const {
    return PostSetting(notification.has_enable_admit_guest() ? &notification.enable_admit_guest() : nullptr,
                       "enable admit guest notification is absent",
                       "parsing enableAdmitGuestNOT, isEnabled = ", KRCMeetingEventEnableAdmitGuest);
}

} // namespace KRC
