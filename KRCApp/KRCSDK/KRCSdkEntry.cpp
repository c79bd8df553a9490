// The shared library's exported entry points: the only symbols KRCSdk exports. They live in the
// library's own unit because everything linked in from the core's archive stays hidden.

#include "IKRCSDK.h"
#include "KRCSDK.h"

namespace KRCSDK {

IKRCSDK *IKRCSDK::GetInstance() { return KRCSDK::SharedInstance(); }
void IKRCSDK::DestroyInstance() { KRCSDK::DestroySharedInstance(); }
IKRCSDKForVelmora *IKRCSDKForVelmora::GetInstance() { return KRCSDK::SharedInstance(); }
void IKRCSDKForVelmora::DestroyInstance() { KRCSDK::DestroySharedInstance(); }

} // namespace KRCSDK
