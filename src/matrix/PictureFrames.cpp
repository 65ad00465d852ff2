/*
 * Turns one source picture into a run of matrix frames, phase by phase. generatePictureFrames
 * builds a Run, which fixes the frame total, then calls zoom, main and zoom again as the settings
 * ask. Both methods draw a work picture and hand it to finish, which scales it into the cells of a
 * larger canvas, moves the scroll window and copies what lies under it into a new frame. The frame
 * counter and window offsets carry over between phases, so the order of the calls shapes the
 * scroll.
 */
#include "matrix/PictureFrames.h"
#include "core/Rounding.h"
#include "matrix/Decimal4.h"
#include "matrix/MatrixValueText.h"
#include "matrix/ModRotateImage.h"
#include "platform/BgrColour.h"
#include <QPainter>
#include <limits>
#include <stdexcept>

namespace
{
constexpr int32_t KeyColour = 0xFF00FF;
constexpr double DegreeToRadian = 0.0175; // the rotation's own constant

int wholeOf(const QString &text)
{
    return int(roundHalfEven(MatrixValueText::value(text)));
}

QImage canvas(int w, int h, int backColour)
{
    QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    image.fill(BgrColour::toColor(backColour));
    return image;
}

void paint(QImage &target, const QRectF &to, const QImage &source, const QRectF &from)
{
    QPainter p(&target);
    p.drawImage(to, source, from);
}

class Run
{
public:
    Run(const QImage &source, int w, int h, const PictureFrameSettings &s, PictureFrameStep *step)
        : m_source(source), m_w(w), m_h(h), m_s(s), m_step(step), m_offX(w), m_offY(h)
    {
        // The scroll canvas is three matrices wide and high and must fit 16 bits: 10922 passes
        // (32766), 10923 throws (32769). The 64-bit product can't overflow before the test.
        if (3 * int64_t(w) > std::numeric_limits<int16_t>::max() || 3 * int64_t(h) > std::numeric_limits<int16_t>::max())
            throw std::overflow_error("matrix too large");
        animation = std::make_shared<ClsMatrix>();
        animation->setWidth(int16_t(w));
        animation->setHeight(int16_t(h));
        if (s.zoomIn)
            m_total = wholeOf(s.zoomFrames);
        m_total += wholeOf(s.mainFrames);
        if (s.zoomOut)
            m_total += wholeOf(s.zoomFrames);
    }

    void zoom(bool in)
    {
        const int z = wholeOf(m_s.zoomFrames);
        for (int n = 1; n <= z; ++n) {
            // j is the magnification: it falls from z to 1 zooming in and rises from 1 to z
            // zooming out, so the whole picture borders the main frames on both sides.
            const int j = in ? z - n + 1 : n;
            ++m_k;
            QImage dst = canvas(m_source.width(), m_source.height(), m_s.backColour);
            const int cx = m_source.width() / 2, cy = m_source.height() / 2;
            // The sampled window is 1/j of the picture around its centre: 64 pixels at j = 8 give
            // hx = 4, columns 28 to 35. A small picture can bring hx to 0, hence the minimum side
            // of 1 below.
            const int hx = (dst.width() / j) / 2, hy = (dst.height() / j) / 2;
            paint(dst, QRectF(0, 0, dst.width(), dst.height()), m_source,
                  QRectF(cx - hx, cy - hy, std::max(2 * hx, 1), std::max(2 * hy, 1)));
            finish(dst, false, {m_k - 1, m_total - 1}, in);
        }
    }

    void main()
    {
        const int n = wholeOf(m_s.mainFrames);
        for (int c = 0; c < n; ++c) {
            ++m_k;
            // c stops at n - 1, so the end value isn't reached: 0 to 360 over 10 frames steps by
            // 36 and ends at 324, and a repeated full turn shows no angle twice.
            const auto between = [&](int a, int b) { return float(a + double(int32_t(c * (b - a))) / n); };
            const float angle = between(m_s.rotationStart, m_s.rotationEnd);
            const float size = between(m_s.sizeStart, m_s.sizeEnd);
            const float opacity = between(m_s.opacityStart, m_s.opacityEnd);
            const int w = int(m_source.width() * size / 100), h = int(m_source.height() * size / 100);
            QImage dst = canvas(w, h, m_s.backColour);
            if (angle == 0 && size == 100 && opacity == 100) {
                paint(dst, QRectF(0, 0, dst.width(), dst.height()), m_source, QRectF(m_source.rect()));
            } else {
                int16_t pivotX = -32767, pivotY = -32767;
                drawRotatedImage(dst, Decimal4::fromDouble(angle * DegreeToRadian),
                                 int32_t(roundHalfEven(m_source.width() * size / 100.0 * 0.5)),
                                 int32_t(roundHalfEven(m_source.height() * size / 100.0 * 0.5)), m_source.width(),
                                 m_source.height(), m_source, KeyColour, Decimal4::fromDouble(opacity / 100.0),
                                 Decimal4::fromDouble(size / 100.0), pivotX, pivotY);
            }
            finish(dst, true, {m_k - 1, m_total}, true);
        }
    }

    std::shared_ptr<ClsMatrix> animation;

private:
    // t as a fraction; worked out only when a direction needs it, so 0 / 0 stops only a scroll.
    struct Fraction {
        int numerator, denominator;
        double value() const
        {
            if (denominator == 0)
                throw std::domain_error("0 / 0");
            return double(numerator) / denominator;
        }
    };

    // Rule A for the zoom-in and main phases (the diagonals count), rule B for the zoom-out phase.
    void scroll(Fraction fraction, bool ruleA)
    {
        const int o = m_s.orientation;
        const bool moves = o != 4 || (ruleA && (m_s.upLeft || m_s.upRight || m_s.downLeft || m_s.downRight));
        if (!moves)
            return;
        const double t = fraction.value();
        const double w = m_w, h = m_h, sw = 3.0 * m_w, sh = 3.0 * m_h;
        if (ruleA) {
            // The window runs from 2W down to 0, so the picture moves right; the left case runs
            // from 0 up to 2W. With W = 16 and t = 0.25 the offsets are 24 and 8.
            if (o == 1 || m_s.upRight)
                m_offX = t * (-2 * w) + sw - w;
            else if (o == 0 || m_s.upLeft)
                m_offX = t * 2 * w;
            if (o == 2)
                m_offY = t * 2 * h;
            if (o == 3 || m_s.downRight || m_s.downLeft)
                m_offY = t * (-2 * h) + sh - h;
        } else if (o == 0 || o == 1) {
            m_offX = o == 1 ? t * (-2 * w) + sw - w : t * 2 * w;
        } else if (o == 2 || o == 3) {
            m_offY = o == 3 ? t * (-2 * h) + sh - h : t * 2 * h;
        }
    }

    void finish(const QImage &dst, bool nine, Fraction t, bool ruleA)
    {
        QImage scrollable = canvas(3 * m_w, 3 * m_h, m_s.backColour);
        const QRectF whole(dst.rect());
        // The middle cell comes first because a zoom frame draws only that one; a scroll then
        // brings in the back colour instead of a neighbour.
        const int cells[9][2] = {{1, 1}, {2, 1}, {0, 1}, {1, 0}, {1, 2}, {2, 2}, {0, 2}, {0, 0}, {2, 0}};
        {
            QPainter p(&scrollable);
            for (int i = 0; i < (nine ? 9 : 1); ++i)
                p.drawImage(QRectF(cells[i][0] * m_w, cells[i][1] * m_h, m_w, m_h), dst, whole);
        }
        // This may throw, and does so before the frame is stored, so a failed frame leaves nothing
        // in the animation.
        scroll(t, ruleA);
        QImage final = canvas(m_w, m_h, m_s.backColour);
        paint(final, QRectF(0, 0, m_w, m_h), scrollable, QRectF(m_offX, m_offY, m_w, m_h));
        // Told only after final holds its pixels: the step may repaint the source, which the next
        // frame reads through m_source.
        if (nine && m_step)
            m_step->nextMainFrame();
        auto frame = std::make_shared<ClsColours>();
        for (int x = 0; x < m_w; ++x)
            for (int y = 0; y < m_h; ++y)
                frame->SetColor(m_w * y + x, BgrColour::fromColor(QColor(final.pixel(x, y))));
        animation->SetFrame(animation->Count(), frame);
    }

    const QImage &m_source;
    int m_w, m_h;
    const PictureFrameSettings &m_s;
    PictureFrameStep *m_step;
    // Top left corner of the window on the 3 x 3 canvas. It starts on the middle cell, and an axis
    // that no direction moves keeps its last value.
    double m_offX, m_offY;
    int m_total = 0, m_k = 0;
};
} // namespace

std::shared_ptr<ClsMatrix> generatePictureFrames(const QImage &source, int width, int height,
                                                 const PictureFrameSettings &settings, PictureFrameStep *step)
{
    auto empty = std::make_shared<ClsMatrix>();
    if (width <= 0 || height <= 0 || source.isNull())
        return empty;
    std::unique_ptr<Run> run;
    try {
        run = std::make_unique<Run>(source, width, height, settings, step);
    } catch (const std::exception &) {
        return empty;
    }
    // A separate try keeps run alive past an exception, so its animation can still be returned.
    try {
        if (settings.zoomIn)
            run->zoom(true);
        run->main();
        if (settings.zoomOut)
            run->zoom(false);
    } catch (const std::exception &) {
        // The frames made so far stay; the run ends silently.
    }
    return run->animation;
}
