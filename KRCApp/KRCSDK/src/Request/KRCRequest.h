#pragma once
// Base of the room-level request classes: request ids, the top envelope of a room-level request
// and the hand-over of its bytes to the room session.

#include <pmx/CStringT.h>

#include "Util/KRCSharingEnums.h"

namespace us::kalo::kalopresence {
class KaloPresenceMessage;
class PTRequestProto;
class MeetingRequestProto;
class PTMeetingListItem;
enum MeetingScreen : int;
enum ScreenLayout : int;
} // namespace us::kalo::kalopresence

namespace KRC {

class IKRCRequestSink;
struct KRCMeetingItem;

class KRCRequest {
public:
    explicit KRCRequest(IKRCRequestSink *sink = nullptr) : m_pRequestSink(sink) {}
    virtual ~KRCRequest() = default;

    void SetRequestSink(IKRCRequestSink *sink) { m_pRequestSink = sink; }
    IKRCRequestSink *GetRequestSink() const { return m_pRequestSink; }

    // The sink's identifier, "@" and the UTC time with milliseconds
    // ("<id>@2024-01-01T00:00:00.000Z"); empty without a sink.
    Pmx::CStringT<char> NewRequestID() const;
    // Makes message a room-level request with a new id; null when it cannot.
    us::kalo::kalopresence::PTRequestProto *
    MakePtRequestFromMessage(us::kalo::kalopresence::KaloPresenceMessage &message) const;
    // Makes message a meeting request with a new id; null when it cannot.
    us::kalo::kalopresence::MeetingRequestProto *
    MakeMeetingRequestFromMessage(us::kalo::kalopresence::KaloPresenceMessage &message) const;

    // Fills a meeting-list entry of a request from a meeting item.
    static void SetPTMeetingListItem(us::kalo::kalopresence::PTMeetingListItem *wire, const KRCMeetingItem &item);
    // The screen enums on the wire: values the wire has are copied and true returned; any other value
    // (the core's "unknown" and "none" included) leaves out untouched and returns false.
    static bool FromKRCMeetingScreen(KRCMeetingScreen screen, us::kalo::kalopresence::MeetingScreen &out);
    static bool FromKRCScreenLayout(KRCScreenLayout layout, us::kalo::kalopresence::ScreenLayout &out);
    // Whether a controller's work mode is a connection type it may announce to the room; the others are left out of
    // the requests that carry one.
    static bool IsAnnouncedWorkMode(int32_t workMode);

protected:
    // Encodes the envelope and hands it to the sink. True when the sink took it.
    bool EncodeAndPassMessage(const us::kalo::kalopresence::KaloPresenceMessage &message) const;

private:
    IKRCRequestSink *m_pRequestSink = nullptr; // not owned
};

} // namespace KRC
