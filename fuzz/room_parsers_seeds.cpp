// Writes candidate seeds of room_parsers into a folder: for each kind and each value of its event enum, the event
// with the sub-messages whose names share most words with the event's name, each filled whole (ProtoSchema.h) in
// kVariants variants (the enums inside at their first, second, ... declared value). Kept are only those that add
// coverage: fuzz_room_parsers -merge=1 fuzz/corpus/room_parsers <folder>.
// Usage: room_parsers_seeds <descriptor set> <folder>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ProtoSchema.h"

namespace {

// The enums inside take each of their first kVariants values in one of the seeds.
constexpr unsigned kVariants = 24;

const char *const kKindTypes[] = {
    ".us.kalo.kalopresence.PTRequestProto",      ".us.kalo.kalopresence.MeetingRequestProto",
    ".us.kalo.kalopresence.PTResponseProto",     ".us.kalo.kalopresence.MeetingResponseProto",
    ".us.kalo.kalopresence.PTNotificationProto", ".us.kalo.kalopresence.MeetingNotificationProto"};

std::set<std::string> Words(const std::string &name) {
    static const std::set<std::string> kNoise{"pt",     "mt",           "km",      "not",      "req",  "res",   "rsp",
                                              "notify", "notification", "request", "response", "info", "infos", "kalo"};
    std::set<std::string> words;
    std::stringstream in(name);
    for (std::string w; std::getline(in, w, '_');) {
        std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!w.empty() && !kNoise.count(w)) words.insert(w);
    }
    return words;
}

// Words alike: the same, or one of at least four letters the start of the other ("connection", "connections").
int Alike(const std::string &a, const std::string &b) {
    const std::string &shorter = a.size() < b.size() ? a : b, &longer = a.size() < b.size() ? b : a;
    return a == b || (shorter.size() >= 4 && longer.compare(0, shorter.size(), shorter) == 0);
}

void Varint(std::string &out, uint64_t v) {
    for (; v >= 0x80; v >>= 7)
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
    out.push_back(static_cast<char>(v));
}

} // namespace

int main(int argc, char **argv) {
    fuzzsession::ProtoSchema schema;
    if (argc != 3 || !schema.LoadFile(argv[1]) ||
        !schema.ReadAsEnum(kKindTypes[3], 1, ".us.kalo.kalopresence.MeetingRequestProto.MeetingEvent")) {
        std::fprintf(stderr, "usage: room_parsers_seeds <descriptor set> <folder>\n");
        return 2;
    }
    int written = 0;
    for (int kind = 0; kind < 6; ++kind) {
        const auto &root = schema.messages()[static_cast<size_t>(schema.MessageIndex(kKindTypes[kind]))];
        const fuzzsession::SchemaField &event = root.fields.front(); // type = 1, the event
        const fuzzsession::SchemaEnum &events = schema.enums()[static_cast<size_t>(event.index)];
        for (size_t v = 0; v < events.values.size(); ++v) {
            const std::set<std::string> eventWords = Words(events.valueNames[v]);
            std::vector<std::pair<int, const fuzzsession::SchemaField *>> scored;
            for (const auto &f : root.fields) {
                if (f.type != 11) continue;
                int score = 0;
                for (const std::string &w : Words(f.name))
                    for (const std::string &e : eventWords)
                        score += Alike(w, e);
                if (score > 0) scored.emplace_back(-score, &f);
            }
            std::stable_sort(scored.begin(), scored.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            if (scored.size() > 3) scored.resize(3);
            for (const auto &[score, f] : scored) {
                for (unsigned variant = 0; variant < kVariants; ++variant) {
                    const std::string inner = fuzzsession::FillMessage(schema, f->index, 3, variant);
                    std::string message;
                    Varint(message, event.number << 3);
                    Varint(message, static_cast<uint64_t>(static_cast<int64_t>(events.values[v])));
                    Varint(message, (f->number << 3) | 2);
                    Varint(message, inner.size());
                    message += inner;
                    const std::string path = std::string(argv[2]) + "/" + std::to_string(kind) + "-" +
                                             events.valueNames[v] + "-" + f->name + "-" + std::to_string(variant);
                    std::ofstream out(path, std::ios::binary);
                    out.put(static_cast<char>(kind));
                    out << message;
                    ++written;
                }
            }
        }
    }
    std::printf("%d seeds\n", written);
    return 0;
}
