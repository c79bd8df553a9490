#pragma once
// A block of stored texts of encrypted values read by one statement run, shared by the values
// until they are opened (see SealedValue). Only the statement that made it appends, on its own
// thread; a value reads only the bytes that were written before it was handed out.

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace KMDB {

class ValueCipher;

class SealedStore {
public:
    // Room of one block; a longer text gets a block of its own size.
    static constexpr size_t kBlockBytes = 32 * 1024;

    SealedStore(std::shared_ptr<ValueCipher> valueCipher, size_t capacity)
        : cipher(std::move(valueCipher)), m_bytes(TakeBlock(capacity)), m_capacity(capacity) {}
    ~SealedStore() { GiveBlock(std::move(m_bytes), m_capacity); }
    SealedStore(const SealedStore &) = delete;
    SealedStore &operator=(const SealedStore &) = delete;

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
    // Blocks of the usual size are kept for the next select, up to kKeptBlocks of them: reading
    // the same rows again (as every reopen does) then writes into memory the process already has
    // instead of memory the system must hand out (and clear) page by page. They hold stored,
    // encrypted texts only, never clear text.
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
