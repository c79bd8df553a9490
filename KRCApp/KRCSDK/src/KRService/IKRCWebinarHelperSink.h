#pragma once
// What the core webinar helper of a room tells the public layer: the room's role, the webinar's info, counts and
// attendee pages, attendee control, session branding, the backstage and its participants, the production studio.

#include <vector>

#include <pmx/CStringT.h>

#include "KRService/IKRCCompanionServiceSink.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCWebinarNoticeRecords.h"

namespace KRC {

class IKRCWebinarHelperSink {
public:
    virtual ~IKRCWebinarHelperSink() = default;
    virtual void OnWebinarRoleChangedNotification(KRCWebinarRoleChangedState) {}
    virtual void OnUpdateWebinarInfo(const KRCWebinarInfo &) {}
    virtual void OnWebinarPracticeSessionNotification(int /*inPracticeSession*/) {}
    virtual void OnWebinarAttendeeBaseInfoNotification(const KRCWebinarAttendeeBaseInfoNOT &) {}
    virtual void OnWebinarUnencryptedInfoNotification(const KRCWebinarUnencryptedInfoNOT &) {}
    virtual void OnDynamicWebinarAtteendeeListResponse(const KRCDynamicWebinarAtteendeeListRes &) {}
    virtual void OnNeedPromteAttendeeToAllowTalkingNotification(int /*userID*/, const Pmx::CStringT<char> &) {}
    virtual void OnPanelistReachMaximumCapacityNotification(int /*maximumCapacity*/) {}
    virtual void OnAllowAttendeeViewParticipantCountNotification(int /*isAllow*/) {}
    virtual void OnWebinarParticipantCountNotification(const KRCWebinarParticipantCountNOT &) {}
    virtual void OnGetSessionBrandingAppearance(int /*result*/, const std::vector<KRCSessionBrandingVB> &,
                                                const std::vector<KRCSessionBrandingNameTag> &) {}
    virtual void OnSetSessionBrandingAppearance(int /*result*/) {}
    virtual void OnUpdateSessionBrandingVBStatus(const int & /*myVbSupportStatus*/) {}
    virtual void OnListBackstageParticipantsResponse(const KRCParticipantsInfo &) {}
    virtual void OnListBackstageParticipantsNotification(const KRCParticipantsInfo &) {}
    virtual void OnBackstageNotification(const KRCBackstageNot &) {}
    virtual void OnBackstageBatchUserChangedNotification(const std::vector<KRCUserChangedEntity> &,
                                                         const KRCParticipantCount &) {}
    virtual void OnProductionStudioNotification(const int & /*isProducerPublishing*/) {}
};

} // namespace KRC
