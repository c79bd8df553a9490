#pragma once

namespace KRC {

// Every core service: ticked on each heartbeat.
class IKRCService {
public:
    virtual ~IKRCService() = default;
    virtual void HeartBeat() = 0;
};

} // namespace KRC
