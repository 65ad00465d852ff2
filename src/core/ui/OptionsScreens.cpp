// The Dual View and Video Playback sections: dual view and one-console mode, and the place and size
// of the video window by sliders (twips) or boxes (pixels).
#include "core/Console.h"
#include "core/OptionsPorts.h"
#include "core/OptionsRules.h"
#include "core/ShowFileFlows.h"
#include "core/ShowHooks.h"
#include "core/ui/Options.h"
#include "platform/Prompter.h"
#include "platform/ScreenTwips.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

namespace {
// One row of the video pane. The table below is indexed by quantity number, so a row moved there
// would tie a slider to the wrong measure.
struct VideoControl {
    const char *slider;
    const char *box;
    const char *label;
};
// In the order of Options::VideoQuantity.
constexpr VideoControl VideoControls[] = {{"sldrHSize", "txtWidth", "width"},
                                          {"sldrVSize", "txtHeight", "heigth"},
                                          {"sldrHPosition", "txtLeft", "left"},
                                          {"sldrVposition", "txtTop", "top"}};

bool across(Options::VideoQuantity quantity)
{
    return quantity == Options::Width || quantity == Options::Left;
}
} // namespace

QWidget *Options::buildDualViewPane()
{
    auto *pane = new QWidget(this);
    auto *layout = new QVBoxLayout(pane);
    chkConsoleOne = new QCheckBox(QStringLiteral("Console ONE Mode"), pane);
    chkConsoleOne->setObjectName(QStringLiteral("chkConsoleOne"));
    chkConsoleOne->setToolTip(QStringLiteral("Will Have to reboot to take effect. This may change Windows settings "
                                             "for your entire computer, Expert Use Only!"));
    layout->addWidget(chkConsoleOne);
    chkDualView = new QCheckBox(QStringLiteral("Enable Dual Monitor View"), pane);
    chkDualView->setObjectName(QStringLiteral("chkDualView"));
    layout->addWidget(chkDualView);
    for (const char *text : {"This Option allows the Playback Screen to be displayed on a second Screen, if it is "
                             "available on your current PC.",
                             "Both Monitors should be the same resolution for best results."}) {
        auto *label = new QLabel(QLatin1String(text), pane);
        label->setObjectName(QStringLiteral("lblDualView"));
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch();
    connect(chkDualView, &QCheckBox::toggled, this, &Options::saveDualViewSetting);
    connect(chkConsoleOne, &QCheckBox::toggled, this, &Options::chkConsoleOne_Click);
    return pane;
}

QWidget *Options::buildVideoPane()
{
    auto *pane = new QWidget(this);
    auto *layout = new QGridLayout(pane);
    for (int q = 0; q < QuantityCount; ++q) {
        layout->addWidget(new QLabel(QLatin1String(VideoControls[q].label), pane), q, 0);
        auto *slider = new QSlider(Qt::Horizontal, pane);
        slider->setObjectName(QLatin1String(VideoControls[q].slider));
        layout->addWidget(slider, q, 1);
        auto *box = new QLineEdit(QStringLiteral("1000"), pane);
        box->setObjectName(QLatin1String(VideoControls[q].box));
        box->setMaximumWidth(70);
        layout->addWidget(box, q, 2);
        videoSliders[q] = slider;
        videoBoxes[q] = box;
        // valueChanged also comes from setRange and setValue in code. The flag keeps those from
        // writing a half-filled set of sliders back to the window.
        connect(slider, &QSlider::valueChanged, this, [this] {
            if (!m_showingVideo)
                applyVideoWindowPosition();
        });
        // Only Return applies a typed number; text left in the box otherwise changes nothing. q is
        // captured by value because the loop goes on changing it.
        connect(box, &QLineEdit::returnPressed, this, [this, q] { videoBox_Enter(VideoQuantity(q)); });
    }
    cmdPickScreen = new QPushButton(QStringLiteral("Pick Screen To Output"), pane);
    cmdPickScreen->setObjectName(QStringLiteral("cmdPickScreen"));
    layout->addWidget(cmdPickScreen, QuantityCount, 0, 1, 3);
    layout->setRowStretch(QuantityCount + 1, 1);
    connect(cmdPickScreen, &QPushButton::clicked, this, [this] { video().clkVideoOptions_Click(); });
    return pane;
}

// --- dual view -------------------------------------------------------------------------------------------------

void Options::showDualViewSection()
{
    // A change of a box runs its click.
    chkDualView->setChecked(readSetting(QStringLiteral("DualView"), QStringLiteral("Enabled"), QStringLiteral("False"))
                            == QLatin1String("True"));
    // Only the exact text True ticks the box. Ticking a box that was clear emits toggled and so
    // writes the same value back; a box already in the stored state emits nothing.
    chkConsoleOne->setChecked(readSetting(QStringLiteral("InterfaceType"), QStringLiteral("oneConsole"),
                                          QStringLiteral("False"))
                              == QLatin1String("True"));
}

void Options::saveDualViewSetting(bool ticked)
{
    writeSetting(QStringLiteral("DualView"), QStringLiteral("Enabled"),
                 ticked ? QStringLiteral("True") : QStringLiteral("False"));
    m_console.hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
}

void Options::chkConsoleOne_Click(bool ticked)
{
    writeSetting(QStringLiteral("InterfaceType"), QStringLiteral("oneConsole"),
                 ticked ? QStringLiteral("True") : QStringLiteral("False"));
}

// --- the video window -----------------------------------------------------------------------------------------

void Options::setTwipsPerPixelForTest(double x, double y)
{
    m_twipsX = x;
    m_twipsY = y;
}

// Twips in one pixel along the quantity's axis. A positive test value wins; zero or less falls
// back to the screen's own scale.
double Options::twipsPerPixel(VideoQuantity quantity) const
{
    if (across(quantity))
        return m_twipsX > 0 ? m_twipsX : Twips::perPixelX(screen());
    return m_twipsY > 0 ? m_twipsY : Twips::perPixelY(screen());
}

double Options::screenPixels(VideoQuantity quantity) const
{
    const QScreen *shown = screen();
    // Without a screen, 1024 by 768 is assumed, so the slider ranges and box limits still have a
    // size to work from.
    const QSize size = shown ? shown->geometry().size() : QSize(1024, 768);
    return across(quantity) ? size.width() : size.height();
}

// The ranges must be set before the position: a slider clamps setValue to its present range, so a
// position set earlier would be cut to the old one. A standard exception in any step is shown as a
// message and skips the steps after it.
void Options::showVideoSection()
{
    try {
        video().load();
        setVideoSliderRanges();
        showVideoWindowPosition();
    } catch (const std::exception &failure) {
        message(QStringLiteral("Error Showing Video Window Position: ") + QString::fromLocal8Bit(failure.what()));
    }
}

void Options::setVideoSliderRanges()
{
    m_showingVideo = true;
    for (int q = 0; q < QuantityCount; ++q) {
        const auto quantity = VideoQuantity(q);
        videoSliders[q]->setRange(0, OptionsRules::twipsFromPixels(screenPixels(quantity), twipsPerPixel(quantity)));
    }
    m_showingVideo = false;
}

void Options::showVideoWindowPosition()
{
    const OptionsVideoPort::Rect place = video().place();
    const std::array<int32_t, QuantityCount> twips{place.width, place.height, place.left, place.top};
    m_showingVideo = true;
    for (int q = 0; q < QuantityCount; ++q) {
        videoSliders[q]->setValue(twips[q]);
        // The box is worked out from the stored place, not from the slider, which stops at its
        // ends. With 15 twips per pixel a left of -300 shows as -20 while the slider stands at 0.
        videoBoxes[q]->setText(QString::number(twips[q] / twipsPerPixel(VideoQuantity(q))));
    }
    m_showingVideo = false;
}

void Options::applyVideoWindowPosition()
{
    OptionsVideoPort::Rect place;
    place.width = videoSliders[Width]->value();
    place.left = videoSliders[Left]->value();
    place.top = videoSliders[Top]->value();
    place.height = videoSliders[Height]->value();
    video().setPlace(place);
    // The place is read back after it is set, so the boxes show what the port holds, rounded to
    // whole pixels: 1000 twips at 15 a pixel is 66.67, shown as 67. The sliders stay where they
    // are.
    const OptionsVideoPort::Rect now = video().place();
    const std::array<int32_t, QuantityCount> twips{now.width, now.height, now.left, now.top};
    for (int q = 0; q < QuantityCount; ++q)
        videoBoxes[q]->setText(
            QString::number(std::nearbyint(twips[q] / twipsPerPixel(VideoQuantity(q))), 'f', 0));
    video().savePosition();
}

void Options::videoBox_Enter(VideoQuantity quantity)
{
    const QString text = videoBoxes[quantity]->text();
    bool ok = true;
    // The left box takes the number its text begins with; the others only a number.
    const double pixels = quantity == Left ? OptionsRules::leadingNumber(text) : text.trimmed().toDouble(&ok);
    const double limit = screenPixels(quantity);
    if (!ok || !std::isfinite(pixels) || pixels > limit || (quantity == Left && pixels >= limit))
        return;
    // The flag silences the slider, and the position is then applied by one direct call. That call
    // also runs when the slider's value does not change, so the box is rewritten with the figure
    // in force.
    m_showingVideo = true;
    videoSliders[quantity]->setValue(OptionsRules::twipsFromPixels(pixels, twipsPerPixel(quantity)));
    m_showingVideo = false;
    applyVideoWindowPosition();
}
