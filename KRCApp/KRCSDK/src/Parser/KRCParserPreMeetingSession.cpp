// The pre-meeting parser's notices about the controller's session with the room outside any
// meeting: logout, another device took over, error reports, the login credential hand-over, the
// room information for a paired phone or third-party controller, the enforced logout, the
// companion client's pair key and the active audio user.

#include <limits>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserPreMeeting.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomNoticeRecords.h"

namespace KRC {

namespace {

// The kind of device that took over: 1 to 3 keep their number, a whiteboard (4) and the rest give 0.
const char *OtherDeviceText(int device) {
    // Gives only the text for the log line. The number reported to the core is worked out
    // separately in ParseOtherDeviceLoginNotification, which may also replace this text.
    switch (device) {
    case wire::VerifyConnectREQ::KRC_AS_KR_CONTROLLER:
        return "by other controller";
    case wire::VerifyConnectREQ::KRC_AS_KR_PANEL:
        return "by other panel";
    case wire::VerifyConnectREQ::KRC_AS_AUTOMATION_CONTROLLER:
        return "by AutomationController";
    case wire::VerifyConnectREQ::KRC_AS_KR_WHITEBOARD:
        return "by KRWhiteboard";
    default:
        return "unknown";
    }
}

// The kick-out reasons of the wire, with the core number and the logged text.
int32_t KickOutReason(int wire, const char *&text) {
    // Phone controller reasons map to 10 to 14, third-party controller reasons to 20 and 21, and
    // everything else to 40. Each branch also sets text, so the caller's earlier wording is
    // replaced in every case. The texts are string literals, so the pointer stays valid after the
    // return.
    switch (wire) {
    case wire::KickOutKRCInfo::KickOutKRCReason_PhoneKRC_KRInE2EMeeting:
        text = "because KR in E2E meeting";
        return 10;
    case wire::KickOutKRCInfo::KickOutKRCReason_PhoneKRC_UnpairManually:
        text = "because pad KRC unpair phone KRC";
        return 11;
    case wire::KickOutKRCInfo::KickOutKRCReason_PhoneKRC_WebDisabled:
        text = "because web disallow phone KRC pair";
        return 12;
    case wire::KickOutKRCInfo::KickOutKRCReason_PhoneKRC_RequirePIN:
        text = "because PIN code not set";
        return 13;
    case wire::KickOutKRCInfo::KickOutKRCReason_PhoneKRC_Idle:
        text = "because meeting/sip end";
        return 14;
    case wire::KickOutKRCInfo::KickOutKRCReason_ThirdKRC_KRInE2EMeeting:
        text = "because KR in E2E meeting";
        return 20;
    case wire::KickOutKRCInfo::KickOutKRCReason_ThirdKRC_RemovedOnKDM:
        text = "because removed on KDM";
        return 21;
    default:
        text = "because KR ask for";
        return 40;
    }
}

} // namespace

// A missing logout part returns 0 without a log line, unlike the other notices here. The
// is_logged_in field must be present, but its value is not used.
int KRCParserPreMeeting::ParseLogoutNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_logout_out()) return 0;
    const wire::LogoutKaloPresenceNOT &in = notification.logout_out();
    if (!in.has_is_logged_in()) {
        KRC_LOG(3) << "isLoggedIn is absent ";
        return 0;
    }
    KRCLogoutNot res;
    // The reason is optional: without it the event still goes out, with the reason the record was
    // constructed with.
    if (in.has_reason()) {
        res.reason = in.reason();
        KRC_LOG(2) << "parsing LogoutKaloPresenceNOT, reason = " << in.reason() << " ";
    }
    ParseDone(KRCPtEventLogout, "KRCPtEventLogout", KRCRoomMessageTypeNotification, res);
    return 1;
}

// Settles the reason in three steps, each overriding the one before: the device kind, then the
// connection limit, then an explicit kick-out. For device 2 with the limit reached and a kick-out
// for idling, the reason goes 2, 4, 14 and the event carries 14.
int KRCParserPreMeeting::ParseOtherDeviceLoginNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_other_login()) {
        KRC_LOG(3) << "otherDeviceLoginNOT is absent ";
        return 0;
    }
    const wire::OtherDeviceLogInNOT &in = notification.other_login();
    KRCOtherDeviceLoginNot res;
    // Read without a presence check; protobuf returns the field's default when it was not sent.
    const int device = in.login_device_type();
    res.reason = device >= 1 && device <= 3 ? device : 0;
    const char *text = OtherDeviceText(device);
    if (in.reached_max_connection()) {
        res.reason = 4;
        text = "because of reached max connection";
    }
    if (in.has_kick_out_controller()) {
        const wire::KickOutKRCInfo &kick = in.kick_out_controller();
        // A kick-out part without its reason drops the whole notice, even though the device kind
        // or the limit has already given a reason.
        if (!kick.has_kick_out_reason()) {
            KRC_LOG(3) << "kick_out_reason is absent ";
            return 0;
        }
        res.reason = KickOutReason(kick.kick_out_reason(), text);
        // The description is required only together with a kick-out. In the other cases it stays
        // as constructed and is logged that way.
        if (!KRC_REQUIRE(kick, kick_out_description, res.description, "kick_out_description is absent")) return 0;
    }
    KRC_LOG(2) << "received notification that we are kicked out " << text << ", " << res.description.c_str() << " ";
    ParseDone(KRCPtEventOtherDeviceLogin, "KRCPtEventOtherDeviceLogin", KRCRoomMessageTypeNotification, res);
    return 1;
}

// The report ends in the log: ParseDone is not called, so no event carries it on. The result 1
// only says that the report was there.
int KRCParserPreMeeting::ParseKaloPresenceErrorReport(const wire::PTNotificationProto &notification) const {
    if (!notification.has_error_report()) {
        KRC_LOG(3) << "errorReport is absent ";
        return 0;
    }
    const wire::PTSystemErrorNOT &in = notification.error_report();
    KRC_LOG(4) << "KaloPresenceErrorReport( " << in.error_code() << " ): " << in.message() << " ";
    return 1;
}

// The login result is required, while the credential matters only when that result is 0. For any
// other result the event goes out with the result alone.
int KRCParserPreMeeting::ParsePassLoginCredentialNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_pass_login_credential()) {
        KRC_LOG(3) << "pass_login_credential is absent ";
        return 0;
    }
    const wire::PassLoginCredentialNOT &in = notification.pass_login_credential();
    if (!in.has_login_result()) {
        KRC_LOG(3) << "login_result is absent ";
        return 0;
    }
    KRCLoginCredentialNot res;
    res.loginResult = in.login_result();
    if (res.loginResult == 0) {
        if (!in.has_login_credential()) {
            KRC_LOG(3) << "login_credential is absent ";
            return 0;
        }
        const wire::LoginCredential &c = in.login_credential();
        // Without a login type nobody could tell which fields count, so the whole notice is
        // dropped and no event follows.
        if (!c.has_login_type()) {
            KRC_LOG(3) << "login_type is absent ";
            return 0;
        }
        // Filled apart from the result and attached only once the type is known, so an unsupported
        // type leaves res.credential unset.
        KRCLoginCredential credential;
        bool known = true;
        switch (c.login_type()) {
        case wire::InitConnectREQ::LOGIN_TYPE_GOOGLE:
            credential.loginType = KRCLoginTypeGoogle;
            // The email and room token are copied without a presence check, so an unsent one
            // arrives as the protobuf default. The log line below names the kind of token, chosen
            // by whether kaloToken is empty, and not its content.
            credential.roomEmail = c.room_email();
            if (c.has_kalo_token()) credential.kaloToken = c.kalo_token();
            credential.roomToken = c.room_token();
            KRC_LOG(2) << "kalo presence login with "
                       << (credential.kaloToken.empty() ? "google access token" : "kalo token") << " ";
            break;
        // No field is required for this type; whichever of the five were sent are copied, and the
        // rest keep their initial state.
        case wire::InitConnectREQ::LOGIN_TYPE_WORK_EMAIL:
            credential.loginType = KRCLoginTypeWorkEmail;
            if (c.has_activation_code()) credential.activationCode = c.activation_code();
            if (c.has_deploy_code()) credential.deployCode = c.deploy_code();
            if (c.has_room_email()) credential.roomEmail = c.room_email();
            if (c.has_kalo_token()) credential.kaloToken = c.kalo_token();
            if (c.has_room_token()) credential.roomToken = c.room_token();
            break;
        case wire::InitConnectREQ::LOGIN_TYPE_SSO:
        case wire::InitConnectREQ::LOGIN_TYPE_FACEBOOK:
        case wire::InitConnectREQ::LOGIN_TYPE_APPLE:
            // The three types share the same fields and differ only in the core type. The bare 2
            // and 3 are the wire numbers for SSO and Facebook, so they have to follow the wire
            // enum; what is left is Apple.
            credential.loginType = c.login_type() == 2
                                       ? KRCLoginTypeSSO
                                       : (c.login_type() == 3 ? KRCLoginTypeFacebook : KRCLoginTypeApple);
            credential.roomEmail = c.room_email();
            credential.kaloToken = c.kalo_token();
            credential.roomToken = c.room_token();
            break;
        default:
            // The event is still sent for an unsupported type, with the login result but no
            // credential. The largest and smallest int32 values skip the warning; other
            // unsupported numbers are logged.
            known = false;
            if (c.login_type() != std::numeric_limits<int32_t>::max() &&
                c.login_type() != std::numeric_limits<int32_t>::min())
                KRC_LOG(3) << "not support login type: " << c.login_type() << " ";
            break;
        }
        if (known) res.credential = credential;
    }
    ParseDone(KRCPtEventPassLoginCredential, "KRCPtEventPassLoginCredential", KRCRoomMessageTypeNotification, res);
    return 1;
}

int KRCParserPreMeeting::ParsePhoneKRCNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_phone_krc()) {
        KRC_LOG(3) << "phone krc notification is absent ";
        return 0;
    }
    const wire::PhoneKRCNOT &in = notification.phone_krc();
    KRCPairedDeviceInfoNot res;
    // Starts from a fresh record because ParseRoomInfoForPairedKRC writes only the fields that
    // were sent and appends to the service list. Without room_info the event carries this record
    // unchanged.
    res.roomInfo = KRCRoomInfoForPairedController();
    if (in.has_room_info()) ParseRoomInfoForPairedKRC(in.room_info(), res.roomInfo);
    // Built from two lists of the message together, and done whether or not room information came
    // along.
    res.companionModeItems = ParseCompanionModeItems(in.contact_items(), in.companion_mode_items());
    KRC_LOG(2) << "PTInitInfo: companionModeItems's count = " << res.companionModeItems.size() << " ";
    // The result is moved into the event, so it must not be read after this call; the item count
    // is logged before it for that reason.
    ParseDone(KRCPtEventOperatePairedDevice, "KRCPtEventOperatePairedDevice", KRCRoomMessageTypeNotification,
              std::move(res));
    return 1;
}

// Uses the same room conversion as the phone notice but carries no companion mode items. Missing
// room information does not stop the event; the record then holds its initial values.
int KRCParserPreMeeting::ParseThirdPartyKRCNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_third_party_krc()) {
        KRC_LOG(3) << "third party krc notification is absent ";
        return 0;
    }
    KRCThirdPartyKRCNot res;
    res.roomInfo = KRCRoomInfoForPairedController();
    if (notification.third_party_krc().has_room_info())
        ParseRoomInfoForPairedKRC(notification.third_party_krc().room_info(), res.roomInfo);
    ParseDone(KRCPtEventThirdPartyKRC, "KRCPtEventThirdPartyKRC", KRCRoomMessageTypeNotification, std::move(res));
    return 1;
}

// Both the show flag and the remaining time are required. Even a notice that only hides the
// prompt, with is_show false, is dropped when the time is missing.
int KRCParserPreMeeting::ParseEnforceLogoutNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_enforce_logout()) {
        KRC_LOG(3) << "enforce logout notification is absent ";
        return 0;
    }
    const wire::EnforceLogoutNOT &in = notification.enforce_logout();
    if (!in.has_is_show()) {
        KRC_LOG(3) << "enforce logout, isShow is absent ";
        return 0;
    }
    if (!in.has_left_time_in_seconds()) {
        KRC_LOG(3) << "enforce logout, left time is absent ";
        return 0;
    }
    KRCEnforceLogoutNOT res;
    res.isShow = in.is_show() ? 1 : 0;
    res.leftTimeInSeconds = static_cast<uint64_t>(in.left_time_in_seconds());
    KRC_LOG(2) << "enforce logout, isShow = " << res.isShow << ", leftTimeInSeconds = " << res.leftTimeInSeconds << " ";
    ParseDone(KRCPtEventEnforceLogout, "KRCPtEventEnforceLogout", KRCRoomMessageTypeNotification, res);
    return 1;
}

int KRCParserPreMeeting::ParseKMCPairKeyNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_pair_qr_code()) {
        KRC_LOG(3) << "pair_qr_code is absent ";
        return 0;
    }
    // The conversion runs as the argument of ParseDone, so the event always follows once
    // pair_qr_code is present. The pair key itself is not logged here.
    ParseDone(KRCPtEventKMCPairKey, "KRCPtEventKMCPairKey", KRCRoomMessageTypeNotification,
              ParsePairQRCodeNOT(notification.pair_qr_code()));
    return 1;
}

// Takes a meeting notification, unlike the other methods here. The user id is checked and logged,
// but no event is raised; 1 only means that the id was present.
int KRCParserPreMeeting::ParseOnActiveAudioNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_on_active_audio()) {
        KRC_LOG(3) << "onActiveAudio is absent ";
        return 0;
    }
    if (!notification.on_active_audio().has_user_id()) {
        KRC_LOG(3) << "userId is absent ";
        return 0;
    }
    KRC_LOG(1) << "parsing onActiveAudioNotification, userId = " << notification.on_active_audio().user_id() << " ";
    return 1;
}

} // namespace KRC
