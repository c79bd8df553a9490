#include "KRCSDKExternalIDMap.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <pmx/Logging.h>

#define KRC_TP_LOG(level, method) PMX_LOG(level) << "KRC_THIRDPARTY_SDK: " << method << " "

namespace KRCSDK {

namespace {
constexpr uint32_t kEmptyIdLinesInAWindow = 20;
} // namespace

KRCSDKExternalIDMap::KRCSDKExternalIDMap(Encoder encoder) : m_encoder(std::move(encoder)) {}

std::string KRCSDKExternalIDMap::Add(const Pmx::CStringT<char> &internalId) {
    if (internalId.empty()) {
        // Every record converted for the application goes through here with each of its identity fields, and a
        // participant without a bound account has an empty one: a list of 500 or a batch of changes repeats the
        // line for each of them, so a window of 10 s writes the first 20 and the summary counts the rest.
        PMX_LOG_BUDGET(3, kEmptyIdLinesInAWindow) << "KRC_THIRDPARTY_SDK: " << "Add" << " " << " Empty internalID!"
                                                  << " ";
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
    if (internalId.empty() || !m_encoder) return false;
    std::string encoded;
    if (!m_encoder(internalId, encoded) || encoded.empty()) return false;
    out = encoded;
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

bool KRCSDKExternalIDMap::Sha256Base64(const Pmx::CStringT<char> &internalId, std::string &externalId) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    unsigned int length = 0;
    const std::string &bytes = internalId.str();
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return false;
    unsigned char text[4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1];
    const int written = EVP_EncodeBlock(text, digest, static_cast<int>(length));
    if (written <= 0) return false;
    externalId.assign(reinterpret_cast<const char *>(text), static_cast<size_t>(written));
    return true;
}

} // namespace KRCSDK
