/*
 * Start picks the first state from the packet's type, and Feed then runs a state machine one byte
 * at a time, skipping to the property list and stepping through it property by property.
 * NumberByte decodes variable-length numbers and NextProperty decides whether another identifier
 * follows. The states share m_number, m_multiplier and m_numberBytes, so each leaves them reset
 * for the next one. Once the state is Done, Feed answers Passed until Start is called for a new
 * packet.
 */
#include "MqttHeaderCheck.h"

#include <mqtt_protocol.h>

namespace TX_webservice {

namespace {

// What the library reads after each property identifier it knows: a fixed number of bytes (1, 2 or 4), a
// variable-length number (-1), a string or binary (-2), a string pair (-3); 0 for one it does not know.
int ValueOf(uint32_t identifier) {
    // Feed branches on the sign: above zero goes to Fixed, -1 to Number, and -2 or -3 to
    // ValueLength with one or two strings to read.
    switch (identifier) {
    case MQTT_PROP_PAYLOAD_FORMAT_INDICATOR:
    case MQTT_PROP_REQUEST_PROBLEM_INFORMATION:
    case MQTT_PROP_REQUEST_RESPONSE_INFORMATION:
    case MQTT_PROP_MAXIMUM_QOS:
    case MQTT_PROP_RETAIN_AVAILABLE:
    case MQTT_PROP_WILDCARD_SUB_AVAILABLE:
    case MQTT_PROP_SUBSCRIPTION_ID_AVAILABLE:
    case MQTT_PROP_SHARED_SUB_AVAILABLE:
        return 1;
    case MQTT_PROP_SERVER_KEEP_ALIVE:
    case MQTT_PROP_RECEIVE_MAXIMUM:
    case MQTT_PROP_TOPIC_ALIAS_MAXIMUM:
    case MQTT_PROP_TOPIC_ALIAS:
        return 2;
    case MQTT_PROP_MESSAGE_EXPIRY_INTERVAL:
    case MQTT_PROP_SESSION_EXPIRY_INTERVAL:
    case MQTT_PROP_WILL_DELAY_INTERVAL:
    case MQTT_PROP_MAXIMUM_PACKET_SIZE:
        return 4;
    case MQTT_PROP_SUBSCRIPTION_IDENTIFIER:
        return -1;
    case MQTT_PROP_CONTENT_TYPE:
    case MQTT_PROP_RESPONSE_TOPIC:
    case MQTT_PROP_ASSIGNED_CLIENT_IDENTIFIER:
    case MQTT_PROP_AUTHENTICATION_METHOD:
    case MQTT_PROP_RESPONSE_INFORMATION:
    case MQTT_PROP_SERVER_REFERENCE:
    case MQTT_PROP_REASON_STRING:
    case MQTT_PROP_AUTHENTICATION_DATA:
    case MQTT_PROP_CORRELATION_DATA:
        return -2;
    case MQTT_PROP_USER_PROPERTY:
        return -3;
    default:
        return 0;
    }
}

} // namespace

void MqttHeaderCheck::Start(uint8_t command, uint32_t remaining) {
    // Done unless a case below says otherwise: packet types without a case, and acknowledgements
    // too short to hold properties, pass unread.
    m_state = Done;
    m_number = 0;
    m_multiplier = 1;
    m_numberBytes = 0;
    // Where the library reads properties, and what comes before them.
    switch (command & 0xF0) {
    case CMD_CONNACK:
    case CMD_SUBACK:
    case CMD_UNSUBACK:
        m_state = Skip;
        m_left = 2; // flags and reason; or the packet identifier
        break;
    case CMD_PUBLISH:
        m_state = TopicLength;
        m_packetId = (command & 0x06) != 0;
        // Leaves before m_afterSkip is set below; Feed sets it once the topic's length is known.
        return;
    case CMD_PUBACK:
    case CMD_PUBREC:
    case CMD_PUBREL:
    case CMD_PUBCOMP:
        // Up to 3 bytes hold only the identifier and the reason, so there is no property list to
        // walk.
        if (remaining > 3) m_state = Skip;
        m_left = 3; // the packet identifier and the reason
        break;
    case CMD_DISCONNECT:
        if (remaining > 2) m_state = Skip;
        m_left = 1;
        break;
    case CMD_AUTH:
        m_state = Skip;
        m_left = 1;
        break;
    default:
        return;
    }
    m_afterSkip = PropertiesLength;
}

bool MqttHeaderCheck::NumberByte(uint8_t byte) {
    ++m_numberBytes;
    // Seven bits per byte, lowest first: 0xC1 0x02 gives 65 + 2 * 128 = 321.
    m_number += (byte & 0x7F) * m_multiplier;
    m_multiplier *= 128;
    if (byte & 0x80) {
        if (m_numberBytes == 4) m_state = Done; // the library refuses a fifth byte
        return false;
    }
    // For example 0x80 0x00. The callers only break on false, and Feed's last line then turns Done
    // into Passed.
    if (m_numberBytes > 1 && byte == 0) { // overlong: refused by the library
        m_state = Done;
        return false;
    }
    return true;
}

MqttHeaderCheck::Verdict MqttHeaderCheck::NextProperty() {
    // Only an exact zero ends the list. With 3 bytes left, a four-byte value makes the count 3 - 1
    // - 4, which wraps to 4294967294, and the walk reads on.
    m_state = m_properties == 0 ? Done : Identifier;
    m_number = 0;
    m_multiplier = 1;
    m_numberBytes = 0;
    return m_state == Done ? Passed : Reading;
}

MqttHeaderCheck::Verdict MqttHeaderCheck::Feed(uint8_t byte) {
    switch (m_state) {
    case Skip:
        // m_left must be at least 1 on entry, or the decrement would wrap; Start sets 1 to 3, and
        // an empty topic ends the walk before it gets here.
        if (--m_left == 0) m_state = m_afterSkip;
        break;
    case TopicLength: // two bytes, big-endian, then the topic and a packet identifier
        m_number = (m_number << 8) | byte;
        if (++m_numberBytes < 2) break;
        if (m_number == 0) { // refused by the library
            m_state = Done;
            break;
        }
        // A 5-byte topic at QoS 1 skips 7 bytes, at QoS 0 only 5.
        m_left = m_number + (m_packetId ? 2 : 0);
        m_state = Skip;
        m_afterSkip = PropertiesLength;
        m_number = 0;
        m_numberBytes = 0;
        break;
    case PropertiesLength:
        if (!NumberByte(byte)) break;
        m_properties = m_number;
        return NextProperty();
    case Identifier: {
        if (!NumberByte(byte)) break;
        m_identifier = m_number;
        m_properties -= 1; // the library counts one byte for the identifier, however long
        const int value = ValueOf(m_identifier);
        m_number = 0;
        m_multiplier = 1;
        m_numberBytes = 0;
        if (value == 0) {
            // m_identifier keeps the unknown value, which refusedIdentifier reports.
            m_state = Done;
            return Refused;
        }
        if (value > 0) {
            m_state = Fixed;
            m_left = uint32_t(value);
            m_properties -= m_left;
        } else if (value == -1) {
            m_state = Number;
        } else {
            m_state = ValueLength;
            m_strings = value == -2 ? 1 : 2;
        }
        break;
    }
    case Fixed:
        if (--m_left > 0) break;
        return NextProperty();
    case Number:
        if (!NumberByte(byte)) break;
        // Must come before NextProperty, which clears m_numberBytes.
        m_properties -= m_numberBytes;
        return NextProperty();
    case ValueLength:
        m_number = (m_number << 8) | byte;
        if (++m_numberBytes < 2) break;
        m_properties -= 2 + m_number;
        m_left = m_number;
        m_number = 0;
        m_numberBytes = 0;
        // An empty string has no bytes to wait for: entering Data with m_left at 0 would wrap its
        // countdown, so it is counted off below instead.
        if (m_left > 0) {
            m_state = Data;
            break;
        }
        if (--m_strings > 0) break; // the pair's second string
        return NextProperty();
    case Data:
        if (--m_left > 0) break;
        if (--m_strings > 0) {
            m_state = ValueLength;
            break;
        }
        return NextProperty();
    case Done:
        return Passed;
    }
    return m_state == Done ? Passed : Reading;
}

} // namespace TX_webservice
