#pragma once
// One NWS token as the web returns it: the token, its security fingerprint key and fingerprint,
// each with a present flag. Secrets: logged by length only.

#include <pmx/CStringT.h>

namespace TX_webservice {

struct KRNwsTokenResponse_s {
    bool hasNwsToken = false;
    Pmx::CSensitiveStringT<char> nwsToken; // nws_access_token or nws_refresh_token
    bool hasNwsSecFgpKey = false;
    Pmx::CSensitiveStringT<char> nwsSecFgpKey; // nws_sec_fgp_key: the name of the fingerprint
    bool hasNwsSecFgp = false;
    Pmx::CSensitiveStringT<char> nwsSecFgp; // nws_sec_fgp: its value
};

} // namespace TX_webservice
