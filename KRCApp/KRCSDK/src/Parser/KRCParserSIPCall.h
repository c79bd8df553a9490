#pragma once
// Parser of the channel "nnPhoneCall": the room's SIP service, its shared lines' caller ids and
// users, and the converters its call and call-history handlers share.

#include <google/protobuf/repeated_ptr_field.h>

#include "Parser/KRCParser.h"
#include "Util/KRCSIPServiceStatusNot.h"

namespace us::kalo::kalopresence {
class SIPServiceInfo;
class CallerID;
class EmergencyCall;
class SIPLineCallerID;
class SIPLineUser;
class PTNotificationProto;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserSIPCall : public KRCParser {
public:
    KRCParserSIPCall() : KRCParser(KRCChannel::kPhoneCall) {}

    static Pmx::CStringT<char> StringFromSIPCallTerminateReason(int value);
    static Pmx::CStringT<char> StringFromSIPCallStatus(int value);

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
};

} // namespace KRC
