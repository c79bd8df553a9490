#pragma once
// Row records of the controller database. Every field is optional; a value field carries the
// flag that says whether it is written encrypted. A row read from the file has every field
// present and its flags at the record's defaults, so writing a read row back re-encrypts what
// the record encrypts.

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace KRC {

// An optional text field of a row: a present flag followed by the UTF-8 text.
using DBText = Pmx::OptionalField<Pmx::CStringT<char>>;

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
