#pragma once
// The room's core helper for video. Professional-AV outputs: sends the overlay and unassigned-output requests and
// keeps the room's reported values in the pre-meeting context, then tells its sinks. Registered in the room session
// as "KRCVideo".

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
class KRCNotification;
class KRCPreMeetingContext;

class KRCVideoHelper : public IKRCVideoHelper, public EnableCreate<KRCVideoHelper> {
public:
    KRCVideoHelper(EnableCreate<KRCVideoHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCVideoHelper() override;
    KRCVideoHelper(const KRCVideoHelper &) = delete;
    KRCVideoHelper &operator=(const KRCVideoHelper &) = delete;

    // IKRCRoomService
    void CleanupPreMeetingData() override {}
    void CleanupMeetingData() override {}

    // IKRCVideoHelper
    void AddSink(std::weak_ptr<IKRCVideoHelperSink> sink) override;
    int EnableProAVVideoActiveSpeakerGreenOutline(int enable) override;
    int EnableProAVVideoReactionIcons(int enable) override;
    int EnableProAVVideoRaiseHandIcon(int enable) override;
    int EnableProAVVideoMuteIcon(int enable) override;
    int EnableProAVVideoPollOverlay(int enable) override;
    int EnableProAVVideoNameStrap(int enable) override;
    int SetProAVVideoNameStrapPosition(KRCProAVVideoNameStrapPosition position) override;
    int SetProAVUnassignedBehavior(const KRCProAVUnassignedBehavior &behavior) override;

    void OnParseDone(KRCNotification *notification);
    // Each present part is stored, then told to the sinks; a report with neither part changes nothing.
    void HandleProAVOutputSettingsNot(const KRCMessage *message);

private:
    using Handler = void (KRCVideoHelper::*)(const KRCMessage *);
    KRCPreMeetingContext *GetPreMeetingContext() const;

    std::map<std::string, Handler> m_handlers;
    KRCRequestVideo m_request;
    std::vector<std::weak_ptr<IKRCVideoHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
