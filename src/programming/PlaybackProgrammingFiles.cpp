// Sequence files of a playback: saving under a name or through the dialog, re-saving into its own
// file, loading one, and deleting one with its preset events.
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "core/miscGlobalFunctions.h"
#include "engine/LiveEdits.h"
#include "engine/Playback.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackHost.h"
#include "engine/SequenceFile.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "programming/MainEventCollection.h"
#include "programming/PlaybackProgramming.h"
#include "programming/PresetEventFile.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackFromCurrent.h"
#include "engine/PlaybackTempo.h"
#include <QDir>
#include <QFileInfo>

namespace
{

const QString SaveError = QStringLiteral("Error Saving Sequence: ");
const QString SequenceFilter = QStringLiteral("Sequence files (*.ASQ *.asq)");

// Main.FileExists for a path the console wrote: a bare name is no file of its own.
bool fileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(Paths::resolve(path));
    return info.isAbsolute() && info.isFile();
}

} // namespace

PlaybackProgramming::PlaybackProgramming(const Faces &faces, MainEventCollection &events,
                                         const QString &dataRoot, HookRegistry &hooks, QObject *parent)
    : QObject(parent), m_queries(faces.queries), m_commands(faces.commands), m_host(faces.host),
      m_clock(faces.clock), m_show(faces.show), m_edits(LiveEdits::of(faces.show)),
      m_prompter(faces.prompter), m_events(events), m_dataRoot(dataRoot),
      m_pages(hooks.slot<SequencePagesPort>()), m_trash(dataRoot)
{
    setObjectName(QStringLiteral("PlaybackProgramming"));
}

SequenceFolders PlaybackProgramming::folders() const
{
    return SequenceFolders(m_dataRoot, m_show.showName, m_pages->currentPage());
}

QString PlaybackProgramming::triggerCode(const Playback &p)
{
    switch (p.triggerOption) {
    case 1:
        return QStringLiteral("0"); // Play Trigger
    case 2:
        return QStringLiteral("2"); // Audio
    default:
        return QStringLiteral("1");
    }
}

void PlaybackProgramming::saveSequence(Playback &p, bool DoNotAskMe, int playBackToSaveTo, const QString &autoPlay,
                                       int saveMode, const QString &fileNameOverride, bool updateOnly)
{
    QDir().mkpath(folders().pageFolder());
    SaveTarget target;
    if (!chooseSaveTarget(p, fileNameOverride, saveMode, target))
        return;
    if (!DoNotAskMe && !askForFile(target))
        return; // cancelled: nothing is saved and nothing is said
    bool replacing = false;
    if (!updateOnly && fileExists(target.path)) {
        if (m_prompter.message(ReplaceQuestion, Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
            return;
        replacing = true; // the new file takes the old one's place in one rename
    }
    if (!writeSequence(p, target.path, playBackToSaveTo, autoPlay, saveMode))
        return;
    emit unloadPropertiesDialog();
    if (!replacing)
        m_pages->saveNewButtonPosition(libParsePath::parsePath(target.path, 4));
    if (target.keepBinding)
        p.theSequenceFilename = target.keepBoundTo;
}

// The file a save writes before any dialog: the playback's own file, an existing file named in
// full, or the name as a file of the page (of the show folder, for saveMode -1).
bool PlaybackProgramming::chooseSaveTarget(Playback &p, const QString &fileNameOverride, int saveMode,
                                           SaveTarget &target)
{
    if (fileNameOverride.isEmpty()) {
        target.path = p.theSequenceFilename;
        return true;
    }
    if (fileExists(fileNameOverride)) {
        target.path = Paths::resolve(fileNameOverride);
        return true;
    }
    if (saveMode < -1)
        return true;
    QString name = fileNameOverride;
    const QString safe = miscGlobalFunctions::makeSafeFileName(name, miscGlobalFunctions::SafeNameStyle::Sequence);
    if (safe.isEmpty()) {
        m_prompter.message(SaveError + QStringLiteral("Bad file name \"") + fileNameOverride + QLatin1Char('"'));
        return false;
    }
    if (saveMode == -1) {
        target.keepBinding = true;
        target.keepBoundTo = p.theSequenceFilename;
        target.path = folders().showFile(safe);
    } else {
        target.path = folders().pageFile(safe);
    }
    return true;
}

bool PlaybackProgramming::askForFile(SaveTarget &target)
{
    // A target named in full opens the dialog in its own folder; otherwise in the page's.
    const QFileInfo preset(target.path);
    const QString folder = target.path.isEmpty() ? folders().pageFolder() : preset.absolutePath();
    const std::optional<QString> chosen =
        m_prompter.saveFileName(QStringLiteral("Save Sequence File"), folder, SequenceFilter, preset.fileName());
    if (!chosen || chosen->isEmpty())
        return false;
    target.path = miscGlobalFunctions::withExtension(*chosen, QStringLiteral("ASQ"));
    return true;
}

// The sequence file and its preset events. The unsaved mark goes only once the sequence is on disk.
bool PlaybackProgramming::writeSequence(Playback &p, const QString &path, int playBackToSaveTo,
                                        const QString &autoPlay, int saveMode)
{
    if (path.isEmpty()) {
        m_prompter.message(SaveError + QStringLiteral("Bad file name or number"));
        return false;
    }
    QString error;
    if (!p.loader().writeSequenceFile(path, playBackToSaveTo, autoPlay, saveMode, &error)) {
        m_prompter.message(SaveError + error);
        return false;
    }
    m_show.setSequenceChanged(false);
    m_events.saveAsFixtureData(PresetEventFile::companionPath(path), p.giveMeMaxStep());
    p.theSequenceFilename = path;
    return true;
}

void PlaybackProgramming::updateSave(Playback &p)
{
    if (!fileExists(p.theSequenceFilename))
        return;
    saveSequence(p, true, p.myPlaybackNumber, triggerCode(p), 0, p.theSequenceFilename, true);
}

void PlaybackProgramming::loadSequence(Playback &p)
{
    const std::optional<QString> chosen =
        m_prompter.openFileName(QStringLiteral("Load Sequence File"), folders().showFolder(), SequenceFilter);
    if (!chosen || chosen->isEmpty())
        return; // cancelled: the playback runs on as it was
    p.timerStatus = false;
    const QString path = *chosen;
    m_show.setCurrentFilePath(path);
    p.setCaption(libParsePath::parsePath(path, 4));
    // A file the loader refuses leaves the playback as it was: nothing to start then.
    SequenceFile probe;
    bool empty = false;
    const bool readable = SequenceFile::read(Paths::resolve(path), probe, nullptr, &empty) || empty;
    p.loader().loadSeqenceIntoMemory(path, 0);
    p.displaySequenceData();
    if (!readable)
        return;
    const bool autoTrigger = m_prompter.message(AutoTriggerQuestion, Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
    startLoadedSequence(p, autoTrigger);
}

void PlaybackProgramming::startLoadedSequence(Playback &p, bool autoTrigger)
{
    p.timerStatus = false;
    p.tempo().setAutoTrigger(autoTrigger ? 1 : 0, false);
    p.fromCurrent().fadeFromCurrent(1, true, 0);
    p.continuousRun = autoTrigger;
    emit p.stateChanged();
}

void PlaybackProgramming::loadSequenceEvents(Playback &, const QString &uqfPath)
{
    auto loaded = std::make_shared<EventCollection>();
    QString error;
    const bool read = PresetEventFile::read(Paths::resolve(uqfPath), *loaded, &error);
    m_events.setLoadedEvents(uqfPath, loaded);
    // A file cut short keeps its whole records; either damage is told once.
    if (!error.isEmpty())
        m_host.reportFailure(QStringLiteral("Sequence Not Recognized ") + error);
    // Damaged events are not taken: the collection being edited stays as it was.
    if (read)
        m_events.setEventCollection(std::move(loaded));
}

void PlaybackProgramming::deleteSequenceFile(Playback &p, const QString &relativeName)
{
    if (m_prompter.message(DeleteQuestion, Prompter::Buttons::OkCancel) == Prompter::Answer::Ok) {
        const QString path = Paths::resolveIn(folders().sequenceRoot(), relativeName);
        if (Paths::isInside(folders().sequenceRoot(), path) && QFileInfo(path).isFile())
            trashSequence(path);
    }
    loadShortcutsOnFrame(p);
}

// The preset events go with their sequence: left behind they would be read by the next sequence
// saved under that name.
void PlaybackProgramming::trashSequence(const QString &path)
{
    sendToRecycleBin(path);
    const QString events = Paths::resolve(PresetEventFile::companionPath(path));
    if (QFileInfo(events).isFile())
        sendToRecycleBin(events);
}

void PlaybackProgramming::removepath_Click(int selectedShortcut)
{
    const size_t element = size_t(selectedShortcut) + 1;
    if (selectedShortcut < 0 || element >= m_show.sequenceShortcutFiles.size())
        return;
    const QString relative = m_show.sequenceShortcutFiles[element];
    const QString path = Paths::resolveIn(folders().sequenceRoot(), relative);
    const int playback = relative.isEmpty() ? 0 : miscGlobalFunctions::readSequencePlaybackNumber(path);
    if (m_prompter.message(RemoveQuestion, Prompter::Buttons::OkCancel) == Prompter::Answer::Ok && !relative.isEmpty() &&
        Paths::isInside(folders().sequenceRoot(), path) && QFileInfo(path).isFile())
        trashSequence(path);
    m_show.sequenceShortcutFiles[element].clear();
    m_commands.refreshShortcuts(playback, false);
    emit saveShow();
}
