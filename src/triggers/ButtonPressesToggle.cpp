// Plain sequence buttons: start on a hidden playback, fade out, release a group or the page.
#include "pages/SequencePages.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "triggers/ButtonPresses.h"
#include "triggers/PressActions.h"
#include "triggers/TriggerPlaybacks.h"
#include <QFileInfo>

namespace {
constexpr int LockedPriority = 10, DefaultPriority = 5;
} // namespace

// The file of a button of the current page as it lies on disk (any case of the name and extension).
QString ButtonPresses::pageFile(const QString &name, const QString &extension) const
{
    return Paths::resolve(m_pages.store().pageFolder(m_pages.currentPage) + QLatin1Char('/') + name + extension);
}

QString ButtonPresses::sequencePath(const QString &page, const QString &name) const
{
    return Paths::resolve(m_pages.store().pageFolder(page) + QLatin1Char('/') + name + QStringLiteral(".ASQ"));
}

// The group drawn at the button's top-left corner.
int ButtonPresses::groupOf(int index) const
{
    const PageButtonState &b = m_pages.button(index);
    return m_pages.store().groupAtPoint(m_pages.currentPage, b.left, b.top);
}

void ButtonPresses::toggleSequenceButton(int index, int stack, int shift)
{
    m_actions.recordAutoPilotPress(index, stack);
    const QString tag = m_pages.button(index).tag;
    if (tag == QLatin1String("off"))
        startSequenceButton(index, stack, shift);
    else if (tag == QLatin1String("on"))
        stopSequenceButton(index);
}

void ButtonPresses::startSequenceButton(int index, int stack, int shift)
{
    const QString name = m_pages.button(index).name;
    // A button whose file is gone stays off and releases nothing: the operator is told which file.
    const QString path = sequencePath(m_pages.currentPage, name);
    if (!QFileInfo(path).isFile()) {
        report(QStringLiteral("The sequence file of the button ") + name + QStringLiteral(" cannot be found: ") + path);
        return;
    }
    m_pages.saveButtonStatus(index, QStringLiteral("on"));
    if (stack != 1) {
        releaseAllMultiOnPage(index, false);
        releaseAllOnPage(index);
    }
    const PageButtonState &b = m_pages.button(index);
    auto record = std::make_shared<clsSequence>();
    record->myPage = m_pages.currentPage;
    record->theName = name.trimmed();
    record->myIndex = index;
    const int group = groupOf(index);
    record->myButtonGroup = QString::number(group);
    // The sequence starts at its group's submaster level.
    const int playback = executecmdSequence(index, shift != 0, m_pages.groups().getGroupSubMasterLevel(*record));
    if (playback <= 0) {
        m_pages.saveButtonStatus(index, QStringLiteral("off"));
        m_pages.setButtonPicture(index, {ButtonPicture::Off, 0});
        m_pages.drawButtonFace(index, false);
        return;
    }
    record->myPlayback = playback;
    record->currentX = int(b.left);
    record->currentY = int(b.top);
    m_actions.HighlightFirstButtonGroup(group, index);
    m_actions.setGroupsCurrrentSequence(group, name);
    m_pages.updateWingGroupLed(record, name.trimmed());
    m_pages.setButtonOnPicture(index);
    m_pages.drawButtonFace(index, false);
}

void ButtonPresses::stopSequenceButton(int index)
{
    const QString name = m_pages.button(index).name;
    // The playback the button runs on: another that only holds the same file (the playback window
    // the sequence was recorded and saved on) is not the button's to stop.
    const int playback = m_pages.getButtonPlayback(name);
    m_playbacks.setCurrentPlayback(playback);
    if (m_playbacks.reportPlayBackPriority(playback) >= LockedPriority) {
        cancelHold();
        report(LockedMessage);
        return;
    }
    if (playback > 0) {
        m_playbacks.fadeOutSequence(playback);
        m_playbacks.setPlaybackPriority(playback, DefaultPriority, false);
        m_playbacks.hidePlayback(playback);
    }
    m_pages.removeRunningButton(m_pages.currentPage, name);
    m_actions.checkIfINeedToStopVideo(name);
    // The state stays "on" until the fade has ended and the page is refreshed.
    m_pages.drawButtonFace(index, true);
}

int ButtonPresses::executecmdSequence(int index, bool crossFade, int dimmer)
{
    const QString path = sequencePath(m_pages.currentPage, m_pages.button(index).name);
    if (!QFileInfo(path).isFile())
        return 0;
    const int playback = loadWithOneRetry(path, 0, crossFade, dimmer);
    if (playback > 0) {
        m_playbacks.setCurrentPlayback(playback);
        m_playbacks.hidePlayback(playback);
    }
    return playback;
}

// A load that finds no playback adds one and tries once more; a second failure is told.
int ButtonPresses::loadWithOneRetry(const QString &path, int doc, bool crossFade, int dimmer)
{
    int playback = m_playbacks.loadSequenceInDoc(doc, path, false, crossFade, dimmer);
    if (playback > 0)
        return playback;
    m_playbacks.clkAddPlaybackControl(m_playbacks.documentCount() + 1);
    playback = m_playbacks.loadSequenceInDoc(doc, path, false, crossFade, dimmer);
    if (playback <= 0)
        report(QStringLiteral("No playback could be added to play ") + path);
    return playback;
}

void ButtonPresses::releaseAllOnPage(int callingIndex)
{
    const QString page = m_pages.currentPage;
    const int callingGroup = callingIndex > 0 ? groupOf(callingIndex) : m_pages.store().groupAtPoint(page, 0, 0);
    for (int i = 1; i <= m_pages.currentPageButtonCount; ++i) {
        const PageButtonState &b = m_pages.button(i);
        if (b.tag != QLatin1String("on"))
            continue;
        const int playback = m_pages.getButtonPlayback(b.name);
        if (playback <= 0 || m_playbacks.reportPlayBackPriority(playback) >= LockedPriority)
            continue;
        if (callingIndex != -1 && m_pages.store().buttonGroup(page, b.name) != callingGroup)
            continue;
        m_pages.removeRunningButton(page, b.name);
        m_playbacks.fadeOutSequence(playback);
        m_pages.drawButtonFace(i, true);
    }
}

void ButtonPresses::releaseAllAndCreateNew(bool release)
{
    if (!release) {
        currentMultiEditing.clear();
        m_actions.openStartWizard();
        return;
    }
    releaseAllMultiOnPage(0, true);
    releaseAllOnPage(-1);
    stopRunningAutoPilot();
    releaseRunningTimelines();
}
