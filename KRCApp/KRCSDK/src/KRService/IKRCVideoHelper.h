#pragma once
// The room's video operations as the public layer calls them: requests (1 when handed to the room session, else 0)
// and the questions with which the public layer decides whether an operation is allowed (1 yes, 0 no, or a count).

#include <memory>

#include <pmx/CStringT.h>

#include "KRService/IKRCRoomService.h"
#include "KRService/IKRCVideoHelperSink.h"
#include "Util/KRCProAVRecords.h"
#include "Util/KRCVideoSettingsRecords.h"

namespace KRC {

class IKRCVideoHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCVideoHelperSink> sink) = 0;
    virtual int UpdateMyVideo(int stop) = 0;
    virtual int ShowPinUserInstruction(int show) = 0;
    virtual int PinUserOnScreen(int userId, int screen) = 0;
    virtual int UnpinUserFromScreen(int userId, int screen) = 0;
    virtual int UnpinUserFromAllScreens(int userId) = 0;
    virtual int AddPinUserOnScreen(int userId, int screen) = 0;
    virtual int RemoveAllPinUsers() = 0;
    virtual int AllowUserMultiPin(int userId, int allow) = 0;
    virtual int SpotlightUser(int userId) = 0;
    virtual int CancelSpotlightUser(int userId) = 0;
    virtual int AddSpotlightUser(int userId) = 0;
    virtual int removeAllspotlightUsers() = 0;
    virtual int MuteUserVideo(int userId, int mute) = 0;
    virtual int AnswerHostRequestUnmuteVideo(int accepted) = 0;
    virtual int AllowAttendeesStartVideo(int allow) = 0;
    virtual int HideFullRoomView(int hide, int userId) = 0;
    virtual int EnableProAVVideoActiveSpeakerGreenOutline(int enable) = 0;
    virtual int EnableProAVVideoReactionIcons(int enable) = 0;
    virtual int EnableProAVVideoRaiseHandIcon(int enable) = 0;
    virtual int EnableProAVVideoMuteIcon(int enable) = 0;
    virtual int EnableProAVVideoPollOverlay(int enable) = 0;
    virtual int EnableProAVVideoNameStrap(int enable) = 0;
    virtual int SetProAVVideoNameStrapPosition(KRCProAVVideoNameStrapPosition position) = 0;
    virtual int SetProAVUnassignedBehavior(const KRCProAVUnassignedBehavior &behavior) = 0;
    virtual int ShowVideoPreview(int show, KRCPreviewVideoType type, const Pmx::CStringT<char> &eventId) = 0;

    // Two user ids are the same user when they differ only in their low 10 bits.
    virtual int CanUpdateMyVideo() = 0;
    virtual int CanMuteUserVideo(int userId) = 0;
    virtual int CanScreenBePinned(int screenIndex) = 0;
    virtual int IsUserPinnedOnScreen(int userId, int screenIndex) = 0;
    virtual int CanUserBeSpotlighted(int userId) = 0;
    virtual int IsUserSpotlighted(int userId) = 0;
    virtual int IsUserPinnedOnScreen(int userId) = 0;
    virtual int IsUserPinnedOnNDI(int userId) = 0;
    virtual int HasPinnedUserIDs() = 0;
    virtual int PinnedUsersCountOnScreen(int screenIndex) = 0;
    virtual int SpotlightedUsersCount() = 0;
    virtual int IsFullRoomViewAvailableForUser(int userId) = 0;
};

} // namespace KRC
