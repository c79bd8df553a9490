#pragma once
// A remote command that the web pushes to a controller (through its room), as the module's
// payload parser reads it, and the take-screenshot details that go back with its acknowledgement.

#include <set>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace TX_webservice {

// The web's take-screenshot request, acknowledged with the remote command.
struct KRTakeScreenshotInfo_s {
    Pmx::OptionalField<Pmx::CStringT<char>> adminUserId;
    Pmx::OptionalField<Pmx::CStringT<char>> roomUserId;
    std::vector<Pmx::CStringT<char>> fileIds; // the uploaded file references
    Pmx::OptionalField<Pmx::CStringT<char>> deviceId;
};

// Command events.
constexpr int32_t kRemoteCommandCoreFeatureAmendment = 7;
constexpr int32_t kRemoteCommandTakeScreenshot = 9;

struct KRRemoteCommandNotify_s {
    Pmx::CStringT<char> notify_id;
    int32_t cmdEvent = -1;
    Pmx::OptionalField<std::set<Pmx::CStringT<char>>> changedFeatureIds; // event 7
    Pmx::OptionalField<KRTakeScreenshotInfo_s> takeScreenshotInfo;       // event 9
};

} // namespace TX_webservice
