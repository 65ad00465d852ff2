#include "pages/ui/PagesInstall.h"
#include "core/Console.h"
#include "core/MidiLamps.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "core/StartupHooks.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "core/ui/UserModeLock.h"
#include "core/ui/WindowPlacement.h"
#include "engine/PlaybackManager.h"
#include "pages/EnginePagePlaybacks.h"
#include "pages/PagesSequencePort.h"
#include "pages/SequencePages.h"
#include "pages/ui/PagesShowHooks.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "platform/Twips.h"
#include "programming/PlaybackProgramming.h"
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {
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

void answerPlaybacks(PlaybackManager &manager, SequencePages &model)
{
    auto *view = new EnginePagePlaybacks(manager);
    model.ports().setPlaybacks(view);
    QObject::connect(&model, &QObject::destroyed, [view] { delete view; });

    const QPointer<SequencePages> pages(&model);
    PlaybackHooks &hooks = manager.hooks();
    hooks.refreshPageOnly = [pages] {
        if (pages)
            pages->refreshPageOnly();
    };
    hooks.setMultiCollectionToNothing = [pages] {
        if (pages)
            pages->multiCollection.clear();
    };
    hooks.addToMultiCollection = [pages](const QString &name) {
        if (!pages)
            return;
        auto entry = std::make_shared<clsSequence>();
        entry->theName = name;
        pages->multiCollection.push_back(entry);
    };
    hooks.tempoScope = [pages] { return pages ? pages->tempoScope() : QStringLiteral("Audio Only"); };
    // Until the submaster page answers it, the pages window's grand master is the one on stage.
    hooks.grandMasterPosition = [pages] { return pages ? pages->groups().grandMaster : 100; };
    QObject::connect(&model.groups(), &ButtonGroups::grandMasterChanged, &manager,
                     [&manager](int) { manager.adjustGranmaster(); });
    manager.runHooks().updateFadeOutText = [pages](const QString &sequence, int percent) {
        if (pages)
            pages->updateFadeOutText(sequence, percent);
    };
}

void registerShowHooks(Console &console, SequencePages &model, frmSequenceShortcuts &window)
{
    ShowFileFlows *flows = console.find<ShowFileFlows>();
    if (!flows)
        return;
    auto *hooks = new PagesShowHooks(model, window, console.showModel(), console.prompter());
    flows->hooks().setPages(hooks);
    QObject::connect(&model, &QObject::destroyed, [alive = QPointer<ShowFileFlows>(flows), hooks] {
        if (alive)
            alive->hooks().setPages(nullptr);
        delete hooks;
    });
}

// Saving a sequence names it after the page's buttons and writes it into the page's folder.
void answerSequenceSaves(Console &console, SequencePages &model)
{
    PlaybackProgramming *programming = console.find<PlaybackProgramming>();
    if (!programming)
        return;
    auto *port = new PagesSequencePort(model);
    programming->setPages(port);
    QObject::connect(&model, &QObject::destroyed, [alive = QPointer<PlaybackProgramming>(programming), port] {
        if (alive)
            alive->setPages(nullptr);
        delete port;
    });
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
                                    MidiLamps::of(console), &console);
    model->setShowName(console.showModel().showName);
    if (auto *manager = console.find<PlaybackManager>())
        answerPlaybacks(*manager, *model);
    answerSequenceSaves(console, *model);

    auto *window = new frmSequenceShortcuts(*model, console.mainState(), console.prompter(),
                                            console.dataRoot().path(), &main);
    // Until the top bar exists its place is the main window's: the pages window opens below it and
    // leaves its menus free.
    window->topBarBottom = [&main] { return (main.frameGeometry().bottom() + 1) * double(Twips::PerPixelAt96Dpi); };
    window->dualMode = [&console] { return StartupHookRegistry::of(console).hooks().getDualMode(); };
    main.installEventFilter(new TopBarFollower(*window, window));
    // Like the main window it spans the screen and places itself: the other windows keep below it.
    main.windowPlacement().addStrip(window);
    // Its keys go through the one key router: a key no button or page takes runs the keyboard
    // commands (the key triggers answer PageKeyHandling for the buttons and pages).
    main.keyRouter().registerWindow(window, KeyRouter::Route::ThroughPages);
    registerShowHooks(console, *model, *window);
    addGroupCommands(console, main, *model, *window);

    QAction *show = main.menuNamed(QStringLiteral("View"))->addAction(frmSequenceShortcuts::Caption);
    show->setObjectName(QStringLiteral("clkViewSequenceShortcuts"));
    QObject::connect(show, &QAction::triggered, window, [window] { openWindow(*window); });
    // Start-up places the main window after the installs: the window loads once the loop runs.
    QTimer::singleShot(0, window, [window] { openWindow(*window); });
}
