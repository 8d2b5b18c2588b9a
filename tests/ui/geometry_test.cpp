// The board picture's geometry, point to pixel and pixel to point, and the placing of a window
// on the screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/board.h"
#include "ui/drawing.h"
#include "ui/on_screen.h"

namespace {

// The grid step is 20 pixels: point 4, the first, sits at pixel 20, so point 13 comes out at 20 +
// 9 * 20 = 200 and point 22, the last, at 380.
TEST(Geometry, PointsSitOnTheGridLines) {
    EXPECT_EQ(PixelOfPoint(menrak::kFirstPoint), 20);
    EXPECT_EQ(PixelOfPoint(13), 200);
    EXPECT_EQ(PixelOfPoint(menrak::kLastPoint), 380);
    for (int point = menrak::kFirstPoint; point <= menrak::kLastPoint; ++point)
        EXPECT_EQ(PointOfPixel(PixelOfPoint(point)), point);
}

// Nothing is clamped to the board: pixels 0 to 9 give 3 and pixels 390 to 400 give 23, one line
// outside the points 4 to 22, so code that takes a click has to check the range itself.
TEST(Geometry, EdgePixelsGoToTheNearestLine) {
    const struct {
        int pixel, point;
    } cases[] = {{0, 3},    {9, 3},    {10, 4},   {20, 4},   {29, 4},   {30, 5},  {190, 13},
                 {209, 13}, {370, 22}, {380, 22}, {389, 22}, {390, 23}, {400, 23}};
    for (const auto& c : cases)
        EXPECT_EQ(PointOfPixel(c.pixel), c.point) << "pixel " << c.pixel;
}

TEST(Geometry, EveryPixelGoesToTheNearestLineAndAHalfwayPixelToTheLaterOne) {
    for (int pixel = 0; pixel <= 400; ++pixel) {
        const int point = PointOfPixel(pixel);
        const int distance = pixel - PixelOfPoint(point);
        // The half-open range decides the ties. Pixel 30 is 10 away from both point 4 at 20 and
        // point 5 at 40; point 5 gives -10 and passes, point 4 would give 10 and fail.
        EXPECT_TRUE(distance >= -10 && distance < 10) << "pixel " << pixel << " point " << point;
    }
}

TEST(Geometry, AWindowIsMovedJustEnoughToLieOnTheScreen) {
    // A screen of 640 x 512 that starts to the right of another and leaves room for a panel.
    const QRect area(1280, 30, 640, 482);
    // The area's far edges are 1280 + 640 = 1920 and 30 + 482 = 512, the numbers the expected
    // places count back from.
    const struct {
        const char* name;
        QRect frame;
        QPoint place;
    } cases[] = {
        {"fits: stays", {1600, 134, 312, 230}, {1600, 134}},
        {"fits exactly", {1280, 30, 640, 482}, {1280, 30}},
        {"past the right edge", {1700, 134, 312, 230}, {1920 - 312, 134}},
        {"past the bottom", {1300, 400, 312, 230}, {1300, 512 - 230}},
        {"past both far edges", {1900, 500, 312, 230}, {1920 - 312, 512 - 230}},
        {"left of the screen", {100, 134, 312, 230}, {1280, 134}},
        {"above the panel", {1300, 0, 312, 230}, {1300, 30}},
        {"wider than the screen", {1500, 100, 700, 230}, {1280, 100}},
        {"taller than the screen", {1300, 100, 312, 600}, {1300, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint place = PlaceInside(c.frame, area);
        EXPECT_EQ(place, c.place);
        // A frame larger than the area cannot lie inside it; for those cases only the expected
        // place is checked, which lines up the left or top edge.
        if (c.frame.width() <= area.width() && c.frame.height() <= area.height()) {
            EXPECT_TRUE(area.contains(QRect(place, c.frame.size())));
        }
    }
}

}  // namespace
