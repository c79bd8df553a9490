/*
 * Stores a camera record in an optional field and checks that the copy is independent of its
 * source and that presence is tracked apart from content.
 */
#include <gtest/gtest.h>

#include "Util/KRCWhiteboardCameraInfo.h"

using namespace KRC;

TEST(WhiteboardCameraInfo, OptionalAssignmentCopiesAndMarksPresent) {
    KRCWhiteboardCamera camera;
    camera.statusType = 2;
    camera.kmdFlag = 1;
    camera.kmdName = Pmx::CStringT<char>("Board cam");
    camera.kmdId = Pmx::CStringT<char>("");
    KRCWhiteboardCameraInfo info;
    info.camera = camera;
    info.reasonCode = 10;

    Pmx::OptionalField<KRCWhiteboardCameraInfo> stored;
    EXPECT_FALSE(stored.has_value());
    stored = info;
    // Changed in the source after the assignment; the stored name must still be "Board cam", so
    // the nested optional and its string have to be copied along with the outer record.
    info.camera->kmdName = Pmx::CStringT<char>("changed after the copy");

    ASSERT_TRUE(stored.has_value());
    ASSERT_TRUE(stored->camera.has_value());
    EXPECT_EQ(stored->reasonCode, 10);
    EXPECT_EQ(stored->camera->statusType, 2);
    EXPECT_EQ(stored->camera->kmdFlag, 1);
    EXPECT_EQ(*stored->camera->kmdName, "Board cam");
    EXPECT_TRUE(stored->camera->kmdId.has_value()); // present though empty
    EXPECT_FALSE(stored->camera->kmdHost.has_value());
    EXPECT_FALSE(stored->camera->kmdVender.has_value());

    const KRCWhiteboardCameraInfo defaults;
    EXPECT_FALSE(defaults.camera.has_value());
    EXPECT_EQ(defaults.reasonCode, 0);
}
