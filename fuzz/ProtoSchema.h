#pragma once
// The room schema's messages and enums as a mutation needs them (field numbers, kinds, the declared values of each
// enum), read from the descriptor set protoc writes of it (--descriptor_set_out), with the generated code's runtime
// left lite. MutateTypedMessage changes an encoded message as a message of its type: an enum field takes one of its
// declared values, a field of the type appears (a sub-message filled at random, an enum, a number, a text) or
// vanishes, a number takes a boundary value, an entry is repeated. FillMessage writes a message of a type with
// every field set, for seeds.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace fuzzsession {

struct SchemaField {
    uint32_t number = 0;
    int type = 0; // FieldDescriptorProto.Type: 11 message, 14 enum, 9 string, 12 bytes, the rest numbers
    bool repeated = false;
    int index = -1; // of the message or enum type
    std::string name;
};

struct SchemaMessage {
    std::string name; // full, with a leading dot
    std::vector<SchemaField> fields;
};

struct SchemaEnum {
    std::string name;
    std::vector<int32_t> values;
    std::vector<std::string> valueNames;
};

class ProtoSchema {
public:
    // False when the bytes are no descriptor set or a field names a type it does not hold.
    bool Load(const std::string &descriptorSet);
    bool LoadFile(const char *path);
    int MessageIndex(const std::string &fullName) const; // -1 when absent
    // A number field the code reads as the values of an enum (the wire is the same): mutated and filled as one.
    bool ReadAsEnum(const std::string &message, uint32_t field, const std::string &enumName);
    const std::vector<SchemaMessage> &messages() const { return m_messages; }
    const std::vector<SchemaEnum> &enums() const { return m_enums; }

private:
    std::vector<SchemaMessage> m_messages;
    std::vector<SchemaEnum> m_enums;
};

// Mutates message (of the schema's type messageIndex) in place; false (unchanged) when it does not read as the
// wire format.
bool MutateTypedMessage(const ProtoSchema &schema, int messageIndex, std::string &message, std::mt19937 &random);

// A message of the type with each field set once (a repeated one with one entry): an enum to its declared value
// number `variant` (modulo their count), a number to 1 + variant, a text to "1"; sub-messages down to depth levels.
std::string FillMessage(const ProtoSchema &schema, int messageIndex, int depth, unsigned variant);

} // namespace fuzzsession
