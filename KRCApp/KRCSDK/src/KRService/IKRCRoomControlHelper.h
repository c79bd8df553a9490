#pragma once
// The room's core helper of its control system ("KRCRoomControl"): the devices the room drives and the scenes it
// offers, and the requests that connect or control a device, run a scene and open or close the room controls.

#include <memory>
#include <vector>

#include <pmx/CStringT.h>

#include "KRService/IKRCRoomService.h"
#include "Util/KRCPreMeetingStateRecords.h"

namespace KRC {

class IKRCRoomControlHelperSink {
public:
    virtual ~IKRCRoomControlHelperSink() = default;
    // The notice as the room sent it (after the pre-meeting context applied it), not the merged list.
    virtual void OnUpdateKRCSDeviceList(const KRCControlSystemDeviceNot & /*noti*/) {}
    // The whole scene list, after the pre-meeting context's list was replaced by it.
    virtual void OnUpdateKRCSSceneList(const std::vector<KRCControlSystemSceneInfo> & /*noti*/) {}
};

class IKRCRoomControlHelper : public IKRCRoomService {
public:
    using Text = Pmx::CStringT<char>;

    virtual void AddSink(std::weak_ptr<IKRCRoomControlHelperSink> sink) = 0;
    // Each true when the request was handed to the room session. The ids are passed on unchecked.
    virtual bool ConnectKRCSDevice(const Text &deviceID) = 0;
    virtual bool ControlKRCSDevice(const Text &deviceID, const Text &methodID, const Text &paramID,
                                   const Text &value) = 0;
    virtual bool ExecuteKRCSScene(const Text &sceneID) = 0;
    virtual bool OpenRoomControls(int open) = 0;
};

} // namespace KRC
