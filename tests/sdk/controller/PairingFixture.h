#pragma once
// A controller and one simulated room that the fake web names, for the tests that pair them end to end.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "ControllerTestEnv.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingService.h"
#include "RoomSimulator.h"
#include "Util/KRCStateMachine.h"

namespace controllertest {

class Pairing : public ::testing::Test {
protected:
    static constexpr const char *kRoom = "room-pair-0123456789";

    void SetUp() override { ASSERT_TRUE(env.ok()) << env.error(); }
    void TearDown() override {
        env.Stop();
        sim.reset();
    }

    // Starts the room and tells the fake web how to reach it. False with the reason in error.
    bool StartRoom(roomsim::Transport transport, kwebtest::BrokerKind broker = kwebtest::BrokerKind::Mosquitto) {
        roomsim::RoomSimOptions options;
        options.transport = transport;
        options.broker = broker;
        return StartRoom(options);
    }
    // The same with the room's options; over MQTT the web names controllerBroker ("mqtt://host:port") as the broker
    // of the room's controller, when given, and the room's own otherwise.
    bool StartRoom(roomsim::RoomSimOptions options, const std::string &controllerBroker = std::string()) {
        const roomsim::Transport transport = options.transport;
        options.roomId = kRoom;
        sim = std::make_unique<roomsim::RoomSimulator>(options);
        if (!sim->Start()) {
            error = sim->error();
            return false;
        }
        const roomsim::ConnectionInfo ci = sim->connectionInfo();
        fakeweb::FakeRoom room;
        room.id = kRoom;
        room.name = "Simulated Room";
        room.address = transport != roomsim::Transport::Mqtt ? ci.address
                       : controllerBroker.empty()            ? ci.mqttUrl
                                                             : controllerBroker;
        room.publicKey = ci.publicKey;
        room.encryptionInfo = ci.encryptAlgorithm;
        room.roomToken = ci.roomToken;
        room.wanRelayAddress = ci.mqttSessionToken;
        room.wanRelayToken = ci.controllerClientId;
        // Over TLS the web names no certificate for the room, and the host trusts none for it: the link takes the
        // room's own, self-signed one, and the session encrypts end to end.
        env.web().web().SetRooms({room});
        return true;
    }

    KRC::KRCKaloRoomsService *Session() { return env.controller().GetKaloRoomsService(kRoom); }
    bool Connected() {
        KRC::KRCKaloRoomsService *s = Session();
        return s && s->GetStateMachine()->GetState() >= ConnectedToKR && s->GetPreMeetingHelper() &&
               s->GetPreMeetingHelper()->IsConnectionVerified() && sim->InitAnswers() > 0;
    }
    size_t DeviceReports() { return env.web().web().RequestsTo(fakeweb::path::kDeviceUpdate).size(); }
    // A live refresh token of the room is in the controller's file: the controller can retry the pairing from it.
    bool TokenStored() { return env.controller().ThirdParty_CanRoomRetryToPair(kRoom); }
    void ExpectCleanLink() {
        for (const auto &v : sim->Violations())
            ADD_FAILURE() << "room saw: " << v.what;
        for (const auto &f : sim->Frames())
            if (f.direction == roomsim::Direction::In) {
                EXPECT_TRUE(f.encrypted) << "every envelope is encrypted";
            }
    }
    bool Wait(const std::function<bool()> &pred) { return krctest::RunUntil(pred, std::chrono::seconds(15)); }

    ControllerEnv env;
    std::unique_ptr<roomsim::RoomSimulator> sim;
    std::string error;
};

} // namespace controllertest
