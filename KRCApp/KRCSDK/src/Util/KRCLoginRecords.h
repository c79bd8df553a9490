#pragma once
// The room's sign-in as the pre-meeting channel reports it: the notices themselves live with the
// room's other notices; this adds the mapping from the web's sign-in kinds.

#include "Util/KRCContactEnums.h"
#include "Util/KRCRoomNoticeRecords.h"

// The SDK's login type of a social sign-in type of the web's account records: 0 Facebook, 2 Google,
// 11 Phone, 24 Apple, 100 work e-mail, 101 SSO; any other number gives None.
extern "C" KRC::KRCLoginType loginTypeFromSNSType(int snsType);
