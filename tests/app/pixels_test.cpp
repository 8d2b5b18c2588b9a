// The board picture, the stones, the marker and the gradient, pixel by pixel.
#include <gtest/gtest.h>

#include <QPainter>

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

TEST_F(MainFormTest, PaintOfNoHeightDrawsNothing) {
    QImage image(10, 1, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    PaintGradient(painter, 10, 0);
    painter.end();
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
}

}  // namespace
