// The scrolling-text effect: the frames cut from a panel in each direction, with and without swing,
// and the panel the message is printed into (its size, its print position, no font smoothing).
#include "matrix/MatrixValueText.h"
#include "matrix/TextFrames.h"
#include "platform/BgrColour.h"
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <gtest/gtest.h>

namespace
{
using Direction = TextFrameSettings::Direction;
constexpr int Back = 0x000000, Ink = 0x00FFFF;

// A panel for W 12, H 6 and a text 40 pixels wide: ink in the middle rows from column 12 to 51.
QImage panel12x6(int textWidth)
{
    QImage panel(24 + textWidth, 18, QImage::Format_RGB32);
    panel.fill(BgrColour::toColor(Back));
    QPainter p(&panel);
    p.fillRect(12, 7, textWidth, 3, BgrColour::toColor(Ink));
    return panel;
}

// DejaVu Sans from Debian's fonts-dejavu-core, loaded by path so that the printed widths do not
// depend on the fonts the machine happens to offer.
QFont dejaVuSans(int points)
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.front();
    }();
    EXPECT_FALSE(family.isEmpty()) << "fonts-dejavu-core is missing: scripts/install-deps installs it";
    return QFont(family, points);
}

bool allBackground(const ClsMatrix::Frame &f)
{
    for (int i = 0; i < 72; ++i)
        if (f->GetColor(i) != Back)
            return false;
    return true;
}

bool same(const ClsMatrix::Frame &a, const ClsMatrix::Frame &b)
{
    for (int i = 0; i < 72; ++i)
        if (a->GetColor(i) != b->GetColor(i))
            return false;
    return true;
}
} // namespace

TEST(TextFrames, FramesByDirectionAndSwing)
{
    struct Case {
        const char *name;
        int textWidth;
        Direction direction;
        bool swing;
        int frames;
    };
    const Case cases[] = {
        {"left", 40, Direction::Left, false, 53},   {"left with swing", 40, Direction::Left, true, 106},
        {"right", 40, Direction::Right, false, 53}, {"right with swing", 40, Direction::Right, true, 106},
        {"up", 40, Direction::Up, false, 13},       {"down", 40, Direction::Down, false, 13},
        {"up with swing: none", 40, Direction::Up, true, 13}, {"empty message", 0, Direction::Left, false, 13},
    };
    for (const Case &c : cases) {
        const auto animation = cutTextFrames(panel12x6(c.textWidth), 12, 6, c.direction, c.swing);
        ASSERT_EQ(animation->Count(), c.frames) << c.name;
        EXPECT_EQ(animation->Width(), 12);
        EXPECT_EQ(animation->Height(), 6);
        EXPECT_EQ(animation->GetFrame(0)->Count(), 72) << c.name;
        if (c.direction == Direction::Left || c.direction == Direction::Right) {
            EXPECT_TRUE(allBackground(animation->GetFrame(0))) << c.name;
            EXPECT_TRUE(allBackground(animation->GetFrame(52 * (c.textWidth > 0) + 12 * (c.textWidth == 0)))) << c.name;
        }
        if (c.swing && c.frames == 106) {
            EXPECT_TRUE(same(animation->GetFrame(52), animation->GetFrame(53))) << c.name;
            EXPECT_TRUE(same(animation->GetFrame(105), animation->GetFrame(0))) << c.name;
        }
    }
    // Scrolling left, the text enters from the right: frame 1 has ink only in the last column.
    const auto left = cutTextFrames(panel12x6(40), 12, 6, Direction::Left, false);
    EXPECT_EQ(left->GetFrame(1)->GetColor(12 + 11), Ink);
    EXPECT_EQ(left->GetFrame(1)->GetColor(12 + 10), Back);
    // Scrolling up, frame 6 shows the middle rows.
    const auto up = cutTextFrames(panel12x6(40), 12, 6, Direction::Up, false);
    EXPECT_EQ(up->GetFrame(6)->GetColor(1 * 12), Ink);
    EXPECT_EQ(up->GetFrame(0)->GetColor(1 * 12), Back);
}

TEST(TextFrames, ThePanelHoldsTheTextUnsmoothedAtItsPrintPosition)
{
    TextFrameSettings s;
    s.text = QStringLiteral("Hello");
    s.font = dejaVuSans(7);
    s.textColour = Ink;
    s.backColour = Back;
    const auto panel = renderTextPanel(12, 10, s);
    ASSERT_TRUE(panel);
    QFont font = s.font;
    font.setStyleStrategy(QFont::NoAntialias);
    const int tw = QFontMetrics(font).horizontalAdvance(s.text);
    EXPECT_EQ(panel->width(), 24 + tw);
    EXPECT_EQ(panel->height(), 30);
    int ink = 0;
    for (int y = 0; y < panel->height(); ++y)
        for (int x = 0; x < panel->width(); ++x) {
            const int c = BgrColour::fromColor(QColor(panel->pixel(x, y)));
            ASSERT_TRUE(c == Ink || c == Back) << x << "," << y; // one pixel is one LED: no blends
            if (c == Ink) {
                ++ink;
                EXPECT_GE(x, 12);
                EXPECT_GE(y, 10);
            }
        }
    EXPECT_GT(ink, 0);
    // Frames: W + text width + 1 sideways; the count is known before any frame is cut.
    EXPECT_EQ(renderTextFrames(12, 10, s)->Count(), 12 + tw + 1);
    using D = TextFrameSettings::Direction;
    for (D d : {D::Left, D::Right, D::Up, D::Down})
        for (bool swing : {false, true})
            EXPECT_EQ(textFrameCount(*panel, 12, 10, d, swing), cutTextFrames(*panel, 12, 10, d, swing)->Count())
                << int(d) << swing;

    // Past 32767 the panel is not made and no frames come.
    s.offset = 32767;
    EXPECT_FALSE(renderTextPanel(12, 10, s));
    EXPECT_EQ(renderTextFrames(12, 10, s)->Count(), 0);
    s.offset = 0;
    EXPECT_FALSE(renderTextPanel(16384, 10, s));
    EXPECT_FALSE(renderTextPanel(12, 10923, s));
}

TEST(TextFrames, TheCaseChosenConvertsTheMessage)
{
    const QString message = QStringLiteral("the king of spain");
    EXPECT_EQ(convertTextCase(message, 0), message);
    EXPECT_EQ(convertTextCase(message, 1), QStringLiteral("THE KING OF SPAIN"));
    EXPECT_EQ(convertTextCase(QStringLiteral("ABC"), 2), QStringLiteral("abc"));
    EXPECT_EQ(convertTextCase(message, 3), MatrixValueText::Titulo(message));
    EXPECT_EQ(convertTextCase(message, 7), message);
}

// A size typed beyond what the layout keeps (more than 32767 pixels, told as an overflow when typed)
// stays in the layout: the text effect makes no frames for it rather than a frame of every pixel for
// every step of the scroll. Just below, it scrolls as ever.
TEST(TextFrames, AMatrixOfMorePixelsThanTheLayoutKeepsMakesNoFrames)
{
    TextFrameSettings settings;
    settings.text = QStringLiteral("Hi");
    settings.font = dejaVuSans(8);
    settings.textColour = Ink;
    EXPECT_EQ(renderTextFrames(182, 181, settings)->Count(), 0);
    EXPECT_GT(renderTextFrames(181, 181, settings)->Count(), 0);
}
