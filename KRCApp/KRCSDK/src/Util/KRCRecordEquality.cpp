#include "Util/KRCRecordEquality.h"

namespace KRC {

bool operator==(const TX_webservice::CheckInInfo &a, const TX_webservice::CheckInInfo &b) {
    return a.status == b.status && a.timeForPriorCheckIn == b.timeForPriorCheckIn &&
           a.timeForNoCheckInRelease == b.timeForNoCheckInRelease && a.enableNotification == b.enableNotification &&
           a.countForReleaseRecurringMeetings == b.countForReleaseRecurringMeetings && a.flag6 == b.flag6 &&
           a.enableAutoRelease == b.enableAutoRelease;
}

bool operator==(const TX_webservice::KaloCalendarEventUserInfo_s &a,
                const TX_webservice::KaloCalendarEventUserInfo_s &b) {
    return a.userName == b.userName && a.userAvatarUrl == b.userAvatarUrl && a.userID == b.userID;
}

} // namespace KRC
