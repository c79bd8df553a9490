// A received room-link buffer through the room session's own receive (KRCKaloRoomsService's ParseData): the
// envelope decoded, encrypted envelopes opened with the link key and their plaintext handled again, at most
// kMaxEncryptedNesting levels deep, and what opens dispatched to the parsers framed by its bytes. The sessions are
// paired with the simulated room's link key (FuzzSession.h), never connected, and live as long as the process (one
// costs more to make than a hundred inputs to read). Checked:
// - what decodes re-encodes to a stable form;
// - the plaintext rule: on a link that needs encryption, a buffer in the clear reaches no parser;
// - sealed (AES-GCM, as the room seals), the buffer opens to what it gives on its own one level deeper: the same
//   dispatches with the same bytes, or nothing where that level is past the bound; a plain envelope sealed
//   kMaxEncryptedNesting times still opens, once more does not;
// - sealed and altered anywhere in its nonce, ciphertext or tag: dropped, the link kept;
// - CBC: on a link that requires GCM a CBC envelope is refused and the session kicked out (the reason said
//   once); on a room without GCM the same CBC envelope opens as the GCM one does;
// - the kept message and the take path: a sealed buffer received from inside the handling of another message
//   (the thread's kept message is then in use: it is decoded into an arena of its own and a meeting
//   notification's texts are taken from it) gives the parser result and dispatches it gives through the kept
//   message, which the last input's payload left decoded (the two sessions compared are fed alike, so what their
//   parsers answer depends on the same history).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "FuzzSession.h"
#include "KRService/KPKickedOutReason.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCNotificationCenter.h"

namespace {

namespace kp = us::kalo::kalopresence;
using fuzzsession::PairedSession;
using fuzzsession::Sealed;
constexpr int kMaxLevels = KRC::KRCKaloRoomsService::kMaxEncryptedNesting;

std::string Encode(const google::protobuf::MessageLite &m) {
    std::string out;
    {
        google::protobuf::io::StringOutputStream stream(&out);
        google::protobuf::io::CodedOutputStream coded(&stream);
        coded.SetSerializationDeterministic(true);
        FUZZ_CHECK(m.SerializeToCodedStream(&coded));
    }
    return out;
}

// A sealed envelope with one bit of its payload (nonce, ciphertext or tag) flipped.
std::string Altered(const std::string &wire, uint32_t bit) {
    kp::KaloPresenceMessage env;
    FUZZ_CHECK(env.ParseFromString(wire));
    std::string *data = env.mutable_encrypted_message()->mutable_encrypted_data();
    FUZZ_CHECK(!data->empty());
    bit %= static_cast<uint32_t>(data->size() * 8);
    (*data)[bit / 8] = static_cast<char>((*data)[bit / 8] ^ (1 << (bit % 8)));
    return env.SerializeAsString();
}

// What a session's receive made of a buffer: the parser result and the bytes dispatched.
struct Outcome {
    int result = 0;
    std::vector<std::string> framed;
    bool operator==(const Outcome &o) const { return result == o.result && framed == o.framed; }
};

Outcome ReceiveOn(PairedSession &paired, const std::string &wire) {
    paired.framed.clear();
    Outcome out;
    out.result = paired.Receive(wire);
    out.framed = paired.framed;
    return out;
}

// A message of no consequence whose dispatch hosts another receive: a PT notification without its body
// (framed, then refused by the parsers).
const std::string &Host() {
    static const std::string host = [] {
        kp::KaloPresenceMessage m;
        m.set_type(kp::KaloPresenceMessage::PT_NOTIFICATION);
        return Sealed(m.SerializeAsString());
    }();
    return host;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzsession::CoreUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    const std::string wire(reinterpret_cast<const char *>(data), size);
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;

    // What decodes encodes to a form that decodes to itself.
    kp::KaloPresenceMessage msg;
    const bool decodes = msg.ParseFromString(wire);
    if (decodes) {
        const std::string encoded = Encode(msg);
        kp::KaloPresenceMessage again;
        FUZZ_CHECK(again.ParseFromString(encoded));
        FUZZ_CHECK(Encode(again) == encoded);
    }
    const bool plainType = decodes && msg.has_type() && msg.type() != kp::KaloPresenceMessage::ENCRYPTED_MESSAGE;

    static PairedSession &gcm = *new PairedSession("fuzz-envelope");
    gcm.kicks->kicks.clear();
    // In the clear, on a link that needs encryption: nothing dispatched. Encrypted, the buffer gives what it
    // gives; one level deeper, below.
    const Outcome plain = ReceiveOn(gcm, wire);
    if (!decodes || !msg.has_type() || plainType) FUZZ_CHECK(plain == Outcome());

    // Sealed: the buffer itself when it is a plain envelope, otherwise what it opens to, one level deeper (unless
    // that level is past the bound, or the buffer had the session kicked out: a CBC envelope inside).
    const std::string sealed = Sealed(wire);
    const Outcome once = ReceiveOn(gcm, sealed);
    if (plainType) {
        FUZZ_CHECK(once.framed == std::vector<std::string>{wire});
    } else if (!once.framed.empty() && gcm.kicks->kicks.empty()) {
        FUZZ_CHECK(once.framed == plain.framed);
    }

    // The bound: a plain envelope opens through kMaxLevels envelopes, not through one more.
    if (plainType && (hash & 7) == 0) {
        std::string nested = wire;
        for (int level = 0; level < kMaxLevels; ++level)
            nested = Sealed(nested);
        FUZZ_CHECK(ReceiveOn(gcm, nested).framed == std::vector<std::string>{wire});
        FUZZ_CHECK(ReceiveOn(gcm, Sealed(nested)) == Outcome());
    }

    // Altered anywhere in what was sealed: dropped, and the link stays.
    const size_t kicksBefore = gcm.kicks->kicks.size();
    FUZZ_CHECK(ReceiveOn(gcm, Altered(sealed, hash)) == Outcome());
    FUZZ_CHECK(gcm.kicks->kicks.size() == kicksBefore);

    // The take path: received from inside the handling of another, the same buffer reads alike.
    if (plainType) {
        static PairedSession &kept = *new PairedSession("fuzz-envelope-kept");
        static PairedSession &nested = *new PairedSession("fuzz-envelope-nested");
        const Outcome viaKept = ReceiveOn(kept, sealed);
        Outcome viaArena;
        nested.duringDispatch = [&] {
            const size_t before = nested.framed.size();
            viaArena.result = nested.Receive(sealed);
            viaArena.framed.assign(nested.framed.begin() + static_cast<long>(before), nested.framed.end());
        };
        ReceiveOn(nested, Host());
        FUZZ_CHECK(viaArena == viaKept);
    }

    // CBC: refused with a kick-out where GCM is required; opened like GCM by a room without it.
    if (plainType) {
        const std::string cbc = Sealed(wire, false);
        static PairedSession &strict = *new PairedSession("fuzz-envelope-strict");
        strict.kicks->kicks.clear();
        FUZZ_CHECK(ReceiveOn(strict, cbc) == Outcome());
        FUZZ_CHECK(strict.kicks->kicks ==
                   std::vector<KRC::KPKickedOutReason>{KRC::KPKickedOutByKaloPresenceNotSupportGCM});
        static PairedSession &lenient = [] () -> PairedSession & {
            auto *p = new PairedSession("fuzz-envelope-cbc");
            p->RequireGcm(false);
            return *p;
        }();
        lenient.kicks->kicks.clear();
        FUZZ_CHECK(ReceiveOn(lenient, cbc).framed == std::vector<std::string>{wire});
        // (The message itself may say the session is kicked out, for another reason.)
        FUZZ_CHECK(std::find(lenient.kicks->kicks.begin(), lenient.kicks->kicks.end(),
                             KRC::KPKickedOutByKaloPresenceNotSupportGCM) == lenient.kicks->kicks.end());
    }
    return 0;
}
