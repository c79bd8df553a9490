#pragma once
// A block of stored texts of encrypted values read by one statement run, shared by the values
// until they are opened (see SealedValue). Only the statement that made it appends, on its own
// thread; a value reads only the bytes that were written before it was handed out.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace KMDB {

class ValueCipher;

class SealedStore {
public:
    // Room of one block; a longer text gets a block of its own size.
    static constexpr size_t kBlockBytes = 32 * 1024;

    SealedStore(std::shared_ptr<ValueCipher> valueCipher, size_t capacity)
        : cipher(std::move(valueCipher)), m_bytes(new char[capacity]), m_capacity(capacity) {}

    bool Fits(size_t size) const { return size <= m_capacity - m_used; }
    // Appends the bytes (they must fit) and gives where they are.
    uint32_t Append(const char *data, size_t size) {
        const auto offset = static_cast<uint32_t>(m_used);
        if (size) std::memcpy(m_bytes.get() + m_used, data, size);
        m_used += size;
        return offset;
    }
    std::string_view View(uint32_t offset, uint32_t size) const { return {m_bytes.get() + offset, size}; }

    const std::shared_ptr<ValueCipher> cipher;

private:
    std::unique_ptr<char[]> m_bytes;
    size_t m_capacity;
    size_t m_used = 0;
};

} // namespace KMDB
