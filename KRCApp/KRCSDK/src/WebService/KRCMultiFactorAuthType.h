#pragma once
// The method of a multi-factor sign-in step (valid values 0 to 4).

#include <cstdint>

namespace KRC {

enum KRCMultiFactorAuthType : int32_t {
    KRCMultiFactorAuthType_None = 0,
    KRCMultiFactorAuthType_SMS = 1,
    KRCMultiFactorAuthType_Email = 2,
    KRCMultiFactorAuthType_App = 3,
    KRCMultiFactorAuthType_Voice = 4,
};

} // namespace KRC
