#pragma once
// Conversions between the public records of DataUtil/DirectoryRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/DirectoryRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCContactRecords.h"
#include "Util/KRCPreMeetingStateRecords.h"

namespace KRCSDK {

ContactTypeInfo FromKRCContactTypeInfo(const KRC::KRCContactTypeInfo &from);
DynamicContactList FromKRCDynamicContactListNot(const Pmx::CStringT<char> &roomId,
                                                const KRC::KRCDynamicContactListNot &from);
// Append the items' entries to the list; entries already there are kept.
void ParseKRCFavoritesItemList(const Pmx::CStringT<char> &roomId, const std::vector<KRC::KRCFavoritesItem> &items,
                               FavoritesList &list);
void ParseKRCCustomizeHomeScreenContactItemList(const Pmx::CStringT<char> &roomId,
                                                const std::vector<KRC::KRCCustomizeHomeScreenContactItem> &items,
                                                FavoritesList &list);
template <> ContactTypeInfo convert<ContactTypeInfo, KRC::KRCContactTypeInfo>(const KRC::KRCContactTypeInfo &from);
template <>
KRC::KRCH323RoomDeviceItem convert<KRC::KRCH323RoomDeviceItem, LegacyRoomSystem>(const Pmx::CStringT<char> &roomId,
                                                                                 const LegacyRoomSystem &from);

} // namespace KRCSDK
