// The map's arithmetic on its own: clamping, slot lookup, the walk's path
// and the zoom's limits.
#include <gtest/gtest.h>

#include "states/map/MapLayout.h"

using namespace maplayout;

// Zero goes up to 1 and a level past the total comes down to it. 4000000000 would be negative as a
// signed 32-bit number, so the level must not be narrowed to one. With a total of 0 the lower
// bound wins.
TEST(MapLayout, ClampsTheLevelIntoTheLevelRange) {
    struct Case {
        std::uint32_t level, total, expected;
    };
    for (const Case c :
         {Case{0, 70, 1}, {1, 70, 1}, {35, 70, 35}, {70, 70, 70}, {71, 70, 70}, {4000000000u, 70, 70}, {5, 0, 1}}) {
        EXPECT_EQ(clampLevel(c.level, c.total), c.expected) << c.level << " of " << c.total;
    }
}

// The lookup goes by id, not position: in the gapped list id 5 is at index 1 and id 2 at index 2,
// where id - 1 would give 4 and 1.
TEST(MapLayout, FindsSlotsByIdWithGapsAndShortMaps) {
    const std::vector<MapSlotVO> inOrder = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    EXPECT_EQ(slotIndexOf(inOrder, 2), 1u);
    EXPECT_FALSE(slotIndexOf(inOrder, 4));
    EXPECT_FALSE(slotIndexOf(inOrder, 0));
    const std::vector<MapSlotVO> gaps = {{1, 0, 0}, {5, 0, 0}, {2, 0, 0}};
    EXPECT_EQ(slotIndexOf(gaps, 5), 1u);
    EXPECT_EQ(slotIndexOf(gaps, 2), 2u);
    EXPECT_FALSE(slotIndexOf(gaps, 3));
    EXPECT_FALSE(slotIndexOf({}, 1));
}

// The path leaves out the starting slot and ends with the goal, so 10 to 7 takes three steps.
TEST(MapLayout, WalkStepsOneSlotAtATimeEitherWay) {
    EXPECT_EQ(walkPath(3, 10), (std::vector<std::uint32_t>{4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(walkPath(10, 7), (std::vector<std::uint32_t>{9, 8, 7}));
    EXPECT_TRUE(walkPath(4, 4).empty());
}

class ZoomLimits : public ::testing::Test {
protected:
    // The shipped proportions: a 768-wide map of 3067 px on an 808 x 1152 stage.
    ZoomInput at(double sx, double sy) {
        const double s0 = 808.0 / 768, h = 3067;
        return {sx, sy, 72, 72, 768, h, s0, 808, 1152, maxScroll(h * s0, 1152)};
    }
};

TEST_F(ZoomLimits, ScrollTargetStaysBetweenZeroAndTheLargestPosition) {
    // Unclamped, a slot at y gives y * s0 - 576 - 495: 1706.5 for 2640, past the largest position
    // of about 1530, and about -966 for 100. Only 1500, at about 507, needs no clamping.
    const ZoomInput low = at(300, 2640), high = at(300, 100), mid = at(300, 1500);
    EXPECT_DOUBLE_EQ(zoomTarget(low, ZOOM).scroll, low.maxScroll);
    EXPECT_DOUBLE_EQ(zoomTarget(high, ZOOM).scroll, 0);
    EXPECT_DOUBLE_EQ(zoomTarget(mid, ZOOM).scroll, 1500 * mid.s0 - 576 - 495);
}

TEST_F(ZoomLimits, ContainerNeverShowsPastTheMapEdges) {
    for (double sx : {0.0, 300.0, 760.0}) {
        for (double sy : {100.0, 1500.0, 2640.0}) {
            const ZoomInput in = at(sx, sy);
            const Zoom z = zoomTarget(in, ZOOM);
            EXPECT_LE(z.x, 0) << sx << "," << sy;
            EXPECT_GE(z.x, in.screenW - in.mapW * ZOOM) << sx << "," << sy;
            EXPECT_GE(z.y, in.screenH - in.mapH * ZOOM + z.scroll + 545) << sx << "," << sy;
        }
    }
    // Inside the limits the slot lands in the middle of the screen.
    const ZoomInput in = at(300, 1500);
    const Zoom z = zoomTarget(in, ZOOM);
    EXPECT_DOUBLE_EQ(-520 - z.scroll + z.y + 1500 * ZOOM, 1152 / 2.0 - 36);
    // The 36 is half the 72 px slot. Here x is 404 - 36 - 450 = -82, between the limits 808 - 1152
    // = -344 and 0.
    EXPECT_DOUBLE_EQ(z.x + 300 * ZOOM, 808 / 2.0 - 36);
}

TEST_F(ZoomLimits, BackAtTheInitialScaleTheMapFillsTheWidth) {
    const ZoomInput in = at(300, 1500);
    // At s0 the map is exactly 808 wide, so both horizontal limits meet at 0 whichever slot is
    // chosen.
    const Zoom z = zoomTarget(in, in.s0);
    EXPECT_NEAR(z.x, 0, 1e-9);
}
