#pragma once
#include <string>

namespace Pmx {
// A random (version 4) UUID in upper case, 8-4-4-4-12 hexadecimal digits.
std::string GenerateGUID();
} // namespace Pmx
