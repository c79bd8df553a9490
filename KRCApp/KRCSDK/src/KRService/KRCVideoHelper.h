#pragma once
// The room's core helper for video: sends the video requests, keeps the meeting context's video state (own video,
// pins, spotlight, attendees' permission, hidden full-room views) and the pre-meeting context's professional-AV output
// settings up to date from the room's notices, tells its sinks, and answers whether a video operation is allowed on
// a user or a screen. Registered in the room session as "KRCVideo"; it keeps no state of its own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCVideoHelper.h"
#include "Request/KRCRequestVideo.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCMeetingContext;
class KRCNotification;
class IKRCParticipantList;
class KRCParticipantList;
class KRCPreMeetingContext;

inline constexpr const char *kVideoHelperName = "KRCVideo";

class KRCVideoHelper : public IKRCVideoHelper, public EnableCreate<KRCVideoHelper> {
public:
    KRCVideoHelper(EnableCreate<KRCVideoHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCVideoHelper() override;
    KRCVideoHelper(const KRCVideoHelper &) = delete;
    KRCVideoHelper &operator=(const KRCVideoHelper &) = delete;

    // IKRCVideoHelper: requests
    void AddSink(std::weak_ptr<IKRCVideoHelperSink> sink) override;
    int UpdateMyVideo(int stop) override;
    int ShowPinUserInstruction(int show) override;
    int PinUserOnScreen(int userId, int screen) override;
    int UnpinUserFromScreen(int userId, int screen) override;
    int UnpinUserFromAllScreens(int userId) override;
    int AddPinUserOnScreen(int userId, int screen) override;
    int RemoveAllPinUsers() override;
    int AllowUserMultiPin(int userId, int allow) override;
    int SpotlightUser(int userId) override;
    int CancelSpotlightUser(int userId) override;
    int AddSpotlightUser(int userId) override;
    int removeAllspotlightUsers() override;
    int MuteUserVideo(int userId, int mute) override;
    int AnswerHostRequestUnmuteVideo(int accepted) override;
    int AllowAttendeesStartVideo(int allow) override;
    // Records the tracking event 110 (hide) or 111 (show) when it can, then sends the request in any case.
    int HideFullRoomView(int hide, int userId) override;
    int EnableProAVVideoActiveSpeakerGreenOutline(int enable) override;
    int EnableProAVVideoReactionIcons(int enable) override;
    int EnableProAVVideoRaiseHandIcon(int enable) override;
    int EnableProAVVideoMuteIcon(int enable) override;
    int EnableProAVVideoPollOverlay(int enable) override;
    int EnableProAVVideoNameStrap(int enable) override;
    int SetProAVVideoNameStrapPosition(KRCProAVVideoNameStrapPosition position) override;
    int SetProAVUnassignedBehavior(const KRCProAVUnassignedBehavior &behavior) override;
    int ShowVideoPreview(int show, KRCPreviewVideoType type, const Pmx::CStringT<char> &eventId) override;

    // IKRCVideoHelper: queries (0 whenever a helper, list or participant they need is missing)
    int CanUpdateMyVideo() override;
    int CanMuteUserVideo(int userId) override;
    int CanScreenBePinned(int screenIndex) override;
    int IsUserPinnedOnScreen(int userId, int screenIndex) override;
    int CanUserBeSpotlighted(int userId) override;
    int IsUserSpotlighted(int userId) override;
    int IsUserPinnedOnScreen(int userId) override;
    int IsUserPinnedOnNDI(int userId) override;
    int HasPinnedUserIDs() override;
    int PinnedUsersCountOnScreen(int screenIndex) override;
    int SpotlightedUsersCount() override;
    int IsFullRoomViewAvailableForUser(int userId) override;

    void OnParseDone(KRCNotification *notification);
    // The room session's current state stores.
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    void HandleUpdateMyVideoNot(const KRCMessage *message);
    void HandleMuteUserVideoNot(const KRCMessage *message);
    void HandleVideoRequestUnmuteByHostNot(const KRCMessage *message);
    void HandleUpdateScreenStatueForPinNot(const KRCMessage *message);
    void HandleSpotlightStatusNot(const KRCMessage *message);
    void HandleAllowAttendeesStartVideoNot(const KRCMessage *message);
    void HandleHideFullRoomViewNot(const KRCMessage *message);
    // Each present part is stored, then told to the sinks; a report with neither part changes nothing.
    void HandleProAVOutputSettingsNot(const KRCMessage *message);
    // Stores the screens a pin notice names: the room's screens 0-2 (the stored list grows with default entries up
    // to the index), the confidence monitor (100) and a whiteboard device's screen; other indexes are dropped.
    void UpdateScreenStatusForPin(const KRCMTUpdateScreenStatueForPinNot &notice);

private:
    using Handler = void (KRCVideoHelper::*)(const KRCMessage *);
    template <typename H> H *RoomHelper(const char *name) const;
    std::shared_ptr<IKRCParticipantList> CurrentExceptBackstageList() const;
    const KRCPinStatusOfScreen *ScreenEntry(int screenIndex) const;

    std::map<std::string, Handler> m_handlers;
    KRCRequestVideo m_request;
    std::vector<std::weak_ptr<IKRCVideoHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
