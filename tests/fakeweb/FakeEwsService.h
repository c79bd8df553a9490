#pragma once
// The fake Exchange Web Services end point of the fake web (FakeEwsRoutes.cpp): SOAP FindItem,
// GetItem and DeleteItem over a list of events, the server version in the FindItem header,
// SOAP faults, an oversized answer, and the sign-in check. A GET of the end point (the client's
// probe) and every unsigned request are answered 401 with the configured WWW-Authenticate values.
//
// Sign-in: Basic compares user name and password; NTLM runs the three-message exchange and checks
// that a Type 1 message arrives, that a Type 3 message follows with the configured user name, and
// answers the Type 1 with a fixed Type 2 challenge. The NTLM response itself is not verified
// (there is no NTLM server here): the check shows that the client signed in with NTLM, and with
// whose name, not that the password was right.
//
// The state is process-wide (the fake web's routes read it on the server's threads); tests call
// ResetFakeEws() before they set it.

#include <string>
#include <vector>

namespace fakeweb {

namespace path {
constexpr const char *kEws = "/EWS/Exchange.asmx";
}

struct FakeEwsEvent {
    std::string id;
    std::string changeKey;
    std::string subject;
    std::string start;
    std::string end;
    std::string masterId; // set for an occurrence of a recurring event
};

struct FakeEwsSettings {
    enum class SignIn { Basic, Ntlm, Either };
    SignIn signIn = SignIn::Either;
    std::string user = "room@example.test";
    std::string password = "p&ss#word";
    // The WWW-Authenticate values of a 401, one header each, in order.
    std::vector<std::string> challenges = {"Negotiate", "NTLM", "Basic realm=\"ews.example.test\""};
    int serverMajor = 15;
    int serverMinor = 1;
    // A SOAP fault code ("a:ErrorImpersonateUserDenied") answered to FindItem with HTTP 500.
    std::string findItemFault;
    // Bytes of XML comment added to every SOAP answer (an oversized answer).
    size_t padding = 0;
};

void ResetFakeEws();
void SetFakeEws(const FakeEwsSettings &settings);
FakeEwsSettings FakeEws();
void SetFakeEwsEvents(std::vector<FakeEwsEvent> events);
std::vector<FakeEwsEvent> FakeEwsEvents();

// A request's NTLM message type (1, 2 or 3) from its "Authorization: NTLM ..." value, 0 when it is none.
int NtlmMessageType(const std::string &authorization);

} // namespace fakeweb
