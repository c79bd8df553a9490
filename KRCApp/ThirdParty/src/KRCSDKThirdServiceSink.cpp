/*
 * Answers the core's questions about the device and application, and carries pairing events the
 * other way. Each question is forwarded to the method of the same name on the registered root
 * sink, and each event goes to the root, which routes it to the room object by id. Without a root
 * the event is only logged.
 */
#include "KRCSDKThirdServiceSink.h"

#include "IKRCSDKSink.h"
#include "KRCSDK.h"
#include "KRCSDKLog.h"

namespace KRCSDK {

// Defines one getter. OnGetAppName, for example, returns m_pSDKSink->OnGetAppName() converted to
// the core's string type. Both branches name that type explicitly because the conditional operator
// needs a common one.
#define KRC_ASK_ROOT_SINK(method)                                                                                      \
    Pmx::CStringT<char> KRCSDKThirdServiceSink::method() {                                                             \
        return m_pSDKSink ? Pmx::CStringT<char>(m_pSDKSink->method()) : Pmx::CStringT<char>();                         \
    }

KRC_ASK_ROOT_SINK(OnGetDeviceManufacturer)
KRC_ASK_ROOT_SINK(OnGetDeviceModel)
KRC_ASK_ROOT_SINK(OnGetDeviceSerialNumber)
KRC_ASK_ROOT_SINK(OnGetDeviceMacAddress)
KRC_ASK_ROOT_SINK(OnGetDeviceIP)
KRC_ASK_ROOT_SINK(OnGetFirmwareVersion)
KRC_ASK_ROOT_SINK(OnGetAppName)
KRC_ASK_ROOT_SINK(OnGetAppVersion)
KRC_ASK_ROOT_SINK(OnGetAppDeveloper)
KRC_ASK_ROOT_SINK(OnGetAppContact)
KRC_ASK_ROOT_SINK(OnGetAppContentDirPath)

#undef KRC_ASK_ROOT_SINK

void KRCSDKThirdServiceSink::OnPairRoomResult(const Pmx::CStringT<char> &roomID, unsigned int result) {
    if (KRCSDK *root = KRCSDK::ExistingInstance())
        root->OnPairRoomResult(roomID, result);
    else
        KRC_TP_UNSAFE_NULL(this, "OnPairRoomResult", "KRCSDK::SharedInstance()", "OnPairRoomResult(roomID, result)");
}

void KRCSDKThirdServiceSink::OnRoomUnpairedReason(const Pmx::CStringT<char> &roomID,
                                                  KRC::KRCThirdPartyRoomUnpairedReason reason) {
    if (KRCSDK *root = KRCSDK::ExistingInstance())
        root->OnRoomUnpairedReason(roomID, reason);
    else
        KRC_TP_UNSAFE_NULL(this, "OnRoomUnpairedReason", "KRCSDK::SharedInstance()",
                           "OnRoomUnpairedReason(roomID, reason)");
}

} // namespace KRCSDK
