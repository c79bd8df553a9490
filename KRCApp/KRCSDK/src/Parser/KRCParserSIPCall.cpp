/*
 * Copies the room's protobuf messages about its SIP service, shared lines and line users into
 * plain records, and posts the finished records as events through ParseDone. The two entry points
 * at the bottom, one for a response and one for a notification, build a record on the stack, fill
 * it through the Parse helpers above them and move it into the post. The helpers test a field's
 * presence before copying it, so an absent field leaves what the record already held. Numbers out
 * of range are dropped rather than cast, and no state is kept between calls.
 */
#include "Parser/KRCParserSIPCall.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

// The switch compares plain integers, so the wire's status numbers must equal the KRCSIPCallStatus
// values. A number no case matches is kept in the text: an unmatched 99 gives
// "unknownSIPCallStatus(99)".
Pmx::CStringT<char> KRCParserSIPCall::StringFromSIPCallStatus(wire::SIPCallStatusChangeNot_SIPCallStatus value) {
    switch (static_cast<int>(value)) {
    case KRCSIPCallStatusInit:
        return "Init";
    case KRCSIPCallStatusCallOutFailed:
        return "CallOutFailed";
    case KRCSIPCallStatusIncoming:
        return "Incoming";
    case KRCSIPCallStatusRinging:
        return "Ringing";
    case KRCSIPCallStatusNotFound:
        return "NotFound";
    case KRCSIPCallStatusBusy:
        return "Busy";
    case KRCSIPCallStatusDeclined:
        return "Declined";
    case KRCSIPCallStatusNotAvailable:
        return "NotAvailable";
    case KRCSIPCallStatusTimeout:
        return "Timeout";
    case KRCSIPCallStatusAccepted:
        return "Accepted";
    case KRCSIPCallStatusHold:
        return "Hold";
    case KRCSIPCallStatusInCall:
        return "InCall";
    case KRCSIPCallStatusTerminated:
        return "Terminated";
    case KRCSIPCallStatusRemoteHold:
        return "RemoteHold";
    case KRCSIPCallStatusBothHold:
        return "BothHold";
    case KRCSIPCallStatusSessionInProgress:
        return "SessionInProgress";
    case KRCSIPCallStatusStayOnPhone:
        return "StayOnPhone";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownSIPCallStatus(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char>
KRCParserSIPCall::StringFromSIPCallTerminateReason(wire::SIPCallTerminatedNot_SIPCallTerminateReason value) {
    // The position in this table is the wire value, so a new name belongs at the end; inserting
    // one earlier would shift the names after it.
    static const char *const kNames[] = {
        "Unknown", "ByLocal", "ByRemote", "ByNetworkBreak", "ByInitAudioDeviceFailed", "BySipServiceStoped"};
    // The unsigned cast turns a negative value into a huge one, so one comparison covers both
    // ends. With six names, 5 gives the last entry, while 6 and -1 go on to the formatted text.
    if (static_cast<unsigned>(value) < std::size(kNames)) return kNames[static_cast<unsigned>(value)];
    Pmx::CStringT<char> text;
    text.Format("unknownSIPCallTerminateReason(%d)", static_cast<int>(value));
    return text;
}

void KRCParserSIPCall::ParseCallerID(const wire::CallerID &in, KRCSIPCallerID &out) const {
    if (in.has_name()) out.name = in.name();
    if (in.has_number()) out.number = in.number();
    if (in.has_extension_id()) out.extensionID = in.extension_id();
}

void KRCParserSIPCall::ParseEmergencyCall(const wire::EmergencyCall &in, KRCEmergencyCall &out) const {
    if (in.has_emergency_call_addr()) {
        const auto &wireAddress = in.emergency_call_addr();
        KRCEmergencyCallAddress address;
        // Types other than 1 and 2 are skipped without a log line, and the address keeps its
        // initial type.
        if (wireAddress.has_address_type() && (wireAddress.address_type() == 1 || wireAddress.address_type() == 2))
            address.type = wireAddress.address_type();
        if (wireAddress.has_address()) address.address = wireAddress.address();
        // Assigned whenever the wire sends an address part, even one with no fields set, so a
        // present address does not imply a non-empty one.
        out.address = address;
    }
    // Absent leaves the record's initial value, which keeps "not told" apart from an explicit no,
    // stored as 0.
    if (in.has_location_permission()) out.locationPermission = in.location_permission() ? 1 : 0;
    // Numbers are appended, so a record passed in twice would hold both lists.
    for (const std::string &number : in.custom_emergency_numbers())
        out.customEmergencyNumbers.emplace_back(number);
}

// The status check comes before any write, which is what lets a caller go on using the record
// after a false return.
bool KRCParserSIPCall::ParseSIPServiceInfo(const wire::SIPServiceInfo &in, KRCSIPService &out) const {
    if (!in.has_sip_service_status()) {
        KRC_LOG(3) << "sip_service_status is absent ";
        return false;
    }
    // A status outside these cases does not fail the parse: out.status keeps its earlier value,
    // the other fields are still read and the result is true.
    switch (static_cast<unsigned>(in.sip_service_status())) {
    case KRCSIPServiceStatusIdle:
    case KRCSIPServiceStatusRegistering:
    case KRCSIPServiceStatusRegFailed:
    case KRCSIPServiceStatusRegistered:
    case KRCSIPServiceStatusRinging:
    case KRCSIPServiceStatusCallingOut:
    case KRCSIPServiceStatusInCall:
        out.status = static_cast<KRCSIPServiceStatus>(in.sip_service_status());
        break;
    default:
        break;
    }
    if (in.has_user_name()) out.userName = in.user_name();
    if (in.has_display_name()) out.displayName = in.display_name();
    if (in.has_response_code()) out.responseCode = in.response_code();
    if (in.has_response_description()) out.responseDescription = in.response_description();
    if (in.has_cloudpbx_service_info()) {
        const auto &wirePbx = in.cloudpbx_service_info();
        // Built apart and assigned whole at the end, so the lists of an earlier
        // cloudPBXServiceInfo are replaced, not extended.
        KRCCloudPBXServiceInfo pbx;
        if (wirePbx.has_extension()) pbx.extension = wirePbx.extension();
        if (wirePbx.has_company_number()) pbx.companyNumber = wirePbx.company_number();
        for (const std::string &number : wirePbx.direct_number())
            pbx.directNumbers.emplace_back(number);
        if (wirePbx.has_country_code()) pbx.countryCode = wirePbx.country_code();
        if (wirePbx.has_country_name()) pbx.countryName = wirePbx.country_name();
        if (wirePbx.has_area_code()) pbx.areaCode = wirePbx.area_code();
        for (const auto &wireCaller : wirePbx.caller_id()) {
            KRCSIPCallerID caller;
            ParseCallerID(wireCaller, caller);
            pbx.callerIDs.push_back(std::move(caller));
        }
        if (wirePbx.has_company_number_format()) pbx.formattedCompanyNumber = wirePbx.company_number_format();
        for (const std::string &number : wirePbx.direct_number_format())
            pbx.formattedDirectNumbers.emplace_back(number);
        // Only the state 1 counts as enabled; any other value sent gives 0, and an absent one
        // leaves the initial value.
        if (wirePbx.has_enabled_state()) pbx.isEnabled = wirePbx.enabled_state() == 1 ? 1 : 0;
        if (wirePbx.has_flags()) pbx.flags = static_cast<int64_t>(wirePbx.flags());
        if (wirePbx.has_emergency_call()) {
            KRCEmergencyCall emergency;
            ParseEmergencyCall(wirePbx.emergency_call(), emergency);
            pbx.emergencyCall = emergency;
        }
        out.cloudPBXServiceInfo = pbx;
    }
    KRC_LOG(2) << "parsing SIP service, " << out << " ";
    return true;
}

void KRCParserSIPCall::ParseSIPLineCallerIDs(const google::protobuf::RepeatedPtrField<wire::SIPLineCallerID> &in,
                                             std::vector<KRCSIPLineCallerID> &out) const {
    for (const auto &item : in) {
        KRCSIPLineCallerID caller;
        if (item.has_type()) {
            // Accepts 0 to 4, negatives being ruled out by the unsigned cast. A type of 5 is
            // logged and left unset, but the caller id is still added to the list.
            if (static_cast<unsigned>(item.type()) <= 4u)
                caller.type = item.type();
            else
                KRC_LOG(3) << "unknownSIPLineCallerIDType(" << static_cast<int>(item.type()) << ") ";
        }
        if (item.has_line_id()) caller.lineID = item.line_id();
        if (item.has_name()) caller.name = item.name();
        if (item.has_number()) caller.number = item.number();
        if (item.has_formated_number()) caller.formattedNumber = item.formated_number();
        if (item.has_flags()) caller.flags = static_cast<int64_t>(item.flags());
        if (item.has_is_selected()) caller.isSelected = item.is_selected();
        KRC_LOG(2) << "parse SIPLineCallerID, " << caller << " ";
        out.push_back(std::move(caller));
    }
}

void KRCParserSIPCall::ParseSIPLineUsers(const google::protobuf::RepeatedPtrField<wire::SIPLineUser> &in,
                                         std::vector<KRCSIPLineUser> &out) const {
    for (const auto &item : in) {
        KRCSIPLineUser user;
        if (item.has_user_id()) user.userID = item.user_id();
        if (item.has_user_name()) user.userName = item.user_name();
        if (item.has_extension()) user.extension = item.extension();
        if (item.has_contact()) {
            KRCContact contact;
            ParseIMContactItem(item.contact(), contact);
            // The contact is stored whenever the wire carries one, whatever ParseIMContactItem
            // found in it.
            user.contact = contact;
        }
        for (const auto &wireLine : item.line()) {
            KRCSIPLine line;
            line.permission = 1; // a line the room does not qualify is usable
            if (wireLine.has_line_id()) line.lineID = wireLine.line_id();
            if (wireLine.has_user_id()) line.userID = wireLine.user_id();
            // An explicit 0 from the room replaces the 1 set above, so only silence grants the
            // default.
            if (wireLine.has_permission()) line.permission = static_cast<int64_t>(wireLine.permission());
            user.lines.push_back(std::move(line));
        }
        if (item.has_extension_level()) {
            // Levels 0 to 7 are taken; 8 is logged and the user is kept with its initial level.
            if (static_cast<unsigned>(item.extension_level()) <= 7u)
                user.extensionLevel = item.extension_level();
            else
                KRC_LOG(3) << "unknownExtensionLevel(" << static_cast<int>(item.extension_level()) << ") ";
        }
        // The dump has to come before the move below, which may empty the record's texts and
        // lists.
        KRC_LOG(2) << "parse SIPLineUser, " << user << " ";
        out.push_back(std::move(user));
    }
}

bool KRCParserSIPCall::ParseSIPServiceInfoRES(const wire::SIPServiceInfo &in) const {
    KRCSIPService service;
    if (!ParseSIPServiceInfo(in, service)) return false;
    // This posts a bare KRCSIPService, while the notification below posts a
    // KRCSIPCallServiceStatusNot under the same event. A receiver must look at the message type
    // before it reads the payload.
    ParseDone(KRCPtEventSIPCallServiceStatus, "KRCPtEventSIPCallServiceStatus", KRCRoomMessageTypeResponse,
              std::move(service));
    return true;
}

bool KRCParserSIPCall::ParseSIPCallServiceStatusNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_sip_service_status_change()) {
        KRC_LOG(3) << "sip_service_status_notfication is absent ";
        return false;
    }
    const auto &change = notification.sip_service_status_change();
    KRCSIPCallServiceStatusNot out;
    // An info part without a status sets hasSIPService to false but does not stop the notice, as
    // the line lists below are useful without it.
    if (change.has_info()) out.hasSIPService = ParseSIPServiceInfo(change.info(), out.sipService);
    ParseSIPLineCallerIDs(change.line_caller_id(), out.lineCallerIDs);
    ParseSIPLineUsers(change.line_user(), out.lineUsers);
    // Posted even when the info and both lists are missing; only an absent
    // sip_service_status_change stops the post.
    ParseDone(KRCPtEventSIPCallServiceStatus, "KRCPtEventSIPCallServiceStatus", KRCRoomMessageTypeNotification,
              std::move(out));
    return true;
}

} // namespace KRC
