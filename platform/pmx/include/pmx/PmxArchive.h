#pragma once
// Archived messages: a flat message (name, type number, bytes), its fields written as
// name/value records, and the process-wide list of message schemas (package trees).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pmx/CStringT.h"

namespace Pmx {

// A message as it travels between clients of the message queue.
struct PmxMessage {
    std::string name;
    int type = 0;
    std::vector<uint8_t> data;
};

class CPmxArchiveVarivant {
public:
    void SetString(const CStringT<char> &s) {
        m_isString = true;
        m_string = s;
    }
    bool IsString() const { return m_isString; }
    const CStringT<char> &GetString() const { return m_string; }

private:
    bool m_isString = false;
    CStringT<char> m_string;
};

// Reads and writes the fields of one archived message.
class CPmxArchiveObjHelper {
public:
    CPmxArchiveObjHelper() = default;
    // Wraps received bytes for reading (copied).
    CPmxArchiveObjHelper(const uint8_t *data, size_t length);

    bool WriteString(const char *field, const CStringT<char> &value);
    // False when the field is absent, not a string or the bytes are malformed.
    bool ReadString(const char *field, CStringT<char> *value) const;
    const std::vector<uint8_t> &Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

class CPmxMessageHelper {
public:
    // A flat message from the written fields; null for an empty name.
    static PmxMessage *FlatternToMsg(const std::string &name, int type, const CPmxArchiveObjHelper &fields,
                                     int reserved1, int reserved2);
};

namespace Archive {

class CPmxArchiveTreeNode {
public:
    static CPmxArchiveTreeNode *MakeNew() { return new CPmxArchiveTreeNode; }
    void SetName(const std::string &name) { m_name = name; }
    const std::string &GetName() const { return m_name; }
    void SetAsContainer(bool on) { m_container = on; }
    void SetAsEssential(bool on) { m_essential = on; }
    bool IsEssential() const { return m_essential; }
    void SetCountAttr(int count) { m_count = count; }
    CPmxArchiveVarivant &GetData() { return m_data; }
    const CPmxArchiveVarivant &GetData() const { return m_data; }
    void AppendChild(CPmxArchiveTreeNode *child) { m_children.emplace_back(child); }
    const std::vector<std::unique_ptr<CPmxArchiveTreeNode>> &Children() const { return m_children; }

private:
    std::string m_name;
    bool m_container = false;
    bool m_essential = false;
    int m_count = 0;
    CPmxArchiveVarivant m_data;
    std::vector<std::unique_ptr<CPmxArchiveTreeNode>> m_children;
};

class CPmxArchivePackageTree {
public:
    static CPmxArchivePackageTree *MakeNew() { return new CPmxArchivePackageTree; }
    void SetName(const std::string &name) { m_name = name; }
    const std::string &GetName() const { return m_name; }
    void SetIntField(int value) { m_int = value; }
    int GetIntField() const { return m_int; }
    CPmxArchiveTreeNode *GetRoot() { return &m_root; }
    const CPmxArchiveTreeNode *GetRoot() const { return &m_root; }

private:
    std::string m_name;
    int m_int = 0;
    CPmxArchiveTreeNode m_root;
};

// The process-wide list of message schemas.
class CPmxArchiveServiceImp {
public:
    static CPmxArchiveServiceImp *GetImp();
    std::recursive_mutex &Lock() { return m_mutex; }
    // Takes ownership; call under Lock().
    void AppendPackageTree(CPmxArchivePackageTree *tree) { m_trees.emplace_back(tree); }
    // The schema of a message name, or null.
    const CPmxArchivePackageTree *FindPackageTree(const std::string &name);

private:
    std::recursive_mutex m_mutex;
    std::vector<std::unique_ptr<CPmxArchivePackageTree>> m_trees;
};

// Base of a message with named fields.
class PmxMessageInterface {
public:
    virtual ~PmxMessageInterface() = default;
    // A flat message of the fields; -1 takes the message's own type. Null on failure; the
    // caller owns the result.
    virtual PmxMessage *BuildMessage(int type) = 0;
    // Reads the fields from a received message; false when it cannot be read.
    virtual bool ParseMessage(const PmxMessage *message) = 0;
};

// One named field of a message.
template <typename T> struct PmxMessageTemplate_1 {
    std::string fieldName;
    T value;
};

} // namespace Archive
} // namespace Pmx
