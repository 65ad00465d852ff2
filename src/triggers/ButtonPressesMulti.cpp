// Multi buttons (members started each on a playback of its own) and the multi and AutoPilot list files.
#include "core/miscGlobalFunctions.h"
#include "pages/SequencePages.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "triggers/ButtonPresses.h"
#include "triggers/MultiSequenceFile.h"
#include "triggers/PressActions.h"
#include "triggers/TriggerPlaybacks.h"
#include <QFileInfo>

namespace {
constexpr int LockedPriority = 10, DefaultPriority = 5;
// A multi without a group has no fader to follow: its members play at full level.
constexpr int FullLevel = 100;

QString baseNameOf(const QString &path)
{
    return QFileInfo(Paths::normalise(path)).completeBaseName();
}

// A member's sequence file without its extension: the show folder, its page (none for a member saved
// for the multi itself), its name. Empty when the name would lead outside the show folder.
QString memberFile(const PageStore &store, const clsSequence &member)
{
    const QString page = member.myPage.trimmed();
    const QString file = store.showFolder() + QLatin1Char('/') + (page.isEmpty() ? QString() : page + QLatin1Char('/')) +
                         member.theName.trimmed();
    return Paths::isInside(store.showFolder(), file) && !member.theName.trimmed().isEmpty() ? file : QString();
}
} // namespace

int ButtonPresses::memberPlayback(const clsSequence &member) const
{
    const QString file = memberFile(m_pages.store(), member);
    return file.isEmpty() ? 0 : m_pages.ports().playbacks().loadedPlayback(file);
}

bool ButtonPresses::loadMultiButton(int index, const QString &withName)
{
    QString path;
    QString name;
    if (!withName.isEmpty() || index < 1) {
        path = withName;
        name = baseNameOf(withName);
    } else {
        name = m_pages.button(index).name;
        path = pageFile(name, QStringLiteral(".MUL"));
    }
    if (!readList(path, true, QStringLiteral("multi button"), m_pages.multiCollection))
        return false;
    currentMultiName = name;
    return true;
}

// A file that is not a list of ours is refused as a whole: the list in memory stays as it was.
bool ButtonPresses::readList(const QString &path, bool withType, const QString &kind, List &into)
{
    QString error;
    List list = MultiSequenceFile::read(path, withType, &error);
    if (!error.isEmpty()) {
        report(QStringLiteral("\"") + QFileInfo(path).fileName() + QStringLiteral("\" is not a ") + kind +
               QStringLiteral(" file (") + error + QStringLiteral("): nothing was loaded from it."));
        return false;
    }
    into = std::move(list);
    return true;
}

int ButtonPresses::returnGroupOfButtonOnAnyPage(const QString &name) const
{
    // The page folders in the order of the page row.
    for (const QString &page : m_pages.store().listPages())
        if (const int group = m_pages.store().buttonGroup(page, name); group > 0)
            return group;
    return 0;
}

void ButtonPresses::executeMulti(int, bool turnOn)
{
    int group = 0;
    const List members = m_pages.multiCollection;
    for (const auto &member : members) {
        if (!member)
            continue;
        if (turnOn)
            group = startMember(member);
        else
            stopMember(*member);
    }
    if (!turnOn) {
        m_pages.runningMultiNames.removeAll(currentMultiName);
        return;
    }
    if (!m_pages.runningMultiNames.contains(currentMultiName))
        m_pages.runningMultiNames << currentMultiName;
    m_actions.setGroupsCurrrentSequence(group, currentMultiName);
}

// Loads the member where it is loaded already (else on a free playback) at its group's level and
// registers it as a running button; the member's group.
int ButtonPresses::startMember(const std::shared_ptr<clsSequence> &record)
{
    clsSequence &member = *record;
    int group = returnGroupOfButtonOnAnyPage(currentMultiName);
    if (group == 0)
        group = returnGroupOfButtonOnAnyPage(member.theName.trimmed());
    const QString file = memberFile(m_pages.store(), member);
    if (file.isEmpty())
        return group;
    const int target = m_pages.ports().playbacks().loadedPlayback(file);
    const int dimmer = group >= 1 ? m_pages.store().groupSubMaster(m_pages.currentPage, group) : FullLevel;
    const int playback = loadWithOneRetry(Paths::resolve(file + QStringLiteral(".ASQ")), target, false, dimmer);
    member.myPlayback = playback;
    member.myMulti = currentMultiName;
    member.myButtonGroup = QString::number(group);
    member.isRunning = true;
    member.myPage = m_pages.currentPage;
    if (playback > 0)
        m_pages.updateWingGroupLed(record, member.theName.trimmed());
    return group;
}

// Fades the member out wherever it is loaded, whatever its priority.
void ButtonPresses::stopMember(const clsSequence &member)
{
    const int playback = memberPlayback(member);
    if (playback <= 0)
        return;
    m_playbacks.fadeOutSequence(playback);
    m_playbacks.hidePlayback(playback);
    m_pages.removeRunningButton(m_pages.currentPage, member.theName.trimmed());
}

void ButtonPresses::releaseAllMultiOnPage(int callingIndex, bool all)
{
    const QString page = m_pages.currentPage;
    double x = 0, y = 0;
    if (callingIndex > 0) {
        x = m_pages.button(callingIndex).left;
        y = m_pages.button(callingIndex).top;
    }
    const int callingGroup = all ? 0 : m_pages.store().groupAtPoint(page, x, y);
    for (int i = 1; i <= m_pages.currentPageButtonCount; ++i) {
        if (m_pages.button(i).tag != QLatin1String("multi on"))
            continue;
        if (!all && m_pages.store().buttonGroup(page, m_pages.button(i).name) != callingGroup)
            continue;
        releaseMultiButton(i);
    }
}

// Fades out the members that are not locked; the button goes "multi off" even when its file is gone.
void ButtonPresses::releaseMultiButton(int index)
{
    const List members = loadMultiButton(index, QString()) ? m_pages.multiCollection : List();
    for (const auto &member : members) {
        const int playback = member ? memberPlayback(*member) : 0;
        if (playback <= 0 || m_playbacks.reportPlayBackPriority(playback) >= LockedPriority)
            continue;
        m_playbacks.setPlaybackPriority(playback, DefaultPriority, false);
        m_playbacks.fadeOutSequence(playback);
        m_pages.removeRunningButton(m_pages.currentPage, member->theName.trimmed());
    }
    currentMultiName = m_pages.button(index).name;
    m_pages.runningMultiNames.removeAll(currentMultiName);
    m_pages.setButtonPicture(index, {ButtonPicture::Multi, 0});
    m_pages.saveButtonStatus(index, QStringLiteral("multi off"));
    m_pages.drawButtonFace(index, false);
}

void ButtonPresses::clearMultiCollection()
{
    releaseAllMultiOnPage(0, true);
    m_pages.refreshCurrentPage();
}

void ButtonPresses::setMultiCollectionToNothing()
{
    m_pages.multiCollection.clear();
}

bool ButtonPresses::returnMultiCollection(const QString &theMultiName, List &theCollection)
{
    bool found = false;
    for (int i = 1; i <= m_pages.currentPageButtonCount; ++i) {
        if (m_pages.button(i).name != theMultiName || !loadMultiButton(i, QString()))
            continue;
        theCollection = m_pages.multiCollection;
        found = true;
    }
    return found;
}

// fileName: relative to Sequences ("Show\Page\Name.ASQ").
void ButtonPresses::stopButtonSequenceByFile(const QString &fileName)
{
    const QString relative = Paths::normalise(fileName);
    const QString file = m_pages.store().sequencesFolder() + QLatin1Char('/') + relative;
    if (!Paths::isInside(m_pages.store().sequencesFolder(), file))
        return;
    const QFileInfo info(file);
    const QString withoutExtension = info.path() + QLatin1Char('/') + info.completeBaseName();
    const int playback = m_pages.ports().playbacks().runningPlayback(withoutExtension);
    if (playback <= 0)
        return;
    m_playbacks.stopLoadedSequence(playback);
    m_pages.removeRunningButton(QFileInfo(info.path()).fileName(), info.completeBaseName());
}

// --- the list files ---------------------------------------------------------------------------------------

// A typed name ("Look" or "Look.MUL") becomes the file's base name: a name that is empty, "." or "..",
// or holds a path separator, names no file of the page and gives "". Characters a file name cannot
// hold become "&", as for sequence buttons, so the button shows under the name it was saved as.
QString ButtonPresses::safeListName(const QString &typed, const QString &extension)
{
    QString base = typed.trimmed();
    if (base.endsWith(extension, Qt::CaseInsensitive))
        base.chop(extension.size());
    if (!PageStore::checkNewName(base, nullptr))
        return {};
    return miscGlobalFunctions::makeSafeFileName(base, miscGlobalFunctions::SafeNameStyle::Sequence);
}

QString ButtonPresses::notAFileName(const QString &title, const QString &typed)
{
    return title + QStringLiteral(": \"") + typed + QStringLiteral("\" is not a file name, nothing was saved");
}

// The save of a named list replaces its file without a word, so a wizard asks first: the list of
// the button already there would be gone otherwise.
bool ButtonPresses::mayReplaceList(const QString &typed, const QString &extension)
{
    const QString base = safeListName(typed, extension);
    if (base.isEmpty())
        return true;
    const QString existing = m_pages.store().existingFile(m_pages.currentPage, base + extension);
    if (existing.isEmpty())
        return true;
    return m_prompter.message(QFileInfo(existing).fileName() + ReplaceQuestion, Prompter::Buttons::YesNo,
                              Prompter::Icon::Question) == Prompter::Answer::Yes;
}

bool ButtonPresses::saveList(const QString &theName, const QString &title, const QString &extension,
                             const List &list, bool hiddenType, QString &savedName)
{
    const QString folder = m_pages.store().pageFolder(m_pages.currentPage);
    QString target;
    if (theName.isEmpty()) {
        const std::optional<QString> chosen =
            m_prompter.saveFileName(title, folder, QStringLiteral("(*%1)").arg(extension), QStringLiteral("*") + extension);
        if (!chosen || chosen->trimmed().isEmpty() || baseNameOf(*chosen).contains(QLatin1Char('*')))
            return false;
        target = *chosen;
        if (!target.endsWith(extension, Qt::CaseInsensitive))
            target += extension;
    } else {
        const QString base = safeListName(theName, extension);
        if (base.isEmpty()) {
            QString typed = theName.trimmed();
            if (typed.endsWith(extension, Qt::CaseInsensitive))
                typed.chop(extension.size());
            report(notAFileName(title, typed));
            return false;
        }
        target = Paths::resolve(folder + QLatin1Char('/') + base + extension);
    }
    QString error;
    if (!MultiSequenceFile::write(target, list, hiddenType, &error)) {
        report(QStringLiteral("Error in ") + title + QStringLiteral(": ") + error);
        return false;
    }
    savedName = baseNameOf(target);
    return true;
}

bool ButtonPresses::saveMultiButton(const QString &theName, bool isNewHiddenMultiType)
{
    QString saved;
    if (!saveList(theName, QStringLiteral("Save Multi Button"), QStringLiteral(".MUL"), m_pages.multiCollection,
                  isNewHiddenMultiType, saved))
        return false;
    m_actions.placeNewButton(saved, true);
    m_pages.refreshCurrentPage();
    return true;
}

bool ButtonPresses::saveAutoDMXPilot(const QString &theFilename, bool overWrite)
{
    QString saved;
    if (!saveList(theFilename, QStringLiteral("Save DMX Auto Pilot"), QStringLiteral(".ATO"), autoPilotCollection,
                  false, saved))
        return false;
    m_actions.placeNewButton(saved, !overWrite);
    m_pages.refreshCurrentPage();
    return true;
}

bool ButtonPresses::loadAutoPilotFile(int index)
{
    return readList(pageFile(m_pages.button(index).name, QStringLiteral(".ATO")), false, QStringLiteral("AutoPilot button"),
                    autoPilotCollection);
}

void ButtonPresses::refreshAutoPilotList(QStringList &lstSequences) const
{
    for (const auto &entry : autoPilotCollection)
        if (entry)
            lstSequences << autoPilotLine(*entry);
}

QString ButtonPresses::autoPilotLine(const clsSequence &entry)
{
    return entry.theName.trimmed() + QStringLiteral("  Release: ") +
           (entry.releaseActive ? QStringLiteral("True") : QStringLiteral("False"));
}

