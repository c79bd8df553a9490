#include "KRCSDKExternalIDMap.h"

#include <memory>

#include <pmx/Logging.h>

#include "Common/KRCCommonService.h"
#include "Utils.h"

#define KRC_TP_LOG(level, method) PMX_LOG(level) << "KRC_THIRDPARTY_SDK: " << method << " "

namespace KRCSDK {

namespace {
constexpr uint32_t kEmptyIdLinesInAWindow = 20;
} // namespace

std::string KRCSDKExternalIDMap::Add(const Pmx::CStringT<char> &internalId) {
    if (internalId.empty()) {
        // Every record converted for the application goes through here with each of its identity fields, and a
        // participant without a bound account has an empty one: a list of 500 or a batch of changes repeats the
        // line for each of them, so a window of 10 s writes the first 20 and the summary counts the rest.
        PMX_LOG_BUDGET(3, kEmptyIdLinesInAWindow) << "KRC_THIRDPARTY_SDK: Add  Empty internalID! ";
        return std::string();
    }
    std::string externalId = GetExternalID(internalId);
    if (!externalId.empty()) {
        // The internal id names a person or a call: only its length is written.
        KRC_TP_LOG(1, "Add") << " Found External ID, return immediately internalID:"
                             << " length:" << internalId.str().size() << " found externalID:" << externalId;
        return externalId;
    }
    if (!EncodeInternalID(internalId, externalId)) {
        KRC_TP_LOG(3, "Add") << " Failed!"
                             << " ";
        return std::string();
    }
    m_ids[externalId] = internalId;
    KRC_TP_LOG(1, "Add") << " Success! externalID:" << externalId;
    return externalId;
}

std::string KRCSDKExternalIDMap::GetExternalID(const Pmx::CStringT<char> &internalId) const {
    if (internalId.empty() || m_ids.empty()) return std::string();
    for (const auto &pair : m_ids)
        if (pair.second.str() == internalId.str()) return pair.first;
    return std::string();
}

bool KRCSDKExternalIDMap::EncodeInternalID(const Pmx::CStringT<char> &internalId, std::string &out) const {
    if (internalId.empty()) return false;
    const std::shared_ptr<KRC::IKRCCommonService> service = Utils::GetKRCCommonService().lock();
    auto *common = dynamic_cast<KRC::KRCCommonService *>(service.get());
    if (!common) return false;
    Pmx::CStringT<char> digest;
    Pmx::CStringT<char> text;
    if (!common->sha256EncryptData(internalId, digest) || !common->Base64Encoding(digest, text) || text.empty())
        return false;
    out = text.str();
    return true;
}

Pmx::CStringT<char> KRCSDKExternalIDMap::GetInternalID(const std::string &externalId) const {
    if (externalId.empty() || m_ids.empty()) return Pmx::CStringT<char>();
    const auto found = m_ids.find(externalId);
    return found == m_ids.end() ? Pmx::CStringT<char>() : found->second;
}

std::vector<Pmx::CStringT<char>>
KRCSDKExternalIDMap::GetInternalIDList(const std::vector<std::string> &externalIds) const {
    KRC_TP_LOG(2, "GetInternalIDList") << " External id list size" << externalIds.size();
    std::vector<Pmx::CStringT<char>> internalIds;
    if (externalIds.empty() || m_ids.empty()) return internalIds;
    for (const std::string &externalId : externalIds) {
        Pmx::CStringT<char> internalId = GetInternalID(externalId);
        if (internalId.empty()) {
            KRC_TP_LOG(3, "GetInternalIDList") << " Not found internal id for:" << externalId;
            continue;
        }
        internalIds.push_back(internalId);
    }
    KRC_TP_LOG(2, "GetInternalIDList") << " Internal id list size:" << internalIds.size();
    return internalIds;
}

bool KRCSDKExternalIDMap::CleanUp() {
    KRC_TP_LOG(2, "CleanUp") << "tracking"
                             << " ";
    m_ids.clear();
    return true;
}

} // namespace KRCSDK
