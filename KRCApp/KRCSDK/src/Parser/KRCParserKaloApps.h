#pragma once
// Parser of the channel "nnKaloApps": the apps platform's status push (room notice), the in-meeting app access
// token (meeting notice) and the apps definition of the meeting snapshot. The token is never logged.

#include "Parser/KRCParser.h"
#include "Util/KRCKaloAppsRecords.h"
#include "Util/KappProtoDef_s.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class MeetingNotificationProto;
class KaloAppsStatusKpnsNotify;
class KappsProto;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserKaloApps : public KRCParser {
public:
    KRCParserKaloApps() : KRCParser(KRCChannel::kKaloApps) {}

    // "KRCPtEventKaloApps" (102): true when posted, false without its sub-message.
    bool ParseKaloAppsNotification(const wire::PTNotificationProto &notification) const;
    // "KRCMeetingEventKaloApps" (123): true when posted, false without its sub-message or its action.
    bool ParseMeetingKaloAppsNotification(const wire::MeetingNotificationProto &notification) const;

    // Present fields only; the rest of out stays as it was.
    static bool ParseKaloAppsStatusNotify(const wire::KaloAppsStatusKpnsNotify &in, KRCKaloAppsStatusKpnsNotify &out);
    // Present fields only; lab clients go in under their key, replacing one with the same key. Sets isSet.
    static bool ParseKaloAppsProto(const wire::KappsProto &in, kalo_data::KappProtoDef_s &out);
};

} // namespace KRC
