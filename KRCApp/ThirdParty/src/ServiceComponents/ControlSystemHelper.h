#pragma once
// The public control-system helper of one room. Its owner (the room's pre-meeting service) builds it with
// CreateHelper(roomID), which runs Initialize() once; it registers with the room's core room-control helper weakly
// and never deregisters. It keeps no state of the room: it reads the pre-meeting context on every call.

#include "Internal/CoreCommand.h"

#include <memory>
#include <string>
#include <vector>

#include <pmx/CStringT.h>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCRoomControlHelper.h"
#include "ServiceComponents/IControlSystemHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Utils.h"

namespace KRCSDK {

class CControlSystemHelper : public IControlSystemHelper,
                             public KRC::IKRCRoomControlHelperSink,
                             public KRCSDKHelperBase<CControlSystemHelper> {
public:
    CControlSystemHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CControlSystemHelper() override = default;

    void Initialize() override;

    // IControlSystemHelper
    KRCSDKError RegisterSink(IControlSystemHelperSink *sink) override;
    KRCSDKError DeregisterSink(IControlSystemHelperSink *sink) override;
    KRCSDKError IsKRCSEnabled(bool &enabled) override;
    KRCSDKError OpenRoomControls(bool open) override;
    KRCSDKError GetKRCSDeviceList(ControlSystemDeviceList &list) override;
    KRCSDKError ConnectKRCSDevice(const std::string &deviceID) override;
    KRCSDKError ControlKRCSDevice(const std::string &deviceID, const std::string &methodID, const std::string &paramID,
                                  const std::string &value) override;
    KRCSDKError GetKRCSSceneList(std::vector<ControlSystemSceneInfo> &scenes) override;
    KRCSDKError ExecuteKRCSScene(const std::string &sceneID) override;

    // KRC::IKRCRoomControlHelperSink
    void OnUpdateKRCSDeviceList(const KRC::KRCControlSystemDeviceNot &noti) override;
    void OnUpdateKRCSSceneList(const std::vector<KRC::KRCControlSystemSceneInfo> &noti) override;

private:
    // The sink list: no null entry, no sink twice, registration order kept.
    void AddSink(IControlSystemHelperSink *sink);
    void RemoveSink(IControlSystemHelperSink *sink);
    std::vector<IControlSystemHelperSink *>::iterator FindSink(IControlSystemHelperSink *sink);
    std::weak_ptr<KRC::IKRCRoomControlHelper> GetKRCRoomControlHelper() const;

    std::vector<IControlSystemHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
