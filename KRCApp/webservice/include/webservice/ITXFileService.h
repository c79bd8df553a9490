#pragma once
// The module's file service: a file of the maker's file service downloaded by its id into a
// directory of the caller's, with progress and completion reported to the file-service sink on the
// SDK thread inside the module's pump. And the text converter that turns key texts into key bytes.

#include <cstdint>

#include <pmx/CStringT.h>

namespace TX_webservice {

// Storage encryption of a downloaded file (DownloadFileByIDParams_s::algorithm):
//   0 none; 1 AES-256-CBC with key 1 as key and key 2 as IV; 2 AES-256-GCM with key 1
//   (nonce(12) || ciphertext || tag(16)); 3 AES-256-CBC with key 1, the IV being the file's first
//   16 bytes. Keys are the converted (binary) texts.
constexpr int32_t kFileCryptoNone = 0;
constexpr int32_t kFileCryptoMax = 3;

// Results of a download besides 0, the transport's code and the HTTP status.
constexpr unsigned kDownloadWriteFailed = 5006;   // the local file could not be written
constexpr unsigned kDownloadUnsafeName = 5007;    // the file's name would leave the target directory
constexpr unsigned kDownloadDecryptFailed = 5008; // the stored encryption could not be undone

struct DownloadFileByIDParams_s {
    Pmx::CStringT<char> firstText;       // not used
    Pmx::CStringT<char> fileId;          // the file service's id of the file
    Pmx::CStringT<char> targetDirectory; // an existing directory; the file keeps its own base name
    int32_t channel = 8;                 // sent as "channel"
    int32_t fileType = 0;                // sent as "file_type"
    Pmx::CStringT<char> keyText1;        // converted key texts (see the algorithms above)
    Pmx::CStringT<char> keyText2;
    int32_t algorithm = kFileCryptoNone;
    Pmx::CSensitiveStringT<char> accessToken; // the file service's token (cookie "kak", maker hosts only)
    int32_t timeoutSeconds = 0;               // 0: the module's default
    int32_t reserved = 0;                     // kept for the caller's records, not sent
};

class ITXFileService {
public:
    // Starts the download. Non-zero when started (requestId set); the end arrives as
    // IKaloFileServiceSink::MM_OnDownloadFile. 0 when the module is not started, has no web domain,
    // the algorithm is unknown, the file id or the target directory is empty, or a token would go
    // to a host that is not the maker's.
    virtual int DownloadFileByID(const DownloadFileByIDParams_s &params, Pmx::CStringT<char> &requestId) = 0;

protected:
    ~ITXFileService() = default;
};

class IKaloFileServiceSink {
public:
    // The download has ended: result 0 (the file is at localPath, bytes long), the transport's code,
    // the HTTP status or one of the codes above (nothing is left at localPath then).
    virtual void MM_OnDownloadFile(const Pmx::CStringT<char> &requestId, unsigned result, unsigned bytes,
                                   const Pmx::CStringT<char> &localPath) = 0;
    // Bytes received so far of total (0 while unknown); the last report before the end has all bytes.
    virtual void MM_OnDownloadProgress(const Pmx::CStringT<char> &requestId, uint64_t received, uint64_t total) {
        (void)requestId, (void)received, (void)total;
    }

protected:
    ~IKaloFileServiceSink() = default;
};

// Key texts are hex; the converter gives their bytes (empty for a text that is not hex).
class ITXTextConverter {
public:
    virtual Pmx::CStringT<char> ConvertKeyText(const Pmx::CStringT<char> &text) = 0;

protected:
    ~ITXTextConverter() = default;
};

} // namespace TX_webservice
