#pragma once
// What a value column read in its stored, encrypted form still needs to be decrypted when it is
// first opened: a row of many encrypted values then costs a decryption only for the values a
// caller reads. The stored text itself stays with the caller until it is opened in place. The
// database's cipher is kept alive (never the key in clear), so a value opens after the handle is
// gone too; an altered or foreign value is refused when it is opened, as a value read through
// Statement::ColumnDecString is.

#include <memory>
#include <string>

namespace KMDB {

class ValueCipher;

class SealedValue {
public:
    SealedValue() = default;

    // Whether a stored value waits to be opened.
    bool pending() const { return m_cipher != nullptr; }
    // Replaces the stored text by its clear text, once: afterwards nothing is pending. A value that
    // does not decrypt reads as empty and is reported (a log line, and the database's error
    // callback while it is open).
    void Open(std::string &text);
    void Clear() { m_cipher.reset(); }

private:
    friend class Statement;
    std::shared_ptr<ValueCipher> m_cipher;
};

} // namespace KMDB
