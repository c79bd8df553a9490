#pragma once
// Row records of the controller database. Every field is optional; a value field carries the
// flag that says whether it is written encrypted. A row read from the file has every field
// present and its flags at the record's defaults, so writing a read row back re-encrypts what
// the record encrypts.

#include <string>
#include <utility>

#include <kmdb/SealedValue.h>
#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace KRC {

// An optional text field of a row. A value read from the file encrypted is decrypted when it is
// first read, so that reading rows costs a decryption only for the values used: a reader sees
// the clear text (empty for a value that does not decrypt, which is reported then).
class DBText {
public:
    using Text = Pmx::CStringT<char>;

    DBText() = default;
    DBText(const Text &v) : m_field(v) {}
    DBText &operator=(const Text &v) {
        m_sealed.Clear(); // a value read by Get() is already open
        m_field = v;
        return *this;
    }

    bool has_value() const { return m_field.has_value(); }
    explicit operator bool() const { return m_field.has_value(); }
    const Text &Get() const { return Opened().Get(); }
    Text &Get() { return Opened().Get(); }
    const Text &get() const { return Get(); }
    Text &get() { return Get(); }
    const Text &value() const { return Get(); }
    const Text *operator->() const { return &Get(); }
    Text *operator->() { return &Get(); }
    const Text &operator*() const { return Get(); }
    Text &operator*() { return Get(); }
    Text value_or(const Text &fallback) const { return has_value() ? Get() : fallback; }
    void reset() {
        m_sealed.Clear();
        m_field.reset();
    }
    bool operator==(const DBText &o) const { return Opened() == o.Opened(); }
    bool operator!=(const DBText &o) const { return !(*this == o); }

    // Sets the field as read from the file: present, with `read(text, sealed)` filling its text
    // in clear, or leaving `sealed` pending (then opened when the field is first read). Both are
    // filled where they lie; `read` replaces both.
    template <typename Read> void SetRead(Read &&read) {
        read(m_field.Get().str(), m_sealed);
        m_field = m_field.Get(); // present; a field given its own value copies nothing
    }

private:
    void Open() const {
        if (m_sealed.pending()) m_sealed.Open(m_field.Get().str());
    }
    Pmx::OptionalField<Text> &Opened() const {
        Open();
        return m_field;
    }

    mutable Pmx::OptionalField<Text> m_field;
    mutable KMDB::SealedValue m_sealed;
};

struct ThirdSettingsParams_s {
    DBText settings_key;
    DBText settings_value;
    bool settings_value_enc = true;
};

struct ThirdRoomListParams_s {
    DBText pk_id;
    DBText room_id;
    bool room_id_enc = false;
};

struct ThirdRoomInfoParams_s {
    DBText pk_room_id;
    DBText room_name;
    bool room_name_enc = true;
    DBText room_short_name;
    bool room_short_name_enc = true;
    DBText nws_token;
    bool nws_token_enc = true;
    DBText nws_sec_fgp_key;
    bool nws_sec_fgp_key_enc = true;
    DBText nws_sec_fgp;
    bool nws_sec_fgp_enc = true;
};

} // namespace KRC
