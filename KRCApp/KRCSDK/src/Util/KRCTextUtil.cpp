/*
 * Builds short log texts from bit sets and flags. The two Veritor functions pass a table of named
 * bits to StringifyBits, which tests them in table order with ValueResetBit on a working copy.
 * Bits found are cleared there, so ValueResetRemainBit sees only the unnamed rest.
 */
#include "Util/KRCTextUtil.h"

namespace KRC {

namespace {

struct NamedBit {
    long long bit;
    const char *text;
};

template <size_t N> Pmx::CStringT<char> StringifyBits(long long value, const NamedBit (&bits)[N]) {
    if (value == 0) {
        return "None";
    }
    long long remaining = value;
    Pmx::CStringT<char> text;
    // Options 0x21 give " +SmartSummary +Unsupported:(1)": 0x20 is named and cleared, 0x1 is left
    // over.
    for (const NamedBit &entry : bits) {
        if (ValueResetBit(remaining, entry.bit)) {
            text += entry.text;
        }
    }
    text += ValueResetRemainBit(remaining);
    return text;
}

} // namespace

Pmx::CStringT<char> StringFromMeetingSummaryCapabilitiesFromKR(int capabilities) {
    Pmx::CStringT<char> text;
    if (capabilities & 0x1) {
        text += "LeaveMeeting";
    }
    if (capabilities < 0) {
        text += ", other unsupport capabilities";
    }
    return text;
}

Pmx::CStringT<char> StringifyVeritorOption(long long options) {
    static const NamedBit kBits[] = {
        {0x20, " +SmartSummary"},
        {0x40, " +Query"},
        {0x100, " +SmartRecording"},
    };
    return StringifyBits(options, kBits);
}

Pmx::CStringT<char> StringifyVeritorSwitchAction(long long actions) {
    static const NamedBit kBits[] = {
        {0x1, " +TurnOff"},
        {0x2, " +TurnOn"},
    };
    return StringifyBits(actions, kBits);
}

int ValueResetBit(long long &value, long long bit) {
    const int tested = static_cast<int>(static_cast<uint32_t>(value) & static_cast<uint32_t>(bit));
    // bit must hold a single bit: the XOR clears it because the test found it set, but would
    // switch on the missing bits of a partly matched mask.
    if (tested != 0) {
        value ^= bit;
    }
    return tested;
}

Pmx::CStringT<char> ValueResetRemainBit(long long &value) {
    Pmx::CStringT<char> text;
    if (value > 0) {
        text.Format(" +Unsupported:(%d)", static_cast<int>(value));
    }
    value = 0;
    return text;
}

Pmx::CStringT<char> StringFromBool(int value) { return value ? "true" : "false"; }

void *GetRawPtr(std::weak_ptr<void> ref) {
    // The strong reference ends on return, so the address does not keep the object alive.
    std::shared_ptr<void> strong = ref.lock();
    return strong ? strong.get() : nullptr;
}

} // namespace KRC
