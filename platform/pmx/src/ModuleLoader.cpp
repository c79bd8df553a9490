#include "pmx/ModuleLoader.h"

#include <dlfcn.h>

namespace Pmx {

namespace {
void Anchor() {}
} // namespace

std::string ModuleLoader::OwnDirectory() {
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void*>(&Anchor), &info) || !info.dli_fname) return std::string();
    std::string path = info.dli_fname;
    const size_t p = path.find_last_of('/');
    return p == std::string::npos ? std::string(".") : path.substr(0, p);
}

void* ModuleLoader::Load(const std::string& name, std::string* error) {
    const bool plain = !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos &&
                       name.find('\0') == std::string::npos;
    if (!plain) {
        if (error) *error = "module name must be a bare name";
        return nullptr;
    }
    const std::string dir = OwnDirectory();
    if (dir.empty()) {
        if (error) *error = "cannot locate the library directory";
        return nullptr;
    }
    const std::string path = dir + "/lib" + name + ".so";
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle && error) {
        const char* e = dlerror();
        *error = e ? e : "dlopen failed";
    }
    return handle;
}

void* ModuleLoader::Symbol(void* module, const char* symbol) { return module ? dlsym(module, symbol) : nullptr; }

void ModuleLoader::Unload(void* module) {
    if (module) dlclose(module);
}

} // namespace Pmx
