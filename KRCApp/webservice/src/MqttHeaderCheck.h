#pragma once
// Reads the start of a packet from the broker byte by byte, as libmosquitto will read it, up to the end of its
// properties: the library asserts (and the process aborts) on a property identifier it does not know, so such
// a packet must not reach it whole. The walk keeps the library's own count of the property bytes left, which
// wraps as the library's does when a property runs past the length given, so every byte the library will take
// for an identifier is seen here. Anything else the library refuses by itself (a length running past the
// packet, an overlong number, bad UTF-8) ends the walk; the packet then passes on for the library to refuse.

#include <cstdint>

namespace TX_webservice {

class MqttHeaderCheck {
public:
    enum Verdict { Reading, Passed, Refused };

    // A new packet: its type byte and remaining length.
    void Start(uint8_t command, uint32_t remaining);
    // The packet's next byte: Reading while its start still matters, Passed once the rest may go on unread,
    // Refused at an identifier the library does not know.
    Verdict Feed(uint8_t byte);
    bool reading() const { return m_state != Done; }
    uint32_t refusedIdentifier() const { return m_identifier; }

private:
    enum State { Skip, TopicLength, PropertiesLength, Identifier, Fixed, Number, ValueLength, Data, Done };
    // The next property, or the end of the walk when the library's count says none is left.
    Verdict NextProperty();
    // One byte of a variable-length number: true when it ended (m_number holds it); false at a byte that
    // continues it. An overlong or too long one ends the walk (m_state = Done).
    bool NumberByte(uint8_t byte);

    State m_state = Done;
    State m_afterSkip = Done;
    uint32_t m_left = 0;       // bytes of a skip, a fixed-size value or a string's data still to come
    uint32_t m_number = 0;     // a variable-length number or a two-byte length being read
    uint32_t m_multiplier = 1; // of the number's next byte
    uint32_t m_numberBytes = 0;
    uint32_t m_properties = 0; // the library's count of property bytes left
    int m_strings = 0;         // still to read in the property (2 for a string pair)
    bool m_packetId = false;   // a PUBLISH of QoS 1 or 2: a packet identifier follows the topic
    uint32_t m_identifier = 0;
};

} // namespace TX_webservice
