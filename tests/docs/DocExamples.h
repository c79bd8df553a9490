#pragma once
// The room maker's document as its tests read it: its fenced blocks "```example <name>", each a set of "label: value"
// lines (a value going on over the lines after it that hold no label of their own), and the small helpers the tests
// share to read the bytes the blocks give.

#include <cctype>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <openssl/evp.h>

#include "pmx/Logging.h"

namespace docexamples {

using Example = std::map<std::string, std::string>;

// Every example block of the document, by name.
inline std::map<std::string, Example> ReadExamples() {
    std::ifstream in(KRC_ROOM_PROTOCOL_DOC);
    std::map<std::string, Example> examples;
    std::string line, name, label;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside) {
            if (line.rfind("```example ", 0) == 0) {
                inside = true;
                name = line.substr(11);
                label.clear();
            }
            continue;
        }
        if (line.rfind("```", 0) == 0) {
            inside = false;
            continue;
        }
        const size_t colon = line.find(':');
        const bool labelled = colon != std::string::npos && !line.empty() && std::islower(uint8_t(line[0])) &&
                              line.find_first_not_of("abcdefghijklmnopqrstuvwxyz- ") == colon;
        if (labelled) {
            label = line.substr(0, colon);
            const size_t value = line.find_first_not_of(' ', colon + 1);
            examples[name][label] = value == std::string::npos ? "" : line.substr(value);
        } else if (!label.empty()) {
            std::string &v = examples[name][label];
            v += (v.empty() ? "" : "\n") + line;
        }
    }
    return examples;
}

// One example block by its name (empty when the document has none of that name).
inline Example ReadExample(const std::string &name) {
    auto examples = ReadExamples();
    const auto it = examples.find(name);
    return it == examples.end() ? Example{} : it->second;
}

// The bytes of a block's hex digits, spaces and line breaks left out.
inline std::string Unhex(const std::string &text) {
    std::string digits;
    for (char c : text)
        if (!std::isspace(uint8_t(c))) digits += c;
    std::string out;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out += char(std::stoi(digits.substr(i, 2), nullptr, 16));
    return out;
}

inline std::string Trimmed(const std::string &text) {
    const size_t b = text.find_first_not_of(" \n");
    const size_t e = text.find_last_not_of(" \n");
    return b == std::string::npos ? "" : text.substr(b, e - b + 1);
}

// AES-256-GCM opened by hand as the document lays it out (nonce 12 || ciphertext || tag 16, no associated data).
inline bool OpenGcm(const std::string &data, const std::string &key, std::string &plain) {
    if (data.size() < 28 || key.size() != 32) return false;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto *k = reinterpret_cast<const unsigned char *>(key.data());
    const auto *d = reinterpret_cast<const unsigned char *>(data.data());
    const int n = int(data.size() - 28);
    plain.assign(size_t(n), '\0');
    int len = 0;
    std::string tag = data.substr(data.size() - 16);
    return EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
           EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, 12, nullptr) == 1 &&
           EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, k, d) == 1 &&
           EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()), &len, d + 12, n) == 1 &&
           EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, 16, tag.data()) == 1 &&
           EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()) + len, &len) == 1;
}

// The last lines a test's log capture holds, for a failure's message.
inline std::string LogTail(const logging::ScopedLogCapture &log, size_t n = 20) {
    const auto lines = log.Lines();
    std::string out;
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i)
        out += "\n  " + lines[i].text;
    return out;
}

} // namespace docexamples
