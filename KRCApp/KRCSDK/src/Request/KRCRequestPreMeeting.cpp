#include "Request/KRCRequestPreMeeting.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

// Generated table: field number of each feature-list entry, and the setter of each field.
constexpr std::array<int, KRCControllerFeatureList::kCount> kFeatureFields = {
    1,   2,   5,   4,   3,   6,   7,   8,   9,   10,  11,  14,  12,  13,  16,  15,  17,  18,  19,  20,
    21,  22,  23,  26,  24,  25,  28,  29,  27,  30,  31,  32,  33,  34,  36,  35,  37,  39,  41,  42,
    43,  40,  44,  45,  46,  47,  48,  49,  50,  38,  54,  52,  53,  55,  56,  57,  51,  59,  58,  61,
    60,  62,  63,  64,  65,  68,  66,  69,  67,  71,  72,  73,  70,  75,  74,  76,  78,  79,  80,  81,
    82,  77,  83,  84,  85,  91,  88,  89,  87,  90,  92,  93,  94,  95,  96,  97,  99,  98,  101, 100,
    102, 104, 103, 105, 107, 108, 106, 110, 109, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121};

void SetFeatureField(us::kalo::kalopresence::ControllerFeatureListInfo *wire, int field, int32_t value) {
    switch (field) {
    case 1:
        wire->set_feature_1(value != 0);
        break;
    case 2:
        wire->set_feature_2(value != 0);
        break;
    case 3:
        wire->set_feature_3(value);
        break;
    case 4:
        wire->set_feature_4(value != 0);
        break;
    case 5:
        wire->set_feature_5(value != 0);
        break;
    case 6:
        wire->set_feature_6(value != 0);
        break;
    case 7:
        wire->set_feature_7(value != 0);
        break;
    case 8:
        wire->set_feature_8(value != 0);
        break;
    case 9:
        wire->set_feature_9(value != 0);
        break;
    case 10:
        wire->set_feature_10(value != 0);
        break;
    case 11:
        wire->set_feature_11(value != 0);
        break;
    case 12:
        wire->set_feature_12(value != 0);
        break;
    case 13:
        wire->set_feature_13(value != 0);
        break;
    case 14:
        wire->set_feature_14(value != 0);
        break;
    case 15:
        wire->set_feature_15(value != 0);
        break;
    case 16:
        wire->set_feature_16(value != 0);
        break;
    case 17:
        wire->set_feature_17(value != 0);
        break;
    case 18:
        wire->set_feature_18(value != 0);
        break;
    case 19:
        wire->set_feature_19(value != 0);
        break;
    case 20:
        wire->set_feature_20(value != 0);
        break;
    case 21:
        wire->set_feature_21(value != 0);
        break;
    case 22:
        wire->set_feature_22(value != 0);
        break;
    case 23:
        wire->set_feature_23(value != 0);
        break;
    case 24:
        wire->set_feature_24(value != 0);
        break;
    case 25:
        wire->set_feature_25(value != 0);
        break;
    case 26:
        wire->set_feature_26(value != 0);
        break;
    case 27:
        wire->set_feature_27(value != 0);
        break;
    case 28:
        wire->set_feature_28(value != 0);
        break;
    case 29:
        wire->set_feature_29(value != 0);
        break;
    case 30:
        wire->set_feature_30(value != 0);
        break;
    case 31:
        wire->set_feature_31(value != 0);
        break;
    case 32:
        wire->set_feature_32(value != 0);
        break;
    case 33:
        wire->set_feature_33(value != 0);
        break;
    case 34:
        wire->set_feature_34(value != 0);
        break;
    case 35:
        wire->set_feature_35(value != 0);
        break;
    case 36:
        wire->set_feature_36(value != 0);
        break;
    case 37:
        wire->set_feature_37(value != 0);
        break;
    case 38:
        wire->set_feature_38(value != 0);
        break;
    case 39:
        wire->set_feature_39(value != 0);
        break;
    case 40:
        wire->set_feature_40(value != 0);
        break;
    case 41:
        wire->set_feature_41(value != 0);
        break;
    case 42:
        wire->set_feature_42(value != 0);
        break;
    case 43:
        wire->set_feature_43(value != 0);
        break;
    case 44:
        wire->set_feature_44(value != 0);
        break;
    case 45:
        wire->set_feature_45(value != 0);
        break;
    case 46:
        wire->set_feature_46(value != 0);
        break;
    case 47:
        wire->set_feature_47(value != 0);
        break;
    case 48:
        wire->set_feature_48(value != 0);
        break;
    case 49:
        wire->set_feature_49(value != 0);
        break;
    case 50:
        wire->set_feature_50(value != 0);
        break;
    case 51:
        wire->set_feature_51(value != 0);
        break;
    case 52:
        wire->set_feature_52(value != 0);
        break;
    case 53:
        wire->set_feature_53(value != 0);
        break;
    case 54:
        wire->set_feature_54(value != 0);
        break;
    case 55:
        wire->set_feature_55(value != 0);
        break;
    case 56:
        wire->set_feature_56(value);
        break;
    case 57:
        wire->set_feature_57(value != 0);
        break;
    case 58:
        wire->set_feature_58(value != 0);
        break;
    case 59:
        wire->set_feature_59(value != 0);
        break;
    case 60:
        wire->set_feature_60(value != 0);
        break;
    case 61:
        wire->set_feature_61(value != 0);
        break;
    case 62:
        wire->set_feature_62(value != 0);
        break;
    case 63:
        wire->set_feature_63(value != 0);
        break;
    case 64:
        wire->set_feature_64(value != 0);
        break;
    case 65:
        wire->set_feature_65(value != 0);
        break;
    case 66:
        wire->set_feature_66(value);
        break;
    case 67:
        wire->set_feature_67(value != 0);
        break;
    case 68:
        wire->set_feature_68(value != 0);
        break;
    case 69:
        wire->set_feature_69(value != 0);
        break;
    case 70:
        wire->set_feature_70(value != 0);
        break;
    case 71:
        wire->set_feature_71(value != 0);
        break;
    case 72:
        wire->set_feature_72(value);
        break;
    case 73:
        wire->set_feature_73(value != 0);
        break;
    case 74:
        wire->set_feature_74(value);
        break;
    case 75:
        wire->set_feature_75(value != 0);
        break;
    case 76:
        wire->set_feature_76(value != 0);
        break;
    case 77:
        wire->set_feature_77(value != 0);
        break;
    case 78:
        wire->set_feature_78(value != 0);
        break;
    case 79:
        wire->set_feature_79(value != 0);
        break;
    case 80:
        wire->set_feature_80(value);
        break;
    case 81:
        wire->set_feature_81(value != 0);
        break;
    case 82:
        wire->set_feature_82(value != 0);
        break;
    case 83:
        wire->set_feature_83(value);
        break;
    case 84:
        wire->set_feature_84(value != 0);
        break;
    case 85:
        wire->set_feature_85(value != 0);
        break;
    case 87:
        wire->set_feature_87(value != 0);
        break;
    case 88:
        wire->set_feature_88(value != 0);
        break;
    case 89:
        wire->set_feature_89(value != 0);
        break;
    case 90:
        wire->set_feature_90(value != 0);
        break;
    case 91:
        wire->set_feature_91(value != 0);
        break;
    case 92:
        wire->set_feature_92(value);
        break;
    case 93:
        wire->set_feature_93(value != 0);
        break;
    case 94:
        wire->set_feature_94(value != 0);
        break;
    case 95:
        wire->set_feature_95(value != 0);
        break;
    case 96:
        wire->set_feature_96(value != 0);
        break;
    case 97:
        wire->set_feature_97(value != 0);
        break;
    case 98:
        wire->set_feature_98(value != 0);
        break;
    case 99:
        wire->set_feature_99(value != 0);
        break;
    case 100:
        wire->set_feature_100(value != 0);
        break;
    case 101:
        wire->set_feature_101(value != 0);
        break;
    case 102:
        wire->set_feature_102(value != 0);
        break;
    case 103:
        wire->set_feature_103(value != 0);
        break;
    case 104:
        wire->set_feature_104(value != 0);
        break;
    case 105:
        wire->set_feature_105(value != 0);
        break;
    case 106:
        wire->set_feature_106(value != 0);
        break;
    case 107:
        wire->set_feature_107(value != 0);
        break;
    case 108:
        wire->set_feature_108(value != 0);
        break;
    case 109:
        wire->set_feature_109(value);
        break;
    case 110:
        wire->set_feature_110(value != 0);
        break;
    case 111:
        wire->set_feature_111(value != 0);
        break;
    case 112:
        wire->set_feature_112(value != 0);
        break;
    case 113:
        wire->set_feature_113(value != 0);
        break;
    case 114:
        wire->set_feature_114(value != 0);
        break;
    case 115:
        wire->set_feature_115(value != 0);
        break;
    case 116:
        wire->set_feature_116(value != 0);
        break;
    case 117:
        wire->set_feature_117(value != 0);
        break;
    case 118:
        wire->set_feature_118(value != 0);
        break;
    case 119:
        wire->set_feature_119(value != 0);
        break;
    case 120:
        wire->set_feature_120(value != 0);
        break;
    case 121:
        wire->set_feature_121(value != 0);
        break;
    default:
        break;
    }
}

bool IsNumberField(int field) {
    switch (field) {
    case 3:
    case 56:
    case 66:
    case 72:
    case 74:
    case 80:
    case 83:
    case 92:
    case 109:
        return true;
    default:
        return false;
    }
}

// The wire login type of the SDK's login types that the room knows; false for the others.
bool WireLoginType(KRCLoginType type, pb::InitConnectREQ::KPLoginType &wire) {
    switch (static_cast<int>(type)) {
    case 0:
        wire = pb::InitConnectREQ::LOGIN_TYPE_GOOGLE;
        return true;
    case 1:
        wire = pb::InitConnectREQ::LOGIN_TYPE_WORK_EMAIL;
        return true;
    case 3:
        wire = pb::InitConnectREQ::LOGIN_TYPE_FACEBOOK;
        return true;
    case 7:
        wire = pb::InitConnectREQ::LOGIN_TYPE_APPLE;
        return true;
    case 8:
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
    for (size_t i = 0; i < kFeatureFields.size(); ++i) {
        const int field = kFeatureFields[i];
        const int32_t value = list.entries[i];
        // Two numbers are announced only when they hold a value.
        if ((field == 56 || field == 74) && value == -1) continue;
        SetFeatureField(wire, field, IsNumberField(field) ? value : (value != 0 ? 1 : 0));
    }
}

bool KRCRequestPreMeeting::VerifyConnect(const Pmx::CStringT<char> &token, KRCWorkMode workMode,
                                         const Pmx::CStringT<char> &userJid, const Pmx::CStringT<char> &udid,
                                         const KRCControllerDeviceInfo &deviceInfo,
                                         const Pmx::CStringT<char> &handShakeToken) {
    KRC_LOG(2) << "making request - verifyConnect, handShakeToken length:" << handShakeToken.length();
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_VERIFY_CONNECT);
    pb::VerifyConnectREQ *verify = request->mutable_verify_connect();
    verify->set_token(token.str());
    verify->set_udid(udid.str());
    if (!userJid.empty()) verify->set_user_jid(userJid.str());
    if (!handShakeToken.empty()) verify->set_hand_shake_token(handShakeToken.str());
    switch (workMode) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 6:
    case 8:
    case 9:
        verify->set_connection_type(static_cast<pb::VerifyConnectREQ::KRCConnectionType>(workMode));
        break;
    default:
        break;
    }
    SetControllerDeviceInfo(verify->mutable_controller_device_info(), deviceInfo);
    return SendMessage(message);
}

bool KRCRequestPreMeeting::InitConnect(KRCLoginType loginType, const Pmx::CStringT<char> &email,
                                       const Pmx::CStringT<char> &token, const Pmx::CStringT<char> &controllerVersion,
                                       const Pmx::CStringT<char> &displayVersion, int withFeatureList,
                                       const KRCDeviceCapability &capability, const Pmx::CStringT<char> &udid,
                                       const KRCControllerFeatureList &featureList, int thirdParty,
                                       const KRCControllerDeviceInfo &deviceInfo) {
    KRC_LOG(2) << "making request - initConnect, token length:" << token.length();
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
    if (withFeatureList) SetFeatureList(init->mutable_controller_feature_list(), featureList);
    SetControllerDeviceInfo(init->mutable_controller_device_info(), deviceInfo);
    pb::ControllerDeviceCapability *cap = init->mutable_device_capability();
    cap->set_ultrasound_capability(!thirdParty && capability.ultrasoundCapability != 0);
    cap->set_has_microphone(capability.hasMicrophone != 0);
    cap->set_microphone_access_status(capability.microphoneAccessStatus);
    return SendMessage(message);
}

namespace {
// The e-mail in a log line: "..." and its back half.
Pmx::CStringT<char> MaskedEmail(const Pmx::CStringT<char> &email) {
    const std::string text = email.str();
    return Pmx::CStringT<char>("..." + text.substr(text.size() / 2));
}
} // namespace

bool KRCRequestPreMeeting::KaloPresenceLogin(KRCLoginType loginType, const Pmx::CStringT<char> &token,
                                             const Pmx::CStringT<char> &roomEmail) {
    KRC_LOG(2) << "making request - login " << static_cast<int>(loginType) << " on KR, length = " << token.length()
               << ", roomLogicEmail = " << MaskedEmail(roomEmail).c_str();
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
    return SendMessage(message);
}

// The code is a credential: only its length is logged.
bool KRCRequestPreMeeting::SendDeployCode(const Pmx::CStringT<char> &code) {
    KRC_LOG(2) << "making request - send deploy code, length = " << code.length();
    if (code.empty()) return false;
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_PASS_LOGIN_CREDENTIAL);
    request->mutable_pass_login_credential()->mutable_login_credential()->set_deploy_code(code.str());
    return SendMessage(message);
}

bool KRCRequestPreMeeting::Logout(KRCLoginType loginType) {
    KRC_LOG(2) << "making request - logout";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_LOGOUT);
    pb::LogoutKaloPresenceREQ *logout = request->mutable_logout_out();
    pb::InitConnectREQ::KPLoginType wireLogin;
    if (WireLoginType(loginType, wireLogin)) logout->set_login_type(wireLogin);
    return SendMessage(message);
}

bool KRCRequestPreMeeting::EnforceLogout(int logoutImmediately) {
    KRC_LOG(2) << "making request - enforceLogout, logoutImmediately = " << logoutImmediately;
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_ENFORCE_LOGOUT);
    request->mutable_enforce_logout()->set_logout_immediately(logoutImmediately != 0);
    return SendMessage(message);
}

bool KRCRequestPreMeeting::OperatePairedDevice(const KRCOperatePairedDeviceReq &req) {
    KRC_LOG(2) << "making request - OperatePairedDevice, req = " << req;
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
