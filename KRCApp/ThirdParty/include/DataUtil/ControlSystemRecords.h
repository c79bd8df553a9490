#pragma once
// Public records of the devices of the room's control system (its devices, their methods and the
// parameters of each method).

#include <cstdint>
#include <string>
#include <vector>

namespace KRCSDK {

struct ControlSystemParam {
    std::string id;
    std::string name;
    std::string value;
    std::string icon;
};

struct ControlSystemMethod {
    std::string id;
    std::string name;
    std::string command;
    std::string icon;
    int32_t methodType = 0; // 1 to 4; 0 for any other
    std::vector<ControlSystemParam> params;
    bool isMain = false;
    bool isHidden = false;
};

struct ControlSystemDevice {
    std::string id;
    std::string name;
    std::string icon;
    int32_t status = 0; // 0 disconnected, 1 connecting, 2 connected
    std::vector<ControlSystemMethod> methods;
};

// errorCode: 0 success, 1 profile is empty, 2 json file syntax error, 3 json file configuration
// error, 4 ip error, 5 public ip forbid, 6 device id error, 7 method id error, 8 param id error,
// 9 serial port settings error, 10 undefined device; -1 for any other.
struct ControlSystemDeviceList {
    int32_t errorCode = -1;
    std::vector<ControlSystemDevice> devices;
};

// One scene the room's control system can run.
struct ControlSystemSceneInfo {
    std::string id;
    std::string name;
    std::string icon;
};

} // namespace KRCSDK
