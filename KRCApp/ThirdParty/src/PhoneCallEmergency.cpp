// The phone-call service's emergency-call test and the calls that may be merged into a call. Emergency numbers come
// from the phone-number library's short-number metadata for the cloud phone system's region.

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>
#include <phonenumbers/shortnumberinfo.h>

#include <algorithm>
#include <string>

#include "PhoneCallService.h"

namespace KRCSDK {

// The tests run from the call's own record to the configured numbers and last to the library.
// Without the core service, or without emergency settings in the cloud phone system's record, the
// answer is 0 unless the call itself carries an emergency record.
int CPhoneCallService::IsEmergencyCall(const KRC::KRCSIPCallInfo &call) const {
    const auto core = GetKRCPhoneCallService();
    if (!core) return 0;
    if (call.emergencyCall.has_value()) return 1;
    const KRC::KRCSIPService &service = core->GetSIPService();
    if (!service.cloudPBXServiceInfo.has_value() || !service.cloudPBXServiceInfo->emergencyCall.has_value()) return 0;
    const KRC::KRCCloudPBXServiceInfo &pbx = service.cloudPBXServiceInfo.Get();
    for (const Pmx::CStringT<char> &number : pbx.emergencyCall->customEmergencyNumbers)
        if (number == call.peerNumber) return 1;
    return IsEmergencyNumber(call.peerNumber, pbx.countryCode);
}

// For example "+1911" parses to country code 1 and national number 911, so "911" is tested in
// region US. A local number that parses takes the same path, its country code coming from the
// given region. One that fails to parse is tested as given.
int CPhoneCallService::IsEmergencyNumber(const Pmx::CStringT<char> &number, const Pmx::CStringT<char> &region) {
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    std::string text = number.str();
    std::string regionCode = region.str();
    PhoneNumber parsed;
    const PhoneNumberUtil *util = PhoneNumberUtil::GetInstance();
    // A number in international form is tested as its national significant number in its own country's region.
    if (util->Parse(text, regionCode, &parsed) == PhoneNumberUtil::NO_PARSING_ERROR && parsed.has_country_code()) {
        std::string national;
        // The national number is an integer and has lost its leading zeros: one zero and the value
        // 12 give back "012". The max keeps a negative count from becoming a huge size_t.
        if (parsed.italian_leading_zero())
            national.assign(static_cast<size_t>(std::max(0, parsed.number_of_leading_zeros())), '0');
        national += std::to_string(parsed.national_number());
        text = national;
        // A code shared by several regions yields its main one: 1 gives US even when the given
        // region was CA.
        util->GetRegionCodeForCountryCode(parsed.country_code(), &regionCode);
    }
    const i18n::phonenumbers::ShortNumberInfo shortNumbers;
    if (shortNumbers.IsEmergencyNumber(text, regionCode)) return 1;
    // Two numbers the metadata lacks.
    return (text == "911" && regionCode == "PE") || (text == "933" && regionCode == "US") ? 1 : 0;
}

std::vector<KRC::KRCSIPCallInfo> CPhoneCallService::GetMergeableCalls(const KRC::KRCSIPCallInfo &call) const {
    std::vector<KRC::KRCSIPCallInfo> mergeable;
    const auto core = GetKRCPhoneCallService();
    if (!core) return mergeable;
    // A host that fails here has no partners at all, so the list stays empty.
    if (core->HasMergedCall() || core->IsTransferringCall(call) || IsEmergencyCall(call)) return mergeable;
    for (const KRC::KRCSIPCallInfo &candidate : core->GetAllSIPCalls()) {
        if (candidate.callID == call.callID || IsEmergencyCall(candidate)) continue;
        // A call with a related call is already tied to another one and is left out.
        if (candidate.relatedCallID.empty()) mergeable.push_back(candidate);
    }
    return mergeable;
}

// The list is built anew from the core's current calls, so the answer holds just for this moment.
int CPhoneCallService::IsInMergeableCalls(const KRC::KRCSIPCallInfo &host,
                                          const KRC::KRCSIPCallInfo &participant) const {
    for (const KRC::KRCSIPCallInfo &candidate : GetMergeableCalls(host))
        if (candidate.callID == participant.callID) return 1;
    return 0;
}

} // namespace KRCSDK
