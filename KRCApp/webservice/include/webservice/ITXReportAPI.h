#pragma once
// The report face of the web-service API (ITXWebServiceAPI::GetReportAPI): log upload, feedback
// and templated e-mails. Called on the SDK thread; each outcome arrives through the result sink
// (SinkSendClientLogs, SinkSendFeedback, OnSendEmail) inside the module's pump.

#include <cstdint>
#include <map>
#include <vector>

#include <pmx/CStringT.h>

#include "webservice/SendEmailProto_s.h"

namespace TX_webservice {

constexpr int kMaxClientLogFiles = 32;

class ITXReportAPI {
public:
    using Text = Pmx::CStringT<char>;
    // Uploads the first count files of the list. True when sent (requestId set); false when a file
    // cannot be read or is larger than the module's bound, or the module is not ready.
    virtual bool UploadClientLogs(const Text &text1, const Text files[kMaxClientLogFiles], int count, const Text &text2,
                                  Text &requestId) = 0;
    // Sends a feedback form. True when sent.
    virtual bool SendFeedback(const Text &text, const Text &extra, int32_t number,
                              const std::map<Text, Text> &fields) = 0;
    // Sends a templated e-mail. True when sent (requestId set).
    virtual bool SendEmail(const SendEmailProto_s &email, const std::vector<Text> &list, const Text &context,
                           Text &requestId) = 0;

protected:
    ~ITXReportAPI() = default;
};

} // namespace TX_webservice
