/*
 * The constructor fills in the broker texts and the sink; subscription state, online flag, room
 * client id and client type start at zero or empty.
 */
#include "Network/KRCMqttInfo.h"

#include "Util/KRCLog.h"

namespace KRC {

KRCMqttInfo::KRCMqttInfo(const Pmx::CStringT<char> &serverUrl, const Pmx::CStringT<char> &controllerClientId,
                         const Pmx::CStringT<char> &group, const Pmx::CStringT<char> &token, IKRCMqttSink *sink)
    : m_serverUrl(serverUrl), m_controllerClientId(controllerClientId), m_group(group), m_token(token), m_sink(sink) {
    KRC_LOG(2) << "[LifeCycle]";
}

KRCMqttInfo::~KRCMqttInfo() { KRC_LOG(2) << "[LifeCycle]"; }

} // namespace KRC
