#pragma once
// The problem-report handler: its inputs (set by the facade) and, after completion, the request
// id and result code. Reference-counted; a clone copies every input and the binding. Emitted
// through the module's business-request emitter (ITXBusinessRequestEmitter).

#include <cstdint>
#include <map>
#include <vector>

#include "webservice/CallbackableEntity.h"

namespace kWebService_Biz {

class kSendReportRequestHandler : public TX_webservice::CallbackableEntity {
public:
    using Text = Pmx::CStringT<char>;
    Text texts[9];
    std::vector<Text> list;
    std::map<Text, Text> values;
    int32_t number = 0;
    Text text10;
    Text clientText; // the module's client description
};

} // namespace kWebService_Biz
