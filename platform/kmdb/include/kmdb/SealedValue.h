#pragma once
// What a value column read in its stored, encrypted form still needs to be decrypted when it is
// first opened: a row of many encrypted values then costs a decryption only for the values a
// caller reads. The values of one select are kept together, as stored, in a few blocks that they
// share (one allocation for many values instead of one each), with the database's cipher (never
// the key in clear), so a value opens after the statement and the handle are gone too; an
// altered or foreign value is refused when it is opened, as a value read through
// Statement::ColumnDecString is.

#include <cstdint>
#include <memory>
#include <string>

namespace KMDB {

class SealedStore;

class SealedValue {
public:
    SealedValue() = default;

    // Whether a stored value waits to be opened.
    bool pending() const { return m_store != nullptr; }
    // Puts the clear text into `text`, once: afterwards nothing is pending (and `text` is left as
    // it is). A value that does not decrypt reads as empty and is reported (a log line, and the
    // database's error callback while it is open).
    void Open(std::string &text);
    void Clear() { m_store.reset(); }

private:
    friend class Statement;
    std::shared_ptr<const SealedStore> m_store;
    uint32_t m_offset = 0;
    uint32_t m_size = 0; // of the stored text, as a refusal reports it
};

} // namespace KMDB
