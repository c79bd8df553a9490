#pragma once

namespace KRC {

inline constexpr const char* kCommonServiceName = "KRCSDKCommonService";
inline constexpr const char* kAuthServiceName = "KRCSDKAuthService";
inline constexpr const char* kWorkspaceServiceName = "KRCSDKWorkspaceService";
inline constexpr const char* kNormalControllerServiceName = "KRCSDKNormalControllerService";
inline constexpr const char* kThirdPartyControllerServiceName = "KRCSDKThirdPartyControllerService";

} // namespace KRC
