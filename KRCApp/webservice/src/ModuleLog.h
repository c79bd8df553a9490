#pragma once
// The module's log: lines go to the host's log hook (TXModuleHost::log). Used on the SDK thread
// only. Lines never carry request bodies, tokens, keys or payloads; lengths at most.

#include <sstream>
#include <string>

#include "webservice/ITXWebServiceModule.h"

namespace TX_webservice {

class ModuleLog {
public:
    static void SetHost(const TXModuleHost *host);
    static void Write(int level, const std::string &text);
};

} // namespace TX_webservice

#define TXWS_LOG(level, expr)                                                                                          \
    do {                                                                                                               \
        std::ostringstream txws_log_stream_;                                                                           \
        txws_log_stream_ << "kwebservice: " << expr;                                                                   \
        ::TX_webservice::ModuleLog::Write(level, txws_log_stream_.str());                                              \
    } while (0)
