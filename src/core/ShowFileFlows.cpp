#include "core/ShowFileFlows.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FrameClockPause.h"
#include "core/MainState.h"
#include "core/MiscUiHooks.h"
#include "core/ShowFile.h"
#include "core/ShowFileMapping.h"
#include "core/ShowModel.h"
#include "core/VersionText.h"
#include "core/libParsePath.h"
#include "core/miscGlobalFunctions.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

namespace
{

const QString LoadError = QStringLiteral("Error loading Configuration File ");
const QString SaveError = QStringLiteral("error saving file ");
const QString CopyError = QStringLiteral("Show Not Fully Copied and Renamed:");
const QString StopPlaybacksFirst =
    QStringLiteral("Please stop all Playbacks before clearing Configuration. Please Try Again");

// Stages a copy of source's files and subfolders into target: nothing of target is replaced before
// the batch commits. Folders made for it are listed in made (parents first).
bool stageFolderCopy(const QString &source, const QString &target, SafeFileWriter::Batch &batch, QStringList &made,
                     QString *error)
{
    if (!QFileInfo(target).isDir()) {
        if (!QDir().mkdir(target)) {
            *error = QStringLiteral("cannot create the folder ") + target;
            return false;
        }
        made << target;
    }
    const QDir from(source);
    for (const QFileInfo &entry : from.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // What an interrupted save left behind is no file of the show.
        if (SafeFileWriter::isTemporaryName(entry.fileName()))
            continue;
        const QString destination = QDir(target).filePath(entry.fileName());
        if (entry.isDir()) {
            if (!entry.isSymLink() && !stageFolderCopy(entry.filePath(), destination, batch, made, error))
                return false;
            continue;
        }
        QByteArray bytes;
        QString why;
        if (!miscGlobalFunctions::readWholeFile(entry.filePath(), bytes, &why) || !batch.stage(destination, bytes, &why)) {
            *error = QStringLiteral("cannot copy ") + entry.filePath() + QStringLiteral(" to ") + destination +
                     QStringLiteral(": ") + why;
            return false;
        }
    }
    return true;
}

// A copy given up takes away the folders it made (its files were never put in place).
void removeMadeFolders(const QStringList &made)
{
    for (auto folder = made.crbegin(); folder != made.crend(); ++folder)
        QDir().rmdir(*folder);
}

// A show's name is also the name of its folders in Sequences and Palettes, and it is kept in
// Windows-1252 texts (ruz.ini, the stored paths of its sequences): "." and ".." would name the
// folders above them, and a character that code page lacks would not come back at the next start.
bool usableShowName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           Cp1252::toUnicode(Cp1252::fromUnicode(name)) == name;
}

QString versionNumbers()
{
    return MainState::versionText().mid(QStringLiteral("Version ").size());
}

// The status line's title with the version spelt as the caller's moment spells it: a loaded show's
// dotted (4.1.9), a new show's with minor and revision run together (4.19).
QString titleWith(const QString &version, const QString &showFile)
{
    return QStringLiteral("CalveroDMX Nightclub and Lounge Controller ") + version + QStringLiteral(" || Show Name: ") +
           libParsePath::parsePath(showFile, 4);
}

} // namespace

ShowFileFlows::ShowFileFlows(Console &console)
    : QObject(&console), m_console(console), m_model(console.showModel()), m_state(console.mainState())
{
    setObjectName(QStringLiteral("ShowFileFlows"));
}

QString ShowFileFlows::configurationsFolder() const
{
    return m_console.dataRoot().filePath(QStringLiteral("Configurations"));
}

template <class T> T &ShowFileFlows::hook()
{
    return m_console.hooks().get<T>();
}

QString ShowFileFlows::showTitle(const QString &showFile) const
{
    return titleWith(versionNumbers(), showFile);
}

void ShowFileFlows::showStatusText(const QString &text)
{
    m_statusText = text;
    hook<StatusTextHooks>().showStatusText(text);
    emit statusTextChanged(text);
}

FrameClockPause ShowFileFlows::pauseFrameClock()
{
    return FrameClockPause([this](bool on) {
        hook<ShowPlaybackHooks>().setFrameClockEnabled(on);
        hook<ShowLayoutHooks>().setSimulationTimerEnabled(on);
    });
}

void ShowFileFlows::writeStartupShow()
{
    IniFile::write(m_console.dataRoot().ruzIni(), QStringLiteral("StartupConfig"), QStringLiteral("File"),
                   m_model.showFilePath);
}

// --- loading ---------------------------------------------------------------------------------------

void ShowFileFlows::LOADCONFIG_Click()
{
    try {
        loadTheConfiguration(true, QString());
    } catch (const std::exception &e) {
        m_console.prompter().message(QString::fromLocal8Bit(e.what()));
    }
}

void ShowFileFlows::loadTheConfiguration(bool ask, const QString &filename)
{
    // The dialog is answered while the light goes on; a cancel changes nothing.
    QString path = filename;
    if (ask) {
        const auto chosen = askForShow();
        if (!chosen)
            return;
        path = *chosen;
    }
    {
        const FrameClockPause pause = pauseFrameClock();
        hook<WebRemoteHooks>().StopServer();
        hook<ShowLayoutHooks>().unloadFixtureList();
        hook<ShowVisualiserHooks>().unloadVisualiser();
        loadConfiguration(path, 0);
        if (m_model.showLoadSucceeded)
            analyseLoadedShow();
        // These run after a failed load too: the console must come back running the show it has.
        hook<ShowPlaybackHooks>().refreshShortcuts(0, true);
    }
    hook<ShowTopBarHooks>().cmdProgramingMode_Click();
    hook<ShowPaletteHooks>().cmdColor_Click();
    hook<ShowPlaybackHooks>().clkAddPlaybackControl(0, true, false, false);
    hook<ShowPatchHooks>().refreshLoadedFixtureTypes();
    applyBackgroundPictures();
}

QString ShowFileFlows::resolveShowPath(const QString &path) const
{
    const QString normalised = Paths::normalise(path);
    if (QFileInfo(normalised).isRelative())
        return Paths::resolveIn(configurationsFolder(), normalised);
    return Paths::resolve(normalised);
}

std::optional<QString> ShowFileFlows::askForShow()
{
    return m_console.prompter().openFileName(QStringLiteral("Load Show / Configuration"), configurationsFolder(),
                                             QStringLiteral("*.ACF"));
}

void ShowFileFlows::loadConfiguration(const QString &File, int Action)
{
    QString path = File;
    if (Action == 1) {
        const auto chosen = askForShow();
        if (!chosen) {
            // The operator's choice, not a failure: nothing is said and the show stays.
            m_model.showLoadSucceeded = false;
            return;
        }
        path = *chosen;
    }
    m_model.currentFilePath = path;
    const FrameClockPause pause = pauseFrameClock();

    // The bare pattern of the dialog names no file: nothing is read and the show stays.
    if (path.trimmed() != QLatin1String("*.ACF")) {
        ShowFileContents contents;
        QString reason;
        const QString resolved = resolveShowPath(path);
        if (!ShowFile::read(resolved, contents, &reason))
            return failLoad(reason);
        try {
            applyLoadedShow(contents);
        } catch (const std::exception &e) {
            return failLoad(QString::fromLocal8Bit(e.what()));
        }
        takeLoadedName(resolved);
        writeStartupShow();
        showStatusText(showTitle(m_model.showFilePath));
    }

    hook<ShowTopBarHooks>().switchSoftwareMode();
    hook<ShowPageHooks>().loadPageButtons();
    m_model.showLoadSucceeded = true;
    applyBackgroundPictures();
    emit loadFinished();
}

void ShowFileFlows::failLoad(const QString &reason)
{
    m_console.prompter().message(LoadError + reason);
    m_model.showLoadSucceeded = false;
}

void ShowFileFlows::applyLoadedShow(const ShowFileContents &contents)
{
    m_model.redimForMoreUniverses(contents.channelCount);
    hook<ShowPlaybackHooks>().resizeMyArrays();
    clear(1, m_model.channelCount, false);
    ShowFileMapping::applyTables(contents, m_model, m_reserved);
    ShowFileMapping::applyRoom(contents, m_state,
                               m_console.dataRoot().filePath(QStringLiteral("3dObjects/Wall Textures")));
    ShowFileMapping::applyExtension(contents, m_model);
    ShowFileMapping::applyFirstTypes(contents, m_model,
                                     [this](const QString &text) { emit loadStatus(text); });
    m_model.announceShowReplaced();
}

// A show read from Configurations becomes the current show. One read from anywhere else keeps the
// current name, so that no automatic save can put its contents over the current show's file: the
// next save asks where it goes instead.
void ShowFileFlows::takeLoadedName(const QString &path)
{
    if (inConfigurations(path) && usableShowName(libParsePath::parsePath(path, 4))) {
        setShowFile(libParsePath::parsePath(path, 6));
        m_foreignPreset.clear();
        return;
    }
    m_model.showChanged = true;
    m_foreignPreset = libParsePath::parsePath(path, 6);
}

void ShowFileFlows::setShowFile(const QString &fileName)
{
    const bool renamed = fileName != m_model.showFilePath;
    m_model.showFilePath = fileName;
    m_model.showName = libParsePath::parsePath(fileName, 4);
    if (renamed)
        emit showFileChanged();
}

void ShowFileFlows::showFileNotHeld()
{
    const QString name = libParsePath::parsePath(m_model.showFilePath, 6);
    m_foreignPreset = name.isEmpty() ? NewShowFile : name;
}

bool ShowFileFlows::inConfigurations(const QString &path) const
{
    const QString folder = QFileInfo(path).absoluteDir().canonicalPath();
    const QString configurations = QDir(configurationsFolder()).canonicalPath();
    return !configurations.isEmpty() && folder == configurations;
}

void ShowFileFlows::analyseLoadedShow()
{
    ShowModel &m = m_model;
    m.fixtureLayoutCount = m.fixtureCount;
    hook<ShowPatchHooks>().fixture_layout(1);
    hook<ShowProgrammerHooks>().loadsyncmem();
    hook<ShowLayoutHooks>().showFixtureList();

    for (size_t t = 1; t < m.fixtureProfiles.size(); ++t) {
        if (!m.fixtureProfiles[t])
            m.fixtureProfiles[t] = std::make_shared<ClsFixture>();
        m.fixtureProfiles[t]->findColorGoboDimmerChannels();
    }
    for (int i = 1; i <= m.fixtureCount && size_t(i) < m.fixturePanChannel.size(); ++i) {
        const size_t f = size_t(i);
        m.fixtureGoboRotationChannel[f] = 0, m.fixtureShutterChannel[f] = 0;
        m.fixturePanChannel[f] = 0, m.fixtureTiltChannel[f] = 0;
        m.fixtureTiltFineChannel[f] = 0, m.fixturePanFineChannel[f] = 0;
        m.fixtureDimmerChannel[f] = 0, m.fixtureFogChannel[f] = 0, m.fixtureFanChannel[f] = 0;
        m.fixtureColourFromMixer[f] = false;
        m.channelFadeOut[f] = false;
        if (m.fixtureAreaPanMax[f] == 0)
            m.resetAreaLimitsForFixture(i);
        hook<ShowPatchHooks>().analyseFixture(i);
    }
    std::fill(m.channelFixture.begin(), m.channelFixture.end(), 0);
    hook<ShowPatchHooks>().getFixtureDimmersandFoggers();
    hook<ShowPatchHooks>().findSyncChannels();
    for (size_t ch = 1; ch < m.strobeRateLow.size(); ++ch)
        if (m.strobeRateLow[ch] > 0)
            m.channelStrobing[ch] = true;
}

void ShowFileFlows::applyBackgroundPictures()
{
    hook<ShowPageHooks>().setBackgroundPictures(hook<ShowPageHooks>().backgroundOverride());
}

// --- saving ----------------------------------------------------------------------------------------

bool ShowFileFlows::saveConfiguration(bool askForOverwrite, bool askForFilename, bool renaming)
{
    Q_UNUSED(askForOverwrite) // the save dialog always confirms replacing a file
    if (askForFilename)
        hook<ShowVisualiserHooks>().unloadVisualiser();

    ShowFileContents contents;
    QString reason;
    try {
        if (!ShowFileMapping::capture(m_model, m_state, m_reserved, contents, &reason))
            return failSave(reason);
    } catch (const std::exception &e) {
        return failSave(QString::fromLocal8Bit(e.what()));
    }

    const bool ask =
        askForFilename || saveNeedsName() || libParsePath::parsePath(m_model.showFilePath, 6).isEmpty();
    QString path;
    if (ask) {
        const QString preset = saveNeedsName() ? m_foreignPreset : m_model.showFilePath;
        const auto chosen =
            m_console.prompter().saveFileName(QStringLiteral("Name and Save Show/Configuration File"),
                                              configurationsFolder(), QStringLiteral("(*.ACF)"), preset);
        if (!chosen)
            return false; // cancelled: nothing is written and nothing changes
        path = resolveShowPath(miscGlobalFunctions::withExtension(*chosen, QStringLiteral("ACF")));
        if (!confirmReplacing(*chosen, path))
            return false;
    } else {
        path = resolveShowPath(m_model.showFilePath);
    }
    m_model.currentFilePath = path;

    QDir().mkpath(configurationsFolder());
    // A file put outside Configurations is a copy (a stick, a backup): the running show stays the
    // one in Configurations, so that its next save does not follow the copy's name over another show.
    const bool ownFile = inConfigurations(path);
    const QString name = libParsePath::parsePath(path, 4);
    if (ownFile && !usableShowName(name))
        return failSave(QStringLiteral("%1: \"%2\" cannot be the name of a show (. and .. and letters "
                                       "outside the Western European set cannot be kept)")
                            .arg(path, name));
    // A new name carries the show's sequences and palettes along. Over another show, that show is
    // replaced as a whole or not at all: every file (the show's own included) is written beside its
    // target first, and only then does any take an old one's place.
    const QString fileName = libParsePath::parsePath(path, 6);
    const bool carry = ownFile && renaming && fileName != m_model.showFilePath;
    SafeFileWriter::Batch batch;
    QStringList made;
    if (!batch.stage(path, ShowFile::serialize(contents), &reason))
        return failSave(reason);
    if (carry && !resaveShow(libParsePath::parsePath(path, 4), batch, made, &reason)) {
        batch.abandon();
        removeMadeFolders(made);
        m_console.prompter().message(CopyError + reason);
        return false;
    }
    if (!batch.commit(&reason))
        return failSave(reason);
    if (!ownFile)
        return true;
    m_model.sequenceChanged = false;
    setShowFile(fileName);
    m_foreignPreset.clear();
    writeStartupShow();
    m_model.showChanged = false;
    return true;
}

// The dialog asked before replacing the file it named; a name typed without ".ACF", or in another
// case, reaches a different, existing show that it did not ask about.
bool ShowFileFlows::confirmReplacing(const QString &chosen, const QString &path)
{
    if (path == chosen || !QFileInfo::exists(path))
        return true;
    return m_console.prompter().message(ReplaceQuestion.arg(libParsePath::parsePath(path, 6)),
                                        Prompter::Buttons::YesNo, Prompter::Icon::Warning,
                                        QStringLiteral("Name and Save Show/Configuration File")) ==
           Prompter::Answer::Yes;
}

bool ShowFileFlows::failSave(const QString &reason)
{
    m_console.prompter().message(SaveError + reason);
    return false;
}

bool ShowFileFlows::resaveShow(const QString &newConfigName, SafeFileWriter::Batch &batch, QStringList &made,
                              QString *error)
{
    const QString oldName = libParsePath::parsePath(m_model.showFilePath, 4);
    if (oldName.isEmpty() || newConfigName.isEmpty())
        return true;
    for (const QString &folder : {QStringLiteral("Sequences"), QStringLiteral("Palettes")}) {
        const QString source = m_console.dataRoot().filePath(folder + QLatin1Char('/') + oldName);
        const QString target = m_console.dataRoot().filePath(folder + QLatin1Char('/') + newConfigName);
        // A show that never had sequences or palettes has nothing to carry over, and a new name
        // that finds the same folder ("Club.v2", or another case) has them already.
        if (!QFileInfo(source).isDir() ||
            QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!stageFolderCopy(source, target, batch, made, error))
            return false;
    }
    return true;
}

// --- clearing and the new show ---------------------------------------------------------------------

bool ShowFileFlows::clear(int32_t fromhowmany, int32_t tohowmany, bool reDimMe)
{
    // Starting over is refused before anything is touched; a load (the clock already stopped) must
    // empty the show whatever plays, and leaves the windows of a running playback alone.
    const bool running = hook<ShowPlaybackHooks>().getChaserFlag(m_model.currentPlayback);
    if (reDimMe && running) {
        m_console.prompter().message(StopPlaybacksFirst);
        return false;
    }
    clearFixtures(fromhowmany);
    clearChannels(fromhowmany, tohowmany);
    if (!running) {
        hook<ShowPageHooks>().unloadPageWindows();
        hook<ShowLayoutHooks>().unloadFixtureList();
        hook<ShowLayoutHooks>().unloadLayoutWindow();
        hook<ShowVisualiserHooks>().unloadVisualiser();
        hook<ShowPresetHooks>().unloadPresetData();
        for (size_t k = 1; k <= 512 && k < m_model.sequenceShortcutFiles.size(); ++k) {
            m_model.sequenceShortcutFiles[k].clear();
            m_model.dmxPilotShortcutFiles[k].clear();
        }
    }
    m_state.dropShowObjects();
    m_model.fixtureCount = 0;
    m_model.fixtureProfileCount = 0;
    if (reDimMe) {
        {
            const FrameClockPause pause([this](bool on) { hook<ShowPlaybackHooks>().setFrameClockEnabled(on); });
            m_model.redimForMoreUniverses(ShowModel::UniverseSize);
        }
        forgetStoredLeftovers();
        // A load says so itself once the new show is in.
        m_model.announceShowReplaced();
    }
    hook<ShowPlaybackHooks>().refreshShortcuts(1, true);
    return true;
}

void ShowFileFlows::clearFixtures(int32_t from)
{
    ShowModel &m = m_model;
    for (int a = std::max(from, 1); a <= m.fixtureCount && size_t(a) < m.fixturePanChannel.size(); ++a) {
        const size_t f = size_t(a);
        hook<ShowLayoutHooks>().unloadFixtureIcon(a);
        m.fixturePanFineChannel[f] = 0, m.fixtureTiltFineChannel[f] = 0;
        m.fixturePanChannel[f] = 0, m.fixtureTiltChannel[f] = 0;
        m.fixtureRotationX[f] = 0, m.fixtureRotationY[f] = 0, m.fixtureRotationZ[f] = 0;
        m.fixturePositionX[f] = 0, m.fixturePositionY[f] = 0, m.fixturePositionZ[f] = 0;
        m.fixtureDimmerChannel[f] = 0, m.fixtureGoboRotationChannel[f] = 0, m.fixtureShutterChannel[f] = 0;
        m.resetAreaLimitsForFixture(a);
    }
    m.fixtureProfiles.assign(ShowModel::StartFixtureTypeSlots + 1, nullptr);
    hook<ShowProgrammerHooks>().removeGroupMenuItems();
}

void ShowFileFlows::clearChannels(int32_t from, int32_t to)
{
    ShowModel &m = m_model;
    const QString none = QStringLiteral("none");
    const int32_t last = std::min<int32_t>(to, int32_t(m.channelFunction.size()) - 1);
    for (int32_t k = std::max(from, 1); k <= last; ++k) {
        const size_t c = size_t(k);
        m.channelFades[c] = false, m.channelFunction[c] = none, m.channelInvert[c] = false;
        m.channelSynced[c] = false, m.channelSyncSource[c] = 1, m.channelPilotAuto[c] = false;
        m.channelSyncMaster[c] = false;
        m.strobeRateLow[c] = 0, m.channelFixtureName[c].clear(), m.channelProfileName[c] = none;
        m.channelPilotMin[c] = 0, m.channelPilotMax[c] = 0;
        m.fixturePositionX[c] = 0, m.fixturePositionY[c] = 0;
        m.channelMixedColour[c] = 0;
        m.channelStrobeRate[c] = false, m.channelStrobeIntensity[c] = false;
        // Every group goes, the last one included.
        if (c <= size_t(ShowModel::GroupCount)) {
            m.fixtureGroupMembers[c].clear();
            m.fixtureGroupNames[c].clear();
        }
        m.fixtureLayer[c].clear(), m.layerNames[c].clear(), m.fixtureMatrixFlag[c].clear();
        m.fixtureMatrixColumn[c] = 0, m.fixtureMatrixRow[c] = 0;
        m.fixtureMatrixName[c].clear();
    }
}

// Tables the file stores that the clearing above does not touch: a new show must not carry the
// old show's fixture names, playback labels or shortcut lists into its file.
void ShowFileFlows::forgetStoredLeftovers()
{
    ShowModel &m = m_model;
    std::fill(m.fixtureName.begin(), m.fixtureName.end(), QString());
    std::fill(m.sequenceShortcutFiles.begin(), m.sequenceShortcutFiles.end(), QString());
    std::fill(m.dmxPilotShortcutFiles.begin(), m.dmxPilotShortcutFiles.end(), QString());
    std::fill(m.strobeRateHigh.begin(), m.strobeRateHigh.end(), 0);
    std::fill(m.channelPilotStep.begin(), m.channelPilotStep.end(), 0);
    // A new show holds what start-up gives a show without one, so both save the same bytes.
    m.giveUnsetPilotStepsOne();
    m.playbackLabels.fill(QString());
    m.scheduleShortcutFiles.fill(QString());
    m.multiChaseNames.fill(QString());
    m.roomDimensions = {};
    m_reserved = ShowFileReserved();
}

bool ShowFileFlows::clearConfig(bool dontAsk)
{
    if (hook<ShowPlaybackHooks>().getChaserFlag(m_model.currentPlayback)) {
        m_console.prompter().message(StopPlaybacksFirst);
        return false;
    }
    hook<ShowPlaybackHooks>().clearSequenceInChaser(m_model.currentPlayback);
    if (!clear(1, m_model.channelCount, true))
        return false;
    if (dontAsk) {
        saveConfiguration(false, false, false);
    } else {
        setShowFile(NewShowFile);
        m_model.showChanged = true;
        m_foreignPreset.clear();
        saveConfiguration(true, true, false);
    }
    hook<ShowPaletteHooks>().makePalleteDirectories();
    hook<ShowPlaybackHooks>().refreshShortcuts(1, true);
    hook<ShowLayoutHooks>().reopenLayoutWindow();
    for (size_t t = 1; t < m_model.fixtureProfiles.size(); ++t) {
        if (!m_model.fixtureProfiles[t])
            m_model.fixtureProfiles[t] = std::make_shared<ClsFixture>();
        m_model.fixtureProfiles[t]->findColorGoboDimmerChannels();
    }
    hook<ShowTopBarHooks>().cmdPlaybackMode_Click();
    hook<ShowTopBarHooks>().cmdProgramingMode_Click();
    hook<ShowTopBarHooks>().switchSoftwareMode();
    hook<ShowProgrammerHooks>().cmdCreateNew_Click(0);
    showStatusText(titleWith(VersionText::runTogether(), m_model.showFilePath));
    // Removing the last fixture empties the patch only: the show's palettes are rebuilt in place and
    // its button pages stay. A new show starts from nothing.
    hook<ShowPaletteHooks>().createPalletes(dontAsk ? QStringLiteral("0") : QStringLiteral("6"));
    hook<ShowPaletteHooks>().cmdColor_Click();
    if (!dontAsk)
        hook<ShowPageHooks>().deleteAllPages();
    // The clearing closed the button pages and the fixture list: they come back on the new show,
    // as after a load, rather than wait to be found in the View menu.
    hook<ShowPageHooks>().loadPageButtons();
    hook<ShowLayoutHooks>().showFixtureList();
    // The new show is in programming mode (the mode calls above), and starts with that mode's windows
    // where the mode puts them, as a start does: the pages and the fixture list go again (shown, the
    // pages lay over the live windows and the list over the main window's menus), and the maximised
    // manager, which the new playback window brought forward, goes behind.
    hook<ShowTopBarHooks>().cmdProgramingMode_Click();
    return true;
}
