#pragma once
// The room's output families, in the order the page shows and fills them, the orders of the steps that walk them
// otherwise, and the name of each in the window's "Outputs" menu.

enum class OutputFamily { Ndi, Hwio, Dante };

inline constexpr OutputFamily kOutputFamilies[] = {OutputFamily::Ndi, OutputFamily::Hwio, OutputFamily::Dante};
inline constexpr int kOutputFamilyCount = int(sizeof kOutputFamilies / sizeof kOutputFamilies[0]);

// The order the families' tables take the participant list's names after it changed.
inline constexpr OutputFamily kNameRefreshOrder[] = {OutputFamily::Dante, OutputFamily::Ndi, OutputFamily::Hwio};
// The order the families hear the room's leave notices: those that ask the room to free a channel first, then the
// hardware's, which frees it without asking and may ask for an assignment pass that is to find the others' freed.
inline constexpr OutputFamily kLeaveNoticeOrder[] = {OutputFamily::Ndi, OutputFamily::Dante, OutputFamily::Hwio};
static_assert(sizeof kNameRefreshOrder == sizeof kOutputFamilies && sizeof kLeaveNoticeOrder == sizeof kOutputFamilies);

inline constexpr const char *outputsMenuText(OutputFamily family) {
    switch (family) {
    case OutputFamily::Ndi:
        return "NDI Outputs";
    case OutputFamily::Hwio:
        return "Hardware Outputs";
    case OutputFamily::Dante:
        return "Dante Outputs";
    }
    return "";
}
