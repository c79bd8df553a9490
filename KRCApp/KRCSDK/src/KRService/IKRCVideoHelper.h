#pragma once
// The room's video operations as the public layer calls them. Professional-AV output part.

#include <memory>

#include "KRService/IKRCRoomService.h"
#include "KRService/IKRCVideoHelperSink.h"
#include "Util/KRCProAVRecords.h"

namespace KRC {

class IKRCVideoHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCVideoHelperSink> sink) = 0;
    // Each request returns 1 when it was handed to the room session, 0 otherwise.
    virtual int EnableProAVVideoActiveSpeakerGreenOutline(int enable) = 0;
    virtual int EnableProAVVideoReactionIcons(int enable) = 0;
    virtual int EnableProAVVideoRaiseHandIcon(int enable) = 0;
    virtual int EnableProAVVideoMuteIcon(int enable) = 0;
    virtual int EnableProAVVideoPollOverlay(int enable) = 0;
    virtual int EnableProAVVideoNameStrap(int enable) = 0;
    virtual int SetProAVVideoNameStrapPosition(KRCProAVVideoNameStrapPosition position) = 0;
    virtual int SetProAVUnassignedBehavior(const KRCProAVUnassignedBehavior &behavior) = 0;
};

} // namespace KRC
