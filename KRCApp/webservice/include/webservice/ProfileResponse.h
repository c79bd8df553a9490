#pragma once
// The answer to a profile option-key query (ITXWebServiceAPI::GetProfileAsOptionKeys), handed to
// ITXWebServiceSink::User_OnGetProfileAsOptionKeys. Header-only.

#include <vector>

#include <pmx/CStringT.h>

namespace TX_webservice {

// Reads the value of a named profile option of the answer; lives for the duration of the sink call.
class ITXProfileAccessor {
public:
    // The option's value; empty when the answer has no such option.
    virtual Pmx::CStringT<char> GetProfileOption(const Pmx::CStringT<char> &name) const = 0;

protected:
    ~ITXProfileAccessor() = default;
};

struct ProfileResponse_s {
    std::vector<Pmx::CStringT<char>> optionKeys; // the keys answered, in order
    const ITXProfileAccessor *profile = nullptr; // null when the answer carries no options
};

} // namespace TX_webservice
