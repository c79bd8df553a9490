// The meeting helper's operations for meetings of another service that the room runs with its own client for it
// (integration meetings), and its answers to how the room can join a meeting of another service: with that client,
// by SIP, by phone, or through a video gateway.

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCMeetingHelper.h"
#include "KRService/KRCPreMeetingContext.h"

namespace KRC {

namespace {
// This and the next value are compared directly with serviceProvider, so they must match the
// enum's numbers. Both lie below kFirstUnlistedProvider and so are looked up under their own
// number.
constexpr int kProviderGoogleMeet = 6;
constexpr int kProviderTeams = 4;
// Providers the room knows by their own number; anything above is the maker's own meetings' record.
constexpr int kFirstUnlistedProvider = 9;
constexpr int kMakerMeetingType = 100;

// An absent flag counts as false, so a setting that was not delivered reads as not supported.
bool IsSet(const Pmx::OptionalField<bool> &flag) { return flag.has_value() && flag.Get(); }
} // namespace

KRCThirdPartyMeetingServiceProvider KRCMeetingHelper::IntegrationProvider() const {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    return context ? context->GetIntegrationMeetingServiceProvider() : KRCThirdPartyMeetingServiceProviderUnknown;
}

int KRCMeetingHelper::StartIntegrationMeeting(const KRCMeetingItem &item) {
    SetMeetingType(KRCMeetingTypeIntegrationMeeting);
    // Remembers the provider before the room answers, so that a leave or mute sent soon after
    // already names the right service. An item without a third-party meeting leaves the stored
    // provider as it was.
    if (item.thirdPartyMeeting.has_value()) {
        if (KRCPreMeetingContext *context = GetPreMeetingContext())
            context->m_IntegrationMeetingInfo.serviceProvider = item.thirdPartyMeeting.Get().serviceProvider;
    }
    return m_request.StartIntegrationMeeting(item) ? 1 : 0;
}

int KRCMeetingHelper::RejoinIntegrationMeeting() {
    return m_request.RejoinIntegrationMeeting(IntegrationProvider()) ? 1 : 0;
}

int KRCMeetingHelper::LeaveIntegrationMeeting() {
    // Must be read before the reset below: once the stored information is cleared,
    // IntegrationProvider answers Unknown and the leave request would name no service.
    const KRCThirdPartyMeetingServiceProvider provider = IntegrationProvider();
    if (KRCPreMeetingContext *context = GetPreMeetingContext())
        context->m_IntegrationMeetingInfo = KRCIntegrationMeetingInfo();
    return m_request.LeaveIntegrationMeeting(provider) ? 1 : 0;
}

int KRCMeetingHelper::MuteIntegrationAudio(int mute) {
    return m_request.MuteIntegrationAudio(IntegrationProvider(), mute) ? 1 : 0;
}

int KRCMeetingHelper::StopIntegrationVideo(int stop) {
    return m_request.StopIntegrationVideo(IntegrationProvider(), stop) ? 1 : 0;
}

int KRCMeetingHelper::StopIntegrationContentShare(int stop) {
    return m_request.StopIntegrationContentShare(IntegrationProvider(), stop) ? 1 : 0;
}

int KRCMeetingHelper::JoinIntegrationMeeting(const Pmx::CStringT<char> &meetingID, const Pmx::CStringT<char> &password,
                                             KRCThirdPartyMeetingServiceProvider provider) {
    // Type and provider are set ahead of the request, as in StartIntegrationMeeting, so notices
    // that follow find the room already marked as being in an integration meeting.
    SetMeetingType(KRCMeetingTypeIntegrationMeeting);
    if (KRCPreMeetingContext *context = GetPreMeetingContext())
        context->m_IntegrationMeetingInfo.serviceProvider = provider;
    return m_request.JoinIntegrationMeeting(provider, meetingID, password) ? 1 : 0;
}

int KRCMeetingHelper::ChangeIntegrationLayout(unsigned int selectedLayoutType) {
    return m_request.ChangeIntegrationLayout(IntegrationProvider(), selectedLayoutType) ? 1 : 0;
}

// --- how the room joins meetings of other services ---

TX_webservice::KRInterOperabilityInfo_s
KRCMeetingHelper::GetKRInterOperabilityInfo(KRCThirdPartyMeetingServiceProvider provider) {
    // Picks the record to look for: provider 4 gives key 4 and 8 gives 8, while 9 or 12 both give
    // 100.
    const int key =
        static_cast<int>(provider) < kFirstUnlistedProvider ? static_cast<int>(provider) : kMakerMeetingType;
    // The first record with a matching type wins, and records without a type are skipped. The
    // match is returned by value, so callers do not depend on the settings staying unchanged.
    for (const TX_webservice::KRInterOperabilityInfo_s &info :
         m_pKaloRoomsService->GetRoomSettings().krInterOperabilityInfos)
        if (info.meetingType.has_value() && static_cast<int>(info.meetingType.Get()) == key) return info;
    // No match gives a default record. Its flags are unset, so IsSet turns them into false and the
    // join checks below answer 0.
    return TX_webservice::KRInterOperabilityInfo_s();
}

int KRCMeetingHelper::CanJoinThirdPartyMeetingViaWebClient(const KRCThirdPartyMeeting &meeting) {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    // Two services have a client on the room; any other provider returns 0 before the settings are
    // looked up.
    int supported = 0;
    if (meeting.serviceProvider == kProviderGoogleMeet)
        supported = context ? context->GetSupportIntegrationGoogleMeet() : 0;
    else if (meeting.serviceProvider == kProviderTeams)
        supported = context ? context->GetSupportIntegrationTeamsMeeting() : 0;
    else
        return 0;
    const TX_webservice::KRInterOperabilityInfo_s info = GetKRInterOperabilityInfo(meeting.serviceProvider);
    // Needs all three: the settings allow the client, the room reports support for this service,
    // and the meeting has a URL to open.
    return IsSet(info.supportJoinWebClient) && supported != 0 && !meeting.joinMeetingURL.empty() ? 1 : 0;
}

int KRCMeetingHelper::CanJoinThirdPartyMeetingViaSip(const KRCThirdPartyMeeting &meeting) {
    const TX_webservice::KRInterOperabilityInfo_s info = GetKRInterOperabilityInfo(meeting.serviceProvider);
    // The general join flag gates the specific one: SIP allowed while joining as such is off still
    // gives 0. The phone check follows the same rule.
    return IsSet(info.supportJoinMeeting) && IsSet(info.supportSipJoin) ? 1 : 0;
}

int KRCMeetingHelper::CanJoinThirdPartyMeetingViaPhone(const KRCThirdPartyMeeting &meeting) {
    const TX_webservice::KRInterOperabilityInfo_s info = GetKRInterOperabilityInfo(meeting.serviceProvider);
    return IsSet(info.supportJoinMeeting) && IsSet(info.supportPhoneJoin) ? 1 : 0;
}

int KRCMeetingHelper::CanJoinThirdPartyMeetingViaWebClientOrPexip(KRCThirdPartyMeetingServiceProvider provider) {
    const TX_webservice::KRInterOperabilityInfo_s info = GetKRInterOperabilityInfo(provider);
    // For other services the web client flag alone decides, since the gateway fallback below
    // applies to Teams.
    if (provider != kProviderTeams) return IsSet(info.supportJoinWebClient) ? 1 : 0;
    if (IsSet(info.supportJoinWebClient)) return 1;
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    const bool pexipButton = context && context->GetFeatureListInfo().supportsTeamsPexipJoinButton != 0;
    // The fallback needs the account setting and the room's own feature: enablePexip set with
    // supportsTeamsPexipJoinButton 0, or with no context, gives 0.
    return IsSet(info.enablePexip) && pexipButton ? 1 : 0;
}

} // namespace KRC
