#pragma once
// A block of encrypted values read by one statement run, shared by the values until they are
// opened (see SealedValue). Each value is kept as it is stored (its text after its length), so a
// select only copies it; decoding and decrypting wait until the value is opened, and a value that
// is never read costs neither. Only the statement that made it appends, on its own thread; a value
// reads only the bytes that were written before it was handed out.

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace KMDB {

class ValueCipher;

// What every stored encrypted value starts with, before its Base64.
inline constexpr std::string_view kSealedPrefix = "v1:";

// Whether a stored text can hold an encrypted value at all (it starts as every one does); one
// that cannot is refused without being kept.
inline bool HasSealedPrefix(std::string_view stored) { return stored.substr(0, kSealedPrefix.size()) == kSealedPrefix; }

class SealedStore {
public:
    // Room of one block; a longer value gets a block of its own size.
    static constexpr size_t kBlockBytes = 32 * 1024;
    // Where a value that does not decode is: nowhere.
    static constexpr uint32_t kUndecodable = UINT32_MAX;

    SealedStore(std::shared_ptr<ValueCipher> valueCipher, size_t capacity)
        : cipher(std::move(valueCipher)), m_bytes(TakeBlock(capacity)), m_capacity(capacity) {}
    ~SealedStore() { GiveBlock(std::move(m_bytes), m_capacity); }
    SealedStore(const SealedStore &) = delete;
    SealedStore &operator=(const SealedStore &) = delete;

    // Room a stored text of that length takes.
    static size_t Room(size_t storedSize) { return sizeof(uint32_t) + storedSize; }
    bool Fits(size_t storedSize) const { return Room(storedSize) <= m_capacity - m_used; }
    // Appends a stored text (it must fit) and gives where it is, or kUndecodable.
    uint32_t Append(std::string_view stored) {
        if (!HasSealedPrefix(stored)) return kUndecodable;
        const auto offset = static_cast<uint32_t>(m_used);
        char *at = m_bytes.get() + m_used;
        const auto length = static_cast<uint32_t>(stored.size());
        std::memcpy(at, &length, sizeof length);
        std::memcpy(at + sizeof length, stored.data(), stored.size());
        m_used += sizeof length + stored.size();
        return offset;
    }
    // The stored text of the value at `offset`; false for kUndecodable.
    bool Stored(uint32_t offset, std::string_view &stored) const {
        if (offset == kUndecodable) return false;
        uint32_t length = 0;
        std::memcpy(&length, m_bytes.get() + offset, sizeof length);
        stored = std::string_view(m_bytes.get() + offset + sizeof length, length);
        return true;
    }

    const std::shared_ptr<ValueCipher> cipher;

private:
    // Blocks of the usual size are kept for the next select, up to kKeptBlocks of them: reading
    // the same rows again (as every reopen does) then writes into memory the process already has
    // instead of memory the system must hand out (and clear) page by page. They hold encrypted
    // values only, never clear text.
    static constexpr size_t kKeptBlocks = 32;
    struct Kept {
        std::mutex mutex;
        std::vector<std::unique_ptr<char[]>> blocks;
    };
    static Kept &KeptBlocks() {
        static Kept *kept = new Kept(); // never destroyed: stores may outlive static destruction
        return *kept;
    }
    static std::unique_ptr<char[]> TakeBlock(size_t capacity) {
        if (capacity == kBlockBytes) {
            Kept &kept = KeptBlocks();
            std::lock_guard<std::mutex> lock(kept.mutex);
            if (!kept.blocks.empty()) {
                std::unique_ptr<char[]> block = std::move(kept.blocks.back());
                kept.blocks.pop_back();
                return block;
            }
        }
        return std::unique_ptr<char[]>(new char[capacity]);
    }
    static void GiveBlock(std::unique_ptr<char[]> block, size_t capacity) {
        if (!block || capacity != kBlockBytes) return;
        Kept &kept = KeptBlocks();
        std::lock_guard<std::mutex> lock(kept.mutex);
        if (kept.blocks.size() < kKeptBlocks) kept.blocks.push_back(std::move(block));
    }

    std::unique_ptr<char[]> m_bytes;
    size_t m_capacity;
    size_t m_used = 0;
};

} // namespace KMDB
