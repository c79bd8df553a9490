#include "pmx/PmxArchive.h"

#include <cstring>

namespace Pmx {
namespace {

// Field record: u16 name length, name, u8 kind (1 = text), u32 value length, value; numbers
// big-endian.
constexpr uint8_t kKindString = 1;

void PutBE(std::vector<uint8_t> &out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool GetBE(const std::vector<uint8_t> &in, size_t &pos, int bytes, uint32_t *v) {
    if (in.size() - pos < static_cast<size_t>(bytes)) return false;
    uint32_t r = 0;
    for (int i = 0; i < bytes; ++i)
        r = (r << 8) | in[pos + i];
    pos += bytes;
    *v = r;
    return true;
}

} // namespace

CPmxArchiveObjHelper::CPmxArchiveObjHelper(const uint8_t *data, size_t length) {
    if (data && length) m_bytes.assign(data, data + length);
}

bool CPmxArchiveObjHelper::WriteString(const char *field, const CStringT<char> &value) {
    if (!field) return false;
    const size_t nameLen = std::strlen(field);
    if (nameLen == 0 || nameLen > 0xFFFF || value.GetLength() > 0xFFFFFFFFu) return false;
    PutBE(m_bytes, static_cast<uint32_t>(nameLen), 2);
    m_bytes.insert(m_bytes.end(), field, field + nameLen);
    m_bytes.push_back(kKindString);
    PutBE(m_bytes, static_cast<uint32_t>(value.GetLength()), 4);
    m_bytes.insert(m_bytes.end(), value.c_str(), value.c_str() + value.GetLength());
    return true;
}

bool CPmxArchiveObjHelper::ReadString(const char *field, CStringT<char> *value) const {
    if (!field || !value) return false;
    size_t pos = 0;
    while (pos < m_bytes.size()) {
        uint32_t nameLen = 0, valueLen = 0, kind = 0;
        if (!GetBE(m_bytes, pos, 2, &nameLen) || m_bytes.size() - pos < nameLen) return false;
        const std::string name(m_bytes.begin() + pos, m_bytes.begin() + pos + nameLen);
        pos += nameLen;
        if (!GetBE(m_bytes, pos, 1, &kind) || !GetBE(m_bytes, pos, 4, &valueLen)) return false;
        if (m_bytes.size() - pos < valueLen) return false;
        if (name == field) {
            if (kind != kKindString) return false;
            *value = std::string(m_bytes.begin() + pos, m_bytes.begin() + pos + valueLen);
            return true;
        }
        pos += valueLen;
    }
    return false;
}

PmxMessage *CPmxMessageHelper::FlatternToMsg(const std::string &name, int type, const CPmxArchiveObjHelper &fields, int,
                                             int) {
    if (name.empty()) return nullptr;
    auto *msg = new PmxMessage;
    msg->name = name;
    msg->type = type;
    msg->data = fields.Bytes();
    return msg;
}

namespace Archive {

CPmxArchiveServiceImp *CPmxArchiveServiceImp::GetImp() {
    static CPmxArchiveServiceImp *imp = new CPmxArchiveServiceImp;
    return imp;
}

const CPmxArchivePackageTree *CPmxArchiveServiceImp::FindPackageTree(const std::string &name) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (const auto &t : m_trees)
        if (t->GetName() == name) return t.get();
    return nullptr;
}

} // namespace Archive
} // namespace Pmx
