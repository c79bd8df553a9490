// The meeting helper's operations for calls and the meeting's extras: PSTN calls and call-outs, the host key,
// event sessions, the test meeting, incoming calls, local sharing, DTMF, statistics, the security code, the join
// flow's media, extension, the pairing QR code and the meeting assistant's recording; and the texts it makes for
// phone participants.

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCMeetingHelper.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace {
// Cuts white space from both ends and leaves inner spaces alone. For " +1 555 " first is 1 and the
// last match is 6, so substr(1, 6) gives "+1 555".
Pmx::CStringT<char> Trimmed(const std::string &text) {
    const char *space = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(space);
    // Handles empty and all-blank text. Without this, substr would be called with npos as its
    // start and throw. Past this point the second search must find a character.
    if (first == std::string::npos) return Pmx::CStringT<char>();
    return Pmx::CStringT<char>(text.substr(first, text.find_last_not_of(space) - first + 1));
}
} // namespace

int KRCMeetingHelper::RingingOnKR() const {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    // Without a pre-meeting context the room counts as not supporting it, and call-outs are sent
    // with 0.
    return context ? context->GetFeatureListInfo().supportsRingingInPSTNCall : 0;
}

int KRCMeetingHelper::StartPSTNCall(unsigned int duration) {
    SetMeetingType(KRCMeetingTypePSTNCalloutMeeting);
    // The empty braces stand for no meeting item: this is a plain phone call, unlike
    // StartThirdPartyMeetingByPSTNCall, which fills that argument.
    const bool sent = m_request.StartPSTNCall(duration, {});
    WaitFor(sent, KRCPtEventStartPMI);
    return sent ? 1 : 0;
}

int KRCMeetingHelper::StartThirdPartyMeetingByPSTNCall(const KRCMeetingItem &item) {
    SetMeetingType(KRCMeetingTypePSTNCalloutMeeting);
    // The interface has no duration parameter for this case, so a fixed 30 is passed. The item is
    // wrapped in an optional because the same request also serves calls without one.
    const bool sent = m_request.StartPSTNCall(30, Pmx::OptionalField<KRCMeetingItem>(item));
    // The same event as in StartPSTNCall, since both are sent through the same request.
    WaitFor(sent, KRCPtEventStartPMI);
    return sent ? 1 : 0;
}

int KRCMeetingHelper::StartMeetingWithHostKey(const Pmx::CStringT<char> &hostKey) {
    // Changes neither the meeting type nor the awaited event, unlike the operations that begin a
    // meeting.
    return m_request.StartMeetingWithHostKey(hostKey) ? 1 : 0;
}

int KRCMeetingHelper::JoinKaloEventSessionWithJmak(const Pmx::CStringT<char> &jmak) {
    return m_request.JoinKaloEventSessionWithJmak(jmak) ? 1 : 0;
}

int KRCMeetingHelper::JoinTestMeeting() { return m_request.JoinTestMeeting() ? 1 : 0; }

int KRCMeetingHelper::AnswerInstantCall(const KRCIncomingCall &call, int decline) {
    // The type changes just for an accepted call; a declined one must not disturb the meeting the
    // room may already be in.
    if (decline == 0) SetMeetingType(KRCMeetingTypeNormalMeeting);
    const bool sent = m_request.AnswerInstantCall(call, decline);
    // Runs for accepted and declined calls alike and does not depend on sent, so an answered call
    // does not linger in the list of incoming ones.
    if (KRCPreMeetingContext *p = GetPreMeetingContext()) p->RemoveIncomingMeetingCall(call);
    return sent ? 1 : 0;
}

int KRCMeetingHelper::LaunchSharingMeeting(int isSharingMeeting, unsigned int duration,
                                           const Pmx::CStringT<char> &passcode,
                                           KRCSharingInstructionDisplayState state) {
    SetMeetingType(isSharingMeeting ? KRCMeetingTypeSharingMeeting : KRCMeetingTypeNormalMeeting);
    const bool sent = m_request.LaunchSharingMeeting(isSharingMeeting, duration, passcode, state);
    WaitFor(sent, KRCPtEventStartLocalPresentation);
    return sent ? 1 : 0;
}

int KRCMeetingHelper::CallOutPSTNUser(const Pmx::CStringT<char> &phoneNumber, const Pmx::CStringT<char> &userName,
                                      int cancelCall, int hasVoicePrompt) {
    // The texts go as pointers because SwitchPstnCallToMeeting has none to give and passes
    // nullptr. The fifth argument is 0 here and 1 there, which is what tells a call-out from a
    // switch.
    return m_request.CallOutPSTNUser(&phoneNumber, &userName, cancelCall, hasVoicePrompt, 0, RingingOnKR()) ? 1 : 0;
}

int KRCMeetingHelper::CallThirdPartyMeeting(const Pmx::CStringT<char> &phoneNumber, const Pmx::CStringT<char> &name) {
    // Not a cancel, no voice prompt, not a switch. The final 1 asks for ringing regardless of what
    // RingingOnKR would say.
    return m_request.CallOutPSTNUser(&phoneNumber, &name, 0, 0, 0, 1) ? 1 : 0;
}

int KRCMeetingHelper::SwitchPstnCallToMeeting() {
    const bool sent = m_request.CallOutPSTNUser(nullptr, nullptr, 0, 0, 1, RingingOnKR());
    // Set after the send, so a request that did not go out leaves the type at the phone call it
    // was.
    if (sent) SetMeetingType(KRCMeetingTypeNormalMeeting);
    return sent ? 1 : 0;
}

int KRCMeetingHelper::SendDTMF(const Pmx::CStringT<char> &dialKey, int userID) {
    return m_request.SendDTMF(dialKey, userID) ? 1 : 0;
}

int KRCMeetingHelper::EnableAutoRefreshStatisticalInfo(int enable) {
    return m_request.EnableAutoRefreshStatisticalInfo(enable) ? 1 : 0;
}

int KRCMeetingHelper::RefreshStatisticalDiagnosticInfo() {
    return m_request.RefreshStatisticalDiagnosticInfo() ? 1 : 0;
}

int KRCMeetingHelper::RequestE2ESecurityCode() { return m_request.RequestE2ESecurityCode() ? 1 : 0; }

int KRCMeetingHelper::UpdateNewJoinFlowMediaStatus(KRCJoinFlowType type, const int *videoOn, const int *audioOn) {
    return m_request.UpdateNewJoinFlowMediaStatus(type, videoOn, audioOn) ? 1 : 0;
}

int KRCMeetingHelper::ExtendMeeting(int extend) { return m_request.ExtendMeeting(extend) ? 1 : 0; }

int KRCMeetingHelper::ShowQRCodeOnKRInMeeting(int show) { return m_request.ShowQRCodeOnKRInMeeting(show) ? 1 : 0; }

int KRCMeetingHelper::ShowVRTRecordQRCode(int show) { return m_request.ShowVRTRecordQRCode(show) ? 1 : 0; }

int KRCMeetingHelper::VRTRecordWithContact(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName) {
    return m_request.VRTRecordWithContact(userJID, userName) ? 1 : 0;
}

int KRCMeetingHelper::VRTRecordWithKMC(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName,
                                       unsigned long long socketID) {
    return m_request.VRTRecordWithKMC(userJID, userName, socketID) ? 1 : 0;
}

int KRCMeetingHelper::CancelWaitingConfirmVRTRecord(const Pmx::CStringT<char> &userJID) {
    return m_request.CancelWaitingConfirmVRTRecord(userJID) ? 1 : 0;
}

// --- texts ---

Pmx::CStringT<char> KRCMeetingHelper::GetPSTNDialInNumber(const KRCMeetingItem &item) {
    if (!item.thirdPartyMeeting.has_value()) return Pmx::CStringT<char>();
    const KRCThirdPartyMeeting &meeting = item.thirdPartyMeeting.Get();
    // The test for an empty list must come before front(), which is undefined on an empty vector.
    if (meeting.serviceProvider == KRCThirdPartyMeetingServiceProviderUnknown || meeting.dialNumbers.empty())
        return Pmx::CStringT<char>();
    const KRCDialNumber &first = meeting.dialNumbers.front();
    // The two parts are joined first and trimmed after, so an empty country code leaves just the
    // number. "+1" and "5550100 " give "+15550100".
    return Trimmed(first.countryCode.str() + first.phoneNumber.str());
}

Pmx::CStringT<char> KRCMeetingHelper::CreateUserNameForPhone(const Pmx::CStringT<char> &name) {
    const KRCMeetingContext *context = GetMeetingContext();
    // With no context the type is None, so the name still goes through the check for duplicates
    // below.
    const KRCMeetingType type = context ? context->GetMeetingType() : KRCMeetingTypeNone;
    // In a sharing meeting or a phone call the name is used as given, without looking for others
    // of the same name.
    if (type == KRCMeetingTypeSharingMeeting || type == KRCMeetingTypePSTNCalloutMeeting) return name;
    // The participant helper answers from the list of the session the room is in.
    IKRCParticipantHelper *participants = m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr;
    if (!participants) return name;
    Pmx::CStringT<char> candidate = name;
    // The suffix is added to the original name, not to the last candidate. If "Ann" and "Ann_1"
    // are taken, the candidates run "Ann", "Ann_1", "Ann_2" and the last is returned, not
    // "Ann_1_2". A free name comes back unchanged.
    for (int n = 1; participants->HasPurePhoneParticipantNamed(candidate); ++n)
        candidate = Pmx::CStringT<char>(name.str() + "_" + std::to_string(n));
    // Logs the length and not the text, which keeps the participant's name out of the log.
    KRC_LINE(2) << ", CreateUserNameForPhone:"
                << (candidate.empty() ? std::string() : " length:" + std::to_string(candidate.length()));
    return candidate;
}

Pmx::CStringT<char> KRCMeetingHelper::PSTNRealPhoneNumber(const Pmx::CStringT<char> &number) {
    const std::string text = number.str();
    // Just a leading '#' is replaced: "#123" becomes "999123", while "12#3" and an empty number
    // come back as they are.
    if (!text.empty() && text[0] == '#') return Pmx::CStringT<char>("999" + text.substr(1));
    return number;
}

} // namespace KRC
