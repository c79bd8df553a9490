#include "Parser/KRCMeetingInitInfos.h"
#include "Parser/KRCInitConnectRes.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParser.h"

namespace KRC {

bool KRCParser::ParseMeetingInitInfos(const wire::MeetingInitInfos& infos, KRCMeetingInitInfos& out) const {
    (void)out;
    return infos.has_meeting_info();
}

} // namespace KRC
