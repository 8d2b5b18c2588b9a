// The board picture, the stones, the marker and the gradient, pixel by pixel.
#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/app/main_form_fixture.h"

namespace {

const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

bool OnGrid(int px, int py) {
    const bool in = [](int v) { return v >= 20 && v <= 380; }(px) && py >= 20 && py <= 380;
    return in && (px % 20 == 0 || py % 20 == 0);
}

bool NearStar(int px, int py) {
    for (int sx : {80, 200, 320}) {
        for (int sy : {80, 200, 320}) {
            if (std::abs(px - sx) <= 3 && std::abs(py - sy) <= 3) return true;
        }
    }
    return false;
}

// The bounding box of the pixels of one colour inside a region of the picture, leaving out the
// grid lines.
QRect BoxOf(const QImage& picture, QRgb colour, const QRect& region) {
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (!OnGrid(x, y) && picture.pixel(x, y) == colour) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TEST_F(MainFormTest, EmptyBoardIsGreyWithTheBlackGridAndNineStarDisks) {
    const QImage& picture = Picture();
    ASSERT_EQ(picture.size(), QSize(401, 401));
    for (int py = 0; py < 401; ++py) {
        for (int px = 0; px < 401; ++px) {
            if (NearStar(px, py)) continue;
            ASSERT_EQ(picture.pixel(px, py), OnGrid(px, py) ? kBlack : kGrey) << px << "," << py;
        }
    }
    for (int sx : {80, 200, 320}) {
        for (int sy : {80, 200, 320}) {
            // A disk seven pixels across: its extremes are black, the corners of its box are not.
            EXPECT_EQ(BoxOf(picture, kBlack, QRect(sx - 5, sy - 5, 11, 11) & QRect(0, 0, 401, 401)),
                      QRect(sx - 3, sy - 3, 7, 7))
                << sx << "," << sy;
            for (int dx : {-3, 3}) {
                for (int dy : {-3, 3})
                    EXPECT_EQ(picture.pixel(sx + dx, sy + dy), kGrey);
            }
        }
    }
}

TEST_F(MainFormTest, InitBoardTwiceLeavesTheSamePictureAndState) {
    const QImage once = Picture().copy();
    form->InitBoard();
    form->InitBoard();
    EXPECT_EQ(Picture(), once);
    EXPECT_EQ(form->Shape1->pos(), QPoint(200, 202));
}

TEST_F(MainFormTest, StonesCoverTheirBoxesInsideThePicture) {
    form->DrawStone(4, 4, 7, menrak::BLACK);
    EXPECT_EQ(BoxOf(Picture(), kBlack, QRect(0, 0, 40, 40)), QRect(13, 13, 15, 15));
    EXPECT_EQ(Picture().pixel(20, 13), kBlack);
    EXPECT_EQ(Picture().pixel(27, 20), kBlack);
    EXPECT_EQ(Picture().pixel(12, 20), kGrey);
    EXPECT_EQ(Picture().pixel(21, 28), kGrey);

    form->DrawStone(22, 22, 7, menrak::WHITE);
    EXPECT_EQ(BoxOf(Picture(), kWhite, QRect(360, 360, 41, 41)), QRect(373, 373, 15, 15));
    EXPECT_EQ(Picture().pixel(388, 380), kGrey);
}

TEST_F(MainFormTest, AnySideButBlackPaintsWhite) {
    for (int side : {menrak::WHITE, menrak::EMPTY, 0, 7}) {
        form->DrawStone(10, 10, 7, side);
        EXPECT_EQ(BoxOf(Picture(), kWhite, QRect(120, 120, 41, 41)), QRect(133, 133, 15, 15));
        form->InitBoard();
    }
}

TEST_F(MainFormTest, StoneOnAStarPointCoversItsDisk) {
    form->DrawStone(13, 13, 7, menrak::WHITE);
    EXPECT_TRUE(BoxOf(Picture(), kBlack, QRect(193, 193, 15, 15)).isNull());
}

TEST_F(MainFormTest, MarkerSitsAtClient200By202AfterInitBoard) {
    form->DrawStone(5, 5, 7, menrak::BLACK);
    form->MoveMarker(5, 5);
    form->InitBoard();
    const QImage window = form->Client->grab().toImage();
    EXPECT_EQ(window.pixel(200, 202), kBlack);
    EXPECT_EQ(window.pixel(206, 208), kBlack);
    EXPECT_EQ(window.pixel(203, 205), qRgb(0, 255, 0));
    EXPECT_EQ(window.pixel(199, 202), kGrey);
    EXPECT_EQ(window.pixel(207, 208), kGrey);
}

TEST_F(MainFormTest, GradientShadesFromBlackToBlue) {
    QImage client(563, 432, QImage::Format_RGB32);
    client.fill(Qt::red);
    QPainter painter(&client);
    form->FormPaint(painter);
    painter.end();
    const struct {
        int row;
        QRgb colour;
    } rows[] = {{0, qRgb(0, 0, 0)}, {216, qRgb(12, 6, 127)}, {431, qRgb(25, 12, 254)}};
    for (const auto& r : rows) {
        for (int x : {0, 300, 562})
            EXPECT_EQ(client.pixel(x, r.row), r.colour) << r.row;
    }
    // And so it shows in the window, where nothing covers it.
    const QImage window = form->Client->grab().toImage();
    EXPECT_EQ(window.pixel(560, 0), qRgb(0, 0, 0));
    EXPECT_EQ(window.pixel(560, 216), qRgb(12, 6, 127));
    EXPECT_EQ(window.pixel(408, 413), client.pixel(408, 413));
}

// The board as the widget paints it on a device of the given pixel ratio.
QImage Rendered(QWidget* board, qreal ratio) {
    const int side = static_cast<int>(std::ceil(401 * ratio));
    QImage image(side, side, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::red);
    board->render(&image);
    return image;
}

TEST_F(MainFormTest, AtRatioOneTheBoardIsPaintedPixelForPixelFromThePicture) {
    form->DrawStone(4, 4, 7, menrak::BLACK);
    form->DrawStone(9, 12, 7, menrak::WHITE);
    EXPECT_EQ(form->Image2->PictureAt(1), Picture());
    EXPECT_EQ(Rendered(form->Image2, 1), Picture());
}

TEST_F(MainFormTest, AtRatioTwoTheBoardIsDrawnAtThatResolutionOverTheSamePixels) {
    const struct {
        int x, y, side;
    } stones[] = {{4, 4, menrak::BLACK}, {9, 12, menrak::WHITE}, {13, 13, menrak::WHITE}};
    for (const auto& stone : stones)
        form->DrawStone(stone.x, stone.y, 7, stone.side);
    const QImage fine = form->Image2->PictureAt(2);
    ASSERT_EQ(fine.size(), QSize(802, 802));
    EXPECT_EQ(Rendered(form->Image2, 2), fine);
    // The picture the tests and the ratio 1 screen see is untouched.
    EXPECT_EQ(form->Image2->PictureAt(1), Picture());

    // Each disk's centre, in the fine pixels, and its radius there.
    struct Disk {
        QPointF centre;
        double radius;
    };
    std::vector<Disk> disks;
    for (const auto& stone : stones)
        disks.push_back({QPointF(40 * stone.x - 119, 40 * stone.y - 119), 15});
    for (int sx : {7, 13, 19}) {
        for (int sy : {7, 13, 19})
            disks.push_back({QPointF(40 * sx - 119, 40 * sy - 119), 7});
    }
    int smooth = 0;
    for (int y = 0; y < 802; ++y) {
        for (int x = 0; x < 802; ++x) {
            const QPointF at(x + 0.5, y + 0.5);
            double nearest = 1e9;
            for (const Disk& disk : disks) {
                const QPointF d = at - disk.centre;
                nearest = std::min(nearest, std::hypot(d.x(), d.y()) - disk.radius);
            }
            const QRgb pixel = fine.pixel(x, y);
            if (nearest > 1.5) {
                // Away from the disks, each fine pixel is the board pixel it lies in: the grid
                // lines are where they were, two fine pixels wide.
                ASSERT_EQ(pixel, Picture().pixel(x / 2, y / 2)) << x << "," << y;
            } else if (nearest > -1.5) {
                // The edges are blended: grey between the pure colours.
                smooth += pixel != kGrey && pixel != kBlack && pixel != kWhite;
            }
        }
    }
    EXPECT_GT(smooth, 12 * 30);
    // Inside, each disk has its colour throughout.
    for (const auto& stone : stones) {
        const QRgb colour = stone.side == menrak::BLACK ? kBlack : kWhite;
        for (int d = -13; d <= 13; ++d) {
            EXPECT_EQ(fine.pixel(40 * stone.x - 120 + d, 40 * stone.y - 120), colour);
            EXPECT_EQ(fine.pixel(40 * stone.x - 120, 40 * stone.y - 120 + d), colour);
        }
    }
}

TEST_F(MainFormTest, AtAFractionalRatioThePictureCoversTheWholeBoard) {
    const QImage fine = form->Image2->PictureAt(1.5);
    EXPECT_EQ(fine.size(), QSize(602, 602));
    EXPECT_EQ(Rendered(form->Image2, 1.5), fine);
    EXPECT_EQ(fine.pixel(601, 601), kGrey);
    EXPECT_EQ(fine.pixel(300, 30), kBlack);  // the grid line of row 4
}

TEST_F(MainFormTest, PaintOfNoHeightDrawsNothing) {
    QImage image(10, 1, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    PaintGradient(painter, 10, 0);
    painter.end();
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
}

}  // namespace
