/*
 * Shows the state of a FogControl and hands the operator's input back to it; the values themselves
 * live in FogControl, not in the widgets. Each time it signals a change, showControl() writes the
 * whole state into the widgets, with m_showing set so that these writes are not taken for operator
 * moves. Layout runs separately: makeControls() records a design rectangle in twips for each part,
 * and layOut() scales them all to the present size and then fits the fonts.
 */
#include "live/ui/fogController.h"
#include "core/ControlScaling.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/VSlider.h"
#include "live/FogControl.h"
#include "platform/Twips.h"
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

fogController::fogController(FogControl &control, QWidget *parent) : QWidget(parent), m_control(control)
{
    setObjectName(QStringLiteral("fogController1"));
    // The controls must exist before they are connected or filled, so these three calls keep their
    // order.
    makeControls();
    connectControls();
    showControl();
    connect(&m_control, &FogControl::changed, this, &fogController::showControl);
    resize(Twips::toPixels(DesignWidth), Twips::toPixels(DesignHeight));
}

void fogController::makeControls()
{
    // Both helpers record the design rectangle in m_placed, without which layOut() would never
    // position the control. Labels also go into m_labels, whose fonts grow with the height.
    const auto label = [this](const char *name, const QString &text, QRect design) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: white;"));
        m_placed.push_back({l, design});
        m_labels.push_back(l);
        return l;
    };
    const auto fader = [this](const char *name, int minimum, int maximum, QRect design) {
        auto *f = new VSlider(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setRange(minimum, maximum);
        m_placed.push_back({f, design});
        return f;
    };
    const char *captions[] = {"Fog / Haze Output", "Fog/Haze Duration", "Timer Frequency", "FanSpeed"};
    // Columns are 930 twips apart and captions 870 wide, leaving a gap of 60: the third caption (i
    // = 2) starts at 30 + 1860 = 1890. The value labels and faders below use the same spacing.
    for (int i = 0; i < 4; ++i)
        m_captions.push_back(label("", QString::fromLatin1(captions[i]), QRect(30 + i * 930, 10, 870, 430)));
    m_intensityValue = label("lblFogOutput", QString(), QRect(60, 450, 810, 220));
    m_durationValue = label("lblFogDuration", QString(), QRect(990, 450, 810, 220));
    m_frequencyValue = label("lblFrequency", QString(), QRect(1920, 450, 810, 220));
    m_fanValue = label("lblFanSpeedValue", QString(), QRect(2850, 450, 810, 220));
    m_intensity = fader("sldrFogIntensity", 0, FogControl::MaximumLevel, QRect(265, 690, 400, 1470));
    m_duration = fader("sldrFoggerDuration", 0, FogControl::MaximumDuration, QRect(1195, 690, 400, 1470));
    // The only fader that starts at 1, so the timer frequency can't be set to 0 from here.
    m_frequency = fader("sldrFreQuency", 1, FogControl::MaximumFrequency, QRect(2125, 690, 400, 1470));
    m_fan = fader("sldrFanSpeed", 0, FogControl::MaximumLevel, QRect(3055, 690, 400, 1470));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgNextFogStatus"));
    m_progress->setMinimum(0);
    m_progress->setTextVisible(false);
    m_placed.push_back({m_progress, QRect(60, 2220, 3600, 180)});
    m_fogIt = new ButtonPlus(this);
    m_fogIt->setObjectName(QStringLiteral("cmdFogIt"));
    m_fogIt->setText(QStringLiteral("FOG/ HAZE"));
    m_fogIt->setToolTip(QStringLiteral("Fog (Insert key on your keyboard)"));
    m_placed.push_back({m_fogIt, QRect(60, 2460, 1740, 780)});
    m_enableTimer = new ButtonPlus(this);
    m_enableTimer->setObjectName(QStringLiteral("cmdEnableFogTimer"));
    m_placed.push_back({m_enableTimer, QRect(1920, 2460, 1740, 780)});
}

void fogController::connectControls()
{
    // Ties a fader to one FogControl method, given as a member pointer. Values that showControl()
    // sets itself are ignored, otherwise showing a state would send it back as a change.
    const auto follow = [this](VSlider *fader, void (FogControl::*change)(int)) {
        connect(fader, &Fader::Change, this, [this, change](int value) {
            if (!m_showing)
                (m_control.*change)(value);
        });
    };
    follow(m_intensity, &FogControl::sldrFogIntensity_Change);
    follow(m_duration, &FogControl::sldrFoggerDuration_Change);
    follow(m_frequency, &FogControl::sldrFreQuency_Change);
    follow(m_fan, &FogControl::sldrFanSpeed_Change);
    connect(m_fogIt, &ButtonPlus::MouseDown, &m_control, [this] { m_control.cmdFogIt_MouseDown(); });
    connect(m_fogIt, &ButtonPlus::MouseUp, &m_control, [this] { m_control.cmdFogIt_MouseUp(); });
    connect(m_enableTimer, &ButtonPlus::Click, &m_control, &FogControl::cmdEnableFogTimer_Click);
}

void fogController::showControl()
{
    m_showing = true;
    m_intensity->setValue(m_control.fogValue);
    m_duration->setValue(m_control.myDuration);
    m_frequency->setValue(m_control.myFrequency);
    m_fan->setValue(m_control.fanValue);
    m_intensityValue->setText(QString::number(m_control.fogValue));
    m_durationValue->setText(FogControl::minutesText(m_control.myDuration));
    m_frequencyValue->setText(FogControl::minutesText(m_control.myFrequency));
    m_fanValue->setText(QString::number(m_control.fanValue));
    // The output level is left out of the lock and can still be moved while the other three are
    // disabled.
    for (VSlider *f : {m_duration, m_frequency, m_fan})
        f->setEnabled(!m_control.locked());
    m_fogIt->setFaceColor(m_control.fogButtonColour());
    m_enableTimer->setFaceColor(m_control.timerButtonColour());
    m_enableTimer->setText(m_control.timerCaption());
    // The maximum goes first and the value is capped to it, because QProgressBar ignores a value
    // outside its range and would keep the old one. A value of 120 with a maximum of 90 shows as
    // 90.
    m_progress->setMaximum(m_control.progressMaximum());
    m_progress->setValue(std::min(m_control.progressValue(), m_control.progressMaximum()));
    m_showing = false;
}

void fogController::changeWindowSize(int widthTwips, int heightTwips)
{
    resize(Twips::toPixels(widthTwips), Twips::toPixels(heightTwips));
    // A hidden widget gets its resize event only when it is shown, so the layout is done here at
    // once.
    layOut();
}

int16_t fogController::SetFontSize() const
{
    // At 4995 twips high the share is 4995 / 3330 = 1.5, which makes 8 points into 12.
    return ControlScaling::fontSizeFor(8.0f, Twips::fromPixels(height()) / DesignHeight);
}

void fogController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void fogController::layOut()
{
    // Width and height scale independently, so the proportions may change: at half the design
    // width and full height, a fader 400 twips wide becomes 200 but stays 1470 high.
    const double across = Twips::fromPixels(width()) / DesignWidth;
    const double down = Twips::fromPixels(height()) / DesignHeight;
    for (const Placed &p : m_placed)
        p.control->setGeometry(Twips::toPixels(p.design.x() * across), Twips::toPixels(p.design.y() * down),
                               Twips::toPixels(p.design.width() * across), Twips::toPixels(p.design.height() * down));
    // A control smaller than its design keeps its fonts, so a caption of two lines ("Fog / Haze
    // Output") may not fit its label on a small screen: it then shrinks until it does, and takes
    // its font again at the next size.
    const int16_t size = SetFontSize();
    // Fonts shrunk by an earlier pass are put back before anything is measured. Otherwise captions
    // would stay small after the control grows, since below design size no new font is set that
    // would replace the shrunk one.
    m_unshrunk.resize(m_captions.size());
    for (size_t i = 0; i < m_captions.size(); ++i)
        if (m_unshrunk[i]) { // shrunk for a smaller size before
            m_captions[i]->setFont(*m_unshrunk[i]);
            m_unshrunk[i].reset();
        }
    if (size > 6)
        for (QLabel *l : m_labels) {
            QFont f = l->font();
            f.setPointSize(size);
            l->setFont(f);
        }
    // All four at the size the longest needs, so they read as one row.
    double smallest = 0;
    // The font is copied before shrinkToFit() changes it, so that the next pass can restore it. If
    // two captions end at 7 and 6.5 points, smallest is 6.5.
    for (size_t i = 0; i < m_captions.size(); ++i)
        if (const QFont font = m_captions[i]->font(); shrinkToFit(*m_captions[i])) {
            m_unshrunk[i] = font;
            const double points = m_captions[i]->font().pointSizeF();
            smallest = smallest > 0 ? std::min(smallest, points) : points;
        }
    // Every caption fitted as it was, so no font needs evening out.
    if (smallest <= 0)
        return;
    for (size_t i = 0; i < m_captions.size(); ++i) {
        QFont f = m_captions[i]->font();
        // Captions that fitted alone are reduced too, so their font is saved here. One that was
        // shrunk above already has its original saved, and f is by now the shrunk font, which must
        // not overwrite it.
        if (!m_unshrunk[i])
            m_unshrunk[i] = f;
        f.setPointSizeF(smallest);
        m_captions[i]->setFont(f);
    }
}

// Goes down in steps of half a point (8, 7.5, 7 and so on) until the text fits or 5 points is
// reached. True means the text did not fit at first, not that it fits now: at the lower limit it
// may still be too large.
bool fogController::shrinkToFit(QLabel &label)
{
    constexpr double SmallestPoints = 5;
    const auto fits = [&label](const QFont &f) {
        const QFontMetrics metrics(f);
        // The rectangle is as wide as the label but nearly endless in height, so the text wraps as
        // in the label and shows the height it needs. The width is tested as well because a single
        // long word can't wrap.
        const QRect needed = metrics.boundingRect(QRect(0, 0, label.width(), 100000),
                                                  Qt::AlignCenter | Qt::TextWordWrap, label.text());
        return needed.height() <= label.height() && needed.width() <= label.width();
    };
    QFont f = label.font();
    if (fits(f))
        return false;
    // A font set in pixels reports no positive point size, so it is converted: 16 pixels at 96
    // dots per inch are 12 points.
    double points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / label.logicalDpiY();
    while (points > SmallestPoints && !fits(f)) {
        points = std::max(SmallestPoints, points - 0.5);
        f.setPointSizeF(points);
    }
    label.setFont(f);
    return true;
}
