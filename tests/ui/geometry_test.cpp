// The board picture's geometry: point to pixel and pixel to point.
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/board.h"
#include "ui/drawing.h"

namespace {

TEST(Geometry, PointsSitOnTheGridLines) {
    EXPECT_EQ(PixelOfPoint(menrak::kFirstPoint), 20);
    EXPECT_EQ(PixelOfPoint(13), 200);
    EXPECT_EQ(PixelOfPoint(menrak::kLastPoint), 380);
    for (int point = menrak::kFirstPoint; point <= menrak::kLastPoint; ++point)
        EXPECT_EQ(PointOfPixel(PixelOfPoint(point)), point);
}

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
        EXPECT_TRUE(distance >= -10 && distance < 10) << "pixel " << pixel << " point " << point;
    }
}

}  // namespace
