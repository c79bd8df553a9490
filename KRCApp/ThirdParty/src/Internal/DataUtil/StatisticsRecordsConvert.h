#pragma once
// Conversions between the public records of DataUtil/StatisticsRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/StatisticsRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCStatisticsRecords.h"

namespace KRCSDK {

StatisticalInfo FromKRCStatisticalInfo(const KRC::KRCStatisticalInfo &from);
StatisticalMediaInfo FromKRCStatisticalMediaInfo(const KRC::KRCStatisticalMediaInfo &from);
QualityStatisticalInfo FromKRCQualityStatisticalInfo(const KRC::KRCQualityStatisticalInfo &from);
StatisticalOverallInfo FromKRCStatisticalOverallInfo(const KRC::KRCStatisticalOverallInfo &from);
StatisticalPhoneInfo FromKRCStatisticalPhoneInfo(const KRC::KRCStatisticalPhoneInfo &from);
StatisticalPhoneNetworkInfo FromKRCStatisticalPhoneNetworkInfo(const KRC::KRCStatisticalPhoneNetworkInfo &from);
StatisticalNetWorkStatusInfo FromKRCStatisticalNetWorkStatusInfo(const KRC::KRCStatisticalNetWorkStatusInfo &from);
StatisticalPhonePeerInfo FromKRCStatisticalPhonePeerInfo(const KRC::KRCStatisticalPhonePeerInfo &from);
StatisticalDiagnosticInfo FromKRCStatisticalDiagnosticInfo(const KRC::KRCStatisticalDiagnosticInfo &from);
DiagnosticMsgGroup FromKRCStatisticalDiagnosticMsgGroup(const KRC::KRCStatisticalDiagnosticMsgGroup &from);
DiagnosticMsg FromKRCStatisticalDiagnosticMsg(const KRC::KRCStatisticalDiagnosticMsg &from);
AudioCheckupInfo FromKRCAudioCheckupInfo(const KRC::KRCAudioCheckupInfo &from);
DirectorCalibrationNot FromKRCDirectorCalibrationNot(const KRC::KRCDirectorCalibrationNot &from);
CameraBoundaryNot FromKRCCameraBoundaryNot(const KRC::KRCCameraBoundaryNot &from);
template <> StatisticalInfo convert<StatisticalInfo, KRC::KRCStatisticalInfo>(const KRC::KRCStatisticalInfo &from);
template <>
StatisticalPhonePeerInfo
convert<StatisticalPhonePeerInfo, KRC::KRCStatisticalPhonePeerInfo>(const KRC::KRCStatisticalPhonePeerInfo &from);
template <>
StatisticalDiagnosticInfo
convert<StatisticalDiagnosticInfo, KRC::KRCStatisticalDiagnosticInfo>(const KRC::KRCStatisticalDiagnosticInfo &from);
template <>
DiagnosticMsgGroup
convert<DiagnosticMsgGroup, KRC::KRCStatisticalDiagnosticMsgGroup>(const KRC::KRCStatisticalDiagnosticMsgGroup &from);
template <>
DiagnosticMsg convert<DiagnosticMsg, KRC::KRCStatisticalDiagnosticMsg>(const KRC::KRCStatisticalDiagnosticMsg &from);

} // namespace KRCSDK
