#pragma once
// The room's report on the network audio devices it offers behind one of its virtual audio
// devices (microphone or speaker): the whole list, a device removed, added or changed, or whether
// the room hands them to the Dante controller.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

#include "Util/KRCPreMeetingStateRecords.h"

namespace KRC {

enum KRCNetworkAudioDeviceListAction : int32_t {
    KRCNetworkAudioDeviceListActionNone = -1,
    KRCNetworkAudioDeviceListActionRefreshList = 0,
    KRCNetworkAudioDeviceListActionRemoveDevice = 1,
    KRCNetworkAudioDeviceListActionAddDevice = 2,
    KRCNetworkAudioDeviceListActionUpdateDevice = 3,
    KRCNetworkAudioDeviceListActionUseDanteController = 4,
};

struct KRCVirtualAudioDeviceListNot {
    Pmx::CStringT<char> virtualDeviceID;
    KRCNetworkAudioDeviceListAction action = KRCNetworkAudioDeviceListActionNone;
    std::vector<KRCNetworkAudioDevice> networkAudioDevices;
    bool isUsedDanteController = false;
};

} // namespace KRC
