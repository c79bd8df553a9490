#pragma once
// The room's output families, in the order the page shows and fills them.

enum class OutputFamily { Ndi, Hwio, Dante };

inline constexpr OutputFamily kOutputFamilies[] = {OutputFamily::Ndi, OutputFamily::Hwio, OutputFamily::Dante};
inline constexpr int kOutputFamilyCount = int(sizeof kOutputFamilies / sizeof kOutputFamilies[0]);
