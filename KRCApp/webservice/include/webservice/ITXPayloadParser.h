#pragma once
// The module's parser of the web's push payloads (ITXWebServiceAPI::GetPayloadParser). A payload
// is a JSON object text; every operation returns false (and leaves its output in an unspecified
// but valid state) for a text that is not a JSON object or whose members have the wrong JSON
// types. Members that are missing stay absent. Nothing is logged but lengths.
//
// Features record (KRFeatures_s), members of the object:
//   "options": {"changed_bits": [{"field": int, "mask": uint64 as a number or a decimal text}],
//               "option1": uint64, "option2": uint64}                      (present: hasOptions)
//   "theme_appearance": {"is_locked": int, "appearance_mode": text, "use_new_ui": bool, "theme": text}
//   "room_capacity_info": {"capacity": int, "is_display_on_krp": int}
//   "home_screen_theme": int, "home_screen_info_font_size": int, "room_work_mode": int
//   "home_screen_qr_code": {"content": text, "description": text}
//   "settings": {key: text, ...}
//   "workspace_checkin_info": [seven integers]
//   "reservation_max_duration": {"is_enabled": bool, "duration_mins": int}
// Feature-amendment response: {"features": <features record>, "hybrid": {"flag": int 0-255, "text": text}}.
// Remote-command notification: {"notify_id": text, "cmd_event": int, "changed_feature_ids": [text],
//   "take_screenshot_info": {"admin_user_id": text, "room_user_id": text, "device_id": text,
//                            "file_ids": [text]}}.

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "webservice/KRFeatures_s.h"
#include "webservice/KRRemoteCommandNotify_s.h"

namespace TX_webservice {

struct KRFeatureAmendmentResponse_s {
    Pmx::OptionalField<KRFeatures_s> features;
    Pmx::OptionalField<KRHybrid_s> hybrid;
};

class ITXPayloadParser {
public:
    virtual bool ParseKRFeatures(const Pmx::CStringT<char> &payload, KRFeatures_s &out) = 0;
    virtual bool ParseFeatureAmendmentResponse(const Pmx::CStringT<char> &payload,
                                               KRFeatureAmendmentResponse_s &out) = 0;
    virtual bool ParseRemoteCommandNotify(const Pmx::CStringT<char> &payload, KRRemoteCommandNotify_s &out) = 0;

protected:
    ~ITXPayloadParser() = default;
};

} // namespace TX_webservice
