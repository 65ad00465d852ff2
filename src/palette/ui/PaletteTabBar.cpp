/*
 * Builds the palette window's tab buttons from one design table and turns their presses and clicks
 * into PaletteWindow::openTab calls. Opening a tab comes back through markTab, which idles the
 * whole bar, lights one tab and sets the window and library categories from tables indexed by the
 * same Tab value. Which tab is active is not stored apart: a button's face colour is the state.
 * buildTabMenu must have run before the first right press on Joystick or Matrix, since only it
 * creates the menu. Renamed captions go to the show's presets.ini under the button's object name,
 * and readTabCaptions brings them back.
 */
#include "palette/ui/PaletteTabBar.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/FormControls.h"
#include "palette/PaletteCategory.h"
#include "palette/PaletteState.h"
#include "palette/ui/PalettePresetPanel.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "presets/clsPalettePreset.h"
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QWidget>
#include <optional>
#include <utility>

namespace
{
struct TabDesign {
    const char *name;
    const char *caption;
    int left; // the design Left, kept as the tab's Tag
};

// Indexed by the Tab value, like the two category tables below, so the order must follow the enum;
// the first eight entries form the upper row.
constexpr TabDesign tabDesigns[PaletteWindow::TabCount] = {
    {"cmdColor", "Color", 195},      {"cmdGobo", "Gobo", 1155},         {"cmdShutter", "Shutter", 2085},
    {"cmdBeam", "Beam...", 3015},    {"cmdFunction", "Function", 3960}, {"cmdRotation", "Rotation", 4905},
    {"cmdSpeed", "Speed", 5850},     {"cmdPosition", "Position", 6795}, {"cmdGroups", "Groups", 195},
    {"cmdMovements", "M FX", 1155},  {"cmdRGB", "RGB FX", 2085},       {"cmdUser", "Faders", 3015},
    {"cmdMisc1", "Joystick", 3960},  {"cmdMisc2", "Matrix", 4905},     {"cmdMisc3", "Media", 5850},
    {"cmdMisc4", "LIVE!", 6795},
};

// The window category each tab gives currentPaletteCategory.
const QString *const tabCategories[PaletteWindow::TabCount] = {
    &PaletteCategory::Color,    &PaletteCategory::Gobo,  &PaletteCategory::Shutter,       &PaletteCategory::Beam,
    &PaletteCategory::Function, &PaletteCategory::Rotation, &PaletteCategory::Speed,      &PaletteCategory::Position,
    &PaletteCategory::Groups,   &PaletteCategory::MFx,   &PaletteCategory::RgbFx,         &PaletteCategory::Faders,
    &PaletteCategory::JoystickShape, &PaletteCategory::Matrix, &PaletteCategory::Video,   &PaletteCategory::Live,
};
// The category each tab points the preset library at; the Matrix tab leaves it as it is.
const QString *const libraryCategories[PaletteWindow::TabCount] = {
    &PaletteCategory::Color,    &PaletteCategory::Gobo,  &PaletteCategory::Shutter,       &PaletteCategory::Beam,
    &PaletteCategory::Function, &PaletteCategory::Rotation, &PaletteCategory::Speed,      &PaletteCategory::Position,
    &PaletteCategory::Groups,   &PaletteCategory::ShapeShortcuts, &PaletteCategory::RgbProfiles, &PaletteCategory::Faders,
    &PaletteCategory::Position, nullptr,                 &PaletteCategory::Video,         &PaletteCategory::Live,
};
const QString PresetsIni = QStringLiteral("presets.ini");
// The keys in this section are the tabs' object names, such as cmdMisc1.
const QString PresetsSection = QStringLiteral("Presets");
} // namespace

PaletteTabBar::PaletteTabBar(PaletteWindow &window, const Console &console, Prompter &prompter)
    : QObject(&window.widget()), m_window(window), m_console(console), m_prompter(prompter)
{
    setObjectName(QStringLiteral("PaletteTabBar"));
    buildTabs();
}

void PaletteTabBar::buildTabs()
{
    for (int t = 0; t < PaletteWindow::TabCount; ++t) {
        auto *b = new ButtonPlus(&m_window.widget());
        b->setText(QLatin1String(tabDesigns[t].caption));
        b->setObjectName(QLatin1String(tabDesigns[t].name));
        // The design Left stays in the Tag because layoutTabBar computes from it; starting from
        // the current position would shift the tabs further at each resize.
        FormControls::setTag(b, QString::number(tabDesigns[t].left));
        b->setProperty("TabIndex", t);
        b->setGeometry(Twips::toPixels(tabDesigns[t].left),
                       Twips::toPixels(t < 8 ? FirstRowTop : SecondRowTop), Twips::toPixels(DesignTabWidth),
                       Twips::toPixels(TabHeight));
        m_tabs[size_t(t)] = b;
        // The exchange clears the mark at a click on whichever tab, so one left by a press that
        // brought no click is spent here. On a tab other than Matrix or LIVE! the second condition
        // fails and the tab opens as usual.
        connect(b, &ButtonPlus::Click, this, [this, t] {
            // Matrix and LIVE! opened at the press already.
            if (std::exchange(m_openedOnPress, false) &&
                (t == PaletteWindow::cmdMisc2 || t == PaletteWindow::cmdMisc4))
                return;
            m_byOperator = true;
            // Cleared on every way out, so openedByOperator() is true only while this openTab call
            // runs.
            const auto done = qScopeGuard([this] { m_byOperator = false; });
            m_window.openTab(Tab(t));
        });
    }
    // A preset tab's right press offers the preset menu of its category.
    for (int t = PaletteWindow::cmdColor; t <= PaletteWindow::cmdPosition; ++t)
        connect(m_tabs[size_t(t)], &ButtonPlus::MouseDown, this, [this](int button, int, double, double) {
            if (button == 2)
                m_window.popupPanelMenu(QStringLiteral("clkPresetMenu"));
        });
    connect(m_tabs[PaletteWindow::cmdMisc1], &ButtonPlus::MouseDown, this,
            [this](int button, int, double, double) { cmdMisc1_MouseDown(button); });
    connect(m_tabs[PaletteWindow::cmdMisc2], &ButtonPlus::MouseDown, this,
            [this](int button, int, double, double) { cmdMisc2_MouseDown(button); });
    connect(m_tabs[PaletteWindow::cmdMisc4], &ButtonPlus::MouseDown, this,
            [this](int button, int, double, double) { cmdMisc4_MouseDown(button); });
}

// The menu has a single entry for both tabs; which one it renames is decided by m_tabMenuTarget,
// set at the press.
void PaletteTabBar::buildTabMenu()
{
    m_tabMenu = new QMenu(QStringLiteral("Tab Menu"), &m_window.widget());
    m_tabMenu->setObjectName(QStringLiteral("clkTabMenu"));
    QAction *rename =
        m_tabMenu->addAction(QStringLiteral("Rename Tab"), this, &PaletteTabBar::clkRenameTab_Click);
    rename->setObjectName(QStringLiteral("clkRenameTab"));
}

const QString &PaletteTabBar::category(Tab t)
{
    return *tabCategories[t];
}

// Read from the button's face, so a tab given the active colour elsewhere counts as active too.
bool PaletteTabBar::isTabActive(Tab t) const
{
    return m_tabs[size_t(t)]->faceColor() == PaletteWindow::ActiveTabColour;
}

// The faces go idle before the bar moves: a change of the scroll value makes the scroll handler
// ask whether the Faders tab is active, and it must not find the tab being left.
void PaletteTabBar::resetTabBar()
{
    for (ButtonPlus *b : m_tabs)
        b->setFaceColor(PaletteWindow::IdleTabColour);
    m_window.VScroll1()->setValue(0);
    m_window.presetPanel().hideLevelSlider();
    m_window.state().wheelsShowAlternative = false;
}

void PaletteTabBar::layoutTabBar()
{
    // What is left after a 1000 twip allowance is shared by eight columns. A 9000 twip window
    // gives w = 1000; Gobo, column 1, then stands at 1155 + (1000 - 900) * 1 = 1255.
    const double w = roundHalfEven((m_window.widthTwips() - 1000) / 8);
    for (ButtonPlus *b : m_tabs) {
        const int index = b->property("TabIndex").toInt();
        // The lower row repeats the columns of the upper one: index 9 is column 1, under Gobo.
        const int column = index < 8 ? index : index - 8;
        const double left = NumberText::leadingNumber(FormControls::tagOf(b)) + (w - DesignTabWidth) * column;
        b->setGeometry(Twips::toPixels(left), b->y(), Twips::toPixels(w), b->height());
    }
}

void PaletteTabBar::raiseTabs()
{
    for (ButtonPlus *b : m_tabs)
        b->raise();
}

// The reset must come first, or it would idle the tab just lit. The two categories can differ: M
// FX sets MFx for the window but points the library at ShapeShortcuts.
void PaletteTabBar::markTab(Tab t)
{
    resetTabBar();
    lightTab(t);
    if (const QString *library = libraryCategories[t])
        m_window.myPaletteCls().setFilenameToLoadPresets(*library);
    m_window.state().currentPaletteCategory = *tabCategories[t];
}

// Leaves the other buttons' faces alone, so a caller who wants a single active tab resets the bar
// first, as markTab does.
void PaletteTabBar::lightTab(Tab t)
{
    emit tabLampRequested(PaletteWindow::TabKeyBase + int(t));
    m_tabs[size_t(t)]->setFaceColor(PaletteWindow::ActiveTabColour);
}

// The target is noted before the menu opens, because exec returns only after the menu has closed
// and the rename has already used it. Button 2 is the right one.
void PaletteTabBar::cmdMisc1_MouseDown(int Button)
{
    m_tabMenuTarget = QStringLiteral("cmdMisc1");
    if (Button == 2)
        m_tabMenu->exec(QCursor::pos());
}

// Opens the tab at the press of whichever button, then marks it so that the click that follows
// does not open it a second time.
void PaletteTabBar::cmdMisc2_MouseDown(int Button)
{
    m_window.openTab(PaletteWindow::cmdMisc2);
    m_openedOnPress = true;
    m_tabMenuTarget = QStringLiteral("cmdMisc2");
    if (Button == 2)
        m_tabMenu->exec(QCursor::pos());
}

void PaletteTabBar::cmdMisc4_MouseDown(int /*Button*/)
{
    m_window.openTab(PaletteWindow::cmdMisc4);
    m_openedOnPress = true;
}

// A cancelled or empty answer changes nothing. Otherwise the button takes the new caption at once,
// and a failed write is reported without putting the old caption back.
void PaletteTabBar::clkRenameTab_Click()
{
    const std::optional<QString> answer =
        m_prompter.input(QStringLiteral("Please enter name for Current TAB"), QStringLiteral("Rename Tab"));
    if (!answer || answer->isEmpty())
        return;
    for (ButtonPlus *b : m_tabs) {
        if (b->objectName() != m_tabMenuTarget)
            continue;
        b->setText(*answer);
        const QString show = clsPalettePreset::showPaletteFolder(m_console);
        // With no show folder the name lives on the button alone, until readTabCaptions sets the
        // caption again.
        if (show.isEmpty())
            return;
        m_window.myPaletteCls().makePalleteDirectories();
        QString error;
        if (!IniFile::write(QDir(show).filePath(PresetsIni), PresetsSection, m_tabMenuTarget, *answer,
                            &error))
            m_prompter.message(error);
        return;
    }
}

// Covers the two tabs the menu can rename. A tab without a kept name gets its design caption back,
// so a name from the show before does not linger.
void PaletteTabBar::readTabCaptions()
{
    const QString show = clsPalettePreset::showPaletteFolder(m_console);
    const QString path = show.isEmpty() ? QString() : QDir(show).filePath(PresetsIni);
    for (Tab t : {PaletteWindow::cmdMisc1, PaletteWindow::cmdMisc2}) {
        const QString design = QLatin1String(tabDesigns[t].caption);
        const QString kept = path.isEmpty()
                                 ? QString()
                                 : IniFile::read(path, PresetsSection, QLatin1String(tabDesigns[t].name));
        m_tabs[size_t(t)]->setText(kept.isEmpty() ? design : kept);
    }
}
