#pragma once
// The module's questions to its host (registered with ITXWebServiceAPI::RegisterAppInstance);
// asked on the SDK thread inside the module's pump.

#include <vector>

#include <pmx/CStringT.h>

#include "webservice/KaloCertItem_s.h"
#include "webservice/SignInRecords.h"
#include "webservice/VerifyCertEvent_s.h"

namespace TX_webservice {

class IKaloAppInstance {
public:
    // A web end point's certificate failed verification (the exchange failed with result 5003).
    virtual bool VTLS_NotifyCertItemVerifyFailed(const VerifyCertEvent_s &event) = 0;
    // The certificates the user chose to trust, and a new one to keep.
    virtual bool QueryAllTrustedCertsForKPController(std::vector<kalo_data::KaloCertItem_s> &items) = 0;
    virtual bool AddTrustedCertForKPController(const kalo_data::KaloCertItem_s &item) = 0;
    // The client's GUID and the device's locale number, sent with every request to the maker's
    // hosts (see the web-call table). Asked when a request is built; empty text / 0: not sent.
    virtual Pmx::CStringT<char> GetClientGUID() { return Pmx::CStringT<char>(); }
    virtual int GetDeviceLocale() { return 0; }
    // The web asks the user to answer a recaptcha before the sign-in goes on (answer through
    // ITXSignInAPI::ConfirmRecaptcha).
    virtual void OnRecaptchaRequest(const RecaptchaInfo_s &info) { (void)info; }

protected:
    ~IKaloAppInstance() = default;
};

} // namespace TX_webservice
