#pragma once
// The tests' reading of the files the deployment's scripts and programs write.

#include <fstream>
#include <sstream>
#include <string>

namespace deploytest {

// The whole text of the file at path, empty when it cannot be read.
inline std::string ReadFile(const std::string &path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace deploytest
