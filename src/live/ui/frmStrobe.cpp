/*
 * Shows a StrobeController as a small panel of faders, buttons and labels and passes the
 * operator's actions back to it. The controller holds the state: an action calls it, its changed
 * signal runs showController, and that writes every value back into the controls. While it does so
 * m_showing is set, which keeps the faders from reporting those writes as the operator's. The
 * controls are laid out once at a design size in twips; the first show loads the settings, docks
 * the window by the fixture list, and from then on the sizer rescales the controls with each
 * resize.
 */
#include "live/ui/frmStrobe.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/CloseBox.h"
#include "core/ui/FormControls.h"
#include "core/ui/VSlider.h"
#include "core/ui/clsSizeFormControls.h"
#include "live/StrobeController.h"
#include "platform/Twips.h"
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace {
// The design size of the panel, in twips, before scaling.
constexpr int DesignWidth = 3690;
constexpr int DesignHeight = 3510;

QRect designRect(int left, int top, int width, int height)
{
    // Position and size are converted one by one, so the whole panel can be written down in design
    // twips.
    return {Twips::toPixels(left), Twips::toPixels(top), Twips::toPixels(width), Twips::toPixels(height)};
}

QColor consoleColour(int colour)
{
    // Colours are whole numbers with red in the lowest byte, then green, then blue: 0x400000 gives
    // red 0, green 0 and blue 64, a dark blue.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void colourLabel(QLabel *label, int text, int back)
{
    label->setStyleSheet(QStringLiteral("color: %1; background-color: %2;")
                             .arg(consoleColour(text).name(), consoleColour(back).name()));
}
} // namespace

frmStrobe::frmStrobe(StrobeController &controller, QWidget *parent)
    : QWidget(parent, Qt::Window), m_controller(controller), m_sizer(std::make_unique<clsSizeFormControls>())
{
    setObjectName(QStringLiteral("frmStrobe"));
    setWindowTitle(Caption);
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(24, 24, 24));
    setPalette(back);
    // A small face: the panel is a fifth of the screen high and its controls must read on 768 lines.
    QFont face = font();
    face.setPixelSize(11);
    setFont(face);
    // The order matters: connectControls and showController use the control pointers that
    // makeControls fills in.
    makeControls();
    connectControls();
    CloseBox::add(this);
    connect(&m_controller, &StrobeController::changed, this, &frmStrobe::showController);
    showController();
}

// Defined here, where clsSizeFormControls is a complete type; the header only declares it, and the
// unique_ptr cannot delete an incomplete type.
frmStrobe::~frmStrobe() = default;

void frmStrobe::makeControls()
{
    const auto label = [this](const char *name, const QString &text, QRect place) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(place);
        l->setAlignment(Qt::AlignCenter);
        FormControls::setTag(l, QStringLiteral("Size"));
        return l;
    };
    const auto button = [this](const char *name, const QString &text, QRect place) {
        auto *b = new ButtonPlus(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setGeometry(place);
        FormControls::setTag(b, QStringLiteral("Size"));
        return b;
    };
    const auto fader = [this](const char *name, int minimum, int maximum, QRect place) {
        auto *f = new VSlider(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setRange(minimum, maximum);
        f->setGeometry(place);
        FormControls::setTag(f, QStringLiteral("Size"));
        return f;
    };
    m_title = label("Label3", QStringLiteral("Strobe Control"), designRect(60, 15, 1215, 210));
    m_title->setStyleSheet(QStringLiteral("color: grey;"));
    m_title->setToolTip(QStringLiteral("Right click to reset the Rate and Intensity minimums"));
    // QLabel has no press signal of its own, so the title's right press is caught in eventFilter;
    // the blackout label below is watched the same way.
    m_title->installEventFilter(this);
    m_btnChase[0] = button("btnChase0", QStringLiteral("Intensity"), designRect(390, 240, 885, 390));
    m_btnChase[0]->setToolTip(QStringLiteral("This will Chase the Intensity Channel Value"));
    m_btnChase[1] = button("btnChase1", QStringLiteral(" Rate"), designRect(2565, 240, 900, 390));
    m_btnChase[1]->setToolTip(QStringLiteral("This will Chase the Rate Channel Value"));
    m_intensityLabel = label("Intensitylabel", QStringLiteral("0%"), designRect(540, 675, 615, 285));
    m_chaseSpeedTitle = label("Label6", QStringLiteral(" Chase Speed"), designRect(1260, 585, 1380, 225));
    m_chaseSpeedLabel = label("chasespeed", QStringLiteral("0.00"), designRect(1560, 810, 795, 315));
    m_rateLabel = label("ratelabel", QStringLiteral("0%"), designRect(2745, 675, 585, 285));
    for (QLabel *l : {m_intensityLabel, m_chaseSpeedTitle, m_chaseSpeedLabel, m_rateLabel})
        colourLabel(l, 0xFFFFFF, 0x400000);
    m_intensity = fader("intensity", 0, 255, designRect(540, 975, 600, 1605));
    m_chaseSpeed = fader("VSlider1", StrobeController::SlowestChaseSpeed, StrobeController::FastestChaseSpeed,
                         designRect(1740, 1125, 405, 1320));
    // Set before connectControls has run, so this starting value does not reach the controller as
    // a change.
    m_chaseSpeed->setValue(StrobeController::SlowestChaseSpeed);
    // The ranges of rate and intensity given here are only a start; showController raises their
    // lower ends to the controller's minimums.
    m_rate = fader("rate", 1, 100, designRect(2700, 960, 585, 1590));
    m_strobeButton[0] = button("StrobeButton0", QStringLiteral("Chase"), designRect(225, 2655, 1125, 750));
    m_blackOut = label("blackOutLabel", QStringLiteral(" BlackOut "), designRect(1410, 2700, 1020, 270));
    m_blackOut->installEventFilter(this);
    m_strobeButton[1] = button("StrobeButton1", QStringLiteral("Strobe  ALL"), designRect(2445, 2655, 1125, 750));
    m_strobeButton[1]->setToolTip(QStringLiteral("Strobe all ( Spacebar on your keyboard)"));
}

void frmStrobe::connectControls()
{
    for (int16_t i = 0; i < 2; ++i) {
        // The index is captured by value, since the loop variable is gone by the time a button is
        // pressed.
        connect(m_strobeButton[size_t(i)], &ButtonPlus::MouseDown, this,
                [this, i](int button, int, double, double) { m_controller.StrobeButton_MouseDown(i, int16_t(button)); });
        connect(m_strobeButton[size_t(i)], &ButtonPlus::MouseUp, this,
                [this, i](int button, int, double, double) { m_controller.StrobeButton_MouseUp(i, int16_t(button)); });
        connect(m_btnChase[size_t(i)], &ButtonPlus::Click, &m_controller, &StrobeController::btnChase_Click);
    }
    // Wires one fader to its three controller calls: a new value, a right press and the release.
    // The calls are passed as member pointers, so the three faders share the code.
    const auto follow = [this](VSlider *fader, void (StrobeController::*change)(int), void (StrobeController::*rightPress)(),
                               StrobeController::Fader which) {
        connect(fader, &Fader::Change, this, [this, change](int value) {
            // showController sets ranges and values too; without this test those would come back
            // to the controller as the operator's own moves.
            if (!m_showing)
                (m_controller.*change)(value);
        });
        connect(fader, &Fader::MouseDown, this, [this, rightPress](int button, int, double, double) {
            if (button == StrobeController::RightButton && rightPress)
                (m_controller.*rightPress)();
        });
        connect(fader, &Fader::MouseUp, this, [this, which](int, int, double, double) { m_controller.faderReleased(which); });
    };
    follow(m_rate, &StrobeController::rate_Change, &StrobeController::rate_RightPress, StrobeController::Fader::Rate);
    follow(m_intensity, &StrobeController::intensity_Change, &StrobeController::intensity_RightPress,
           StrobeController::Fader::Intensity);
    // The chase speed has no action for a right press, so the null pointer is passed and the
    // MouseDown handler skips the call.
    follow(m_chaseSpeed, &StrobeController::chaseSpeed_Change, nullptr, StrobeController::Fader::ChaseSpeed);
}

void frmStrobe::Form_Load()
{
    if (m_loaded)
        return;
    // Later shows return above, so the layout is measured and the settings are loaded only once.
    // The flag also lets resizeEvent start scaling.
    m_loaded = true;
    resize(Twips::toPixels(DesignWidth), Twips::toPixels(DesignHeight));
    // The sizer is called while the window still has its design size; placeBelowFixtureList
    // changes that size, so it has to come last.
    m_sizer->GetLocation(this);
    m_controller.loadSettings();
    // Shown again because the constructor filled the controls before the kept settings were
    // loaded.
    showController();
    placeBelowFixtureList();
}

// At the right edge of the screen, below the fixture list: a quarter of the screen wide (less 100
// twips) and 0.21 of it high. Loaded before start-up shows the list, the strobe window takes the
// row below the main window, at whose height the list heads its column: the row the fog and sound
// windows dock at, not the top of the screen under the pages' tabs. On the screen either way.
void frmStrobe::placeBelowFixtureList()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const int width = area.width() / 4 - Twips::toPixels(100);
    const int height = int(area.height() * 0.21);
    int top = area.top();
    const QWidget *main = parentWidget();
    // Without a parent, or with the list missing or hidden, the top stays at the screen's upper
    // edge until the main window's test below.
    if (const QWidget *list = main ? main->findChild<QWidget *>(QStringLiteral("FixtureList")) : nullptr;
        list && list->isVisible())
        top = list->frameGeometry().bottom() + 1 + Twips::toPixels(100);
    if (main && main->isVisible())
        top = std::max(top, main->frameGeometry().bottom() + 1);
    const QRect free = screen->availableGeometry();
    // std::clamp needs its upper bound not to lie under its lower one, hence the inner max for a
    // panel taller than the free area. With free rows 0 to 1039 and a height of 226 the lowest top
    // is 814, so a wanted 900 becomes 814.
    top = std::clamp(top, free.top(), std::max(free.top(), free.bottom() + 1 - height));
    // The right edge falls at 0.995 of the screen's width, which on 1920 pixels is column 1910.
    const int left = area.left() + int(area.width() * 0.995) - width;
    setGeometry(left, top, width, height);
}

void frmStrobe::showController()
{
    m_showing = true;
    for (int16_t i = 0; i < 2; ++i) {
        ButtonPlus *action = m_strobeButton[size_t(i)];
        action->setFaceColor(m_controller.buttonColour(i));
        action->setText(m_controller.caption(i));
        m_btnChase[size_t(i)]->setFaceColor(m_controller.chaseModeColour(i));
    }
    m_strobeButton[1]->setPressedLook(m_controller.strobeAllPressedLook());
    // The range goes before the value, so the value is set against the controller's present
    // minimum and not the one shown before.
    m_rate->setRange(m_controller.rateMinimum(), 100);
    m_rate->setValue(m_controller.rate());
    m_intensity->setRange(m_controller.intensityMinimum(), 255);
    m_intensity->setValue(m_controller.intensity());
    m_chaseSpeed->setValue(m_controller.chaseSpeed());
    m_rateLabel->setText(m_controller.rateLabel());
    m_intensityLabel->setText(m_controller.intensityLabel());
    m_chaseSpeedLabel->setText(m_controller.chaseSpeedLabel());
    // The style sheet is written only when the colour changes. The field starts at -1, which no
    // 24-bit colour equals, so the first call styles the label.
    if (m_shownBlackOutColour != m_controller.blackOutColour()) {
        m_shownBlackOutColour = m_controller.blackOutColour();
        colourLabel(m_blackOut, m_shownBlackOutColour, 0);
    }
    m_showing = false;
}

// Its text turns red while the blackout variant is chosen; its background stays black.
void frmStrobe::blackOutLabel_Click()
{
    m_controller.blackOutLabel_Click();
}

int frmStrobe::blackOutTextColour() const
{
    return m_controller.blackOutColour();
}

bool frmStrobe::eventFilter(QObject *watched, QEvent *event)
{
    // The blackout label acts on the left button's release, the title on the right button's press.
    // Neither event is swallowed: both still go on to the label.
    if (watched == m_blackOut && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        blackOutLabel_Click();
    if (watched == m_title && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        emit minimumsResetRequested();
    return QWidget::eventFilter(watched, event);
}

void frmStrobe::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resizes before the load are left alone, since the sizer has not yet taken the design layout.
    if (m_loaded)
        m_sizer->ResizeControls(this);
}

void frmStrobe::showEvent(QShowEvent *event)
{
    // Must come first: on the first show it loads the settings, and the chase speed passed on
    // below would otherwise be the one from before loading.
    Form_Load();
    // The chase speed is set again whenever the window comes up.
    m_controller.chaseSpeed_Change(m_controller.chaseSpeed());
    QWidget::showEvent(event);
}

// Closing keeps a running chase or a latched Strobe All going; the faders' values are kept.
void frmStrobe::closeEvent(QCloseEvent *event)
{
    // The values live in the controller, so saving needs nothing from the controls.
    m_controller.saveSettings();
    QWidget::closeEvent(event);
}
