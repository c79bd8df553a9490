#pragma once
// One NWS token as the web returns it: the token, its security fingerprint key and fingerprint,
// each with a present flag. Secrets: logged by length only.

#include <pmx/CStringT.h>

namespace TX_webservice {

struct KRNwsTokenResponse_s {
    bool hasToken = false;
    Pmx::CSensitiveStringT<char> token;
    bool hasFingerprintKey = false;
    Pmx::CSensitiveStringT<char> fingerprintKey; // nws_sec_fgp_key
    bool hasFingerprint = false;
    Pmx::CSensitiveStringT<char> fingerprint; // nws_sec_fgp
};

} // namespace TX_webservice
