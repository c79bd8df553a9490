#pragma once
// What the host says about certificate verification (IKaloAppInstance question; the host fills
// the leading field). The module keeps verification on whatever the answer.

#include <cstdint>

namespace TX_webservice {

struct SSLVerifyInfo_s {
    int32_t verifyLevel = 0;
    int32_t reserved = 0;
};

} // namespace TX_webservice
