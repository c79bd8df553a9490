#pragma once
// The session key of a room link: an AES key (32 bytes or more) and an IV (16 bytes or more).
// Secrets: never logged.

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace TX_webservice {

struct KREncryptionInfo {
    Pmx::OptionalField<Pmx::CStringT<char>> aesKey;
    Pmx::OptionalField<Pmx::CStringT<char>> aesIV;
};

} // namespace TX_webservice
