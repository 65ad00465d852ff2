#include "app/CalveroProgram.h"
#include "app/AppUiHooks.h"
#include "app/HookCensus.h"
#include "app/InstanceLock.h"
#include "app/MainShutdown.h"
#include "app/MainStartup.h"
#include "app/ProgramEnd.h"
#include "core/Console.h"
#include "core/miscGlobalFunctions.h"
#include "core/ui/Main.h"
#include "core/ui/MainMenus.h"
#include "maintenance/ui/MaintenanceInstall.h"
#include "core/ui/OptionsInstall.h"
#include "core/ui/ShowFileInstall.h"
#include "core/UserModeLock.h"
#include "engine/ui/DmxOutputInstall.h"
#include "engine/ui/EngineInstall.h"
#include "attributes/ui/AttributesInstall.h"
#include "automation/ui/AutomationInstall.h"
#include "live/ui/LiveInstall.h"
#include "live/ui/frmTop.h"
#include "core/ui/ButtonPlus.h"
#include "matrix/ui/MatrixInstall.h"
#include "visual/MediaBackend.h"
#include "visual/ui/VisualInstall.h"
#include "pages/ui/PagesInstall.h"
#include "palette/ui/PaletteInstall.h"
#include "presets/ui/PresetsInstall.h"
#include "patch/ui/PatchInstall.h"
#include "platform/BesideWork.h"
#include "platform/DataRoot.h"
#include "maintenance/RestoreJournal.h"
#include "platform/AudioCapture.h"
#include "platform/MidiBackend.h"
#include "platform/WindowPositionStore.h"
#include "platform/ui/QtPrompter.h"
#include "profiles/ui/ProfilesInstall.h"
#include "programming/ui/ProgrammingInstall.h"
#include "shapes/ui/ShapesInstall.h"
#include "stage/ui/StageInstall.h"
#include "triggers/ui/TriggersInstall.h"
#include <QAction>
#include <QApplication>
#include <QPixmapCache>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace
{

// The program's own stand-ins for what the caller did not give.
struct Defaults {
    std::unique_ptr<QtPrompter> prompter;
    std::unique_ptr<SystemProgramEnd> end;
    std::unique_ptr<QSettingsWindowPositionStore> positions;
    std::unique_ptr<CalveroProgram::Devices> devices;
};

void fillDefaults(CalveroProgram::Options &options, Defaults &defaults, const QString &dataRoot)
{
    if (!options.prompter) {
        defaults.prompter = std::make_unique<QtPrompter>();
        options.prompter = defaults.prompter.get();
    }
    if (!options.end) {
        defaults.end = std::make_unique<SystemProgramEnd>();
        options.end = defaults.end.get();
    }
    if (!options.positions) {
        defaults.positions = std::make_unique<QSettingsWindowPositionStore>(
            DataRoot(dataRoot).filePath(QString::fromLatin1(QSettingsWindowPositionStore::FileName)));
        options.positions = defaults.positions.get();
    }
    if (!options.devices) {
        defaults.devices = std::make_unique<CalveroProgram::Devices>();
        options.devices = defaults.devices.get();
    }
}

// Every entry of a top-level menu, when the menu exists.
void lockMenuEntry(UserModeLock &lock, Main &main, const QString &menu, const QString &entry, const QString &name)
{
    for (QAction *action : main.menuNamed(menu)->actions())
        if (action->text() == entry)
            lock.registerAction(name, action);
}

} // namespace

void CalveroProgram::Devices::installDmx(Console &console, Main &main)
{
    installDmxOutput(console, main);
}

std::unique_ptr<MidiBackend> CalveroProgram::Devices::midiBackend()
{
    return nullptr;
}

std::unique_ptr<AudioCapture> CalveroProgram::Devices::audioCapture(Console &)
{
    return nullptr;
}

void CalveroProgram::Devices::built(Console &, Main &)
{
}

void CalveroProgram::installSubsystems(Console &console, Main &main, const Options &options)
{
    QPixmapCache::setCacheLimit(PixmapCacheKb);
    BesideWork::handLargeBlocksBack();
    // Before the engine's install starts the frame clock: the backend's first start may fork a
    // plugin scanner, whose cost to every page of the console falls here, not on a frame.
    MediaBackend::bringUp();
    // Show files first: the later installs rely on its flows. The DMX output sends
    // the engine's frames, so it follows the engine.
    installShowFiles(console, main);
    installShowMaintenance(console, main);
    installOptions(console, main);
    installEngine(console, main);
    if (options.devices)
        options.devices->installDmx(console, main);
    installProfiles(console, main);
    installPatch(console, main);
    installProgramming(console, main);
    installPages(console, main);
    installTriggers(console, main);
    installPresets(console, main);
    installPalette(console, main);
    installAttributes(console, main);
    installLive(console, main, options.devices ? options.devices->midiBackend() : nullptr);
    installShapes(console, main);
    installAutomation(console, main, {}, options.devices ? options.devices->audioCapture(console) : nullptr);
    installMatrix(console, main);
    installStage(console, main);
    installVisual(console, main);
    // Later subsystems go here, each installing the hooks it answers and its lockable commands.
    HookCensus::log(console.hooks());
}

void CalveroProgram::registerLockables(Console &console, Main &main)
{
    UserModeLock &lock = UserModeLock::of(console);
    // The top bar's buttons, and the main window's menu entries that do the same.
    if (auto *bar = main.findChild<frmTop *>()) {
        const std::pair<QString, QWidget *> buttons[] = {
            {UserModeLock::TopTools, bar->cmdTop[1]},
            {UserModeLock::TopNew, bar->cmdTop[2]},
            {UserModeLock::TopLoad, bar->cmdTop[3]},
            {UserModeLock::TopSave, bar->cmdTop[4]},
            {UserModeLock::TopPatch, bar->cmdTop[5]},
            {UserModeLock::TopBackUp, bar->cmdTop[7]},
            {UserModeLock::TopGroupButtons, bar->pageButtons[2]},
            {UserModeLock::TopResetPage, bar->pageButtons[3]},
            {UserModeLock::TopDefaultMode, bar->pageButtons[4]},
            {UserModeLock::TopButtonWizard, bar->pageButtons[5]},
            {UserModeLock::ProgrammingModeButton, bar->cmdProgramingMode},
        };
        for (const auto &[name, button] : buttons)
            lock.registerControl(name, button);
        if (QAction *remove = bar->ClkLayerMenu->findChild<QAction *>(QStringLiteral("clkDeleterLayer")))
            lock.registerAction(UserModeLock::TopDeleteView, remove);
    }
    lockMenuEntry(lock, main, QStringLiteral("File"), QStringLiteral("New"), UserModeLock::TopNew);
    lockMenuEntry(lock, main, QStringLiteral("File"), QStringLiteral("Load"), UserModeLock::TopLoad);
    lockMenuEntry(lock, main, QStringLiteral("File"), QStringLiteral("Save"), UserModeLock::TopSave);
    lockMenuEntry(lock, main, QStringLiteral("File"), QStringLiteral("Save As..."), UserModeLock::TopSave);
    lockMenuEntry(lock, main, QStringLiteral("File"), QStringLiteral("Backup and Restore"), UserModeLock::TopBackUp);
    lock.registerAction(UserModeLock::TopPatch, main.menuNamed(QStringLiteral("Patch"))->menuAction());
    lock.registerAction(UserModeLock::TopTools, main.menus().Prefrences()->menuAction());
    if (auto *saveAsButton = main.findChild<QWidget *>(QStringLiteral("cmdSaveChanges")))
        lock.registerControl(UserModeLock::SaveSequenceAsButton, saveAsButton);
    if (QAction *remove = main.menuCommand(QStringLiteral("removefixture")))
        lock.registerAction(UserModeLock::RemoveFixture, remove);
}

int CalveroProgram::run(const QString &dataRoot, Options options)
{
    Defaults defaults;
    fillDefaults(options, defaults, dataRoot);

    // One console per data root, tested before anything is shown or written.
    QDir().mkpath(dataRoot);
    InstanceLock instance(dataRoot);
    if (!instance.claim(*options.prompter))
        return 1;
    // A restore a crash interrupted is finished or taken back before anything reads the data folder,
    // the shipped data's seeding included (it would fill a place the restore had emptied).
    const QString restoreRepair = RestoreJournal::repairAtStart(dataRoot);
    QString error;
    QStringList unplaced;
    if (!DataRoot(dataRoot).ensure(DataRoot::shippedDataDir(), &error, &unplaced) && !QFileInfo(dataRoot).isDir()) {
        std::fprintf(stderr, "calvero: cannot prepare the data folder %s: %s\n", qPrintable(dataRoot),
                     qPrintable(error));
        return 1;
    }
    // Start-up looks for its show there, and the show dialogs open there.
    QDir().mkpath(DataRoot(dataRoot).filePath(QStringLiteral("Configurations")));

    Console console(dataRoot, options.prompter);
    if (options.manualTime)
        console.clock().useManualTime(*options.manualTime);
    console.setWindowPositionStore(options.positions);
    Main main(console);
    if (auto *qtPrompter = dynamic_cast<QtPrompter *>(options.prompter))
        qtPrompter->setParent(&main);
    AppUiHooks uiHooks(console, main);

    auto *startup = new MainStartup(console, main, *options.end, &console);
    startup->Form_Initialize();
    installSubsystems(console, main, options);
    registerLockables(console, main);
    new MainShutdown(console, main, *options.end);
    // Told once start-up has put up its own texts (the log has it already).
    if (!restoreRepair.isEmpty())
        QObject::connect(startup, &MainStartup::started, &console, [&console, restoreRepair] {
            console.hooks().get<StatusTextHooks>().showStatusText(restoreRepair);
        });
    startup->Form_Load();
    // What ships with the console and could not be put in place (a full disk at an update): the
    // console runs without it, and the operator learns which files are missing and why.
    if (!unplaced.isEmpty())
        console.prompter().message(UnplacedFiles.arg(QDir::toNativeSeparators(dataRoot), unplaced.join(QLatin1Char('\n'))),
                                   Prompter::Buttons::Ok, Prompter::Icon::Warning);
    options.devices->built(console, main);

    const int code = QApplication::exec();
    if (auto *qtPrompter = dynamic_cast<QtPrompter *>(options.prompter))
        qtPrompter->setParent(nullptr);
    return code;
}
