// The public layer's checks of the texts an SDK caller hands it: the UTF-8 character count, the e-mail
// addresses found in a free text, and the meeting-number rule (a number that starts with a digit, "^[0-9].*$",
// must be longer than 8 bytes, any other longer than 4; the meeting service's join checks the same). The whole
// input is the text. Checked:
// - the digit rule is a leading digit and no later "\n" or "\r", and the expression agrees up to 512 bytes;
// - the addresses are what "\b[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}\b" finds up to 256 bytes; beyond,
//   each is found in the text after the one before and holds one "@";
// - a count of characters is 0 or the number of bytes before the first NUL that begin a character.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzQuiet.h"
#include "FuzzRun.h"
#include "Utils.h"

using KRCSDK::Utils;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    const std::string text(reinterpret_cast<const char *>(data), size);

    const bool leading = Utils::IsDigitNumberLeading(text);
    FUZZ_CHECK(leading == (!text.empty() && text[0] >= '0' && text[0] <= '9' &&
                           text.find_first_of("\r\n", 1) == std::string::npos));
    if (size <= 512) {
        static const std::regex digitLeading("^[0-9].*$");
        FUZZ_CHECK(leading == std::regex_match(text, digitLeading));
    }
    FUZZ_CHECK(Utils::IsKaloMeeting(text) == (text.size() > (leading ? 8u : 4u)));

    const std::vector<std::string> emails = Utils::SplitEmailsFromString(text);
    if (size <= 256) {
        static const std::regex email(R"(\b[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}\b)");
        std::vector<std::string> expected;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), email); it != std::sregex_iterator(); ++it)
            expected.push_back(it->str());
        FUZZ_CHECK(emails == expected);
    } else {
        size_t from = 0;
        for (const std::string &e : emails) {
            const size_t at = text.find(e, from);
            FUZZ_CHECK(at != std::string::npos);
            FUZZ_CHECK(e.find('@') != std::string::npos && e.find('@') == e.rfind('@'));
            from = at + e.size();
        }
    }

    const uint64_t count = Utils::CalcUTF8CharacterSize(Pmx::CStringT<char>(text));
    if (count != 0) {
        uint64_t starts = 0;
        for (size_t i = 0; i < size && data[i] != 0; ++i)
            starts += (data[i] & 0xC0) != 0x80;
        FUZZ_CHECK(count == starts);
    }
    return 0;
}
