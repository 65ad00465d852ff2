/*
 * Runs the bar at the top of the screen: mode, menu, view and page buttons, the blackout button
 * and the clock. Most buttons do no work themselves but pass the click on to an entry of the main
 * window's menus, a hook, or a service looked up in the console. Places come from a TopBarLayout
 * in twips, which layOut builds anew for a screen size and placeControls turns into pixels.
 * Form_Load must run before the bar is of use: it lays the bar out, starts MIDI once and shows the
 * page buttons; Form_Unload closes MIDI again. View buttons and blackout colour are mirrored from
 * their owners by signals.
 */
#include "live/ui/frmTop.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/MidiLamps.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/Main.h"
#include "core/ui/MainMenus.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "live/MIDIEngine.h"
#include "live/SubmasterPage.h"
#include "pages/SequencePages.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "platform/ProgramStart.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "programming/ui/GrandBlackout.h"
#include "triggers/ButtonPresses.h"
#include "triggers/ShortcutTriggers.h"
#include "triggers/ui/PageCommandMenus.h"
#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QUrl>

namespace {
constexpr double TwipsPerPixel = Twips::PerPixelAt96Dpi;
// Rounds to the nearest pixel instead of cutting off: 100 twips are 6.67 pixels and give 7.
int px(double twips) { return int(std::lround(twips / TwipsPerPixel)); }
double tw(int pixels) { return pixels * TwipsPerPixel; }
// Width and height are at least 1 pixel, so a layout place of no size still gives a valid
// rectangle.
QRect pxRect(const TopBarLayout::Rect &r) { return QRect(px(r.left), px(r.top), std::max(1, px(r.width)), std::max(1, px(r.height))); }

// The row number in the table below is the index that cmdTop_Click and cmdTop_MouseDown decide on,
// so moving a row means changing both.
struct MenuButton {
    const char *caption;
    const char *tip;
};
// cmdTop(0) to cmdTop(9).
constexpr MenuButton MenuButtons[TopBarLayout::MenuCount] = {
    {"", "Close Program"},       {"Tools", "Tools"},
    {"New", "New Light Show"},   {"Load", "Load light show/Configuration from LOCAL file"},
    {"Save", "Save Current Light Show/Configuration to LOCAL File"},
    {"Patch", "Patch and add FIxtures"}, {"3D", "3D Viewer"},
    {"BackUp", "Backup Current Show"},   {"Settings", "Settings "},
    {"Help", "Help Options"},
};
// The row order of this table is fixed in three more places: the command table in connectControls
// and the indexes 2 and 4 in setGroupButtonText and setButtonModeCaption.
struct PageButton {
    const char *name;
    const char *caption;
    const char *tip;
};
constexpr PageButton PageButtons[TopBarLayout::PageButtonCount] = {
    {"cmdClealAll", "Clear All", "Keyboard Shortcut is Escape + SHift Button"},
    {"cmdReleasePage", "Release Page", "Release all buttons on this page"},
    {"cmdCreateButtonGroup", "Group Buttons",
     "Create a button group by clicking this button and then drawing the group on the page below. This will allow "
     "you to create a visual cue list."},
    {"cmdResetPage", "Reset Page", "Reset all button positions and delete button groups on this page."},
    {"cmdButtonMode", "Default Mode",
     "This changes the button mode when pressed, three modes are available. Default, Release always, and Stack "
     "always."},
    {"cmdButtonWizard", "Button Wizard", ""},
    {"cmdMasterPause", "Master Pause", "Use your Pause/Break key as Keyboard Shortcut."},
};

ButtonPlus *makeButton(QWidget *parent, const QString &name, const QString &caption, const QString &tip)
{
    auto *b = new ButtonPlus(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(tip);
    b->setFaceColor(0x808080);
    return b;
}
} // namespace

// The layout starts as one of size 0 by 0, so m_layout is never null before layOut replaces it.
// The views object exists before the body runs, because the menus and the view buttons connect to
// it.
frmTop::frmTop(Console &console, Main &main, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_console(console), m_main(main),
      m_layout(std::make_unique<TopBarLayout>(0, 0, false)),
      m_views(new TopBarViews(console.showModel(), console.fixtureSelection(), MidiLamps::of(console),
                              console.prompter(), *this, this))
{
    setObjectName(QStringLiteral("frmTop"));
    setWindowTitle(QStringLiteral("Calvero"));
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, Qt::white);
    setPalette(dark);
    buildControls();
    buildMenus();
    connectControls();
    connect(m_views, &TopBarViews::changed, this, &frmTop::showViewButtons);
}

frmTop::~frmTop()
{
    // Closes MIDI if nobody has unloaded the bar yet; after an earlier unload the loaded flag
    // makes this do nothing.
    Form_Unload();
}

void frmTop::buildControls()
{
    cmdPlaybackMode = makeButton(this, QStringLiteral("cmdPlaybackMode"), QStringLiteral("Playback Mode"),
                                 QStringLiteral("Show sceen that shows the programmed buttons"));
    cmdProgramingMode =
        makeButton(this, QStringLiteral("cmdProgramingMode"), QStringLiteral("Programming Mode"),
                   QStringLiteral("Go to screen that allows the programming of a button or live scene manipulation"));
    for (int i = 0; i < TopBarLayout::MenuCount; ++i)
        cmdTop[size_t(i)] = makeButton(this, QStringLiteral("cmdTop(%1)").arg(i), QLatin1String(MenuButtons[i].caption),
                                       QLatin1String(MenuButtons[i].tip));
    // The exit button shows a picture rather than a caption.
    cmdTop[0]->setPicture(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(16, 16));
    // The first view button is made in full because the others come from its loadElement; here
    // they get only an object name. Their places, captions and colours are set in showViewButtons.
    cmdLayers[0] = makeButton(this, QStringLiteral("cmdLayers(0)"), TopBarViews::FirstView,
                              QStringLiteral("Layer for Fixture Layout"));
    cmdLayers[0]->setFaceColor(TopBarViews::Silver);
    cmdLayers[0]->hide();
    for (int i = 1; i < TopBarViews::ButtonCount; ++i) {
        cmdLayers[size_t(i)] = cmdLayers[0]->loadElement(this);
        cmdLayers[size_t(i)]->setObjectName(QStringLiteral("cmdLayers(%1)").arg(i));
    }
    cmdBlackOut = makeButton(this, QStringLiteral("cmdBlackOut"), QString(),
                             QStringLiteral("Blackout (Delete key on your keyboard)"));
    // White stands for blackout off. cmdBlackOut_Click reads this face as its state when there is
    // no submaster page, so the starting colour matters.
    cmdBlackOut->setFaceColor(ButtonPlus::White);
    cmdBlackOut->hide();
    for (int i = 0; i < TopBarLayout::PageButtonCount; ++i) {
        pageButtons[size_t(i)] = makeButton(this, QLatin1String(PageButtons[i].name), QLatin1String(PageButtons[i].caption),
                                            QLatin1String(PageButtons[i].tip));
        pageButtons[size_t(i)]->setFaceColor(ButtonPlus::DarkGrey);
        // The page buttons stay hidden until layoutPageButtons shows them at the end of Form_Load.
        pageButtons[size_t(i)]->hide();
    }
    lblDateTime = new QLabel(this);
    lblDateTime->setObjectName(QStringLiteral("lblDateTime"));
    lblDateTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDateTime->hide();
}

void frmTop::buildMenus()
{
    clkPatchMenu = new QMenu(QStringLiteral("Patch Menu"), this);
    clkPatchMenu->setObjectName(QStringLiteral("clkPatchMenu"));
    // Each text is both the caption here and the key by which the main window's entry is found, so
    // it must match that entry letter for letter. Capturing the bare pointer is enough because
    // string literals last as long as the program.
    for (const char *entry : {"Load / Patch New Fixture", "Edit Fixture", "Create New Fixture Profile"})
        clkPatchMenu->addAction(QLatin1String(entry), this,
                                [this, entry] { triggerMainEntry(QStringLiteral("Patch"), QLatin1String(entry)); });
    clkHelp = new QMenu(QStringLiteral("Help Menu"), this);
    clkHelp->setObjectName(QStringLiteral("clkHelp"));
    // This caption is longer than the text of the entry it triggers, so the two are given
    // separately; the update check below differs in a capital.
    clkHelp->addAction(QStringLiteral("Send Us Feedback/Bug Reports/Questions/Profile Request"), this,
                       [this] { triggerMainEntry(QStringLiteral("Help"), QStringLiteral("Send Us Feedback")); });
    clkHelp->addAction(QStringLiteral("Product Website (Requires Internet Connection)"), this,
                       [] { ProgramStart::atOrdinaryPriority([] { QDesktopServices::openUrl(QUrl(ProductWebsite)); }); });
    // Folder and file name are joined without a separator, so HelpFile has to begin with its own
    // slash.
    clkHelp->addAction(QStringLiteral("Help"), this, [] {
        ProgramStart::atOrdinaryPriority([] {
            QDesktopServices::openUrl(QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + HelpFile));
        });
    });
    clkHelp->addAction(QStringLiteral("Credits"), this,
                       [this] { triggerMainEntry(QStringLiteral("Help"), QStringLiteral("Credits")); });
    clkHelp->addAction(QStringLiteral("Check For Update"), this,
                       [this] { triggerMainEntry(QStringLiteral("Help"), QStringLiteral("Check for Update")); });
    ClkLayerMenu = new QMenu(this);
    ClkLayerMenu->setObjectName(QStringLiteral("ClkLayerMenu"));
    // The view entries go straight to the views object; its changed signal then brings the buttons
    // up to date.
    ClkLayerMenu->addAction(QStringLiteral("Add View"), m_views, &TopBarViews::clkAddLayer_Click);
    ClkLayerMenu->addAction(QStringLiteral("Rename View"), m_views, &TopBarViews::clkRenameLayer_Click);
    QAction *remove = ClkLayerMenu->addAction(QStringLiteral("Delete View"), m_views, &TopBarViews::clkDeleterLayer_Click);
    remove->setObjectName(QStringLiteral("clkDeleterLayer"));
}

void frmTop::connectControls()
{
    connect(cmdProgramingMode, &ButtonPlus::Click, this, &frmTop::cmdProgramingMode_Click);
    connect(cmdPlaybackMode, &ButtonPlus::Click, this, &frmTop::cmdPlaybackMode_Click);
    for (int i = 0; i < TopBarLayout::MenuCount; ++i) {
        connect(cmdTop[size_t(i)], &ButtonPlus::Click, this, [this, i] { cmdTop_Click(i); });
        connect(cmdTop[size_t(i)], &ButtonPlus::MouseDown, this,
                [this, i](int button, int, double, double) { cmdTop_MouseDown(i, button); });
    }
    // The views get the release together with the button number, so they can tell a right click
    // from a left one.
    for (int i = 0; i < TopBarViews::ButtonCount; ++i)
        connect(cmdLayers[size_t(i)], &ButtonPlus::MouseUp, this,
                [this, i](int button, int, double, double) { m_views->cmdLayers_MouseUp(i, button); });
    connect(cmdBlackOut, &ButtonPlus::Click, this, &frmTop::cmdBlackOut_Click);
    // One handler for each row of PageButtons, in the same order; the loop below pairs them by
    // index alone.
    void (frmTop::*const pageCommands[TopBarLayout::PageButtonCount])() = {
        &frmTop::cmdClealAll_Click,   &frmTop::cmdReleasePage_Click, &frmTop::cmdCreateButtonGroup_Click,
        &frmTop::cmdResetPage_Click,  &frmTop::cmdButtonMode_Click,  &frmTop::cmdButtonWizard_Click,
        &frmTop::cmdMasterPause_Click};
    for (int i = 0; i < TopBarLayout::PageButtonCount; ++i)
        connect(pageButtons[size_t(i)], &ButtonPlus::Click, this, pageCommands[i]);
    // The lookup happens once, while the bar is being built. Pages that cannot be found at this
    // moment are not connected later.
    if (auto *pages = m_console.find<SequencePages>())
        connect(pages, &SequencePages::releaseModeChanged, this, &frmTop::setButtonModeCaption);
    // The clock has no timer of its own; each of these ticks from the playback side calls
    // showTime.
    if (const PlaybackQueries *playbacks = PlaybackQueries::of(m_console))
        playbacks->onTick(PlaybackQueries::Tick::ClockCheckDue, this, [this] { showTime(); });
}

// --- load and layout ----------------------------------------------------------------------------------

void frmTop::Form_Load(double screenWidth, double screenHeight)
{
    layOut(screenWidth, screenHeight);
    // The former state is kept before the flag is set, so that a second load lays the bar out
    // again without starting MIDI twice.
    const bool wasLoaded = m_loaded;
    m_loaded = true;
    if (!wasLoaded)
        if (auto *engine = m_console.find<MIDIEngine>())
            engine->initMidi();
    // layOut has already placed the page buttons but leaves them as hidden or shown as they were;
    // this call makes them visible.
    layoutPageButtons();
}

void frmTop::layOut(double screenWidth, double screenHeight)
{
    // A size that is not positive means the primary screen's, or 1024 by 768 pixels if there is
    // none. The layout wants twips: at 15 a pixel, a width of 1920 becomes 28800.
    if (screenWidth <= 0 || screenHeight <= 0) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect g = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
        screenWidth = tw(g.width());
        screenHeight = tw(g.height());
    }
    // The layout is replaced as a whole, never altered, so everything placed from the old one has
    // to be placed again, as the next lines do.
    m_layout = std::make_unique<TopBarLayout>(screenWidth, screenHeight, m_console.mainState().oneConsole);
    placeControls();
    // The page buttons keep whether they are shown.
    const auto places = m_layout->pageButtons(m_dualViewMode);
    for (int i = 0; i < TopBarLayout::PageButtonCount; ++i)
        pageButtons[size_t(i)]->setGeometry(pxRect(places[size_t(i)]));
}

void frmTop::Form_Unload()
{
    if (!m_loaded)
        return;
    // Cleared before MIDI is closed; with the test above, the engine is closed once for each load.
    m_loaded = false;
    if (auto *engine = m_console.find<MIDIEngine>())
        engine->closeMIDI();
}

double frmTop::bottomTwips() const
{
    // Gives 0 before the load and after the unload. Only y needs converting, as the layout's
    // height is already in twips.
    return m_loaded ? tw(y()) + m_layout->height : 0;
}

void frmTop::placeControls()
{
    const TopBarLayout &l = *m_layout;
    setGeometry(0, 0, px(l.width), px(l.height));
    cmdPlaybackMode->setGeometry(pxRect(l.playbackMode));
    cmdProgramingMode->setGeometry(pxRect(l.programingMode));
    for (int i = 0; i < TopBarLayout::MenuCount; ++i)
        cmdTop[size_t(i)]->setGeometry(pxRect(l.menu[size_t(i)]));
    cmdBlackOut->setGeometry(pxRect(l.blackOut));
    lblDateTime->setGeometry(pxRect(l.clock));
    showViewButtons();
}

void frmTop::showViewButtons()
{
    // The visible buttons are counted first because the place of each one depends on how many are
    // shown in all.
    int shown = 0;
    for (int i = 0; i < TopBarViews::ButtonCount; ++i)
        shown += m_views->button(i).visible;
    for (int i = 0; i < TopBarViews::ButtonCount; ++i) {
        const TopBarViews::Button &b = m_views->button(i);
        ButtonPlus *button = cmdLayers[size_t(i)];
        // Hidden buttons are placed and captioned too, so one that becomes visible needs no extra
        // step.
        button->setGeometry(pxRect(m_layout->view(i, shown)));
        button->setText(b.caption);
        button->setFaceColor(b.colour);
        button->setVisible(b.visible);
    }
}

void frmTop::layoutPageButtons()
{
    // Dual view mode changes the places, so they are worked out afresh here instead of being
    // remembered.
    const auto places = m_layout->pageButtons(m_dualViewMode);
    for (int i = 0; i < TopBarLayout::PageButtonCount; ++i) {
        pageButtons[size_t(i)]->setGeometry(pxRect(places[size_t(i)]));
        pageButtons[size_t(i)]->show();
    }
}

void frmTop::hidePageButtons()
{
    for (ButtonPlus *b : pageButtons)
        b->hide();
}

void frmTop::closeEvent(QCloseEvent *event)
{
    // The bar lives as long as the console: the exit button ends the program.
    event->ignore();
}

// --- the menu buttons -----------------------------------------------------------------------------------

void frmTop::triggerMainEntry(const QString &menu, const QString &text) const
{
    // The text must match exactly, blanks included: the settings entry ends in one. The first
    // match decides; if it is disabled, or if nothing matches, the click has no effect.
    for (QAction *action : m_main.menuNamed(menu)->actions()) {
        if (action->text() == text) {
            if (action->isEnabled())
                action->trigger();
            return;
        }
    }
}

void frmTop::cmdTop_Click(int index)
{
    Prompter &prompter = m_console.prompter();
    // The lower left corner of the button in screen coordinates, where its menu drops down. An
    // index outside the row gets an empty point, which is not used, as the switch then ends in its
    // default.
    const QPoint below = index >= 0 && index < TopBarLayout::MenuCount
                             ? cmdTop[size_t(index)]->mapToGlobal(QPoint(0, cmdTop[size_t(index)]->height()))
                             : QPoint();
    switch (index) {
    case 0:
        triggerMainEntry(QStringLiteral("File"), QStringLiteral("Exit"));
        break;
    case 1:
        m_main.menus().Prefrences()->popup(below);
        break;
    case 2:
        triggerMainEntry(QStringLiteral("File"), QStringLiteral("New"));
        break;
    case 3:
        // Only a notice: its answer is not looked at, and loading goes ahead once the message call
        // returns. Saving below works the same way.
        prompter.message(QStringLiteral("This function is only meant for loading a show from THIS Computer. Use backup "
                                        "to move the show to another computer."),
                         Prompter::Buttons::Ok, Prompter::Icon::Critical);
        triggerMainEntry(QStringLiteral("File"), QStringLiteral("Load"));
        break;
    case 4:
        prompter.message(QStringLiteral("This function is only meant for saving a show to THIS Computer. Use "
                                        "backup/restore to move this show to another computer."),
                         Prompter::Buttons::Ok, Prompter::Icon::Critical);
        triggerMainEntry(QStringLiteral("File"), QStringLiteral("Save As..."));
        break;
    case 5:
        clkPatchMenu->popup(below);
        break;
    case 6:
        m_console.hooks().get<ShowVisualiserHooks>().quillonVisualizer_Click();
        break;
    case 7:
        triggerMainEntry(QStringLiteral("File"), QStringLiteral("Backup and Restore"));
        break;
    case 9:
        clkHelp->popup(below);
        break;
    // Index 8, Settings, ends here on purpose: cmdTop_MouseDown has already opened it on the
    // press, and a case for it would open it twice.
    default:
        break;
    }
}

// Connected for all the menu buttons, but only the left press on index 8 acts; the others wait for
// their Click.
void frmTop::cmdTop_MouseDown(int index, int button)
{
    // Settings opens on the press, and always fresh.
    if (index == 8 && button == 1)
        triggerMainEntry(QStringLiteral("File"), QStringLiteral("Settings "));
}

// --- page commands, blackout, pause, clock ----------------------------------------------------------------

void frmTop::cmdClealAll_Click()
{
    m_console.hooks().get<ShowProgrammerHooks>().cmdCreateNew_Click(2);
}

void frmTop::cmdReleasePage_Click()
{
    // The same call as the button wizard's, which passes false instead of true. Without the
    // triggers the click does nothing.
    if (auto *triggers = m_console.find<ShortcutTriggers>())
        triggers->presses().releaseAllAndCreateNew(true);
}

void frmTop::cmdCreateButtonGroup_Click()
{
    // Looked up at each click and not kept, so the bar holds no pointer to a page window that may
    // be gone. One that exists but is not loaded is left alone.
    auto *window = m_main.findChild<frmSequenceShortcuts *>();
    if (window && window->isLoaded())
        window->addButtonGroup();
}

void frmTop::cmdResetPage_Click()
{
    auto *window = m_main.findChild<frmSequenceShortcuts *>();
    auto *menus = m_console.find<PageCommandMenus>();
    // The page commands work on the sequence page, so both the menus and a loaded page window are
    // needed; otherwise the click is dropped.
    if (menus && window && window->isLoaded())
        menus->pageCommands().cmdReset_Click();
}

void frmTop::cmdButtonMode_Click()
{
    auto *window = m_main.findChild<frmSequenceShortcuts *>();
    auto *menus = m_console.find<PageCommandMenus>();
    // The new caption is not written here: it arrives through releaseModeChanged and
    // setButtonModeCaption.
    if (menus && window && window->isLoaded())
        menus->pageCommands().cmdLockorStack_Click();
}

void frmTop::cmdButtonWizard_Click()
{
    if (auto *triggers = m_console.find<ShortcutTriggers>())
        triggers->presses().releaseAllAndCreateNew(false);
}

void frmTop::setGroupButtonText(const QString &text)
{
    // Index 2 is the row of cmdCreateButtonGroup in PageButtons.
    pageButtons[2]->setText(text);
}

void frmTop::setButtonModeCaption(const QString &text)
{
    // Index 4 is the row of cmdButtonMode in PageButtons.
    pageButtons[4]->setText(text);
}

void frmTop::cmdMasterPause_Click()
{
    // Acts on the playback that is current at the moment of the click, and passes true each time.
    if (PlaybackCommands *manager = PlaybackCommands::of(m_console))
        manager->setPause(m_console.showModel().currentPlayback, true);
}

void frmTop::setSubmasterPage(SubmasterPage *page)
{
    // A null page is allowed: the blackout button then falls back to switching the main window's
    // blackout itself.
    m_page = page;
    if (page) {
        connect(page, &SubmasterPage::blackOutColourChanged, this, &frmTop::mirrorBlackOut);
        // The signal reports only later changes, so the page's present colour is taken over at
        // once.
        mirrorBlackOut(page->blackOutColour);
    }
}

void frmTop::cmdBlackOut_Click()
{
    // The submaster page's toggle switches the main window's blackout, lights the wing's lamp and
    // tells both buttons.
    if (m_page) {
        // The button is not recoloured here; the page's blackOutColourChanged signal does that
        // through mirrorBlackOut.
        m_page->cmdBlackOut_Click();
        return;
    }
    // Without a page the button's own face is the state, read before the switch. A white face
    // means this click turns the blackout on: the face becomes 0 and the caption BLACKOUT appears.
    // The next click finds 0 and restores white.
    const bool on = cmdBlackOut->faceColor() == ButtonPlus::White;
    if (auto *blackout = m_console.find<GrandBlackout>())
        blackout->lblBlackout_Click();
    mirrorBlackOut(on ? 0 : ButtonPlus::White);
}

void frmTop::mirrorBlackOut(int colour)
{
    cmdBlackOut->setFaceColor(colour);
    // Any colour but white counts as blackout on and shows the caption.
    cmdBlackOut->setText(colour == ButtonPlus::White ? QString() : QStringLiteral("BLACKOUT"));
}

void frmTop::showTime()
{
    // The clock object decides from the mode and the time whether anything is to be updated; on
    // false the label keeps its text and visibility.
    if (!m_clock.showTime(m_programingMode, m_console.clock().now()))
        return;
    // The text is compared first, so ticks that bring the same caption do not touch the label.
    if (lblDateTime->text() != m_clock.caption())
        lblDateTime->setText(m_clock.caption());
    lblDateTime->setVisible(m_clock.visible());
}

void frmTop::popUpViewMenu()
{
    // exec waits until the menu is closed, unlike the popup calls in cmdTop_Click, which return at
    // once.
    ClkLayerMenu->exec(QCursor::pos());
}
