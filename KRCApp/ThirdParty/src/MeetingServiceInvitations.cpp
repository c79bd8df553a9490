// The meeting service's invitation operations: the room's temporary display name, answering an invitation,
// meeting with contacts, and inviting attendees, room systems and e-mail addresses into the meeting.

#include "Internal/CoreResult.h"
#include "KRService/IKRCContactHelper.h"
#include "KRService/IKRCPhoneCallService.h"

#include "Internal/CoreHelperNames.h"
#include "Internal/DataUtil/ContactRecordsConvert.h"
#include "Internal/DataUtil/DirectoryRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCBreakoutRoomHelper.h"
#include "KRService/IKRCInviteHelper.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCMeetingReminderHelper.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "MeetingService.h"
#include "PreMeetingService.h"
#include "Utils.h"

namespace KRCSDK {

namespace {} // namespace

// The core helper is looked up before the checks, so a missing helper gives
// KRCSDKErrorNotInitialized whatever the name is. Holding the locked shared_ptr keeps the helper
// alive until the final call returns. The log gets LengthMark(name) in place of the name, and this
// method does not itself test for an empty name.
KRCSDKError CMeetingService::SetRoomTempDisplayNameForMeeting(const std::string &name) {
    KRC_TP_OP_LOG(2, "SetRoomTempDisplayNameForMeeting") << " roomTempName:" << LengthMark(name) << " ";
    auto reminder = GetKRCMeetingReminderHelper().lock();
    if (!reminder) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "SetRoomTempDisplayNameForMeeting", kNormalMeetingOnly, &Pass);
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(reminder->ConfirmTempDisplayName(Pmx::CStringT<char>(name)));
}

// The room starts a meeting with the given contacts, carried by the room's core contact helper.
KRCSDKError CMeetingService::MeetWithIMUsers(const std::vector<std::string> &userIds) {
    KRC_TP_OP_LOG(2, "MeetWithIMUsers") << "tracking ";
    auto contact = GetKRCContactHelper().lock();
    if (!contact) return KRCSDKErrorNotInitialized;
    // This is read before the checks because the personal meeting number is needed at the end. The
    // has_value() test has to come before settings.Get().
    const auto settings = Utils::GetRoomSettings(m_roomID);
    if (!settings.has_value()) return KRCSDKErrorFailed;
    // The cast yields null both when there is no pre-meeting service and when the object is of
    // another class, and both cases end as KRCSDKErrorNotInitialized.
    auto *preMeeting = dynamic_cast<CPreMeetingService *>(Utils::GetSDKPreMeetingService(m_roomID));
    if (!preMeeting) return KRCSDKErrorNotInitialized;
    // Contact ids are translated by the pre-meeting service's map, not by this service's m_idMap,
    // which AnswerMeetingInvite uses for callers.
    const std::vector<Pmx::CStringT<char>> internalIds = preMeeting->GetExternalIDMap().GetInternalIDList(userIds);
    KRC_TP_OP_LOG(2, "MeetWithIMUsers") << "IM users count:" << internalIds.size() << " ";
    // The callback is asked about one kind of check at a time and answers success for the kinds it
    // has no rule for. The emptiness rule looks at the translated list, which is what the core
    // receives, and not at userIds.
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "MeetWithIMUsers", kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && internalIds.empty()) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypeBusinessLogic && Utils::IsInMeeting(m_roomID)) return KRCSDKErrorAlreadyInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The room's own meeting number, kept in its settings: the number an instant meeting uses.
    const Pmx::CStringT<char> personalMeetingNumber = settings.Get().PMI;
    return ConvertKRCErrorToSDKError(contact->MeetWithIMUsers(internalIds, 30, personalMeetingNumber));
}

// Declining answers only the chosen invitation. Accepting first clears away the room's other calls
// and then takes the chosen one. For example, with one incoming SIP call, one SIP-to-meeting call
// and invitations A and B, accepting A declines the first, hangs up the second, answers B with 1
// and finally A with 0. Declining A just answers A with 1.
KRCSDKError CMeetingService::AnswerMeetingInvite(const MeetingInvitationInfo &invitation, bool accept) {
    KRC_TP_OP_LOG(2, "AnswerMeetingInvite") << "tracking ";
    auto phone = GetKRCPhoneCallService().lock();
    if (!phone) return KRCSDKErrorNotInitialized;
    auto meeting = GetKRCMeetingHelper().lock();
    if (!meeting) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    // These are references into the context's live tables. The locked context keeps them valid,
    // but their contents can change once calls are answered.
    const KRC::KRCSIPCallMap &sipCalls = context->GetIncomingSIPCalls();
    const KRC::KRCSIPCallMap &sipToMeeting = context->GetSIPToMeetingCalls();
    const KRC::KRCIncomingCallMap &invitations = context->GetIncomingMeetingCalls();
    const Pmx::CStringT<char> callerId = m_idMap.GetInternalID(invitation.callerJid);
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "AnswerMeetingInvite", kEverySession, [&](APICheckType kind) {
            // The at() lookup further down relies on this test having found the caller.
            if (kind == APICheckTypeParameter && invitations.find(callerId) == invitations.end())
                return KRCSDKErrorInvitationNotFound;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Copies: answering removes calls from the context's tables.
    const KRC::KRCIncomingCall chosen = invitations.at(callerId);
    if (!accept) return ConvertKRCErrorToSDKError(meeting->AnswerInstantCall(chosen, 1));
    // The loop runs over a temporary copy of the map, which the range-for keeps alive until the
    // loop ends. Iterating the live table would risk invalid iterators when a declined call is
    // removed from it.
    for (const KRC::KRCSIPCallMap::value_type &call : KRC::KRCSIPCallMap(sipCalls))
        phone->DeclineIncomingSIPCall(call.second);
    for (const KRC::KRCSIPCallMap::value_type &call : KRC::KRCSIPCallMap(sipToMeeting))
        phone->HangupSIPCall(call.second);
    // The chosen invitation is recognised by callerJid, so another entry with the same callerJid
    // is left alone as well. Results of these clearing calls are not looked at; the caller learns
    // only how answering the chosen invitation went.
    for (const KRC::KRCIncomingCallMap::value_type &other : KRC::KRCIncomingCallMap(invitations))
        if (other.second.callerJid != chosen.callerJid) meeting->AnswerInstantCall(other.second, 1);
    return ConvertKRCErrorToSDKError(meeting->AnswerInstantCall(chosen, 0));
}

// The counterpart of MeetWithIMUsers: ids are translated the same way, but the room must already
// be in a meeting, whereas MeetWithIMUsers requires that it is not.
KRCSDKError CMeetingService::InviteAttendees(const std::vector<std::string> &userIds) {
    KRC_TP_OP_LOG(2, "InviteAttendees") << "tracking ";
    auto invite = GetKRCInviteHelper().lock();
    if (!invite) return KRCSDKErrorNotInitialized;
    auto *preMeeting = dynamic_cast<CPreMeetingService *>(Utils::GetSDKPreMeetingService(m_roomID));
    if (!preMeeting) return KRCSDKErrorNotInitialized;
    const std::vector<Pmx::CStringT<char>> internalIds = preMeeting->GetExternalIDMap().GetInternalIDList(userIds);
    KRC_TP_OP_LOG(2, "InviteAttendees") << "Invite attendees, count:" << internalIds.size() << " ";
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "InviteAttendees", kMainSessions, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && internalIds.empty()) return KRCSDKErrorInvalidParameter;
            if (kind == APICheckTypeBusinessLogic && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(invite->InviteAttendees(internalIds));
}

// Nothing in this method rejects an empty list; once the checks pass, the core helper is simply
// called with an empty vector.
KRCSDKError CMeetingService::InviteLegacyRoomSystems(const std::vector<LegacyRoomSystem> &systems) {
    KRC_TP_OP_LOG(2, "InviteLegacyRoomSystems") << "tracking ";
    auto invite = GetKRCInviteHelper().lock();
    if (!invite) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "InviteLegacyRoomSystems", kMainSessions, &Pass);
    if (checked != KRCSDKErrorSuccess) return checked;
    std::vector<KRC::KRCH323RoomDeviceItem> rooms;
    rooms.reserve(systems.size());
    // Entries are converted in order, one for one, so rooms[i] corresponds to systems[i].
    for (const LegacyRoomSystem &system : systems)
        rooms.push_back(convert<KRC::KRCH323RoomDeviceItem, LegacyRoomSystem>(m_roomID, system));
    return ConvertKRCErrorToSDKError(invite->InviteLegacyRoomSystems(rooms));
}

// Inviting and cancelling share this one path: the last argument to the core is 1 to cancel and 0
// to invite. The address is not inspected here, so judging its form is left to the core.
KRCSDKError CMeetingService::InviteLegacyRoomSystemWithIpOrE164Number(const std::string &address,
                                                                      RoomSystemProtocolType protocol, bool cancel) {
    KRC_TP_OP_LOG(2, "InviteLegacyRoomSystemWithIpOrE164Number") << "tracking ";
    auto invite = GetKRCInviteHelper().lock();
    if (!invite) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "InviteLegacyRoomSystemWithIpOrE164Number", kMainSessions, [&](APICheckType kind) {
            if (kind == APICheckTypeBusinessLogic && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // A protocol other than H323 or SIP is not refused; it reaches the core as the value 0.
    const KRC::KRCRoomSystemProtocolType core =
        protocol == RoomSystemProtocolTypeH323  ? KRC::KRCRoomSystemProtocolTypeH323
        : protocol == RoomSystemProtocolTypeSIP ? KRC::KRCRoomSystemProtocolTypeSIP
                                                : KRC::KRCRoomSystemProtocolType(0);
    return ConvertKRCErrorToSDKError(
        invite->InviteLegacyRoomSystemWithIpOrE164Number(Pmx::CStringT<char>(address), core, cancel ? 1 : 0));
}

KRCSDKError CMeetingService::SendMeetingInviteEmail(const std::string &emails) {
    KRC_TP_OP_LOG(2, "SendMeetingInviteEmail") << "tracking ";
    auto invite = GetKRCInviteHelper().lock();
    if (!invite) return KRCSDKErrorNotInitialized;
    auto breakout = GetKRCBreakoutRoomHelper().lock();
    if (!breakout) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    // Filled by the parameter check below and read after the checks, so it has to be declared
    // outside the callback and captured by reference.
    std::string joined;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "SendMeetingInviteEmail", kMainSessions, [&](APICheckType kind) {
            switch (kind) {
            case APICheckTypeParameter: {
                const std::vector<std::string> addresses = Utils::SplitEmailsFromString(emails);
                if (addresses.empty()) return KRCSDKErrorInvalidParameter;
                // Each address gets a trailing semicolon, so A and B become "A;B;". The text is
                // appended to joined, so this step must run just once per call; a second run would
                // list the addresses twice.
                for (const std::string &address : addresses)
                    joined += address + ";";
                return KRCSDKErrorSuccess;
            }
            case APICheckTypeFeatureOption:
                return context->GetMeetingInfo().isMeetingInviteDisabled != 0 ? KRCSDKErrorNotSupported
                                                                              : KRCSDKErrorSuccess;
            case APICheckTypeBusinessLogic:
                // The meeting test comes first, so a room outside any meeting gets
                // KRCSDKErrorNotInMeeting, and KRCSDKErrorNotInMainSession is kept for a room that
                // is in a meeting but away from its main session.
                if (!Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
                if (!breakout->IsInMainSession()) return KRCSDKErrorNotInMainSession;
                return KRCSDKErrorSuccess;
            default:
                return KRCSDKErrorSuccess;
            }
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(
        invite->SendMeetingInviteEmail(Pmx::CStringT<char>(joined), context->GetMeetingInfo().realMeetingId));
}

// Looks the helper up by interface type and room id on each call and returns a weak_ptr, so the
// service does not extend the helper's life. Callers lock it, test the result and hold the lock
// while they use it. The two accessors below work the same way.
std::weak_ptr<KRC::IKRCBreakoutRoomHelper> CMeetingService::GetKRCBreakoutRoomHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCBreakoutRoomHelper>(m_roomID);
}

std::weak_ptr<KRC::IKRCContactHelper> CMeetingService::GetKRCContactHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCContactHelper>(m_roomID);
}

std::weak_ptr<KRC::IKRCPhoneCallService> CMeetingService::GetKRCPhoneCallService() const {
    return Utils::GetCoreHelper<KRC::IKRCPhoneCallService>(m_roomID);
}

} // namespace KRCSDK
