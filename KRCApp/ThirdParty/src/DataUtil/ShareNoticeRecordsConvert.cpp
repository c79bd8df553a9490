#include "Internal/DataUtil/ShareNoticeRecordsConvert.h"

#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "Internal/DataUtil/EnumConverters.h"

namespace KRCSDK {

IncomingMeetingShareNot FromKRCIncomingMeetingShare(const KRC::KRCIncomingMeetingShare &from) {
    IncomingMeetingShareNot to;
    to.shareSource.userID = from.userID;
    to.shareSource.sourceID = from.sourceID;
    to.shareSource.shareType = FromKRCShareType(from.shareType);
    to.shareSource.isSharingAudio = false;
    to.shareSource.isAudioMuted = false;
    to.shareSource.fromType = FromKRCConfInstType(from.fromType);
    to.shareUserName = from.shareUserName.str();
    to.currentShareType =
        from.selfIsAnnotated ? CurrentShareTypeIncomingMeetingShareOnScreen : CurrentShareTypeIncomingMeetingShare;
    return to;
}

IncomingMeetingShareNot FromKRCSwitchToIncomingShareNot(const KRC::KRCSwitchToIncomingShareNot &from) {
    IncomingMeetingShareNot to;
    to.shareSource = FromKRCShareSource(from.source);
    to.shareUserName = from.shareUserName.str();
    const int32_t current = from.currentShareType;
    to.currentShareType = current >= 1 && current <= 5 ? CurrentShareType(current) : CurrentShareTypeUnknown;
    return to;
}

KRWSharingStatus FromKRCKRWSharingStatus(const KRC::KRCKRWSharingStatus &from) {
    KRWSharingStatus to;
    to.isSharing = from.isSharing == 1;
    to.canShareToBO = from.canShareToBO == 1;
    to.isSharingToBO = from.isSharingToBO == 1;
    return to;
}

StartLocalPresentMeetingNot FromKRCStartLocalPresentMeetingNOT(const KRC::KRCStartLocalPresentMeetingNOT &from) {
    StartLocalPresentMeetingNot to;
    to.success = from.success == 1;
    to.meetingNumber = from.meetingNumber.str();
    to.meetingPassword = from.meetingPassword.str();
    return to;
}

} // namespace KRCSDK
