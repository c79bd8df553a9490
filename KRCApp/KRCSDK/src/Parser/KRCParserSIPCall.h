#pragma once
// Parser of the channel "nnPhoneCall": the room's SIP service, its shared lines' caller ids and
// users, and the converters its call and call-history handlers share.

#include <google/protobuf/repeated_ptr_field.h>

#include "Parser/KRCParser.h"
#include "Util/KRCSIPServiceStatusNot.h"

namespace KRC {
struct KRCSIPCloudHistory;
} // namespace KRC

namespace us::kalo::kalopresence {
class SIPServiceInfo;
class CallerID;
class EmergencyCall;
class SIPLineCallerID;
class SIPLineUser;
class SIPCallInfo;
class SIPLineCallInfo;
class PBXCloudHistory;
class PTNotificationProto;
class PTResponseProto;
enum SIPCallTerminatedNot_SIPCallTerminateReason : int;
enum SIPCallStatusChangeNot_SIPCallStatus : int;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserSIPCall : public KRCParser {
public:
    KRCParserSIPCall() : KRCParser(KRCChannel::kPhoneCall) {}

    static Pmx::CStringT<char>
    StringFromSIPCallTerminateReason(wire::SIPCallTerminatedNot_SIPCallTerminateReason value);
    static Pmx::CStringT<char> StringFromSIPCallStatus(wire::SIPCallStatusChangeNot_SIPCallStatus value);

    // Fields the wire leaves out keep the record's value.
    void ParseCallerID(const wire::CallerID &in, KRCSIPCallerID &out) const;
    void ParseEmergencyCall(const wire::EmergencyCall &in, KRCEmergencyCall &out) const;
    // False when the status is absent; the record is then left untouched.
    bool ParseSIPServiceInfo(const wire::SIPServiceInfo &in, KRCSIPService &out) const;
    void ParseSIPLineCallerIDs(const google::protobuf::RepeatedPtrField<wire::SIPLineCallerID> &in,
                               std::vector<KRCSIPLineCallerID> &out) const;
    void ParseSIPLineUsers(const google::protobuf::RepeatedPtrField<wire::SIPLineUser> &in,
                           std::vector<KRCSIPLineUser> &out) const;

    // The SIP service of the init snapshot, posted as a response (kind 2).
    bool ParseSIPServiceInfoRES(const wire::SIPServiceInfo &in) const;
    // Room notification 45, posted as a notification (kind 3).
    bool ParseSIPCallServiceStatusNotification(const wire::PTNotificationProto &notification) const;

    // --- calls (KRCParserSIPCallNotices.cpp) ---
    // Fill a record from the wire; status is never touched, absent texts copy as empty.
    void ParseSIPCallInfo(const wire::SIPCallInfo &in, KRCSIPCallInfo &out) const;
    void ParseSIPLineCallInfo(const wire::SIPLineCallInfo &in, KRCSIPLineCallInfo &out) const;
    // Room notifications 44, 46, 47, 48, 49 and 83; each true when it posted.
    bool ParseSIPCallStatusChangeNotification(const wire::PTNotificationProto &notification) const;
    bool ParseSIPCallIncomingNotification(const wire::PTNotificationProto &notification) const;
    bool ParseSIPCallTerminatedNotification(const wire::PTNotificationProto &notification) const;
    bool ParseSIPCallAudioStatusNotification(const wire::PTNotificationProto &notification) const;
    bool ParseSIPCallTreatedIncomingNotification(const wire::PTNotificationProto &notification) const;
    bool ParseSIPCallExNotification(const wire::PTNotificationProto &notification) const;
    // Room response 43: false only when the answer's result or request type is missing.
    bool ParseSIPCallRES(const wire::PTResponseProto &response) const;

    // --- voicemail and call history (KRCParserSIPHistory.cpp) ---
    bool ParseSIPVoicemailNotification(const wire::PTNotificationProto &notification) const;          // 104
    bool ParseSIPVoicemailMediaPlayRES(const wire::PTResponseProto &response) const;                  // 105
    bool ParseSIPVoicemailMediaPlayNotification(const wire::PTNotificationProto &notification) const; // 105
    bool ParseSIPCloudHistoryNotification(const wire::PTNotificationProto &notification) const;       // 108

private:
    void ParseSIPCloudHistory(const wire::PBXCloudHistory &in, KRCSIPCloudHistory &out) const;
};

} // namespace KRC
