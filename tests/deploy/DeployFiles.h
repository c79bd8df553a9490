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

// The README's fenced block that holds the text, its lines without the list item's indent; empty when none does.
inline std::string BlockHolding(const std::string &readme, const std::string &text) {
    std::istringstream lines(readme);
    std::string line, block;
    bool inside = false;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(' ');
        const std::string bare = start == std::string::npos ? std::string() : line.substr(start);
        if (bare.rfind("```", 0) == 0) {
            if (inside && block.find(text) != std::string::npos) return block;
            inside = !inside;
            block.clear();
            continue;
        }
        if (inside) block += (line.size() > 2 && line.rfind("  ", 0) == 0 ? line.substr(2) : bare) + "\n";
    }
    return {};
}

} // namespace deploytest
