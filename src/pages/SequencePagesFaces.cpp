// Button faces, the running pictures, the saved button states and the wing lamps.
#include "pages/SequencePages.h"
#include "platform/FolderListingScope.h"
#include "core/MainState.h"
#include "core/MidiLamps.h"
#include "core/NumberText.h"
#include <algorithm>

bool SequencePages::wingShown() const
{
    return m_lamps.BrionneControlWing() && windowVisible;
}

QString SequencePages::keyText(const QString &name) const
{
    const QString key = m_store.getMyKeyboardShortcut(currentPage, name);
    const QString wing = m_ports.triggers().returnMidiWingString(key);
    return wing.isEmpty() ? key : wing;
}

void SequencePages::drawButtonFace(int index, bool fading)
{
    if (index < 0 || index > ButtonSlots)
        return;
    PageButtonState &b = m_buttons[size_t(index)];
    if (wingShown())
        sendKeyLamp(b);
    b.face = ButtonFaceLayout::layout(b.name, b.width, b.height, fading, keyText(b.name),
                                      m_store.isButtonTimerActive(currentPage, b.name), m_textWidth);
    ++b.faceVersion;
    emit buttonChanged(index);
}

// The button's assignable-key lamp: its MIDI note (first field of the assignment), the note itself
// below 16, the note above it from 48 to 84; other notes and keyboard keys light nothing.
void SequencePages::sendKeyLamp(const PageButtonState &b)
{
    const QString text = m_store.getMyKeyboardShortcut(currentPage, b.name);
    if (text.size() <= 2)
        return;
    const std::optional<int> number = NumberText::wholeNumberRounded<int>(text.section(QLatin1Char(','), 0, 0));
    if (!number)
        return;
    const int note = *number;
    int lamp = -1;
    if (note >= 0 && note < 16)
        lamp = note;
    else if (note >= 48 && note <= 84)
        lamp = note + 1;
    if (lamp < 0)
        return;
    if (b.tag.endsWith(QLatin1String("on")))
        m_lamps.sendNoteOn(1, lamp, 64);
    else
        m_lamps.sendNoteOff(1, lamp, 0);
}

void SequencePages::setButtonOnPicture(int index)
{
    PageButtonState &b = m_buttons[size_t(index)];
    const bool locked = returnIfButtonIsLocked(index);
    if (m_state.brionneGo || m_state.MorvellGO) {
        b.picture = {ButtonPicture::On, locked ? 5 : 4};
    } else {
        const bool audio = returnIfButtonIsAudioTriggered(index);
        b.picture = {ButtonPicture::On, locked && audio ? 3 : locked ? 1 : audio ? 2 : 0};
    }
    emit buttonChanged(index);
}

void SequencePages::setButtonPicture(int index, const ButtonPicture &picture)
{
    if (index < 0 || index > ButtonSlots)
        return;
    m_buttons[size_t(index)].picture = picture;
    emit buttonChanged(index);
}

bool SequencePages::returnIfButtonIsLocked(int index) const
{
    const int pb = getButtonPlayback(m_buttons[size_t(index)].name);
    return pb >= 1 && m_ports.playbacks().priority(pb) == 10;
}

bool SequencePages::returnIfButtonIsAudioTriggered(int index) const
{
    const int pb = getButtonPlayback(m_buttons[size_t(index)].name);
    return pb >= 1 && m_ports.playbacks().chaseType(pb) == 2;
}

void SequencePages::saveButtonStatus(int index, const QString &state)
{
    PageButtonState &b = m_buttons[size_t(index)];
    b.tag = state;
    QString reason;
    statusKept(m_status.saveButtonStatus(b.name, currentPage, state, &reason), reason);
    if (m_ports.web().getPort() > 0)
        m_ports.web().updateButtonState(index, currentPageIndex, state);
    emit buttonChanged(index);
}

void SequencePages::saveLockStatus(bool locked, int index)
{
    QString reason;
    statusKept(m_status.saveLockStatus(m_buttons[size_t(index)].name, locked, &reason), reason);
}

// The states are written at every press, fade and page build: a disk that cannot take them is told
// once in the status line (never in a box: a press from a timer writes them too), and again only
// after a write went through in between.
void SequencePages::statusKept(bool kept, const QString &reason)
{
    if (kept) {
        m_statusFailureTold = false;
        return;
    }
    if (m_statusFailureTold)
        return;
    m_statusFailureTold = true;
    m_ports.status().showStatusText(StatusNotKept + reason);
}

void SequencePages::releaseStatus()
{
    QString reason;
    statusKept(m_status.release(&reason), reason);
}

// A group's lamp is note (group − 1) × 5 + 52; a button in no group has none.
int SequencePages::groupLampNote(const clsSequence &record) const
{
    const int group = roundToIntClamped<int>(NumberText::leadingNumber(record.myButtonGroup));
    return group >= 1 ? (group - 1) * 5 + 52 : -1;
}

void SequencePages::updateWingGroupLed(const std::shared_ptr<clsSequence> &record, const QString &name)
{
    if (!record)
        return;
    const int note = groupLampNote(*record);
    if (m_lamps.BrionneControlWing() && note >= 0) {
        if (record->myPage.trimmed() == currentPage && getButtonPlayback(record->theName.trimmed()) > 0)
            m_lamps.sendNoteOn(1, note, 127);
        else
            m_lamps.sendNoteOff(1, note, 127);
    }
    if (record->theName.trimmed() != name)
        record->theName = name;
    shortcutCollection.add(record);
    refreshPageButtonColours();
}

void SequencePages::turnOffWingIndicators()
{
    for (int k = 1; k <= 8; ++k)
        m_lamps.sendNoteOff(1, 52 + 5 * (k - 1), 0);
}

void SequencePages::setWingPageLed(int note)
{
    for (int pageNote = 98; pageNote <= 103; ++pageNote)
        if (pageNote != note)
            m_lamps.sendNoteOff(0, pageNote, 0);
    m_lamps.sendNoteOn(0, note, 127);
}

void SequencePages::removeRunningButton(const QString &page, const QString &name)
{
    shortcutCollection.remove(page, name, m_status);
    refreshPageButtonColours();
}

void SequencePages::forgetStoppedButtons(std::span<const int> playbacks)
{
    std::vector<ShortcutCollection::Entry> stopped;
    for (const ShortcutCollection::Entry &entry : shortcutCollection.entries()) {
        if (std::find(playbacks.begin(), playbacks.end(), entry->myPlayback) == playbacks.end())
            continue;
        const QString file = m_store.pageFolder(entry->myPage.trimmed()) + QLatin1Char('/') + entry->theName.trimmed();
        if (m_ports.playbacks().runningPlayback(file) == 0)
            stopped.push_back(entry);
    }
    if (stopped.empty())
        return;
    const StatusHold hold(*this);
    for (const ShortcutCollection::Entry &entry : stopped)
        shortcutCollection.remove(entry->myPage.trimmed(), entry->theName.trimmed(), m_status);
    refreshPageButtonColours();
}

void SequencePages::refreshPageButtonColours()
{
    bool changed = false;
    for (size_t j = 1; j < m_pages.size(); ++j) {
        const int colour = shortcutCollection.anyOnPage(m_pages[j].name) ? RunningPageBackColour : PageBackColour;
        changed = changed || m_pages[j].backColour != colour;
        m_pages[j].backColour = colour;
    }
    if (changed)
        emit pagesChanged();
}

void SequencePages::refreshCurrentlyPlaying()
{
    // Every running button's sequence is read again, and each looks in its page's folder for an
    // events file beside it: the folder is listed once for all of them.
    const FolderListingScope listings;
    for (const ShortcutCollection::Entry &entry : shortcutCollection.entries()) {
        const QString file = m_store.pageFolder(entry->myPage.trimmed()) + QLatin1Char('/') + entry->theName.trimmed();
        // The playback that runs it: another may still hold the file, stopped on its window.
        const int running = m_ports.playbacks().runningPlayback(file);
        const int pb = running > 0 ? running : m_ports.playbacks().loadedPlayback(file);
        if (pb <= 0)
            continue;
        m_ports.playbacks().refreshPlaybackChannels(pb);
        const int note = groupLampNote(*entry);
        if (m_lamps.BrionneControlWing() && note >= 0 && entry->myPage.trimmed() == currentPage)
            m_lamps.sendNoteOn(1, note, 127);
    }
    refreshPageButtonColours();
}

// --- the buttons of the page by name --------------------------------------------------------------------

namespace {
// The base name of a sequence path (folder and last extension cut off), without copying it: this
// runs on every frame of a fade-out.
QStringView baseName(QStringView path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QStringView name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}
} // namespace

void SequencePages::updateFadeOutText(const QString &theSequence, int theValue)
{
    const QStringView base = baseName(theSequence);
    for (int i = 1; i <= currentPageButtonCount; ++i) {
        PageButtonState &b = m_buttons[size_t(i)];
        if (b.name != base)
            continue;
        if (theValue < 100) {
            // Repainted only when the bar moved.
            const int percent = std::max(0, theValue);
            if (b.face.fadeBarPercent != percent) {
                b.face.fadeBarPercent = percent;
                ++b.faceVersion;
                emit buttonChanged(i);
            }
            return;
        }
        drawButtonFace(i, false);
    }
}

int SequencePages::returnNameCount(const QString &theName) const
{
    int count = 1;
    for (int i = 1; i <= currentPageButtonCount; ++i)
        if (m_buttons[size_t(i)].name == theName)
            ++count;
    return count;
}

int SequencePages::returnButtonIndexByName(const QString &name) const
{
    int found = 0;
    for (int i = 1; i <= currentPageButtonCount; ++i)
        if (m_buttons[size_t(i)].name == name)
            found = i;
    return found;
}
