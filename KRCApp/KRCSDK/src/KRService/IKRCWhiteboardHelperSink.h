#pragma once
// What the whiteboard helper tells the public layer: the room's cloud whiteboard, whether attendees may share
// whiteboards, the meeting's cloud whiteboard sources, the whiteboard device joining or leaving, the whiteboard
// settings and the state of the cloud whiteboard's web view; each after the contexts were written.

#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCCollaborationEnums.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCScreenPinRecords.h"

namespace KRC {

class IKRCWhiteboardHelperSink {
public:
    virtual ~IKRCWhiteboardHelperSink() = default;
    virtual void OnCloudWhiteboardStatusNotification(const KRCCloudWhiteboardStatus & /*status*/) {}
    virtual void
    OnAllowAttendeesWhiteboardsNotification(const KRCAttendeesWhiteboardsInfo & /*attendeesWhiteboardsInfo*/) {}
    virtual void OnAllCloudWhiteboardSourcesNotification(const KRCAllCloudWhiteboardSourcesNot & /*noti*/) {}
    virtual void OnUpdateOnKRWUserChangeNotification(const KRCOnKRWUserChangeNot & /*noti*/) {}
    virtual void OnWhiteboardSettingsNotification(const KRCWhiteboardSettingsInfo & /*info*/) {}
    virtual void OnCloudWhiteboardWebWbStateNotification(KRCCloudWhiteboardWebWbState /*webWbState*/,
                                                         int /*errorCode*/) {}
};

} // namespace KRC
