#pragma once
// The room's output families, in the order the page shows and fills them, and the name of each in the window's
// "Outputs" menu.

enum class OutputFamily { Ndi, Hwio, Dante };

inline constexpr OutputFamily kOutputFamilies[] = {OutputFamily::Ndi, OutputFamily::Hwio, OutputFamily::Dante};
inline constexpr int kOutputFamilyCount = int(sizeof kOutputFamilies / sizeof kOutputFamilies[0]);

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
