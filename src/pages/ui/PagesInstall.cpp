#include "pages/ui/PagesInstall.h"
#include "core/Console.h"
#include "core/HookKeeper.h"
#include "core/MidiLamps.h"
#include "core/ShowModel.h"
#include "core/StartupHooks.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "core/UserModeLock.h"
#include "core/ui/WindowPlacement.h"
#include "engine/PlaybackManager.h"
#include "pages/EnginePagePlaybacks.h"
#include "pages/PagesSequencePort.h"
#include "pages/SequencePages.h"
#include "pages/ui/PagesShowHooks.h"
#include "pages/ui/PagesWindowPlace.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "platform/Twips.h"
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QTimer>

namespace {
// The pages window's place: below the main window (the top bar's stand-in), dual view as start-up
// says.
class MainWindowPlace : public PagesWindowPlace
{
public:
    MainWindowPlace(Console &console, Main &main) : m_console(console), m_main(main) {}
    std::optional<double> topBarBottom() const override
    {
        return (m_main.frameGeometry().bottom() + 1) * double(Twips::PerPixelAt96Dpi);
    }
    bool dualMode() const override { return m_console.hooks().get<StartupDualModeHooks>().getDualMode(); }

private:
    Console &m_console;
    Main &m_main;
};

// The window system places the main window after start-up asked for it: the pages window follows
// the place the top bar's stand-in really takes.
class TopBarFollower : public QObject
{
public:
    TopBarFollower(frmSequenceShortcuts &window, QObject *parent) : QObject(parent), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_window.isLoaded())
            m_window.placeBelowTopBar();
        return QObject::eventFilter(watched, event);
    }

private:
    frmSequenceShortcuts &m_window;
};

// What the playbacks ask of the button pages. A child of the pages model, installed while it lives.
class PagesPlaybackHooks : public QObject, public ButtonPageHooks
{
public:
    PagesPlaybackHooks(SequencePages &model, HookRegistry &hooks)
        : QObject(&model), m_model(model), m_registration(hooks.install<ButtonPageHooks>(*this))
    {
    }
    void refreshPageOnly() override { m_model.refreshPageOnly(); }
    void setMultiCollectionToNothing() override { m_model.multiCollection.clear(); }
    void addToMultiCollection(const QString &name) override
    {
        auto entry = std::make_shared<clsSequence>();
        entry->theName = name;
        m_model.multiCollection.push_back(entry);
    }
    QString tempoScope() override { return m_model.tempoScope(); }
    void updateFadeOutText(const QString &sequence, int percent) override
    {
        m_model.updateFadeOutText(sequence, percent);
    }

private:
    SequencePages &m_model;
    HookRegistration m_registration;
};

void answerPlaybacks(Console &console, PlaybackManager &manager, SequencePages &model)
{
    auto *view = new EnginePagePlaybacks(manager);
    auto *keeper = new HookKeeper(console.hooks().install<PagePlaybackView>(*view), model);
    QObject::connect(keeper, &QObject::destroyed, [view] { delete view; });
    new PagesPlaybackHooks(model, console.hooks());
    QObject::connect(&model.groups(), &ButtonGroups::grandMasterChanged, &manager,
                     [&manager](int) { manager.adjustGranmaster(); });
}

// Saving a sequence names it after the page's buttons and writes it into the page's folder.
void answerSequenceSaves(Console &console, SequencePages &model)
{
    auto *port = new PagesSequencePort(model);
    auto *keeper = new HookKeeper(console.hooks().install<SequencePagesPort>(*port), model);
    QObject::connect(keeper, &QObject::destroyed, [port] { delete port; });
}

// The group commands of the user-mode lock. Until the top bar exists, menu entries stand in for its
// "Group Buttons" button: one makes a group lined up with its submaster column, the other arms the
// page so that the next press and drag draws the rectangle.
void addGroupCommands(Console &console, Main &main, SequencePages &model, frmSequenceShortcuts &window)
{
    UserModeLock &lock = UserModeLock::of(console);
    lock.registerLockable(UserModeLock::PagesDeleteGroup, &window,
                          [w = &window](bool enabled) { w->deleteGroupAllowed = enabled; });
    QMenu *view = main.menuNamed(QStringLiteral("View"));
    QAction *create = view->addAction(QStringLiteral("Group Buttons"));
    create->setObjectName(QStringLiteral("cmdCreateButtonGroup"));
    QObject::connect(create, &QAction::triggered, &window, [w = &window] {
        if (w->isLoaded())
            w->addButtonGroup();
    });
    QAction *draw = view->addAction(QStringLiteral("Draw Button Group on Page"));
    draw->setObjectName(QStringLiteral("clkDrawButtonGroup"));
    QObject::connect(draw, &QAction::triggered, &window, [w = &window, m = &model] {
        if (w->isLoaded())
            m->groups().setGroupCreate(false);
    });
    lock.registerAction(UserModeLock::TopGroupButtons, create);
    lock.registerAction(UserModeLock::TopGroupButtons, draw);
}

void openWindow(frmSequenceShortcuts &window)
{
    if (!window.isLoaded())
        window.Form_Load();
    window.show();
    window.raise();
}
} // namespace

void installPages(Console &console, Main &main)
{
    auto *model = new SequencePages(console.dataRoot().path(), console.prompter(), console.mainState(),
                                    MidiLamps::of(console), console.hooks(), &console);
    model->setShowName(console.showModel().showName);
    if (auto *manager = console.find<PlaybackManager>())
        answerPlaybacks(console, *manager, *model);
    answerSequenceSaves(console, *model);

    auto *window = new frmSequenceShortcuts(*model, console.mainState(), console.prompter(),
                                            console.dataRoot().path(), &main);
    // Until the top bar exists its place is the main window's: the pages window opens below it and
    // leaves its menus free.
    window->setPlace(std::make_unique<MainWindowPlace>(console, main));
    main.installEventFilter(new TopBarFollower(*window, window));
    // Like the main window it spans the screen and places itself: the other windows keep below it.
    main.windowPlacement().addStrip(window);
    // Its keys go through the one key router: a key no button or page takes runs the keyboard
    // commands (the key triggers answer PageKeyHandling for the buttons and pages).
    main.keyRouter().registerWindow(window, KeyRouter::Route::ThroughPages);
    new PagesShowHooks(*model, *window, console.showModel(), console.prompter(), console.hooks());
    addGroupCommands(console, main, *model, *window);

    QAction *show = main.menuNamed(QStringLiteral("View"))->addAction(frmSequenceShortcuts::Caption);
    show->setObjectName(QStringLiteral("clkViewSequenceShortcuts"));
    QObject::connect(show, &QAction::triggered, window, [window] { openWindow(*window); });
    // Start-up places the main window after the installs: the window loads once the loop runs.
    QTimer::singleShot(0, window, [window] { openWindow(*window); });
}
