// The facade's participant operations (list, pins, spotlights, audio and video, chat, hands, host roles, removal,
// waiting room, paging and layout), the breakout-room moves, the room's own audio and video, the gallery grid and the
// participant, waiting-room and own-audio event handlers. Chat texts and host keys are never logged.

#include <QDebug>

#include <algorithm>
#include <cstring>

#include "ServiceComponents/IBreakoutRoomHelper.h"
#include "ServiceComponents/IMeetingAudioHelper.h"
#include "ServiceComponents/IMeetingVideoHelper.h"
#include "ServiceComponents/IMeetingViewLayoutHelper.h"
#include "common/AppLog.h"
#include "sdk/KRCSDKDelegateLookup.h"

namespace KRCSDK {

namespace {
// Participant lists by the session they belong to: the room's current conference and the main conference.
constexpr ConfSessionType kCurrentConference = ConfSessionListCurrent;
// Serves only as the filter in onMeetingParticipantsChanged; the lists themselves are read with
// the current conference's type.
constexpr ConfSessionType kMainConference = ConfSessionListMain;

// The participants of the room's current conference followed by its virtual participants.
std::vector<MeetingParticipant> participantsOf(IParticipantHelper &participants) {
    // Both reads are attempted whatever the first one returns. A failure is logged and not passed
    // on, so callers get a list that may be partial or empty and no error code with it.
    std::vector<MeetingParticipant> result;
    KRCSDKError code = participants.GetParticipantsInMeeting(result, kCurrentConference);
    if (code != KRCSDKErrorSuccess)
        AppLog::critical(AppLog::spaced("getParticipantsInMeeting", "GetParticipantsInMeeting returned:", int(code)));
    std::vector<MeetingParticipant> virtuals;
    code = participants.GetVirtualParticipantsInMeeting(virtuals, kCurrentConference);
    if (code != KRCSDKErrorSuccess)
        AppLog::critical(
            AppLog::spaced("getParticipantsInMeeting", "GetVirtualParticipantsInMeeting returned:", int(code)));
    // Virtual participants go behind the others and nothing is merged or sorted here: three
    // participants and two virtual ones give five entries, the virtual ones at positions 3 and 4.
    result.insert(result.end(), virtuals.begin(), virtuals.end());
    return result;
}

// One chat message in whichever chat the meeting uses; an empty thread id makes it a new message.
KRCSDKError sendChatMessage(IMeetingChatHelper &chat, int receiver, MeetingChatMSGSendToType type,
                            const QString &message) {
    // Starts as false so that the flag has a defined value if the call below does not set it; the
    // message then takes the SendChatMessage path.
    bool newChat = false;
    chat.IsNewChatExperience(newChat); // only the flag counts
    // toStdString gives UTF-8, and both send calls take this same text.
    const std::string text = message.toStdString();
    return newChat ? chat.SendNewChatMessage(std::string(), receiver, type, text)
                   : chat.SendChatMessage(receiver, type, text);
}
} // namespace

IParticipantHelper *KRCSDKDelegate::GetRoomParticipantHelper(const QString &roomId) const {
    return meetingHelper(roomId, &IMeetingService::GetParticipantHelper);
}

// Turns the facade's text ids into the SDK's integer ids, in base 10. QString::toInt gives 0 for
// text that is no number or does not fit an int, and the null argument means that this is not
// reported: "42" becomes 42, "abc" becomes 0.
int KRCSDKDelegate::participantId(const QString &userId) { return userId.toInt(nullptr, 10); }

// Strict "less than" on the name alone, as std::sort requires; using <= would break the sort.
// Capitals come before small letters, so "Zoe" stands before "adam", and two people with the same
// name have no fixed order between them.
bool KRCSDKDelegate::compareMeetingParticipant(const MeetingParticipant &a, const MeetingParticipant &b) {
    // std::string compares as unsigned bytes; a prefix comes before its extensions.
    return a.userName < b.userName;
}

// Gives the list in the order in which the SDK delivers it; only the list sent by
// onMeetingParticipantsChanged is sorted. A missing participant helper gives an empty list.
std::vector<MeetingParticipant> KRCSDKDelegate::getParticipantsInMeeting(const QString &roomId) {
    IParticipantHelper *participants = GetRoomParticipantHelper(roomId);
    return participants ? participantsOf(*participants) : std::vector<MeetingParticipant>();
}

// ---- video: pins, spotlights, participants' video ----

#define KRC_VIDEO_CALL(call)                                                                                           \
    return onRoom(roomId, &IMeetingService::GetMeetingVideoHelper,                                                     \
                  [&](IMeetingVideoHelper &video) { return video.call; })

// The macro contains the return statement, so it must be the last thing in a method. Its argument
// may hold commas only inside parentheses, as in this call; a bare comma would split it into two
// macro arguments.
KRCSDKError KRCSDKDelegate::pinParticipant(const QString &roomId, const QString &userId, int screen) {
    KRC_VIDEO_CALL(PinUserOnScreen(participantId(userId), screen));
}
// Differs from pinParticipant only in the SDK call, AddPinUserOnScreen in place of
// PinUserOnScreen; the id and the screen are passed in the same way.
KRCSDKError KRCSDKDelegate::addPinParticipant(const QString &roomId, const QString &userId, int screen) {
    KRC_VIDEO_CALL(AddPinUserOnScreen(participantId(userId), screen));
}
KRCSDKError KRCSDKDelegate::unPinParticipant(const QString &roomId, const QString &userId, int screen) {
    KRC_VIDEO_CALL(UnpinUserFromScreen(participantId(userId), screen));
}
KRCSDKError KRCSDKDelegate::clearAllPins(const QString &roomId) { KRC_VIDEO_CALL(RemoveAllPinUsers()); }
KRCSDKError KRCSDKDelegate::spotlightParticipant(const QString &roomId, const QString &userId) {
    KRC_VIDEO_CALL(SpotlightUser(participantId(userId)));
}
KRCSDKError KRCSDKDelegate::addSpotlightParticpant(const QString &roomId, const QString &userId) {
    KRC_VIDEO_CALL(AddSpotlightUser(participantId(userId)));
}
KRCSDKError KRCSDKDelegate::unSpotlightParticipant(const QString &roomId, const QString &userId) {
    KRC_VIDEO_CALL(CancelSpotlightUser(participantId(userId)));
}
KRCSDKError KRCSDKDelegate::clearSpotlights(const QString &roomId) { KRC_VIDEO_CALL(RemoveAllSpotlightUsers()); }
// The SDK call takes a mute flag, so switching video on passes false and videoOff passes true.
KRCSDKError KRCSDKDelegate::videoOn(const QString &roomId, const QString &userId) {
    KRC_VIDEO_CALL(MuteUserVideo(participantId(userId), false));
}
KRCSDKError KRCSDKDelegate::videoOff(const QString &roomId, const QString &userId) {
    KRC_VIDEO_CALL(MuteUserVideo(participantId(userId), true));
}
// true starts the room's own video.
KRCSDKError KRCSDKDelegate::changeMyVideoState(const QString &roomId, bool videoState) {
    // The parameter says "on" while UpdateMyVideo takes the opposite sense, hence the negation:
    // videoState true is sent as false.
    KRC_VIDEO_CALL(UpdateMyVideo(!videoState));
}

#undef KRC_VIDEO_CALL

// ---- audio ----

#define KRC_AUDIO_CALL(call)                                                                                           \
    return onRoom(roomId, &IMeetingService::GetMeetingAudioHelper,                                                     \
                  [&](IMeetingAudioHelper &audio) { return audio.call; })

// Here true means muted, and audioUnMute sends false through the same SDK call. setMuteAll hands
// its flag on unchanged, whereas changeMyAudioState has to invert its own.
KRCSDKError KRCSDKDelegate::audioMute(const QString &roomId, const QString &userId) {
    KRC_AUDIO_CALL(MuteUserAudio(participantId(userId), true));
}
KRCSDKError KRCSDKDelegate::audioUnMute(const QString &roomId, const QString &userId) {
    KRC_AUDIO_CALL(MuteUserAudio(participantId(userId), false));
}
KRCSDKError KRCSDKDelegate::setUsersCanUnmute(const QString &roomId, bool canUnmute) {
    KRC_AUDIO_CALL(AllowAttendeesUnmuteThemselves(canUnmute));
}
KRCSDKError KRCSDKDelegate::setMuteAll(const QString &roomId, bool mute) { KRC_AUDIO_CALL(MuteAllAudios(mute)); }
// true unmutes the room.
KRCSDKError KRCSDKDelegate::changeMyAudioState(const QString &roomId, bool audioState) {
    KRC_AUDIO_CALL(UpdateMyAudioStatus(!audioState));
}

#undef KRC_AUDIO_CALL

// ---- chat ----

namespace {
// These two constants hold pointers to IMeetingService getters, not helpers. Each call resolves
// the helper afresh through onRoom, so no helper pointer outlives a request.
const auto chatOf = &IMeetingService::GetMeetingChatHelper;
const auto layoutOf = &IMeetingService::GetMeetingViewLayoutHelper;
} // namespace

KRCSDKError KRCSDKDelegate::sendPrivateChatMsg(const QString &roomId, const QString &userId, const QString &message) {
    return onRoom(roomId, chatOf, [&](IMeetingChatHelper &chat) {
        return sendChatMessage(chat, participantId(userId), MeetingChatMSGSendToTypePrivate, message);
    });
}

KRCSDKError KRCSDKDelegate::sendAllChatMsg(const QString &roomId, const QString &message) {
    return onRoom(roomId, chatOf, [&](IMeetingChatHelper &chat) {
        // A message to everyone has no single receiver, so 0 fills that argument and the type
        // selects the audience.
        return sendChatMessage(chat, 0, MeetingChatMSGSendToTypeAll, message);
    });
}

// ---- hands, host roles, renaming, removal ----

#define KRC_PARTICIPANT_CALL(call)                                                                                     \
    return onRoom(roomId, &IMeetingService::GetParticipantHelper,                                                      \
                  [&](IParticipantHelper &participants) { return participants.call; })

KRCSDKError KRCSDKDelegate::lowerAllHands(const QString &roomId) { KRC_PARTICIPANT_CALL(LowerAllHands()); }
KRCSDKError KRCSDKDelegate::lowerUserHand(const QString &roomId, const QString &userId) {
    KRC_PARTICIPANT_CALL(LowerUserHand(participantId(userId)));
}
// Only raises the hand, since the flag is fixed at true; lowering goes through lowerUserHand with
// a participant id, or lowerAllHands.
KRCSDKError KRCSDKDelegate::raiseMyHand(const QString &roomId) { KRC_PARTICIPANT_CALL(RaiseHand(true)); }
KRCSDKError KRCSDKDelegate::renameUser(const QString &roomId, const QString &userId, const QString &newName) {
    // The new name goes to the SDK as UTF-8 and is not trimmed or checked for being empty here.
    KRC_PARTICIPANT_CALL(RenameUser(participantId(userId), newName.toStdString()));
}
KRCSDKError KRCSDKDelegate::claimHost(const QString &roomId, const QString &hostKey) {
    KRC_PARTICIPANT_CALL(ClaimHost(hostKey.toStdString()));
}
KRCSDKError KRCSDKDelegate::makeHost(const QString &roomId, const QString &userId) {
    KRC_PARTICIPANT_CALL(AssignHost(participantId(userId)));
}
KRCSDKError KRCSDKDelegate::changeCoHost(const QString &roomId, const QString &userId, bool coHost) {
    KRC_PARTICIPANT_CALL(AssignCohost(participantId(userId), coHost));
}
KRCSDKError KRCSDKDelegate::ejectUser(const QString &roomId, const QList<QString> &userIds) {
    // The ids are collected before the macro, since the macro returns. Order and duplicates are
    // kept, a text that is no number goes in as 0, and an empty list still leads to a call with an
    // empty vector.
    std::vector<int> ids;
    ids.reserve(userIds.size());
    for (const QString &userId : userIds)
        ids.push_back(participantId(userId));
    KRC_PARTICIPANT_CALL(ExpelUsers(ids));
}

#undef KRC_PARTICIPANT_CALL

// ---- waiting room ----

#define KRC_WAITING_ROOM_CALL(call)                                                                                    \
    return onRoom(roomId, &IMeetingService::GetWaitingRoomHelper,                                                      \
                  [&](IWaitingRoomHelper &waiting) { return waiting.call; })

KRCSDKError KRCSDKDelegate::enableWaitingRoom(const QString &roomId, bool enable) {
    KRC_WAITING_ROOM_CALL(EnableWaitingRoomOnEntry(enable));
}
KRCSDKError KRCSDKDelegate::admitAllFromWaitingRoom(const QString &roomId) {
    KRC_WAITING_ROOM_CALL(PutAllUsersIntoMeeting());
}
// The ids are already integers here, unlike in the methods that take a user id as text, so
// participantId is not involved and the vector is passed on as it is.
KRCSDKError KRCSDKDelegate::admitUsersFromWaitingRoom(const QString &roomId, const std::vector<int> &userIds) {
    KRC_WAITING_ROOM_CALL(PutUsersIntoMeeting(userIds));
}
// Sending users to the waiting room is what the operation's name says; admitting them would be the opposite.
KRCSDKError KRCSDKDelegate::sendUsersToWaitingRoom(const QString &roomId, const std::vector<int> &userIds) {
    KRC_WAITING_ROOM_CALL(PutUsersIntoWaitingRoom(userIds));
}

#undef KRC_WAITING_ROOM_CALL

// ---- layout ----

KRCSDKError KRCSDKDelegate::turnVideoPage(const QString &roomId, bool forward) {
    return onRoom(roomId, layoutOf, [&](IMeetingViewLayoutHelper &layout) {
        // The page type is fixed, so this turns gallery pages only; forward false turns back.
        return layout.TurnVideoPage(forward, PageVideoTypeGallery);
    });
}

KRCSDKError KRCSDKDelegate::setGalleryView(const QString &roomId) {
    return onRoom(roomId, layoutOf, [](IMeetingViewLayoutHelper &layout) {
        return layout.UpdateVideoLayoutStyle(VideoLayoutStyleGallery);
    });
}

KRCSDKError KRCSDKDelegate::onGallerySizeChanged(const QString &roomId, int gridSize) {
    return onRoom(roomId, layoutOf, [&](IMeetingViewLayoutHelper &layout) {
        // The one number is used for both sides of the grid: gridSize 3 asks for 3 by 3, not for
        // three tiles.
        const KRCSDKError result = layout.SelectGalleryGrid(gridSize, gridSize);
        if (result != KRCSDKErrorSuccess)
            AppLog::critical(AppLog::spaced("onGallerySizeChanged", "SelectGalleryGrid returned with:", int(result)));
        // Logging does not swallow the failure: the caller still gets the SDK's own result.
        return result;
    });
}

// ---- breakout rooms ----

KRCSDKError KRCSDKDelegate::switchBreakoutRoom(const QString &roomId, const QString &breakoutRoomId) {
    // Joining goes through the assistant part of the breakout helper, while leaveBreakoutRoom uses
    // the attendee part. Either level can be null, so the chain is checked step by step.
    IBreakoutRoomHelper *breakout = meetingHelper(roomId, &IMeetingService::GetBreakoutRoomHelper);
    IBOAssistantHelper *assistant = breakout ? breakout->GetBOAssistantHelper() : nullptr;
    // kNotReached means that no request was made, and it is returned without a log line; a refusal
    // by the SDK itself is logged and returned as it came.
    if (!assistant) return kNotReached;
    const KRCSDKError result = assistant->JoinBreakoutRoom(breakoutRoomId.toStdString());
    if (result != KRCSDKErrorSuccess)
        AppLog::critical(AppLog::spaced("switchBreakoutRoom", "Error joining breakout room", int(result)));
    return result;
}

KRCSDKError KRCSDKDelegate::leaveBreakoutRoom(const QString &roomId) {
    IBreakoutRoomHelper *breakout = meetingHelper(roomId, &IMeetingService::GetBreakoutRoomHelper);
    IBOAttendeeHelper *attendee = breakout ? breakout->GetBOAttendeeHelper() : nullptr;
    if (!attendee) return kNotReached;
    const KRCSDKError result = attendee->LeaveBreakoutRoom();
    if (result != KRCSDKErrorSuccess)
        AppLog::critical(AppLog::spaced("leaveBreakoutRoom", "Error leaving breakout room", int(result)));
    return result;
}

// ---- events ----

void KRCSDKDelegate::onInSilentModeNotification(const QString &roomId, const InSilentModeInfo &info) {
    RoomSession *room = pairedRoom(roomId);
    if (!room) return;
    // Leaving the waiting room is not a state of its own: the room's admission reaches the facade as a joined meeting.
    if (info.isInSilentMode) room->noteInWaitingRoom();
    // Told for both values of the flag and after the room has noted its state, so a listener that
    // looks at the room's object on entry already finds it in the waiting room.
    tell(*room, &KRCSDKDelegate::inSilentModeNotification, &RoomSession::inSilentModeNotification, info);
}

void KRCSDKDelegate::onMyAudioNotification(const QString &roomId, const AudioStatus &audioStatus) {
    // Only the facade's event is raised here. The audio sink's registration names the room
    // object's event beside this handler, so telling the room here as well would give it the same
    // news twice.
    emit myAudioNotification(roomId, audioStatus);
}

// The room says a participant list changed. Only lists other than the main conference's (the room's current conference
// among them) lead to a refresh: the meeting's list is read whole, sorted by name and handed on.
void KRCSDKDelegate::onMeetingParticipantsChanged(const QString &roomId, ConfSessionType session) {
    // The session type decides only whether to refresh, not what is read: participantsOf takes the
    // current conference's list whichever other type was reported.
    if (session == kMainConference) return;
    IParticipantHelper *participants = GetRoomParticipantHelper(roomId);
    if (!participants) return;
    std::vector<MeetingParticipant> list = participantsOf(*participants);
    std::sort(list.begin(), list.end(), &KRCSDKDelegate::compareMeetingParticipant);
    // Listeners get the full list each time, not a difference, and can replace what they hold. The
    // room's own object receives it through the route set up in routeEventsToSessions.
    emit meetingParticipantsChanged(roomId, list);
}

} // namespace KRCSDK
