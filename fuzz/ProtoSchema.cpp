/*
 * Reads an encoded protobuf descriptor set into tables of messages and enums, and uses them to
 * mutate encoded messages or build new ones by type. Loading runs in two stages: the messages and
 * enums are gathered first, then each message or enum field gets the table index of the type it
 * names. A mutation decodes the message into a tree of nodes, makes one edit and encodes the tree
 * again, so the lengths around the edit come out right. The tables must be loaded before anything
 * else is asked of them. Random choices come from the caller's generator.
 */
#include "ProtoSchema.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "ProtoVarint.h"

namespace fuzzsession {

namespace {

// Sub-messages are decoded down to this many levels below the root; deeper ones stay raw bytes,
// which bounds the recursion on nested input.
constexpr int kMaxDepth = 12;
constexpr int kTypeMessage = 11;
constexpr int kTypeEnum = 14;
constexpr int kTypeString = 9;
constexpr int kTypeBytes = 12;

// Each field of an encoded message in order: (number, wire type, the varint or fixed value, the bytes of a
// length-delimited one). False when the bytes are no message (groups included).
bool ForEachField(const std::string &in,
                  const std::function<void(uint64_t, int, uint64_t, const std::string &)> &visit) {
    // visit runs as the fields are read, so when this returns false the fields before the bad one
    // have already been handed over; callers must drop or ignore them.
    size_t at = 0;
    while (at < in.size()) {
        uint64_t tag = 0;
        // The low three bits are the wire type and the rest the field number: a tag of 18 is field
        // 2 of wire type 2. Field number 0 is not valid in protobuf.
        if (!ReadVarint(in, at, tag) || (tag >> 3) == 0) return false;
        const int wireType = static_cast<int>(tag & 7);
        uint64_t value = 0;
        std::string bytes;
        switch (wireType) {
        case 0:
            if (!ReadVarint(in, at, value)) return false;
            break;
        case 1:
        case 5: {
            const size_t n = wireType == 1 ? 8 : 4;
            if (in.size() - at < n) return false;
            // Four bytes fill only part of value and the rest keeps its zeros. Write copies the
            // same bytes back out, so the value survives the round trip.
            std::memcpy(&value, in.data() + at, n);
            at += n;
            break;
        }
        case 2: {
            uint64_t length = 0;
            // The length is compared with what is left instead of being added to the position, so
            // a huge length cannot wrap around and pass.
            if (!ReadVarint(in, at, length) || length > in.size() - at) return false;
            bytes = in.substr(at, static_cast<size_t>(length));
            at += static_cast<size_t>(length);
            break;
        }
        default:
            return false;
        }
        visit(tag >> 3, wireType, value, bytes);
    }
    return true;
}

// A field whose type is known only by name so far. It is held by indexes because both vectors
// still grow while the set is read, and its type may be declared later or in another file of the
// set.
struct Pending {
    int message;
    size_t field;
    std::string typeName;
};

// Fills the tables from descriptors, whose fields are told apart by their numbers in
// descriptor.proto. A failure clears ok but reading goes on; the verdict is taken at the end of
// Load.
struct Loader {
    std::vector<SchemaMessage> &messages;
    std::vector<SchemaEnum> &enums;
    std::vector<Pending> pending;
    bool ok = true;

    void Enum(const std::string &bytes, const std::string &scope) {
        SchemaEnum e;
        ok &= ForEachField(bytes, [&](uint64_t n, int, uint64_t, const std::string &b) {
            if (n == 1) e.name = scope + "." + b;
            if (n != 2) return;
            int32_t number = 0;
            std::string name;
            ok &= ForEachField(b, [&](uint64_t vn, int, uint64_t v, const std::string &vb) {
                if (vn == 1) name = vb;
                // A negative enum value is encoded as a sign-extended 64-bit varint; the cast
                // keeps the low 32 bits, so ffffffffffffffff gives -1.
                if (vn == 2) number = static_cast<int32_t>(v);
            });
            e.values.push_back(number);
            e.valueNames.push_back(name);
        });
        // EnumValue takes its pick modulo the number of values, so an enum must never be left with
        // none. The empty name keeps both lists the same length.
        if (e.values.empty()) e.values.push_back(0), e.valueNames.emplace_back();
        enums.push_back(std::move(e));
    }

    void Message(const std::string &bytes, const std::string &scope) {
        std::string name;
        // The name is read in a pass of its own, since nested types need it as their scope
        // wherever it stands in the bytes. The result is not needed: the second pass reads the
        // same bytes and records a failure.
        ForEachField(bytes, [&](uint64_t n, int, uint64_t, const std::string &b) {
            if (n == 1) name = scope + "." + b;
        });
        // Nested messages are appended to the same vector, which may move its elements, so this
        // message is reached by index and never by a kept reference.
        const int self = static_cast<int>(messages.size());
        messages.push_back(SchemaMessage{name, {}});
        ok &= ForEachField(bytes, [&](uint64_t n, int, uint64_t, const std::string &b) {
            if (n == 2) {
                SchemaField f;
                std::string typeName;
                ok &= ForEachField(b, [&](uint64_t fn, int, uint64_t v, const std::string &fb) {
                    if (fn == 1) f.name = fb;
                    if (fn == 3) f.number = static_cast<uint32_t>(v);
                    // Label 3 is a repeated field.
                    if (fn == 4) f.repeated = v == 3;
                    if (fn == 5) f.type = static_cast<int>(v);
                    if (fn == 6) typeName = fb;
                });
                // Done once the whole field is read, as its type and type name may come in either
                // order. The field is not yet appended, so the current size is the index it is
                // about to get.
                if (f.type == kTypeMessage || f.type == kTypeEnum)
                    pending.push_back(Pending{self, messages[self].fields.size(), typeName});
                messages[self].fields.push_back(std::move(f));
            } else if (n == 3) {
                Message(b, name);
            } else if (n == 4) {
                Enum(b, name);
            }
        });
    }
};

// An encoded message read as fields, typed where the schema knows them.
struct Node {
    uint64_t number = 0;
    int wireType = 0;
    uint64_t value = 0;
    // The payload of a length-delimited node is here or, when isMessage is set, in message. Write
    // looks at that flag to choose.
    std::string bytes;
    std::vector<Node> message;
    bool isMessage = false;
    // Points into the schema's table, so the schema must not be reloaded while nodes are in use.
    const SchemaField *field = nullptr; // null when the schema does not know it
    int type = -1;                      // the schema index of the message a node of isMessage is
};

// Fails only when the outermost bytes do not parse. A sub-message that does not parse is kept as
// raw bytes, so damaged input inside it is written back as it was.
bool Read(const ProtoSchema &schema, int type, const std::string &in, std::vector<Node> &out, int depth) {
    return ForEachField(in, [&](uint64_t number, int wireType, uint64_t value, const std::string &bytes) {
        Node node;
        node.number = number;
        node.wireType = wireType;
        node.value = value;
        node.bytes = bytes;
        if (type >= 0)
            for (const SchemaField &f : schema.messages()[static_cast<size_t>(type)].fields)
                if (f.number == number) node.field = &f;
        if (wireType == 2 && depth < kMaxDepth && node.field && node.field->type == kTypeMessage &&
            Read(schema, node.field->index, bytes, node.message, depth + 1)) {
            node.isMessage = true;
            node.type = node.field->index;
            node.bytes.clear();
        } else {
            // A failed attempt may have left the fields before the bad one here.
            node.message.clear();
        }
        out.push_back(std::move(node));
    });
}

// The reverse of Read. Lengths are computed from the contents as they are now, so an edit deep in
// the tree corrects every length around it.
void Write(const std::vector<Node> &nodes, std::string &out) {
    for (const Node &n : nodes) {
        WriteVarint(out, (n.number << 3) | static_cast<uint64_t>(n.wireType));
        switch (n.wireType) {
        case 0:
            WriteVarint(out, n.value);
            break;
        case 1:
        case 5:
            out.append(reinterpret_cast<const char *>(&n.value), n.wireType == 1 ? 8 : 4);
            break;
        default: {
            // The length goes before the contents, so the contents are encoded apart first.
            std::string inner;
            if (n.isMessage)
                Write(n.message, inner);
            else
                inner = n.bytes;
            WriteVarint(out, inner.size());
            out += inner;
            break;
        }
        }
    }
}

// Maps a descriptor's field type to the wire type it is encoded with; what is not listed, such as
// bools and enums, counts as a varint.
int WireTypeOf(int type) {
    switch (type) {
    case 1:
    case 6:
    case 16:
        return 1; // double, fixed64, sfixed64
    case 2:
    case 7:
    case 15:
        return 5; // float, fixed32, sfixed32
    case kTypeString:
    case kTypeBytes:
    case kTypeMessage:
        return 2;
    default:
        return 0;
    }
}

uint64_t Boundary(std::mt19937 &random) {
    static const uint64_t kValues[] = {0,
                                       1,
                                       0xffffffffffffffffull,
                                       0x7fffffff,
                                       0x80000000,
                                       0xffffffff,
                                       1000000,
                                       10000000,
                                       100000000,
                                       1000000000,
                                       0x7fffffffffffffffull,
                                       0xffffffff80000000ull,
                                       65535,
                                       65536,
                                       2,
                                       3,
                                       5,
                                       16,
                                       100};
    // One time in four the value is 64 random bits, joined from two draws because the generator
    // gives 32 at a time. Otherwise it comes from the table, rich in the edges of 32-bit and
    // 64-bit integers.
    if (random() % 4 == 0) return (static_cast<uint64_t>(random()) << 32) | random();
    return kValues[random() % (sizeof(kValues) / sizeof(kValues[0]))];
}

std::string Text(std::mt19937 &random) {
    static const char *const kTexts[] = {"",
                                         "1",
                                         "0",
                                         "-1",
                                         "fuzz-room",
                                         "room-1",
                                         "a",
                                         "{}",
                                         "\xff\xfe",
                                         "https://x.example/j/1?pwd=2",
                                         "12345678901",
                                         "1970-01-01T00:00:00Z"};
    // The pick may be one past the last text: with twelve texts it runs from 0 to 12, and 12 gives
    // a run of 300 to 5299 characters.
    const unsigned pick = random() % (sizeof(kTexts) / sizeof(kTexts[0]) + 1);
    if (pick == sizeof(kTexts) / sizeof(kTexts[0])) return std::string(300 + random() % 5000, 'x');
    return kTexts[pick];
}

uint64_t EnumValue(const ProtoSchema &schema, int index, unsigned pick) {
    const SchemaEnum &e = schema.enums()[static_cast<size_t>(index)];
    // Widened with its sign, as protobuf encodes negative enums: -1 becomes ffffffffffffffff.
    return static_cast<uint64_t>(static_cast<int64_t>(e.values[pick % e.values.size()]));
}

// One field of the schema given a value at random (a sub-message with some of its fields, depth levels down).
Node RandomField(const ProtoSchema &schema, const SchemaField &f, int depth, std::mt19937 &random);

// Each field appears with a chance of one in three, a repeated one at most once. Message fields
// need depth above 0, which ends the recursion for types that contain themselves.
std::string RandomMessage(const ProtoSchema &schema, int type, int depth, std::mt19937 &random) {
    std::vector<Node> nodes;
    const auto &fields = schema.messages()[static_cast<size_t>(type)].fields;
    for (const SchemaField &f : fields)
        if (random() % 3 == 0 && (f.type != kTypeMessage || depth > 0))
            nodes.push_back(RandomField(schema, f, depth - 1, random));
    std::string out;
    Write(nodes, out);
    return out;
}

Node RandomField(const ProtoSchema &schema, const SchemaField &f, int depth, std::mt19937 &random) {
    Node n;
    n.number = f.number;
    n.wireType = WireTypeOf(f.type);
    n.field = &f;
    // A sub-message is stored already encoded, in bytes with isMessage unset; Write emits it the
    // same way as a decoded one.
    if (f.type == kTypeMessage)
        n.bytes = RandomMessage(schema, f.index, depth, random);
    else if (f.type == kTypeEnum)
        n.value = EnumValue(schema, f.index, random());
    else if (n.wireType == 2)
        n.bytes = Text(random);
    else if (f.type == 8)
        n.value = random() % 2;
    else
        n.value = Boundary(random);
    // Only four bytes of this value are written, so the upper half is cleared.
    if (n.wireType == 5) n.value &= 0xffffffffu;
    return n;
}

// A node named by its list and position, since erasing and inserting need the list itself.
// Changing that list makes its places stale, hence a single edit after Collect.
struct Place {
    std::vector<Node> *list;
    size_t index;
};

void Collect(std::vector<Node> &nodes, int type, std::vector<Place> &all,
             std::vector<std::pair<std::vector<Node> *, int>> &containers) {
    // The list is added even when it is empty, so a field can be put into an empty message. The
    // root comes first, so containers is never empty.
    containers.emplace_back(&nodes, type);
    for (size_t i = 0; i < nodes.size(); ++i) {
        all.push_back(Place{&nodes, i});
        if (nodes[i].isMessage) Collect(nodes[i].message, nodes[i].type, all, containers);
    }
}

} // namespace

// The tables are fit for use only after true: a failure leaves whatever was read until then.
bool ProtoSchema::Load(const std::string &descriptorSet) {
    m_messages.clear();
    m_enums.clear();
    Loader loader{m_messages, m_enums, {}};
    loader.ok &= ForEachField(descriptorSet, [&](uint64_t n, int, uint64_t, const std::string &file) {
        if (n != 1) return;
        // Names start with a dot, as type references in descriptors do: package a.b with Inner
        // nested in Outer gives .a.b.Outer.Inner. Without a package the scope is empty and the
        // name is .Outer.
        std::string package;
        ForEachField(file, [&](uint64_t fn, int, uint64_t, const std::string &b) {
            if (fn == 2) package = "." + b;
        });
        loader.ok &= ForEachField(file, [&](uint64_t fn, int, uint64_t, const std::string &b) {
            if (fn == 4) loader.Message(b, package);
            if (fn == 5) loader.Enum(b, package);
        });
    });
    std::map<std::string, int> messageIndex, enumIndex;
    for (size_t i = 0; i < m_messages.size(); ++i)
        messageIndex[m_messages[i].name] = static_cast<int>(i);
    for (size_t i = 0; i < m_enums.size(); ++i)
        enumIndex[m_enums[i].name] = static_cast<int>(i);
    // Runs after all files are read, so the order of declarations does not matter. The set must
    // contain the types its fields refer to, imported ones too: one unknown name fails the load.
    for (const Pending &p : loader.pending) {
        SchemaField &f = m_messages[static_cast<size_t>(p.message)].fields[p.field];
        const auto &index = f.type == kTypeMessage ? messageIndex : enumIndex;
        const auto it = index.find(p.typeName);
        if (it == index.end()) return false;
        f.index = it->second;
    }
    return loader.ok && !m_messages.empty();
}

bool ProtoSchema::LoadFile(const char *path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The stream's buffer is read directly, which does not set the end-of-file state on the stream
    // itself, so good() tells whether the file opened. An empty file fails in Load, which wants at
    // least one message.
    return in.good() && Load(bytes.str());
}

// The name is given in full with its leading dot; -1 when there is none.
int ProtoSchema::MessageIndex(const std::string &fullName) const {
    for (size_t i = 0; i < m_messages.size(); ++i)
        if (m_messages[i].name == fullName) return static_cast<int>(i);
    return -1;
}

// Lets a field declared as a plain integer be mutated with an enum's values. The change lasts
// until the next Load.
bool ProtoSchema::ReadAsEnum(const std::string &message, uint32_t field, const std::string &enumName) {
    const int m = MessageIndex(message);
    int e = -1;
    for (size_t i = 0; i < m_enums.size(); ++i)
        if (m_enums[i].name == enumName) e = static_cast<int>(i);
    if (m < 0 || e < 0) return false;
    for (SchemaField &f : m_messages[static_cast<size_t>(m)].fields) {
        // Just varint fields qualify, so the field's encoding stays the same when its type becomes
        // an enum.
        if (f.number != field || WireTypeOf(f.type) != 0) continue;
        f.type = kTypeEnum;
        f.index = e;
        return true;
    }
    return false;
}

// Makes one random edit. On false the message is unchanged, because it is rewritten only at the
// end.
bool MutateTypedMessage(const ProtoSchema &schema, int messageIndex, std::string &message, std::mt19937 &random) {
    std::vector<Node> root;
    if (!Read(schema, messageIndex, message, root, 0)) return false;
    std::vector<Place> all;
    std::vector<std::pair<std::vector<Node> *, int>> containers;
    Collect(root, messageIndex, all, containers);
    std::vector<Place> enums, numbers, texts;
    // An enum field that came length-delimited, as packed repeated ones do, lands in texts, and so
    // does a sub-message that could not be decoded.
    for (const Place &p : all) {
        const Node &n = (*p.list)[p.index];
        if (n.field && n.field->type == kTypeEnum && n.wireType == 0)
            enums.push_back(p);
        else if (n.wireType != 2)
            numbers.push_back(p);
        else if (!n.isMessage)
            texts.push_back(p);
    }
    // Out of ten: 0 to 2 change an enum, 6 erases, 7 changes a number, 8 duplicates, 9 changes a
    // text, and 3 to 5 add a field. A draw whose list is empty also adds a field, so an empty
    // message can only grow.
    const unsigned what = random() % 10;
    if (what < 3 && !enums.empty()) {
        const Place p = enums[random() % enums.size()];
        Node &n = (*p.list)[p.index];
        n.value = EnumValue(schema, n.field->index, random());
    } else if (what == 6 && !all.empty()) {
        const Place p = all[random() % all.size()];
        p.list->erase(p.list->begin() + static_cast<long>(p.index));
    } else if (what == 7 && !numbers.empty()) {
        const Place p = numbers[random() % numbers.size()];
        Node &n = (*p.list)[p.index];
        n.value = Boundary(random);
        if (n.wireType == 5) n.value &= 0xffffffffu;
    } else if (what == 8 && !all.empty()) {
        // The copy goes in beside its original with all it contains, even for a field that is not
        // repeated; protobuf readers accept this and let the last value win or merge the messages.
        const Place p = all[random() % all.size()];
        const Node copy = (*p.list)[p.index];
        p.list->insert(p.list->begin() + static_cast<long>(p.index), copy);
    } else if (what == 9 && !texts.empty()) {
        const Place p = texts[random() % texts.size()];
        (*p.list)[p.index].bytes = Text(random);
    } else {
        // A field of its type appears in a message (replacing the one it had unless it repeats).
        const auto [list, type] = containers[random() % containers.size()];
        if (type < 0) return false;
        const auto &fields = schema.messages()[static_cast<size_t>(type)].fields;
        if (fields.empty()) return false;
        const SchemaField &f = fields[random() % fields.size()];
        // Walks from the end so that an erase does not shift the positions still to be visited.
        if (!f.repeated)
            for (size_t i = list->size(); i-- > 0;)
                if ((*list)[i].number == f.number) list->erase(list->begin() + static_cast<long>(i));
        // Depth 2 gives a message field up to three levels: its own fields, those of its
        // sub-messages and those of theirs, the last without message fields.
        const Node added = RandomField(schema, f, 2, random);
        list->insert(list->begin() + static_cast<long>(random() % (list->size() + 1)), added);
    }
    message.clear();
    Write(root, message);
    return true;
}

// Sets every field once with no randomness, leaving out message fields when depth reaches 0. With
// variant 1, plain numbers are 2, enums take their second value (the first if there is only one)
// and texts are "1".
std::string FillMessage(const ProtoSchema &schema, int messageIndex, int depth, unsigned variant) {
    std::vector<Node> nodes;
    for (const SchemaField &f : schema.messages()[static_cast<size_t>(messageIndex)].fields) {
        if (f.type == kTypeMessage && depth <= 0) continue;
        Node n;
        n.number = f.number;
        n.wireType = WireTypeOf(f.type);
        if (f.type == kTypeMessage)
            n.bytes = FillMessage(schema, f.index, depth - 1, variant);
        else if (f.type == kTypeEnum)
            n.value = EnumValue(schema, f.index, variant);
        else if (n.wireType == 2)
            n.bytes = "1";
        else
            n.value = 1 + variant;
        nodes.push_back(std::move(n));
    }
    std::string out;
    Write(nodes, out);
    return out;
}

} // namespace fuzzsession
