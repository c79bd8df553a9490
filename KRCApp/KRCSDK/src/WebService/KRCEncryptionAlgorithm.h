#pragma once
// How a file of the maker's file service is stored encrypted (0 to 3; -1: not known). The key texts
// that go with each are described with the module's download-by-id record.

#include <cstdint>

namespace KRC {

enum KRCEncryptionAlgorithm : int32_t {
    KRCEncryptionAlgorithm_Unknown = -1,
    KRCEncryptionAlgorithm_None = 0,
    KRCEncryptionAlgorithm_AES256CBC = 1,         // key 1 the key, key 2 the IV
    KRCEncryptionAlgorithm_AES256GCM = 2,         // key 1 the key
    KRCEncryptionAlgorithm_AES256CBCIVInFile = 3, // key 1 the key, the IV the file's first 16 bytes
};

} // namespace KRC
