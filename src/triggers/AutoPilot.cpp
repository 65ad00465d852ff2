#include "triggers/AutoPilot.h"
#include "pages/SequencePages.h"
#include "platform/ConsoleClock.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "triggers/ButtonPresses.h"
#include "triggers/MultiSequenceFile.h"
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr int LeftButton = 1;
constexpr double ReleaseY = 0, StackY = 501;
constexpr double MinutesStep = 1, MinutesMax = 10, BeatsStep = 16, BeatsMax = 5000;

// The number a text starts with (blanks, a sign, digits, one point); text that starts with none counts as 0.
double leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype end = t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')) ? 1 : 0;
    bool point = false;
    for (; end < t.size(); ++end) {
        if (t[end] == QLatin1Char('.') && !point)
            point = true;
        else if (!t[end].isDigit())
            break;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// A number typed into a box; nullopt when the box holds none.
std::optional<double> typedNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

int32_t wholeNumber(double value)
{
    return int32_t(std::clamp(std::nearbyint(value), -2147483648.0, 2147483647.0));
}

QString numberText(double value)
{
    return QString::number(value, 'g', 10);
}
} // namespace

AutoPilot::AutoPilot(SequencePages &pages, ButtonPresses &presses, Prompter &prompter,
                     const ConsoleClock &clock, QObject *parent)
    : QObject(parent), tmrLapse(&clock), m_pages(pages), m_presses(presses), m_prompter(prompter),
      m_clock(clock), m_dispatch(&presses)
{
    setObjectName(QStringLiteral("autoPilot"));
    tmrLapse.setInterval(LapseInterval);
    connect(&tmrLapse, &QTimer::timeout, this, &AutoPilot::tmrLapse_Timer);
}

qint64 AutoPilot::now() const
{
    return m_clock.monotonicMs();
}

AutoPilot::List &AutoPilot::autoPilotList()
{
    return m_presses.autoPilotCollection;
}

// --- Start, Stop and Save Changes ---------------------------------------------------------------------------

void AutoPilot::cmdStart_Click()
{
    if (cmdStartCaption == SaveChanges) {
        if (!m_pages.runningAutoPilot.isEmpty())
            saveChanges();
        cmdStartCaption = QStringLiteral("Start");
        cmdStartColour = 0;
    } else if (cmdStartColour == ActiveColour) {
        setIdle();
    } else {
        startRun();
    }
    emit panelChanged();
}

// The interval counts as one minute old from the start.
void AutoPilot::startRun()
{
    cmdStartColour = ActiveColour;
    tmrLapse.start();
    cmdStartCaption = QStringLiteral("Stop");
    autoPilotPosition = 1;
    autoPilotStepStart = now() - 60000;
}

void AutoPilot::setIdle()
{
    cmdStartColour = 0;
    cmdStartCaption = QStringLiteral("Start");
    tmrLapse.stop();
    m_pages.runningAutoPilot.clear();
    runningAutoPilotFile.clear();
}

// The list goes back into the running AutoPilot's own file, not into a copy on the page shown.
void AutoPilot::saveChanges()
{
    if (runningAutoPilotFile.isEmpty()) {
        m_presses.saveAutoDMXPilot(m_pages.runningAutoPilot + QStringLiteral(".ATO"), true);
        return;
    }
    QString error;
    if (!MultiSequenceFile::write(runningAutoPilotFile, autoPilotList(), false, &error)) {
        m_prompter.message(QStringLiteral("Error in Save DMX Auto Pilot: ") + error);
        return;
    }
    m_pages.refreshCurrentPage();
}

void AutoPilot::startAutoPilot(int index)
{
    const QString name = m_pages.button(index).name;
    runningAutoPilotFile = Paths::resolve(m_pages.store().pageFolder(m_pages.currentPage) + QLatin1Char('/') + name +
                                          QStringLiteral(".ATO"));
    m_pages.runningAutoPilot = name;
    lstSequences.clear();
    listIndex = -1;
    refreshAutoPilotList();
    // A run already going (started by hand) starts afresh with this list; an edit waiting for
    // "Save Changes" is not written into this file.
    startRun();
    autoPilotPosition = 0;
    playNextAutoPilotStep(0);
    emit panelChanged();
}

// The run stops and nothing else happens: an idle panel stays idle, an edit is not saved.
void AutoPilot::stopAutoPilot()
{
    setIdle();
    lstSequences.clear();
    listIndex = -1;
    refreshAutoPilotList();
    emit panelChanged();
}

// --- modes and intervals ---------------------------------------------------------------------------------

void AutoPilot::toggleTimeBeatMode()
{
    setAutoPilotMode(!timeMode());
}

void AutoPilot::setAutoPilotMode(bool time)
{
    cmdTimeColour = time ? ActiveColour : 0;
    cmdBeatsColour = time ? 0 : ActiveColour;
    emit panelChanged();
}

void AutoPilot::UdTime_Click(bool up)
{
    const double minutes = std::clamp(typedNumber(txtTime).value_or(0), 0.0, MinutesMax);
    txtTime = numberText(std::clamp(minutes + (up ? MinutesStep : -MinutesStep), 0.0, MinutesMax));
    setAutoPilotMode(true);
    storeAutoPilotStepValue(true);
}

void AutoPilot::UdBeat_Click(bool up)
{
    const double beats = std::clamp(typedNumber(txtBeats).value_or(0), 0.0, BeatsMax);
    txtBeats = numberText(std::clamp(beats + (up ? BeatsStep : -BeatsStep), 0.0, BeatsMax));
    setAutoPilotMode(false);
    storeAutoPilotStepValue(false);
}

void AutoPilot::storeAutoPilotStepValue(bool timeValue)
{
    List &list = autoPilotList();
    if (autoPilotPosition < 1 || autoPilotPosition > int(list.size()) || !list[size_t(autoPilotPosition - 1)])
        return;
    clsSequence &entry = *list[size_t(autoPilotPosition - 1)];
    const std::optional<double> value = typedNumber(timeValue ? txtTime : txtBeats);
    if (!value)
        return;
    (timeValue ? entry.theTime : entry.theBeat) = wholeNumber(*value);
}

// --- the step clock ----------------------------------------------------------------------------------------

void AutoPilot::tmrLapse_Timer()
{
    const double minutes = leadingNumber(txtTime);
    const std::optional<double> target = typedNumber(txtBeats);
    const bool timeUp = double(now()) >= minutes * 60000.0 + double(autoPilotStepStart);
    const bool beatsUp = target && beatCount >= *target;
    if ((beatMode() && beatsUp) || (timeMode() && timeUp)) {
        const ButtonPresses::QuietReports quiet(m_presses);
        playNextAutoPilotStep(0);
    }
}

void AutoPilot::recieveBeat()
{
    ++beatCount;
    const std::optional<double> target = typedNumber(txtBeats);
    if (target && beatCount > *target && beatMode()) {
        // A new interval restarts the count of an active timer; a stopped one stays stopped.
        tmrLapse.setInterval(BeatLapseInterval);
        if (!m_pages.runningAutoPilot.isEmpty()) {
            const ButtonPresses::QuietReports quiet(m_presses);
            playNextAutoPilotStep(0);
        }
    }
    cmdBeatsCaption = QStringLiteral("Beats:") + QString::number(beatCount);
    emit panelChanged();
}

bool AutoPilot::playNextAutoPilotStep(int position)
{
    const List &list = autoPilotList();
    const int count = int(list.size());
    if (position != 0 && (position < 1 || position > count))
        return false;
    beatCount = 0;
    if (position != 0)
        autoPilotPosition = position;
    else
        autoPilotPosition = autoPilotPosition < count ? autoPilotPosition + 1 : 1;
    if (count > 0 && list[size_t(autoPilotPosition - 1)]) {
        // Held here: the press may empty or replace the list (it may switch an AutoPilot button).
        const std::shared_ptr<clsSequence> entry = list[size_t(autoPilotPosition - 1)];
        ++m_stepDepth;
        pressEntry(*entry);
        --m_stepDepth;
    }
    selectAutoPilotListItem(autoPilotPosition);
    m_presses.cancelHold();
    emit panelChanged();
    return true;
}

// Shows the entry's page and presses its button: a release press restarts the step clock, a stack
// press does not. A button missing from the page presses nothing and leaves the controls; one the
// start-up restore has already switched on is left on.
void AutoPilot::pressEntry(const clsSequence &entry)
{
    m_presses.showPageNamed(entry.myPage.trimmed());
    const int index = firstButtonNamed(entry.theName.trimmed());
    if (index < 1)
        return;
    // A step played inside another step's press (the AutoPilot button that press switched on) presses
    // no AutoPilot button in turn: two lists naming each other would hand over without end.
    if (m_stepDepth > 1 && m_pages.button(index).tag.startsWith(QLatin1String("auto ")))
        return;
    if (entry.timeBool) {
        txtTime = QString::number(entry.theTime);
        setAutoPilotMode(true);
    } else if (entry.beatBool) {
        txtBeats = QString::number(entry.theBeat);
        setAutoPilotMode(false);
    }
    // The start-up restore may have switched the entry's look on again already: a second press would
    // switch it off, and the stage would come back darker than it was left.
    const bool restoredOn = m_pages.restoringStartup && m_pages.button(index).tag == QLatin1String("on");
    if (!restoredOn)
        m_dispatch->cmdSequence_MouseUp(index, LeftButton, 0, 0, entry.releaseActive ? ReleaseY : StackY);
    if (entry.releaseActive)
        autoPilotStepStart = now();
}

int AutoPilot::firstButtonNamed(const QString &name) const
{
    for (int i = 1; i <= m_pages.currentPageButtonCount; ++i)
        if (m_pages.button(i).name == name)
            return i;
    return 0;
}

void AutoPilot::selectAutoPilotListItem(int position)
{
    if (position >= 1 && lstSequences.size() >= position)
        listIndex = position - 1;
}

// --- the list ------------------------------------------------------------------------------------------------

void AutoPilot::lstSequences_MouseUp(int button, int line)
{
    if (button != LeftButton) {
        // The menu acts on the line chosen now, whatever the run selects while it is open.
        m_menuLine = line >= 0 ? line : listIndex;
        return;
    }
    playNextAutoPilotStep(line >= 0 ? line + 1 : 0);
    if (line >= 0 && line < lstSequences.size())
        listIndex = line;
    cmdStartCaption = SaveChanges;
    emit panelChanged();
}

void AutoPilot::clkInsertAutoEvent_Click()
{
    insertAutoPilotEntry = true;
    m_insertAfter = m_menuLine;
    m_prompter.message(QStringLiteral("Press The Button On the Pages Above to Insert NOW"));
}

void AutoPilot::clkDeleteAutoEvent_Click()
{
    const int position = m_menuLine + 1;
    if (position < 1 || position > int(autoPilotList().size())) {
        m_prompter.message(QStringLiteral("Error deleting AutoPilot sequence shortcut:") +
                           QStringLiteral("no entry of the list was chosen"));
        return;
    }
    lstSequences.clear();
    removeFromAutoPilotList(position);
    refreshAutoPilotList();
    listIndex = -1;
    m_menuLine = -1;
    autoPilotPosition = 1;
    emit panelChanged();
}

bool AutoPilot::removeFromAutoPilotList(int position)
{
    List &list = autoPilotList();
    if (position < 1 || position > int(list.size()))
        return false;
    list.erase(list.begin() + (position - 1));
    return true;
}

void AutoPilot::refreshAutoPilotList()
{
    m_presses.refreshAutoPilotList(lstSequences);
}

void AutoPilot::fillAutoPilotFromAllPages()
{
    const PageStore &store = m_pages.store();
    for (const QString &page : store.listPages())
        for (const QString &name : store.listButtons(page, PageStore::Kind::Sequence)) {
            auto entry = std::make_shared<clsSequence>();
            entry->theName = name;
            entry->myPage = page;
            autoPilotList().push_back(entry);
        }
}

// --- recording ---------------------------------------------------------------------------------------------

void AutoPilot::createNewAutoPilot(bool isOn)
{
    recordingAutoPilot = isOn;
    if (isOn) {
        lstSequences.clear();
        listIndex = -1;
        autoPilotList().clear();
    }
    emit panelChanged();
}

// A press that is both recorded and inserted gives two entries; an insert ends the recording.
void AutoPilot::recordAutoPilotPress(int index, int stack)
{
    const QString name = m_pages.button(index).name;
    if (recordingAutoPilot && (stack == 0 || stack == 1))
        addAutoPilotEntry(name, stack == 0, 0);
    if (!insertAutoPilotEntry)
        return;
    const int insertAt = m_insertAfter >= 0 ? m_insertAfter + 1 : 0;
    recordingAutoPilot = true;
    addAutoPilotEntry(name, true, insertAt);
    insertAutoPilotEntry = false;
    recordingAutoPilot = false;
    m_insertAfter = -1;
}

void AutoPilot::addAutoPilotEntry(const QString &buttonName, bool releaseFirst, int insertAt)
{
    if (!recordingAutoPilot)
        return;
    List &list = autoPilotList();
    auto entry = std::make_shared<clsSequence>();
    entry->theName = buttonName;
    entry->myPage = m_pages.currentPage;
    if (beatMode()) {
        entry->theBeat = wholeNumber(typedNumber(txtBeats).value_or(0));
        entry->beatBool = true;
    } else if (timeMode()) {
        entry->theTime = wholeNumber(typedNumber(txtTime).value_or(0));
        entry->timeBool = true;
    }
    entry->releaseActive = releaseFirst;
    entry->myIndex = int(list.size()) + 1;
    if (insertAt <= 0 || insertAt >= int(list.size())) {
        list.push_back(entry);
        lstSequences << ButtonPresses::autoPilotLine(*entry);
    } else {
        list.insert(list.begin() + insertAt, entry);
        lstSequences.insert(std::min(insertAt, int(lstSequences.size())), ButtonPresses::autoPilotLine(*entry));
    }
    emit panelChanged();
}

// --- a multi button from the running buttons -----------------------------------------------------------------

void AutoPilot::collectRunningIntoMulti()
{
    m_pages.multiCollection.clear();
    for (const auto &running : m_pages.shortcutCollection.entries()) {
        m_pages.multiCollection.push_back(running);
        lstSequences << running->theName;
    }
}

bool AutoPilot::saveMultiButtonClicked(const QString &theNameSent)
{
    lstSequences.clear();
    listIndex = -1;
    m_pages.runningMultiNames.clear();
    collectRunningIntoMulti();
    emit panelChanged();
    if (m_pages.multiCollection.empty()) {
        m_prompter.message(NoRunningButtons);
        return false;
    }
    QString name = theNameSent.trimmed();
    if (!name.endsWith(QStringLiteral(".MUL"), Qt::CaseInsensitive))
        name += QStringLiteral(".MUL");
    return m_presses.saveMultiButton(name, false);
}
