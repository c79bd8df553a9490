#pragma once
// Records of the module's update check, messaging token, service-account token and contact search
// (ITXWebServiceAPI, answered through ITXWebServiceSink). Header-only.

#include <cstdint>

#include <pmx/CStringT.h>

namespace TX_webservice {

// What the update check tells the web about the running application.
struct KaloPresenceCheckUpdateParams_s {
    Pmx::CStringT<char> appVersion;
    Pmx::CStringT<char> osName;
    Pmx::CStringT<char> osVersion;
    Pmx::CStringT<char> deviceType;
    Pmx::CStringT<char> channel;
};

struct KaloPresenceCheckUpdateResponse_s {
    int32_t updateType = 0; // 0 none, 1 optional, 2 forced
    Pmx::CStringT<char> version;
    Pmx::CStringT<char> downloadUrl;
};

} // namespace TX_webservice

namespace kalo_data {

// A contact as the web's directory search returns it.
struct KaloContact_s {
    Pmx::CStringT<char> userId;
    Pmx::CStringT<char> jid;
    Pmx::CStringT<char> firstName;
    Pmx::CStringT<char> lastName;
    Pmx::CStringT<char> phoneNumber;
    Pmx::CStringT<char> department;
    Pmx::CStringT<char> email;
    Pmx::CStringT<char> avatarUrl;
    Pmx::CStringT<char> jobTitle;
};

} // namespace kalo_data
