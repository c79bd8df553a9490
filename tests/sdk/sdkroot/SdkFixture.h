#pragma once
// Starts the SDK root on the fake controller service and tears it down again.

#include <gtest/gtest.h>

#include "FakeControllerService.h"
#include "KRCSDK.h"

namespace krctest {

class SdkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FakeControllerService::Install();
        sdk = KRCSDK::KRCSDK::SharedInstance();
        ASSERT_NE(sdk, nullptr);
        controller = FakeControllerService::Current();
        ASSERT_NE(controller, nullptr);
    }
    void TearDown() override { KRCSDK::KRCSDK::DestroySharedInstance(); }

    KRCSDK::KRCSDK *sdk = nullptr;
    FakeControllerService *controller = nullptr;
};

} // namespace krctest
