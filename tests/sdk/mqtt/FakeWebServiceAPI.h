/*
 * Keeps the client's sink and hands out one embedded channel, so a test can switch outcomes
 * through public flags, let the client run, read what it asked for and then answer through the
 * sink with the recorded packet ids. No call here reaches the sink by itself. Operations outside
 * the sink, the channel and the branding domains ignore their arguments and return empty, zero,
 * false or null.
 */
#pragma once
// An in-memory web-service API whose MQTT channel only records what it is asked to do. Tests
// deliver the module's results by calling the client's IMQTTSink operations themselves.

#include <string>
#include <vector>

#include <pmx/Time.h>
#include <webservice/ITXWebServiceAPI.h>

namespace mqtttest {

class FakeMQTTChannel final : public TX_webservice::ITXMQTTChannel {
public:
    struct Publication {
        std::string topic, clientId;
        unsigned int kind;
        std::string payload;
        // Lets a test match a later result to this publication.
        int packetId = 0;
    };
    bool Connect(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &clientId,
                 const Pmx::CStringT<char> &password, const Pmx::CStringT<char> &reserved) override;
    void Disconnect() override { ++disconnects; }
    int Subscribe(const Pmx::CStringT<char> &topic) override;
    int Unsubscribe(const Pmx::CStringT<char> &topic) override;
    int Publish(const Pmx::CStringT<char> &topic, const Pmx::CStringT<char> &clientId, unsigned int kind,
                const Pmx::CStringT<char> &payload) override;

    // Set either flag to false before the call that should fail; it stays in force until changed
    // back.
    bool acceptConnect = true;
    bool acceptSubscribe = true;
    std::vector<std::string> connects; // "url|clientId|password"
    // Grows in step with connects: the same index is the same attempt, so differences give the
    // delay between attempts.
    std::vector<Pmx::Time> connectTimes;
    int disconnects = 0;
    std::vector<std::pair<int, std::string>> subscribes, unsubscribes; // packet id, topic
    std::vector<Publication> publications;

private:
    // Starts at 1, so accepted calls return positive ids, apart from the -1 of a refused
    // subscribe. Subscribe, publish, unsubscribe on a new channel give 1, 2, 3.
    int m_nextPacketId = 1;
};

class FakeWebServiceAPI final : public TX_webservice::ITXWebServiceAPI {
public:
    void HeartBeat() override {}
    void SetWebDomain(const Pmx::CStringT<char> &) override {}
    Pmx::CStringT<char> GetWebDomain(bool, bool) const override { return {}; }
    void SetTrustedCAFile(const Pmx::CStringT<char> &) override {}
    Pmx::CStringT<char> GetKaloSessionID() const override { return {}; }
    Pmx::CStringT<char> GetNwsAccessToken() const override { return {}; }
    int EmitRequest(TX_webservice::BaseRequest *, int) override { return 0; }
    bool CancelRequest(const Pmx::CStringT<char> &) override { return false; }
    TX_webservice::ITXCrypto *GetCrypto() override { return nullptr; }
    bool Base64Encode(const unsigned char *, unsigned int, unsigned char **, unsigned int *) override { return false; }
    bool Base64Decode(const unsigned char *, unsigned int, unsigned char **, unsigned int *) override { return false; }
    void FreeBuffer(void *) override {}
    void SetMQTTSink(TX_webservice::IMQTTSink *s, const Pmx::CStringT<char> &clientType,
                     const Pmx::CStringT<char> &description) override {
        // Kept as a plain pointer without ownership, and a later call replaces it; the sink must
        // outlive its use by the test.
        sink = s;
        sinkClientType = clientType.str();
        sinkDescription = description.str();
    }
    // The channel is a member, so the pointer is valid only as long as this object, and records
    // from before a reconnect remain in it.
    TX_webservice::ITXMQTTChannel *GetMQTTChannel() override { return hasChannel ? &channel : nullptr; }
    bool EmitEntity(TX_webservice::CallbackableEntity *) override { return false; }
    void SetMakerDevelopmentDomain(const Pmx::CStringT<char> &) override {}
    void RegisterWebServiceSink(TX_webservice::ITXWebServiceSink *) override {}
    bool GetKRFeatures(const TX_webservice::KRFeaturesQuery_s &, Pmx::CStringT<char> &) override { return false; }
    std::vector<Pmx::CStringT<char>> GetBrandingDomains() const override { return brandingDomains; }
    std::vector<Pmx::CStringT<char>> brandingDomains;
    bool ReportDeviceStatus(const TX_webservice::KaloDeviceStatusReport_s &, Pmx::CStringT<char> &) override {
        return false;
    }

    FakeMQTTChannel channel;
    // False makes GetMQTTChannel return null, for the case of a service without MQTT.
    bool hasChannel = true;
    TX_webservice::IMQTTSink *sink = nullptr;
    std::string sinkClientType, sinkDescription;
};

} // namespace mqtttest
