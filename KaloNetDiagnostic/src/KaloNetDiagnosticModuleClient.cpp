/*
 * Listens on the host's message queue and acts on one message, the before-termination one, by
 * clearing the module's tasks with the same call that NetDiagModuleTerm makes. Registration and
 * unregistration both use the single static instance, so the queue sees the same address each
 * time.
 */
#include "KaloNetDiagnosticModuleClient.h"

#include <cstring>

#include <kalotask/KaloTask.h>
#include <pmx/Logging.h>

#include "CTXMBMessage_NotifyBeforeTerm.h"

KaloNetDiagnosticModuleClient &KaloNetDiagnosticModuleClient::instance() {
    static KaloNetDiagnosticModuleClient client;
    return client;
}

int KaloNetDiagnosticModuleClient::SyncMessageReceived(const char *name, const Pmx::PmxMessage *message) {
    if (!name) return 4;
    if (std::strcmp(name, CTXMBMessage_NotifyBeforeTerm::kName) != 0) return 0;
    CTXMBMessage_NotifyBeforeTerm msg;
    // Comes after the name check, so other messages cost one comparison, and before ParseMessage,
    // which reads the message.
    CTXMBMessage_NotifyBeforeTerm::RegisterSchema();
    if (!msg.ParseMessage(message)) {
        PMX_LOG(4) << "SyncMessageReceived"
                   << " Error! fail to parse module before-term message"
                   << " ";
        return 7;
    }
    PMX_LOG(2) << "SyncMessageReceived"
               << " Received module before-term message for app: " << msg.m_appName.value.c_str() << " ";
    if (KaloTask::IKMTManager *manager = KaloTask::GetKMTManager()) manager->ClearTasks(14, 0);
    return 0;
}
