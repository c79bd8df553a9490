#pragma once
// The host application's before-termination message, with the name of the application.

#include <pmx/CStringT.h>
#include <pmx/PmxArchive.h>

class CTXMBMessage_NotifyBeforeTerm : public Pmx::Archive::PmxMessageInterface {
public:
    static constexpr const char *kName = "com.Kalo.app.mainboard.notifyBeforeTerm";
    static constexpr int kType = 20006;

    CTXMBMessage_NotifyBeforeTerm();

    Pmx::PmxMessage *BuildMessage(int type) override;
    bool ParseMessage(const Pmx::PmxMessage *message) override;
    int lastParseResult() const { return m_parseResult; }

    // Registers the message's schema with the archive service, once per process.
    static void RegisterSchema();

    std::string m_name;
    std::string m_secondName;
    int m_parseResult = 0;
    Pmx::Archive::PmxMessageTemplate_1<Pmx::CStringT<char>> m_appName;
};
