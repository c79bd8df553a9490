/*
 * Converts a nested control-system list, from devices to methods to parameters, and checks that
 * order and texts survive at each level while unknown numbers fall back. A helper builds the core
 * methods, so the tests differ only in ID, type and parameter count. The second test covers the
 * range of the error code and what default records give.
 */
#include <gtest/gtest.h>

#include "Internal/DataUtil/ControlSystemRecordsConvert.h"

using namespace KRCSDK;

namespace {

// The remaining fields are fixed, with isMain and isHidden set differently so that swapping the
// two would show.
KRC::KRCControlSystemDeviceMethod CoreMethod(const char *id, int32_t type, size_t params) {
    KRC::KRCControlSystemDeviceMethod method;
    method.id = id;
    method.name = "Power";
    method.command = "PWR ON";
    method.icon = "power.png";
    method.type = type;
    method.isMain = 1;
    method.isHidden = 0;
    // Parameter values are ten times the index: i = 1 gives ID "p1" and value "10". The temporary
    // strings behind c_str() live until the push_back statement ends.
    for (size_t i = 0; i < params; ++i)
        method.params.push_back(
            {("p" + std::to_string(i)).c_str(), "Level", "level.png", std::to_string(i * 10).c_str()});
    return method;
}

} // namespace

TEST(ControlSystemRecords, FullListKeepsOrderAndGuardsValues) {
    KRC::KRCControlSystemDeviceList core;
    core.errorCode = 0;
    core.isHomeScreen = 1; // not carried
    core.isEventOnly = 1;
    KRC::KRCControlSystemDevice projector;
    projector.id = "dev-1";
    projector.name = "Projector";
    projector.icon = "projector.png";
    projector.status = 2;
    // Type 4 is carried, while 5 and 0 both end as 0; the parameter counts 2, 0 and 1 show that
    // each method keeps its own list.
    projector.methods = {CoreMethod("m-1", 4, 2), CoreMethod("m-2", 5, 0), CoreMethod("m-3", 0, 1)};
    KRC::KRCControlSystemDevice blinds;
    blinds.id = "dev-2";
    blinds.status = 3;
    core.devices = {projector, blinds};

    const ControlSystemDeviceList list = FromKRCControlSystemDeviceList(core);
    EXPECT_EQ(list.errorCode, 0);
    // The size must be asserted before devices[0] is bound below, or a short list would be read
    // out of bounds.
    ASSERT_EQ(list.devices.size(), 2u);
    const ControlSystemDevice &d = list.devices[0];
    EXPECT_EQ(d.id, "dev-1");
    EXPECT_EQ(d.name, "Projector");
    EXPECT_EQ(d.icon, "projector.png");
    EXPECT_EQ(d.status, 2);
    ASSERT_EQ(d.methods.size(), 3u);
    EXPECT_EQ(d.methods[0].id, "m-1");
    EXPECT_EQ(d.methods[0].name, "Power");
    EXPECT_EQ(d.methods[0].command, "PWR ON");
    EXPECT_EQ(d.methods[0].icon, "power.png");
    EXPECT_EQ(d.methods[0].methodType, 4);
    EXPECT_TRUE(d.methods[0].isMain);
    EXPECT_FALSE(d.methods[0].isHidden);
    ASSERT_EQ(d.methods[0].params.size(), 2u);
    EXPECT_EQ(d.methods[0].params[1].id, "p1");
    EXPECT_EQ(d.methods[0].params[1].name, "Level");
    EXPECT_EQ(d.methods[0].params[1].value, "10");
    EXPECT_EQ(d.methods[0].params[1].icon, "level.png");
    EXPECT_EQ(d.methods[1].methodType, 0); // type 5 is unknown
    EXPECT_TRUE(d.methods[1].params.empty());
    EXPECT_EQ(d.methods[2].methodType, 0);
    EXPECT_EQ(list.devices[1].id, "dev-2");
    EXPECT_EQ(list.devices[1].status, 0); // status 3 is unknown
    EXPECT_TRUE(list.devices[1].methods.empty());

    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((convert<ControlSystemDeviceList, KRC::KRCControlSystemDeviceList>(core).devices.size()), 2u);
}

TEST(ControlSystemRecords, ErrorCodesAndEmptyList) {
    // The codes 0, 1, 9 and 10 pass through, while 11 and -5 fold into -1, so 10 is the upper
    // edge.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {9, 9}, {10, 10}, {11, -1}, {-1, -1}, {-5, -1}};
    for (const auto &[code, expected] : cases) {
        KRC::KRCControlSystemDeviceList core;
        core.errorCode = code;
        EXPECT_EQ(FromKRCControlSystemDeviceList(core).errorCode, expected) << code;
    }
    // An untouched core list reports -1, which keeps it apart from a list whose error code was set
    // to 0.
    const ControlSystemDeviceList empty = FromKRCControlSystemDeviceList({});
    EXPECT_EQ(empty.errorCode, -1);
    EXPECT_TRUE(empty.devices.empty());
    const ControlSystemMethod method = FromKRCControlSystemMethod({});
    EXPECT_EQ(method.methodType, 0);
    EXPECT_FALSE(method.isMain);
    EXPECT_TRUE(method.params.empty());
}
