#pragma once
// Conversions between the public records of DataUtil/ContactRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/ContactRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCContactRecords.h"
#include "Util/KRCNetworkAudioRecords.h"
#include "Util/KRCRoomInfoRecords.h"

namespace KRCSDK {

PhoneContact FromKRCPhoneInfo(const KRC::KRCPhoneInfo &from);
Contact FromKRCContact(const Pmx::CStringT<char> &roomId, const KRC::KRCContact &from);
LegacyRoomSystem FromKRCH323RoomDeviceItem(const KRC::KRCH323RoomDeviceItem &from);
KRC::KRCH323RoomDeviceItem ToKRCH323RoomDeviceItem(const LegacyRoomSystem &from);
RoomProfile FromKRCRoomProfile(const KRC::KRCRoomProfile &from);
NetworkAdapterInfo FromKRCNetworkAdapterInfo(const KRC::KRCNetworkAdapterInfo &from);
template <> PhoneContact convert<PhoneContact, KRC::KRCPhoneInfo>(const KRC::KRCPhoneInfo &from);
template <> Contact convert<Contact, KRC::KRCContact>(const Pmx::CStringT<char> &roomId, const KRC::KRCContact &from);
template <>
LegacyRoomSystem convert<LegacyRoomSystem, KRC::KRCH323RoomDeviceItem>(const KRC::KRCH323RoomDeviceItem &from);
template <> RoomProfile convert<RoomProfile, KRC::KRCRoomProfile>(const KRC::KRCRoomProfile &from);
template <>
NetworkAdapterInfo convert<NetworkAdapterInfo, KRC::KRCNetworkAdapterInfo>(const KRC::KRCNetworkAdapterInfo &from);

} // namespace KRCSDK
