#include "core/ui/Main.h"
#include "core/ProgramExit.h"
#include "core/ui/WindowHelpers.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/GroupMenuCommands.h"
#include "core/KeyPadOpener.h"
#include "core/HookRegistry.h"
#include "core/MainPlaybackLink.h"
#include "core/PageKeyHandling.h"
#include "core/SequenceRegeneration.h"
#include "core/ShowModel.h"
#include "core/VirtualKeys.h"
#include "core/ui/DeskDesign.h"
#include "core/ui/Dialog.h"
#include "core/ui/FormPosition.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/MainMenus.h"
#include "core/ui/PlaybackPanel.h"
#include "core/ui/ScrollPage.h"
#include "core/ui/WindowPlacement.h"
#include "platform/ui/QtPrompter.h"
#include "platform/Twips.h"
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressDialog>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

Main::Main(Console &console, QWidget *parent)
    : QMainWindow(parent), m_console(console), m_keyCommands(console), m_menus(new MainMenus(this)),
      m_panel(new PlaybackPanel(this)),
      m_keyRouter(new KeyRouter(
          m_keyCommands, [&console]() -> PageKeyHandling & { return console.hooks().get<PageKeyHandling>(); },
          this)),
      m_placement(new WindowPlacement(*this, this))
{
    setObjectName(QStringLiteral("Main"));
    WindowHelpers::of(console); // the console's window helpers go with the first main window
    setWindowTitle(console.mainState().windowTitle());
    // The desk on a page: start-up lays it out at its design size and scales it to what the window
    // gives it (12 % of the screen's height); only below its legibility floor does it scroll.
    auto *body = new ScrollPage(*this);
    body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body->setMinimumSize(body->minimumSizeHint().width(), 1);
    auto *rows = new QVBoxLayout(body->page());
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(m_panel);
    m_desk = new DeskDesign(*body);
    setAcceptDrops(true);
    resize(1024, 160);
    // "Advanced" on the menu bar too, beside the subsystems' menus (the top bar's Tools button pops
    // the same menu up).
    menuNamed(QStringLiteral("File"));
    menuBar()->addMenu(m_menus->Prefrences());
    showStatusBesideTheMenus();
    // Main's keys go to the button pages, except while a scene name is being typed.
    MainState &state = console.mainState();
    m_keyRouter->registerWindow(this, KeyRouter::Route::ThroughPages,
                                [&state](int, int) { return !state.sequenceDetailsEditing; });
    connect(m_menus, &MainMenus::Prefrences_Click, this, &Main::Prefrences_Click);
    connect(m_menus, &MainMenus::selectgroup_Click, this, &Main::selectgroup_Click);
    setMenuCommand(QStringLiteral("renamefixture"), [this] { renamefixture_Click(); });
    connectPanel();
    connectSelection();
}

Main::~Main() = default;

// The status line shares the menu bar's line, at its right, where the menus leave it room: a line
// of its own below the desk would take a fifth of the low strip from the desk's rows. The status
// bar keeps the messages (what the subsystems write to and read from) and is not shown itself.
void Main::showStatusBesideTheMenus()
{
    auto *text = new QLabel(menuBar());
    text->setObjectName(QStringLiteral("statusText"));
    text->setContentsMargins(0, 0, 8, 0);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    menuBar()->setCornerWidget(text, Qt::TopRightCorner);
    // The menu bar lays its corner out as it is given it or shown, not as its text grows: a longer
    // line (a new show's name) would keep the room of the one before, its start cut off. Given the
    // corner again, it makes room for the whole line.
    connect(statusBar(), &QStatusBar::messageChanged, text, [this, text](const QString &line) {
        text->setText(line);
        menuBar()->setCornerWidget(text, Qt::TopRightCorner);
    });
    statusBar()->hide();
}

QMenu *Main::menuNamed(const QString &title)
{
    for (QAction *action : menuBar()->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return menuBar()->addMenu(title);
}

QMenu *Main::popupMenu(const QString &title) const
{
    return m_menus->menu(title);
}

QAction *Main::menuCommand(const QString &name) const
{
    return m_menus->command(name);
}

void Main::setMenuCommand(const QString &name, std::function<void()> command)
{
    m_menus->setCommand(name, std::move(command));
}

void Main::showPopupMenu(const QString &title)
{
    if (QMenu *menu = popupMenu(title))
        menu->popup(QCursor::pos());
}

void Main::connectSelection()
{
    FixtureSelection &selection = FixtureSelection::of(m_console);
    connect(&selection, &FixtureSelection::fixtureMenuRequested, this,
            [this] { showPopupMenu(MainMenus::EditCurrentFixture); });
    connect(&selection, &FixtureSelection::groupMenuRequested, this, [this] { showPopupMenu(MainMenus::Groups); });
    // The layout window's keys go to the button pages, as the main window's own do.
    connect(&selection, &FixtureSelection::layoutKeyDown, this, [this](int key, int shift) {
        if (const int code = VirtualKeys::fromQtKey(key, {}))
            m_keyRouter->keyDown(code, shift, KeyRouter::Route::ThroughPages);
    });
    connect(&selection, &FixtureSelection::layoutKeyUp, this, [this](int key, int shift) {
        if (const int code = VirtualKeys::fromQtKey(key, {}))
            m_keyRouter->keyUp(code, shift, KeyRouter::Route::ThroughPages);
    });
}

void Main::selectgroup_Click(int index)
{
    if (m_console.hooks().get<GroupMenuCommands>().selectgroup_Click(index))
        return;
    // "Deselect All Groups ": the layout's clear convention.
    if (index == 0)
        FixtureSelection::of(m_console).clearSelection();
}

// --- dropped files ----------------------------------------------------------------------------------

void Main::setDropHandler(const QString &ext, DropHandlerTable::Handler handler)
{
    m_drops.set(ext, std::move(handler));
}

void Main::Form_OLEDragDrop(const QStringList &files)
{
    m_drops.drop(files, m_console.prompter());
}

void Main::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Main::dropEvent(QDropEvent *event)
{
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls())
        files << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    event->acceptProposedAction();
    Form_OLEDragDrop(files);
}

// --- the playback panel -------------------------------------------------------------------------------

void Main::connectPanel()
{
    MainState &state = m_console.mainState();
    connect(m_panel, &PlaybackPanel::sequenceDetailsEditingChanged, this,
            [&state](bool editing) { state.sequenceDetailsEditing = editing; });
    connect(m_panel, &PlaybackPanel::txtSequenceDetails_Change, this, [this](const QString &text) {
        m_console.hooks().get<MainPlaybackLink>().setSceneName(m_console.showModel().currentPlayback, 0, text);
    });
    connect(m_panel, &PlaybackPanel::txtfadeTime_Click, this, &Main::txtfadeTime_Click);
    connect(m_panel, &PlaybackPanel::playbackChosen, this, [this](int number) {
        m_console.showModel().currentPlayback = int16_t(number);
        useseqfadecheck_Click();
    });
}

void Main::txtfadeTime_Click(int index)
{
    QWidget *keypad = m_console.hooks().get<KeyPadOpener>().showKeyPad(QStringLiteral("txtfadeTime"), index);
    if (!keypad)
        return;
    // At the main window's lower right: 650 twips in from its right edge, 350 up from its bottom.
    const QRect main = frameGeometry();
    QRect pad = keypad->frameGeometry();
    pad.moveTo(main.x() + main.width() - pad.width() - Twips::toPixels(650, logicalDpiX()),
               main.y() + main.height() - pad.height() - Twips::toPixels(350, logicalDpiY()));
    keypad->move(clearOfTimeBoxes(pad).topLeft());
}

// The keypad must leave the time boxes it fills in to be seen, and stay on the screen: on a main
// window lower than the keypad it goes below the window, else above it.
QRect Main::clearOfTimeBoxes(QRect pad) const
{
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    QRect boxes;
    for (int i = 0; i < PlaybackPanel::FadeTimeBoxes; ++i)
        if (QLineEdit *box = m_panel->txtfadeTime(i); box && box->isVisible())
            boxes |= QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
    if (pad.intersects(boxes)) {
        const QRect main = frameGeometry();
        pad.moveTop(main.bottom() + 1);
        if (!area.isEmpty() && pad.bottom() > area.bottom())
            pad.moveBottom(main.top() - 1);
    }
    if (area.isEmpty())
        return pad;
    return WindowPlacement::wholeOnScreen(pad, area);
}

void Main::updateLoadedPlaybackCollection()
{
    LoadedPlaybackList &list = m_console.mainState().loadedPlaybacks;
    list.clear();
    try {
        for (const MainPlaybackLink::Window &window : m_console.hooks().get<MainPlaybackLink>().playbackWindows())
            if (window.visible)
                list.add(window.number, window.caption); // a repeated number keeps the first
    } catch (const std::exception &) {
        // The entries added so far stay; the list is asked for again the next time.
    }
}

void Main::updateSequenceDetails(const QString &theDetail)
{
    m_panel->txtSequenceDetails()->setText(theDetail);
}

void Main::Prefrences_Click()
{
    updateLoadedPlaybackCollection();
    for (const LoadedPlaybackList::Entry &entry : m_console.mainState().loadedPlaybacks)
        m_panel->addPlaybackChoice(entry.caption, entry.number);
}

void Main::useseqfadecheck_Click()
{
    m_console.hooks().get<MainPlaybackLink>().updateDisplayData(m_console.showModel().currentPlayback);
}

// --- regenerating the sequences -------------------------------------------------------------------

namespace {
// The progress window of the regeneration, repainted between sequences.
class ProgressWindow : public SequenceRegeneration::Progress
{
public:
    ProgressWindow(QWidget *parent, const Prompter &prompter) : m_parent(parent), m_prompter(prompter) {}
    void open(int maximum, const QString &text) override
    {
        m_dialog = std::make_unique<QProgressDialog>(text, QString(), 0, maximum, m_parent);
        m_dialog->setObjectName(QStringLiteral("Progress"));
        m_dialog->setMinimumDuration(0);
        // Over the window the refresh was asked from, not below the main window and the pages.
        QtPrompter::placePrompt(*m_dialog, m_prompter);
        m_dialog->show();
        m_dialog->repaint();
    }
    void advance(int value, const QString &text) override
    {
        m_dialog->setValue(value);
        m_dialog->setLabelText(text);
        m_dialog->repaint();
    }
    void close() override { m_dialog.reset(); }

private:
    QWidget *m_parent;
    const Prompter &m_prompter;
    std::unique_ptr<QProgressDialog> m_dialog;
};
} // namespace

void Main::clkRefreshSequences_Click()
{
    ProgressWindow progress(this, m_console.prompter());
    SequenceRegeneration(m_console).clkRefreshSequences_Click(progress);
}

// --- the name window ------------------------------------------------------------------------------

Dialog &Main::nameDialog()
{
    if (!m_dialog)
        m_dialog = new Dialog(m_console, this);
    return *m_dialog;
}

void Main::renamefixture_Click()
{
    nameDialog().openFixtureRename();
}

// --- window events -----------------------------------------------------------------------------------

void Main::changeEvent(QEvent *event)
{
    // Main.Form_Deactivate: the place is kept each time another window takes over.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        saveOrRestoreFormPosition(this, QStringLiteral("SET"), {}, &m_console.windowPositions());
    QMainWindow::changeEvent(event);
}

void Main::closeEvent(QCloseEvent *event)
{
    // The program's exit command (a child of the console) decides; without one the window closes.
    ProgramExit *exit = m_console.find<ProgramExit>();
    if (exit && !exit->mainCloseRequested()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
