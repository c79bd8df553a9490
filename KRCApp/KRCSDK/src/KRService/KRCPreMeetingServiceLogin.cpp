// The pre-meeting service's part in the room's sign-in: passing the controller's sign-in to the
// room, the room's login result, the sign-in notices, and the paired-controller notices. Tokens,
// room tokens and codes never reach the log.

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCLog.h"
#include "Util/KRCProtocolTime.h"
#include "Util/KRCRoomNoticeRecords.h"

// Maps sign-in codes to login types, keeps the room's login record in step with the results the
// room reports, and passes notices on to the registered sinks. An outgoing sign-in starts in
// NotifyKaloPresenceControllerLoggedin, which either sends the stored account or sets up the
// connection. The answer comes in through HandleLoginCredentialNot, which hands ordinary results
// to KaloPresenceLoginResult. Both directions share m_verified: a failed result sets it, and the
// next outgoing call clears it and sends the account again. The remaining handlers take the
// payload out of a message, store what later readers need, and then call the sinks or the rooms
// service.
extern "C" KRC::KRCLoginType loginTypeFromSNSType(int snsType) {
    switch (snsType) {
    case 0:
        return static_cast<KRC::KRCLoginType>(3); // Facebook
    case 2:
        return static_cast<KRC::KRCLoginType>(0); // Google
    case 11:
        return static_cast<KRC::KRCLoginType>(4); // Phone
    case 24:
        return static_cast<KRC::KRCLoginType>(7); // Apple
    case 100:
        return static_cast<KRC::KRCLoginType>(1); // work e-mail
    case 101:
        return static_cast<KRC::KRCLoginType>(8); // SSO
    // A code without a case comes out as type 2, so IsLoggedIn matches a stored unknown code with
    // a credential of type 2.
    default:
        return static_cast<KRC::KRCLoginType>(2); // None
    }
}

namespace KRC {

namespace {
// The web's sign-in type that an automatic room login stores: as snsTypeFromLoginType, except that a
// phone login is stored as none.
int32_t StoredSnsType(KRCLoginType loginType) {
    // 102 has no case in loginTypeFromSNSType, so a stored phone login reads back as 2, where 11
    // would have read back as 4.
    return static_cast<int32_t>(loginType) == 4 ? 102 : snsTypeFromLoginType(loginType);
}
} // namespace

bool KRCPreMeetingService::NotifyKaloPresenceControllerLoggedin() {
    const auto common = SharedCommonService();
    if (!common) return false;
    // Works once per failure: the flag is cleared before the account is sent, so a second call
    // with no new failed result in between takes the connection path below.
    if (m_verified) {
        m_verified = 0;
        const KRCLoginInfo &login = common->GetLoginInfo();
        // The && order matters: the rooms service starts waiting for the pass-credential event
        // only if the request call returned true, so no wait begins for a request that was not
        // accepted.
        if (m_request.KaloPresenceLogin(loginTypeFromSNSType(login.userProfile->snsType), login.userProfile->loginToken,
                                        login.userProfile->email) &&
            m_pKaloRoomsService)
            m_pKaloRoomsService->WaitingPtResponse(KRCPtEventPassLoginCredential);
        // False on this path whether or not the request was accepted; true is kept for the two
        // connection paths below.
        return false;
    }
    // A new TLS connection may take the new handshake token in place. If that is not applied,
    // control falls through to a full connection start.
    if (m_pKaloRoomsService && m_pKaloRoomsService->IsNewTLSConnection()) {
        const bool applied = CheckIfApplyNewKRHandShakePassiveInfo();
        KRC_LOG(2) << "apply new handshake token: " << applied;
        if (applied) return true;
    }
    KRC_LOG(2) << "init kalo presence connection...";
    InitKaloPresenceConnection();
    return true;
}

void KRCPreMeetingService::KaloPresenceLoginResult(int result,
                                                   const Pmx::OptionalField<KRCLoginCredential> &credential) {
    if (result != 0) {
        // A failure leaves the login record as it was and goes on to the sinks at the end. The
        // flag makes the next NotifyKaloPresenceControllerLoggedin send the account.
        if (!m_verified) m_verified = 1;
    } else {
        // A success without a credential or with an empty token ends here: nothing is stored and
        // the sinks are not told.
        if (!credential.has_value() || credential.value().kaloToken.empty()) return;
        const auto common = SharedCommonService();
        if (!common) return;
        const KRCLoginCredential &cred = credential.value();
        // Runs only once the success is known to carry a token, so a failed or empty result leaves
        // the pair-mode encryption info alone.
        common->CleanupPairModeEncryptionInfo();
        KRC_LOG(2) << "Kalo Presence loggedin with " << StringFromKRCLoginType(cred.loginType).c_str()
                   << ", room = " << MaskBackHalfForLog(cred.roomEmail).c_str();
        KRCLoginInfo &login = common->GetLoginInfo();
        // All three parts must be present before their values are read below. If one is missing,
        // the room has no full login yet and the else branch fills in the record from the
        // credential.
        if (login.userProfile.has_value() && login.roomSettings.has_value() && login.roomConnectionInfo.has_value()) {
            if (m_pKaloRoomsService)
                m_pKaloRoomsService->UpdateEncryptionInfo(login.roomSettings.value().krEncryptionInfo);
            else
                KRC_LOG(4) << "Unsafe Call: ["
                           << "m_pKaloRoomsService"
                           << "](nullptr) call "
                           << "UpdateEncryptionInfo(loginInfo.roomSettings.Get().krEncryptionInfo)";
            // The new room token is taken over only when the credential names the account the room
            // already has. For a different account the old token stays and m_verified is cleared,
            // which forces the reconnect below.
            if (IsLoggedIn(cred.loginType, cred.roomEmail)) {
                KRC_LOG(2) << "update room token, length = " << cred.roomToken.length();
                // Stored first, because the rooms service is then handed this same connection info
                // and must get the new token with it.
                login.roomConnectionInfo.Get().krToken = cred.roomToken;
                if (m_pKaloRoomsService)
                    m_pKaloRoomsService->UpdateRoomConnectionInfo(login.roomConnectionInfo.value());
                else
                    KRC_LOG(4) << "Unsafe Call: ["
                               << "m_pKaloRoomsService"
                               << "](nullptr) call "
                               << "UpdateRoomConnectionInfo(loginInfo.connectionInfo.Get())";
            } else {
                m_verified = 0;
            }
            // Also reached with a matching account if the flag was already 0. With a matching
            // account and the flag still set, the connection is left as it is.
            if (!m_verified) {
                bool applied = false;
                if (m_pKaloRoomsService && m_pKaloRoomsService->IsNewTLSConnection()) {
                    applied = CheckIfApplyNewKRHandShakePassiveInfo();
                    KRC_LOG(2) << "current connection is not verified, apply new handshake token: " << applied;
                }
                // True both when the connection is not a new TLS one and when the handshake info
                // was not applied, so either case ends in a direct connection start.
                if (!applied) {
                    KRC_LOG(2) << "current connection is not verified, direct init kalo presence connection";
                    InitKaloPresenceConnection();
                }
            }
        } else {
            KRC_LOG(2) << "auto logging in with " << StringFromKRCLoginType(cred.loginType).c_str() << "...";
            // Kept in the profile's record without signing an account in.
            login.userProfile->snsType = StoredSnsType(cred.loginType);
            // NotifyKaloPresenceControllerLoggedin reads the type, token and e-mail back from this
            // profile when it sends the account.
            login.userProfile->loginToken = cred.kaloToken;
            // Created only when missing, so that the token has a place to go and the other fields
            // of an existing connection info are kept.
            if (!login.roomConnectionInfo.has_value()) login.roomConnectionInfo = KRCRoomConnectionInfo();
            login.roomConnectionInfo.Get().krToken = cred.roomToken;
            login.userProfile->email = cred.roomEmail;
            // With the flag at 0, the next NotifyKaloPresenceControllerLoggedin sets up the
            // connection instead of sending the account.
            m_verified = 0;
        }
    }
    // Reached by failures and by completed successes alike; by now the record is up to date, so a
    // sink that reads it sees the new state.
    CallSinks(__func__, "RoDoruPresenceLoginResult(result, loginCredential)",
              [&](IKRCPreMeetingHelperSink &s) { s.RoDoruPresenceLoginResult(result, credential); });
}

bool KRCPreMeetingService::IsLoggedIn(KRCLoginType loginType, const Pmx::CStringT<char> &roomEmail) {
    const auto common = SharedCommonService();
    if (!common || !m_pKaloRoomsService) return false;
    // The stored code is mapped before the comparison: a stored 2 becomes type 0 and matches a
    // credential of type 0. Type and account text must both agree.
    if (loginTypeFromSNSType(common->GetLoginInfo().userProfile->snsType) != loginType) return false;
    return m_pKaloRoomsService->GetRoomSettings().accountText.str() == roomEmail.str();
}

bool KRCPreMeetingService::OperatePairedDevice(const KRCOperatePairedDeviceReq &req) {
    return m_request.OperatePairedDevice(req);
}

// --- sign-in notices ---

void KRCPreMeetingService::HandleLoginCredentialNot(const KRCMessage *message) {
    const KRCLoginCredentialNot *note = RoomMessagePayload<KRCLoginCredentialNot>(message);
    if (!note) return;
    const KRCLoginCredentialNot copy = *note;
    // A successful work e-mail login that carries both an activation code and a deploy code is
    // reported through its own sink call. If either code is empty, it is handled as an ordinary
    // result.
    if (copy.loginResult == 0 && copy.credential.has_value() &&
        static_cast<int>(copy.credential.value().loginType) == 1 && !copy.credential.value().activationCode.empty() &&
        !copy.credential.value().deployCode.empty()) {
        const KRCLoginCredential &cred = copy.credential.value();
        CallSinks(__func__, "OnHaaSKaloPresenceLoginSuccess(credential.activationCode, credential.deployCode)",
                  [&](IKRCPreMeetingHelperSink &s) {
                      s.OnHaaSKaloPresenceLoginSuccess(cred.activationCode, cred.deployCode);
                  });
        // Skips KaloPresenceLoginResult, so this kind of login changes neither the login record
        // nor m_verified.
        return;
    }
    KaloPresenceLoginResult(copy.loginResult, copy.credential);
}

void KRCPreMeetingService::HandleLogoutNot(const KRCMessage *message) {
    const KRCLogoutNot *note = RoomMessagePayload<KRCLogoutNot>(message);
    if (!note) return;
    // Signing out is only reported here: the login record and m_verified keep their values.
    const KRCLogoutNot copy = *note;
    CallSinks(__func__, "RoDoruPresenceSignedOutNotification(note)",
              [&](IKRCPreMeetingHelperSink &s) { s.RoDoruPresenceSignedOutNotification(copy); });
}

void KRCPreMeetingService::HandleOtherDeviceLoginNot(const KRCMessage *message) {
    const KRCOtherDeviceLoginNot *note = RoomMessagePayload<KRCOtherDeviceLoginNot>(message);
    if (!note) return;
    const KRCOtherDeviceLoginNot copy = *note;
    CallSinks(__func__, "OnOtherDeviceLoginNotification(noti)",
              [&](IKRCPreMeetingHelperSink &s) { s.OnOtherDeviceLoginNotification(copy); });
}

void KRCPreMeetingService::HandleEnforceLogoutNot(const KRCMessage *message) {
    const KRCEnforceLogoutNOT *note = RoomMessagePayload<KRCEnforceLogoutNOT>(message);
    if (!note) return;
    const KRCEnforceLogoutNOT copy = *note;
    CallSinks(__func__, "OnEnforceLogoutNotification(notification)",
              [&](IKRCPreMeetingHelperSink &s) { s.OnEnforceLogoutNotification(copy); });
}

// --- paired controllers ---

void KRCPreMeetingService::HandleOperatePairedDeviceNot(const KRCMessage *message) {
    // The type is checked before the payload is touched; a message that is not a notification
    // changes nothing.
    if (!message || message->messageType != KRCRoomMessageTypeNotification) return;
    const KRCPairedDeviceInfoNot *note = RoomMessagePayload<KRCPairedDeviceInfoNot>(message);
    if (!note) return;
    const KRCPairedDeviceInfoNot copy = *note;
    // The context and the room info are brought up to date before the sinks are called, so a sink
    // that reads them back finds the values of this notice.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_CompanionModeItems = copy.companionModeItems;
    if (m_pKaloRoomsService)
        m_pKaloRoomsService->OnUpdateRoomInfoForPhoneKRC(copy.roomInfo);
    else
        KRC_LOG(4) << "Unsafe Call: ["
                   << "m_pKaloRoomsService"
                   << "](nullptr) call "
                   << "OnUpdateRoomInfoForPhoneKRC(noti.roomInfo)";
    CallSinks(__func__, "OnPairedDeviceInfoNotification(noti)",
              [&](IKRCPreMeetingHelperSink &s) { s.OnPairedDeviceInfoNotification(copy); });
}

void KRCPreMeetingService::HandleThirdPartyKRCNot(const KRCMessage *message) {
    const KRCThirdPartyKRCNot *note = RoomMessagePayload<KRCThirdPartyKRCNot>(message);
    if (!note) return;
    // The room info goes to the rooms service alone; no sink is called for this notice.
    if (m_pKaloRoomsService)
        m_pKaloRoomsService->OnUpdateRoomInfoForThirdPartyKRC(note->roomInfo);
    else
        KRC_LOG(4) << "Unsafe Call: ["
                   << "m_pKaloRoomsService"
                   << "](nullptr) call "
                   << "OnUpdateRoomInfoForThirdPartyKRC(noti.roomInfo)";
}

void KRCPreMeetingService::HandleKMCPairKeyNot(const KRCMessage *message) {
    const KRCPairQRCodeNot *note = RoomMessagePayload<KRCPairQRCodeNot>(message);
    if (!note) return;
    // Without a URL the key kept in the context stays as it was. A URL that is present but empty
    // passes this check and replaces it.
    if (!note->pairQRCodeUrl.has_value()) {
        KRC_LOG(3) << "param error";
        return;
    }
    const Pmx::CStringT<char> qrCodeUrl = note->pairQRCodeUrl.value();
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_KMCPairKey = qrCodeUrl;
    CallSinks(__func__, "OnKMCPairQRCodeNotification(qrCodeUrl)",
              [&](IKRCPreMeetingHelperSink &s) { s.OnKMCPairQRCodeNotification(qrCodeUrl); });
}

} // namespace KRC
