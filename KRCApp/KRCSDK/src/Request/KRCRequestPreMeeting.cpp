#include "Request/KRCRequestPreMeeting.h"

#include <iterator>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCAnnouncedWorkMode.h"
#include "Util/KRCContactEnums.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

// The feature list's entries in record order: the wire field of each and how it is set. Flags are sent as true
// or false, numbers as they are; two numbers are announced only when they hold a value (-1 is none).
using FeatureInfo = pb::ControllerFeatureListInfo;
struct FeatureField {
    int field;
    void (*set)(FeatureInfo *wire, int32_t value);
};

// clang-format off
#define KRC_FLAG(n) FeatureField{n, [](FeatureInfo *w, int32_t v) { w->set_feature_##n(v != 0); }}
#define KRC_NUMBER(n) FeatureField{n, [](FeatureInfo *w, int32_t v) { w->set_feature_##n(v); }}
#define KRC_NUMBER_IF_SET(n) FeatureField{n, [](FeatureInfo *w, int32_t v) { if (v != -1) w->set_feature_##n(v); }}
// clang-format on
constexpr FeatureField kFeatures[] = {
    KRC_FLAG(1),           KRC_FLAG(2),   KRC_FLAG(5),           KRC_FLAG(4),   KRC_NUMBER(3),  KRC_FLAG(6),
    KRC_FLAG(7),           KRC_FLAG(8),   KRC_FLAG(9),           KRC_FLAG(10),  KRC_FLAG(11),   KRC_FLAG(14),
    KRC_FLAG(12),          KRC_FLAG(13),  KRC_FLAG(16),          KRC_FLAG(15),  KRC_FLAG(17),   KRC_FLAG(18),
    KRC_FLAG(19),          KRC_FLAG(20),  KRC_FLAG(21),          KRC_FLAG(22),  KRC_FLAG(23),   KRC_FLAG(26),
    KRC_FLAG(24),          KRC_FLAG(25),  KRC_FLAG(28),          KRC_FLAG(29),  KRC_FLAG(27),   KRC_FLAG(30),
    KRC_FLAG(31),          KRC_FLAG(32),  KRC_FLAG(33),          KRC_FLAG(34),  KRC_FLAG(36),   KRC_FLAG(35),
    KRC_FLAG(37),          KRC_FLAG(39),  KRC_FLAG(41),          KRC_FLAG(42),  KRC_FLAG(43),   KRC_FLAG(40),
    KRC_FLAG(44),          KRC_FLAG(45),  KRC_FLAG(46),          KRC_FLAG(47),  KRC_FLAG(48),   KRC_FLAG(49),
    KRC_FLAG(50),          KRC_FLAG(38),  KRC_FLAG(54),          KRC_FLAG(52),  KRC_FLAG(53),   KRC_FLAG(55),
    KRC_NUMBER_IF_SET(56), KRC_FLAG(57),  KRC_FLAG(51),          KRC_FLAG(59),  KRC_FLAG(58),   KRC_FLAG(61),
    KRC_FLAG(60),          KRC_FLAG(62),  KRC_FLAG(63),          KRC_FLAG(64),  KRC_FLAG(65),   KRC_FLAG(68),
    KRC_NUMBER(66),        KRC_FLAG(69),  KRC_FLAG(67),          KRC_FLAG(71),  KRC_NUMBER(72), KRC_FLAG(73),
    KRC_FLAG(70),          KRC_FLAG(75),  KRC_NUMBER_IF_SET(74), KRC_FLAG(76),  KRC_FLAG(78),   KRC_FLAG(79),
    KRC_NUMBER(80),        KRC_FLAG(81),  KRC_FLAG(82),          KRC_FLAG(77),  KRC_NUMBER(83), KRC_FLAG(84),
    KRC_FLAG(85),          KRC_FLAG(91),  KRC_FLAG(88),          KRC_FLAG(89),  KRC_FLAG(87),   KRC_FLAG(90),
    KRC_NUMBER(92),        KRC_FLAG(93),  KRC_FLAG(94),          KRC_FLAG(95),  KRC_FLAG(96),   KRC_FLAG(97),
    KRC_FLAG(99),          KRC_FLAG(98),  KRC_FLAG(101),         KRC_FLAG(100), KRC_FLAG(102),  KRC_FLAG(104),
    KRC_FLAG(103),         KRC_FLAG(105), KRC_FLAG(107),         KRC_FLAG(108), KRC_FLAG(106),  KRC_FLAG(110),
    KRC_NUMBER(109),       KRC_FLAG(111), KRC_FLAG(112),         KRC_FLAG(113), KRC_FLAG(114),  KRC_FLAG(115),
    KRC_FLAG(116),         KRC_FLAG(117), KRC_FLAG(118),         KRC_FLAG(119), KRC_FLAG(120),  KRC_FLAG(121)};
#undef KRC_FLAG
#undef KRC_NUMBER
#undef KRC_NUMBER_IF_SET
static_assert(std::size(kFeatures) == KRCControllerFeatureList::kCount);

constexpr std::array<int, KRCControllerFeatureList::kCount> kFeatureFields = [] {
    std::array<int, KRCControllerFeatureList::kCount> fields{};
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i] = kFeatures[i].field;
    return fields;
}();

// The wire login type of the SDK's login types that the room knows; false for the others.
bool WireLoginType(KRCLoginType type, pb::InitConnectREQ::KPLoginType &wire) {
    switch (type) {
    case KRCLoginTypeGoogle:
        wire = pb::InitConnectREQ::LOGIN_TYPE_GOOGLE;
        return true;
    case KRCLoginTypeWorkEmail:
        wire = pb::InitConnectREQ::LOGIN_TYPE_WORK_EMAIL;
        return true;
    case KRCLoginTypeFacebook:
        wire = pb::InitConnectREQ::LOGIN_TYPE_FACEBOOK;
        return true;
    case KRCLoginTypeApple:
        wire = pb::InitConnectREQ::LOGIN_TYPE_APPLE;
        return true;
    case KRCLoginTypeSSO:
        wire = pb::InitConnectREQ::LOGIN_TYPE_SSO;
        return true;
    default:
        return false;
    }
}

} // namespace

const std::array<int, KRCControllerFeatureList::kCount> &KRCRequestPreMeeting::FeatureFieldNumbers() {
    return kFeatureFields;
}

void KRCRequestPreMeeting::SetControllerDeviceInfo(pb::ControllerDeviceInfo *wire,
                                                   const KRCControllerDeviceInfo &info) {
    if (!wire) return;
    wire->set_platform(info.platform.str());
    wire->set_os_version(info.OSVersion.str());
    wire->set_model(info.model.str());
    if (info.companionDeviceInfo.has_value()) {
        const KRCCompanionDeviceInfo &part = info.companionDeviceInfo.value();
        pb::CompanionDeviceInfo *companion = wire->mutable_companion_device_info();
        companion->set_companion_item_type(part.companionItemType);
        companion->set_platform_type(part.platformType);
        companion->set_device_name(part.deviceName.str());
    }
}

void KRCRequestPreMeeting::SetFeatureList(pb::ControllerFeatureListInfo *wire, const KRCControllerFeatureList &list) {
    if (!wire) return;
    for (size_t i = 0; i < std::size(kFeatures); ++i)
        kFeatures[i].set(wire, list.entries[i]);
}

bool KRCRequestPreMeeting::VerifyConnect(const Pmx::CStringT<char> &token, KRCWorkMode workMode,
                                         const Pmx::CStringT<char> &userJid, const Pmx::CStringT<char> &udid,
                                         const KRCControllerDeviceInfo &deviceInfo,
                                         const Pmx::CStringT<char> &handShakeToken) {
    KRC_LOG(2) << "making request - verifyConnect handShakeToken size = " << handShakeToken.length() << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_VERIFY_CONNECT);
    pb::VerifyConnectREQ *verify = request->mutable_verify_connect();
    verify->set_token(token.str());
    verify->set_udid(udid.str());
    if (!userJid.empty()) verify->set_user_jid(userJid.str());
    if (!handShakeToken.empty()) verify->set_hand_shake_token(handShakeToken.str());
    if (IsAnnouncedWorkMode(workMode))
        verify->set_connection_type(static_cast<pb::VerifyConnectREQ::KRCConnectionType>(workMode));
    pb::ControllerDeviceInfo *info = verify->mutable_controller_device_info();
    if (!info) {
        KRC_LOG(4) << "failed to create controller device info";
        return false;
    }
    SetControllerDeviceInfo(info, deviceInfo);
    return EncodeAndPassMessage(message);
}

bool KRCRequestPreMeeting::InitConnect(KRCLoginType loginType, const Pmx::CStringT<char> &email,
                                       const Pmx::CStringT<char> &token, const Pmx::CStringT<char> &controllerVersion,
                                       const Pmx::CStringT<char> &displayVersion, int withFeatureList,
                                       const KRCDeviceCapability &capability, const Pmx::CStringT<char> &udid,
                                       const KRCControllerFeatureList &featureList, int thirdParty,
                                       const KRCControllerDeviceInfo &deviceInfo) {
    // The token by its length only.
    KRC_LOG(2) << "making request - initConnect, loginType = " << StringFromKRCLoginType(loginType).c_str()
               << ", token = " << token.length() << ", version = " << controllerVersion.c_str()
               << ", displayVersion = " << displayVersion.c_str() << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_INIT_CONNECT);
    pb::InitConnectREQ *init = request->mutable_init_connect();
    pb::InitConnectREQ::KPLoginType wireLogin;
    if (WireLoginType(loginType, wireLogin)) init->set_login_type(wireLogin);
    if (!email.empty()) init->set_email(email.str());
    if (!token.empty()) init->set_token(token.str());
    if (!controllerVersion.empty()) init->set_controller_version(controllerVersion.str());
    if (!displayVersion.empty()) init->set_controller_display_version(displayVersion.str());
    if (!udid.empty()) init->set_udid(udid.str());
    if (withFeatureList) {
        pb::ControllerFeatureListInfo *features = init->mutable_controller_feature_list();
        if (!features) {
            KRC_LOG(4) << "failed to create feature list";
            return false;
        }
        SetFeatureList(features, featureList);
    }
    pb::ControllerDeviceInfo *info = init->mutable_controller_device_info();
    if (!info) {
        KRC_LOG(4) << "failed to create controller device info";
        return false;
    }
    SetControllerDeviceInfo(info, deviceInfo);
    pb::ControllerDeviceCapability *cap = init->mutable_device_capability();
    if (!cap) {
        KRC_LOG(4) << "failed to create controller device capability";
        return false;
    }
    cap->set_ultrasound_capability(!thirdParty && capability.ultrasoundCapability != 0);
    cap->set_has_microphone(capability.hasMicrophone != 0);
    cap->set_microphone_access_status(capability.microphoneAccessStatus);
    return EncodeAndPassMessage(message);
}

bool KRCRequestPreMeeting::KaloPresenceLogin(KRCLoginType loginType, const Pmx::CStringT<char> &token,
                                             const Pmx::CStringT<char> &roomEmail) {
    KRC_LOG(2) << "making request - login " << StringFromKRCLoginType(loginType).c_str()
               << " on KR, length = " << token.length()
               << ", roomLogicEmail = " << MaskFrontHalfForLog(roomEmail).c_str() << " ";
    if (token.empty() || roomEmail.empty()) return false;
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_PASS_LOGIN_CREDENTIAL);
    pb::LoginCredential *credential = request->mutable_pass_login_credential()->mutable_login_credential();
    pb::InitConnectREQ::KPLoginType wireLogin;
    if (WireLoginType(loginType, wireLogin)) credential->set_login_type(wireLogin);
    credential->set_kalo_token(token.str());
    credential->set_room_email(roomEmail.str());
    return EncodeAndPassMessage(message);
}

// The code is a credential: only its back half reaches the log.
bool KRCRequestPreMeeting::SendDeployCode(const Pmx::CStringT<char> &code) {
    KRC_LOG(2) << "making request - send deploy code " << MaskFrontHalfForLog(code).c_str() << " ";
    if (code.empty()) return false;
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_PASS_LOGIN_CREDENTIAL);
    request->mutable_pass_login_credential()->mutable_login_credential()->set_deploy_code(code.str());
    return EncodeAndPassMessage(message);
}

bool KRCRequestPreMeeting::Logout(KRCLoginType loginType) {
    KRC_LOG(2) << "making request - logout ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_LOGOUT);
    pb::LogoutKaloPresenceREQ *logout = request->mutable_logout_out();
    pb::InitConnectREQ::KPLoginType wireLogin;
    if (WireLoginType(loginType, wireLogin)) logout->set_login_type(wireLogin);
    return EncodeAndPassMessage(message);
}

bool KRCRequestPreMeeting::EnforceLogout(int logoutImmediately) {
    KRC_LOG(2) << "making request - enforceLogout, logoutImmediately = " << logoutImmediately << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_ENFORCE_LOGOUT);
    request->mutable_enforce_logout()->set_logout_immediately(logoutImmediately != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestPreMeeting::OperatePairedDevice(const KRCOperatePairedDeviceReq &req) {
    KRC_LOG(2) << "making request - OperatePairedDevice, req = " << req << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_PHONE_KRC);
    pb::PhoneKRCREQ *phone = request->mutable_phone_krc();
    if (req.action == 0)
        phone->set_action(pb::PhoneKRCREQ::UNPAIR);
    else
        KRC_LOG(3) << "unsupport action = " << req.action;
    phone->set_user_jid(req.deviceID.str());
    phone->set_socket_id(req.socketID);
    return EncodeAndPassMessage(message);
}

} // namespace KRC
