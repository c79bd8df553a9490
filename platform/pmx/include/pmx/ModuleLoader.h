#pragma once
// Loads shared modules, only from the directory of the library (or program) that holds this
// code: a module name is a bare file stem, never a path.

#include <string>

namespace Pmx {

class ModuleLoader {
public:
    // The directory this code was loaded from.
    static std::string OwnDirectory();
    // Loads "lib<name>.so" from OwnDirectory(); null on failure (reason in error when given).
    static void* Load(const std::string& name, std::string* error = nullptr);
    static void* Symbol(void* module, const char* symbol);
    static void Unload(void* module);
};

} // namespace Pmx
