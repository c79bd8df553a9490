#include "Request/KRCRequestMeetingReminder.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

bool KRCRequestMeetingReminder::ProvideMeetingPassword(const Pmx::CStringT<char> &password, int cancel) {
    KRC_LOG(2) << "making request - provideMeetingPassword, cancel = " << cancel << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_CONF_NEED_PASSWORD);
    pb::InputConfPassREQ *input = request->mutable_input_password();
    if (!password.empty()) input->set_password(password.str());
    input->set_cancel(cancel != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingReminder::CancelWaitingForHost() {
    KRC_LOG(2) << "making request - cancelWaitingForHost ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_JBH_WAITING_HOST);
    request->mutable_jbh_waiting()->set_cancel(true);
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingReminder::AgreeRecordingConsentReminder(int agree) {
    KRC_LOG(2) << "making request - " << (agree ? "agree" : "disagree") << " recording consent reminder ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_RECORDING_CONSENT);
    request->mutable_recording_consent()->set_agree(agree != 0);
    return EncodeAndPassMessage(message);
}

namespace {
// The wire consent type of a core one; false when the core value has none.
bool WireConsentType(KRCConsentType type, pb::ConsentREQ::ConsentType &wire) {
    if (type >= KRCConsentTypeBeingLiveStreamed && type <= KRCConsentTypeDSOnly) {
        wire = static_cast<pb::ConsentREQ::ConsentType>(type);
        return true;
    }
    if (type == KRCConsentTypeVeritor) {
        wire = pb::ConsentREQ::CONSENT_VERITOR;
        return true;
    }
    return false;
}
} // namespace

bool KRCRequestMeetingReminder::AgreeConsent(int agree, KRCConsentType consentType,
                                             KRCConsentDisagreeType disagreeType) {
    KRC_LOG(2) << "making request - " << (agree ? "agree" : "disagree") << " consent, consentType = " << consentType
               << (agree ? "" : ", disagreeType = ")
               << (agree ? "" : StringFromKRCConsentDisagreeType(disagreeType).c_str()) << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_CONSENT);
    pb::ConsentREQ *consent = request->mutable_consent();
    pb::ConsentREQ::ConsentType wire = pb::ConsentREQ::CONSENT_LIVE_STREAMING;
    if (WireConsentType(consentType, wire)) {
        consent->set_consent_type(wire);
    } else if (consentType != KRCConsentTypeUnknown && consentType != KRCConsentTypeMax) {
        KRC_LOG(3) << "unknown consentType = " << consentType << " ";
    }
    consent->set_agree(agree != 0);
    // A disagree type says why the prompt was refused; an agreement carries none.
    if (!agree) {
        const int value = static_cast<int>(disagreeType);
        if (value >= 0 && value <= 2)
            consent->set_disagree_type(static_cast<pb::ConsentREQ::ConsentDisagreeType>(value));
        else
            KRC_LOG(3) << "unknown disagreeType = " << value << " ";
    }
    return EncodeAndPassMessage(message);
}

bool KRCRequestMeetingReminder::AgreeCombinedConsent(int agree, long long type) {
    KRC_LOG(2) << "making request - " << (agree ? "agree" : "disagree") << " combined disclaimer, type = " << type
               << " ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_COMBINED_CONSENT);
    request->mutable_combined_consent()->set_consent_type(type);
    request->mutable_combined_consent()->set_agree(agree != 0);
    return EncodeAndPassMessage(message);
}

} // namespace KRC
