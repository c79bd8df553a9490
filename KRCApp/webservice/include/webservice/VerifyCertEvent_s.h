#pragma once
// A certificate whose verification failed, as the module reports it, and the bypass list that
// lets an account accept exactly such a certificate for a while.
//
// Bypass items (ITXWebServiceAPI::VTLS_UpdateBypassingCertItems) are JSON object texts
//   {"host": text, "fingerprint": text, "expires": integer}
// host: the exact host name (compared without regard to ASCII case, no wildcards); fingerprint:
// the hex SHA-256 of the certificate's DER (either case, ":" separators allowed); expires: Unix
// time in seconds after which the item no longer applies. An item without all three, with an
// empty host or with a fingerprint that is not 32 bytes of hex is ignored. A certificate is
// covered only by an item whose host and fingerprint both match and that has not expired;
// verification is never turned off for anything else.

#include <array>
#include <cstdint>

#include <pmx/CStringT.h>

namespace TX_webservice {

struct VerifyCertEvent_s {
    std::array<Pmx::CStringT<char>, 16> texts;
    int32_t value = 0;

    Pmx::CStringT<char> &subject() { return texts[0]; }
    Pmx::CStringT<char> &issuer() { return texts[3]; }
    Pmx::CStringT<char> &fingerprint() { return texts[5]; } // hex SHA-256 of the DER
    Pmx::CStringT<char> &hostName() { return texts[9]; }
    Pmx::CStringT<char> &errorCode() { return texts[10]; }
    Pmx::CStringT<char> &url() { return texts[14]; }
    const Pmx::CStringT<char> &issuer() const { return texts[3]; }
    const Pmx::CStringT<char> &fingerprint() const { return texts[5]; }
    const Pmx::CStringT<char> &hostName() const { return texts[9]; }
    const Pmx::CStringT<char> &errorCode() const { return texts[10]; }
    const Pmx::CStringT<char> &url() const { return texts[14]; }
};

} // namespace TX_webservice
