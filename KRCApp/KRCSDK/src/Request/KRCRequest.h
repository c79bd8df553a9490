#pragma once
// Base of the room-level request classes: request ids, the top envelope of a room-level request
// and the hand-over of its bytes to the room session.

#include <pmx/CStringT.h>

#include "Util/KRCSharingEnums.h"

namespace us::kalo::kalopresence {
class KaloPresenceMessage;
class PTRequestProto;
class MeetingRequestProto;
class PTNotificationProto;
class MeetingNotificationProto;
class PTMeetingListItem;
class WhiteboardOwner;
class KMCClaimAssetsOwnershipNOT;
enum MeetingScreen : int;
enum ScreenLayout : int;
} // namespace us::kalo::kalopresence

namespace KRC {

class IKRCRequestSink;
struct KRCMeetingItem;
struct KRCWhiteboardOwner;
struct KRCKMCChangeWhiteboardOwnerNot;

class KRCRequest {
public:
    explicit KRCRequest(IKRCRequestSink *sink = nullptr) : m_pRequestSink(sink) {}
    // The session may be gone after its owner: the request forgets it.
    virtual ~KRCRequest() { m_pRequestSink = nullptr; }

    void SetRequestSink(IKRCRequestSink *sink) { m_pRequestSink = sink; }

    // Makes message a room-level or meeting notification; notices carry no request id.
    us::kalo::kalopresence::PTNotificationProto *
    MakePtNotifyFromMessage(us::kalo::kalopresence::KaloPresenceMessage &message) const;
    us::kalo::kalopresence::MeetingNotificationProto *
    MakeMeetingNotifyFromMessage(us::kalo::kalopresence::KaloPresenceMessage &message) const;

    // Fills a meeting-list entry of a request from a meeting item.
    void SetPTMeetingListItem(us::kalo::kalopresence::PTMeetingListItem *wire, const KRCMeetingItem &item) const;
    // False on a null target or a missing id or name; what was written before the failure stays.
    bool SetWhiteboardOwner(const KRCWhiteboardOwner &owner, us::kalo::kalopresence::WhiteboardOwner *wire) const;
    // False on a null target, an empty document id or an owner that cannot be set. Error codes
    // outside 0-3 and trigger reasons outside 0-1 are left out.
    bool SetKMCClaimAssetsOwnershipNOT(const KRCKMCChangeWhiteboardOwnerNot &notice,
                                       us::kalo::kalopresence::KMCClaimAssetsOwnershipNOT *wire) const;
    // The screen enums on the wire: values the wire has are copied and true returned; any other value
    // (the core's "unknown" and "none" included) leaves out untouched and returns false.
    bool FromKRCMeetingScreen(KRCMeetingScreen screen, us::kalo::kalopresence::MeetingScreen &out) const;
    bool FromKRCScreenLayout(KRCScreenLayout layout, us::kalo::kalopresence::ScreenLayout &out) const;

    // The id of the last room-level request this builder made (sent or not); empty before the first.
    const Pmx::CStringT<char> &LastRequestID() const { return m_lastPtRequestID; }

protected:
    // The steps of a builder: a new request id, the envelope made a room-level or a meeting request, the hand-over.

    // The sink's identifier, "@" and the UTC time with milliseconds
    // ("<id>@2024-01-01T00:00:00.000Z"); empty without a sink.
    Pmx::CStringT<char> NewRequestID() const;
    // Makes message a room-level request with a new id; null when it cannot.
    us::kalo::kalopresence::PTRequestProto *
    MakePtRequestFromMessage(us::kalo::kalopresence::KaloPresenceMessage &message) const;
    // Makes message a meeting request with a new id; null when it cannot.
    us::kalo::kalopresence::MeetingRequestProto *
    MakeMeetingRequestFromMessage(us::kalo::kalopresence::KaloPresenceMessage &message) const;
    // Encodes the envelope and hands it to the sink: the sink's answer as it gave it (nonzero: taken), 0 when
    // nothing was handed over.
    int EncodeAndPassMessage(const us::kalo::kalopresence::KaloPresenceMessage &message) const;

private:
    IKRCRequestSink *m_pRequestSink = nullptr; // not owned
    mutable Pmx::CStringT<char> m_lastPtRequestID;
};

} // namespace KRC
