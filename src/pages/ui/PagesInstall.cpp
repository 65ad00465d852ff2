#include "pages/ui/PagesInstall.h"
#include "core/Console.h"
#include "core/HookKeeper.h"
#include "core/MidiLamps.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "core/UserModeLock.h"
#include "core/ui/WindowPlacement.h"
#include "engine/PlaybackManager.h"
#include "pages/EnginePagePlaybacks.h"
#include "pages/PagesSequencePort.h"
#include "pages/SequencePages.h"
#include "pages/ui/PagesShowHooks.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "platform/EngineLock.h"
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QSlider>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <initializer_list>

namespace {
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
    auto *view = new EnginePagePlaybacks(manager.queries(), manager.commands());
    auto *keeper = new HookKeeper(console.hooks().install<PagePlaybackView>(*view), model);
    QObject::connect(keeper, &QObject::destroyed, [view] { delete view; });
    new PagesPlaybackHooks(model, console.hooks());
    QObject::connect(&model.groups(), &ButtonGroups::grandMasterChanged, &manager,
                     EngineLock::asEnginePart([&manager](int) { manager.commands().adjustGranmaster(); }));
}

// Saving a sequence names it after the page's buttons and writes it into the page's folder.
void answerSequenceSaves(Console &console, SequencePages &model)
{
    auto *port = new PagesSequencePort(model);
    auto *keeper = new HookKeeper(console.hooks().install<SequencePagesPort>(*port), model);
    QObject::connect(keeper, &QObject::destroyed, [port] { delete port; });
}

// The group deletion of the user-mode lock (the top bar's "Group Buttons" starts a new group).
void addGroupCommands(Console &console, frmSequenceShortcuts &window)
{
    UserModeLock::of(console).registerLockable(UserModeLock::PagesDeleteGroup, &window,
                                               [w = &window](bool enabled) { w->deleteGroupAllowed = enabled; });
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
                                            console.dataRoot().path(), &console.clock(), &main);
    // The top bar gives the window its place (installLive).
    // Like the main window it spans the screen and places itself: the other windows keep below it.
    main.windowPlacement().addStrip(window);
    // Its page tabs and the tools along its bottom edge stay free of a window placed over it.
    for (QWidget *tools : std::initializer_list<QWidget *>{window->frmPages, window->frmTapSync, window->frmDmxPilot,
                                                           window->cmdShowHideBottom, window->cmdSizeUpDown,
                                                           window->lblNewButton, window->sldrGrandMaster})
        main.windowPlacement().addTools(tools);
    // Its keys go through the one key router: a key no button or page takes runs the keyboard
    // commands (the key triggers answer PageKeyHandling for the buttons and pages).
    main.keyRouter().registerWindow(window, KeyRouter::Route::ThroughPages);
    auto *showHooks = new PagesShowHooks(*model, *window, console.showModel(), console.prompter(), console.hooks());
    if (auto *flows = console.find<ShowFileFlows>())
        QObject::connect(flows, &ShowFileFlows::showFileChanged, showHooks, &PagesShowHooks::followShowName);
    addGroupCommands(console, *window);

    QAction *show = main.menuNamed(QStringLiteral("View"))->addAction(frmSequenceShortcuts::Caption);
    show->setObjectName(QStringLiteral("clkViewSequenceShortcuts"));
    QObject::connect(show, &QAction::triggered, window, EngineLock::asWindowWork([window] { openWindow(*window); }));
    // Start-up places the main window after the installs: the window loads once the loop runs.
    QTimer::singleShot(0, window, [window] { openWindow(*window); });
}
