#pragma once
// What the usage tracker asks of the controller service.

#include <pmx/CStringT.h>

namespace KRC {

class IThirdEventTrackerData {
public:
    virtual ~IThirdEventTrackerData() = default;
    virtual bool IsInMeeting(const Pmx::CStringT<char> &roomID) = 0;
};

} // namespace KRC
