// The result text beside the board: whole inside the window, whatever its length, in the
// label's face, size and colour from the label's place.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "tests/app/main_form_fixture.h"

namespace {

const QRgb kRed = qRgb(255, 0, 0);

// The pixels of the client area right of the board picture that are the text's pure red: the
// edges of the glyphs blend with the gradient, their insides do not.
QImage RedMask(const QImage& client) {
    QImage mask(client.size(), QImage::Format_Mono);
    mask.fill(0);
    // Above the connection labels, which are red as well.
    for (int y = 0; y < 320; ++y) {
        for (int x = 406; x < client.width(); ++x)
            mask.setPixel(x, y, client.pixel(x, y) == kRed);
    }
    return mask;
}

QRect BoxOf(const QImage& mask) {
    QRect box;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (mask.pixelIndex(x, y)) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

class ResultTextTest : public MainFormTest {
  protected:
    QImage Shown(const char* text) {
        form->SetResultText(text);
        return form->Client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ResultTextTest, DemoResultsShowEveryCharacterInsideTheWindow) {
    const int line = QFontMetrics(form->Label1->font()).lineSpacing();
    const QImage win_mask = RedMask(Shown("贏"));
    const QRect win_box = BoxOf(win_mask);
    ASSERT_FALSE(win_box.isNull());
    for (const char* text : {"白棋贏", "黑棋贏"}) {
        SCOPED_TRACE(text);
        const QImage mask = RedMask(Shown(text));
        const QRect box = BoxOf(mask);
        EXPECT_EQ(form->Label1->pos(), QPoint(436, 16));
        EXPECT_TRUE(form->Client->rect().contains(form->Label1->geometry()));
        EXPECT_LT(box.right(), form->Client->width());
        // One character a line: the last line is the whole of "贏", as it shows alone.
        EXPECT_EQ(mask.copy(win_box.translated(0, 2 * line)), win_mask.copy(win_box));
        // Nothing of it runs into the connection labels below.
        EXPECT_LT(box.bottom(), form->Label2->y());
    }
}

TEST_F(ResultTextTest, OneCharacterResultsShowAsTheyAlwaysHave) {
    for (const char* text : {"贏", "輸", "和"}) {
        SCOPED_TRACE(text);
        form->New1->trigger();
        const QImage alone = Shown(text);
        const QRect geometry = form->Label1->geometry();
        // On one line, sized to the text.
        QLabel plain(QString::fromUtf8(text));
        plain.setFont(form->Label1->font());
        EXPECT_EQ(geometry, QRect(QPoint(436, 16), plain.sizeHint()));

        // After a long result, the same again.
        form->New1->trigger();
        Shown("黑棋贏");
        EXPECT_EQ(Shown(text), alone);
        EXPECT_EQ(form->Label1->geometry(), geometry);
    }
    form->New1->trigger();
    EXPECT_EQ(form->Label1->geometry(), QRect(436, 16, 20, 77));
}

}  // namespace
