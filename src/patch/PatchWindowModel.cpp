/*
 * Keeps the start and count boxes, the 512 channel boxes and the universe shown in step with the
 * show's channel tables, and gathers them for the patcher. A start or count that is typed,
 * clicked, stepped or derived from a matrix size goes through setStartText or setCountText to
 * Text1_Change, which tests the range again and enables or disables patching. Box numbers count
 * within the universe shown and base() turns them into show channels, so universeIndex must be set
 * before boxes are filled or a range is tested.
 */
#include "core/Console.h"
#include "patch/PatchWindowModel.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "patch/FixtureMove.h"
#include "patch/PatchService.h"
#include "platform/Prompter.h"
#include "profiles/ProfileEditorModel.h"
#include <QStringView>
#include <cmath>
#include <stdexcept>

PatchWindowModel::PatchWindowModel(PatchService &service, ProfileEditorModel *editor, QObject *parent)
    : QObject(parent), m_service(service), m_editor(editor)
{
}

void PatchWindowModel::Form_Load()
{
    m_service.show().setShowChanged(true);
    // Patch mode has to be set before the boxes are drawn, since displayChannelBoxes looks for a
    // free start only when myState is 0.
    myState = 0;
    const QString type = m_editor ? m_editor->txtFields[1].trimmed() : QString();
    countLabel = QStringLiteral("How many") + QLatin1Char(' ') + type + QStringLiteral("(s)") + QLatin1Char(' ') +
                 QStringLiteral("would you like to add?");
    fillUniverseList();
    displayChannelBoxes();
    populateView();
}

void PatchWindowModel::fillUniverseList()
{
    universeList.clear();
    for (int i = 1; i <= m_service.show().universeCount(); ++i)
        universeList << QStringLiteral("Universe ") + QString::number(i);
    // The first universe is picked: a press of a box now means a channel of it.
    universeIndex = 0;
    shownUniverse = 1;
    emit changed();
}

// Later tests override earlier ones: a taken channel is Occupied, one carrying a fixture name
// becomes Start, and a highlighted one becomes Marked whatever it was. With the second universe
// shown, box 5 stands for channel 517.
void PatchWindowModel::fillBox(int n)
{
    const ShowModel &s = m_service.show();
    const int x = base() + n;
    Box &box = boxes[size_t(n)];
    box = Box{};
    // The tables are not read past the show's last channel; such a box stays Free with no tool
    // tip.
    if (x > s.channelCount)
        return;
    const QString &function = s.channelFunction[size_t(x)];
    if (QStringView(function).trimmed() != QLatin1String("none"))
        box.state = BoxState::Occupied;
    const QString name = s.channelFixtureName[size_t(x)].trimmed();
    if (!name.isEmpty()) {
        box.state = BoxState::Start;
        box.toolTip = name + QLatin1Char(' ') + function;
    }
    // The end is excluded: 10 to 13 marks boxes 10, 11 and 12.
    if (highlightStart <= n && n < highlightEnd)
        box.state = BoxState::Marked;
}

void PatchWindowModel::displayChannelBoxes()
{
    // Cleared once for the whole redraw, so a search that tries many starts past the last channel
    // shows the message a single time.
    m_pastEndReported = false;
    startText = QStringLiteral("1");
    for (int n = 1; n <= Boxes; ++n)
        fillBox(n);
    // The marks last for one redraw; the boxes just filled keep their Marked state until they are
    // filled again.
    highlightStart = highlightEnd = 0;
    m_service.show().fixtureLayoutCount = 0;
    if (myState == 0)
        searchStart();
    emit changed();
}

// The start box ends on the first start whose range is free, or on 513 when there is none.
void PatchWindowModel::searchStart()
{
    // From start 1, 512 failed tries leave 513 in the box, which is past the universe shown.
    for (int tries = 0; tries < Boxes; ++tries) {
        if (patchRangeIsFree())
            break;
        startText = QString::number(int(std::floor(NumberText::leadingNumber(startText))) + 1);
    }
    Text1_Change();
}

void PatchWindowModel::setStartText(const QString &text)
{
    startText = text;
    m_pastEndReported = false;
    Text1_Change();
}

void PatchWindowModel::setCountText(const QString &text)
{
    countText = text;
    m_pastEndReported = false;
    Text1_Change();
}

void PatchWindowModel::Text1_Change()
{
    // Testing the range can itself raise the past-end message, so the result is kept and used for
    // all three members.
    const bool free = patchRangeIsFree();
    changeStartVisible = !free;
    changeStartReason = free ? QString() : acrossUniverseReason();
    patchEnabled = free;
    emit changed();
}

// The label alone told the operator to change the start but not to what: a wall of 128 pixels from
// channel 257 gave no hint that its 86th fixture was the one in the way, nor where it would fit.
QString PatchWindowModel::acrossUniverseReason() const
{
    const std::optional<double> fixtures = NumberText::wholeNumber(countText);
    const double start = std::floor(NumberText::leadingNumber(startText));
    if (!fixtures || *fixtures < 1 || start < 1 || !m_editor)
        return {};
    const int channels = int(m_editor->channelCountFieldValue()), count = int(*fixtures);
    // The result counts fixtures from 1, and 0 means that none crosses a boundary.
    const int across = FixturePatcher::fixtureAcrossUniverses(int(start) + base(), channels, count);
    if (across == 0)
        return {};
    // With 3 channels per fixture from channel 257, fixture 86 begins at 257 + 85 * 3 = 512 and
    // would end at 514, so it is reported against the end of universe 1.
    const int first = int(start) + base() + (across - 1) * channels;
    QString reason = QStringLiteral("Fixture %1 would take channels %2 to %3, across the end of universe %4.")
                         .arg(across)
                         .arg(first)
                         .arg(first + channels - 1)
                         .arg((first - 1) / ShowModel::UniverseSize + 1);
    // The lowest fitting start is offered. Only starts in the universe shown are tried, but the
    // fixtures after the first may run on into later universes.
    for (int s = 1; s <= Boxes; ++s)
        if (rangeFits(s, channels, count))
            return reason + QStringLiteral(" Start %1 fits.").arg(s);
    return reason + QStringLiteral(" No start in universe %1 fits: patch fewer fixtures.").arg(universeIndex + 1);
}

// The whole patch from start (a box of the universe shown) on free channels, no fixture across a
// universe's end, within the show's channels.
bool PatchWindowModel::rangeFits(int start, int channels, int count) const
{
    const ShowModel &s = m_service.show();
    // Three fixtures of 4 channels from box 10 of the second universe take channels 522 to 533.
    const int first = start + base(), last = first + channels * count - 1;
    if (channels < 1 || last > s.channelCount || FixturePatcher::fixtureAcrossUniverses(first, channels, count) != 0)
        return false;
    for (int c = first; c <= last; ++c)
        if (s.channelFunction[size_t(c)] != QLatin1String("none"))
            return false;
    return true;
}

// Tests the start and count boxes as they stand and reports a range past the show's end through
// the prompter. It is false without an editor whose window is visible, because the channels per
// fixture come from there.
bool PatchWindowModel::patchRangeIsFree()
{
    const ShowModel &s = m_service.show();
    const double start = std::floor(NumberText::leadingNumber(startText));
    if (start <= 0 || !m_editor || !m_editor->windowVisible)
        return false;
    // A count box being typed into (empty, a sign) is simply not free yet: no box pops up per key.
    const std::optional<double> fixtures = NumberText::wholeNumber(countText);
    if (!fixtures)
        return false;
    // The sums stay in double until the range is known to end within the show, so a huge typed
    // number is refused here before anything is converted to int or used as an index.
    const double count = *fixtures * m_editor->channelCountFieldValue();
    const double first = start + base();
    // A range past the channel tables is never free: the patch would be refused anyway.
    if (first + count - 1 > s.channelCount) {
        // One message per edit: setStartText, setCountText and displayChannelBoxes clear the flag,
        // while repeated tests in between stay silent.
        if (!m_pastEndReported)
            m_service.prompter().message(PastEndMessage);
        m_pastEndReported = true;
        return false;
    }
    if (count <= 0)
        return false;
    // No fixture may sit across the end of a universe: the search walks on to a start that fits.
    if (FixturePatcher::fixtureAcrossUniverses(int(first), int(m_editor->channelCountFieldValue()),
                                               int(*fixtures)) != 0)
        return false;
    for (int c = int(first); c <= int(first + count - 1); ++c)
        if (s.channelFunction[size_t(c)] != QLatin1String("none"))
            return false;
    return true;
}

void PatchWindowModel::channel_Click(int box)
{
    // Clicks pick a start in patch mode only. A Start box is let through, unlike an Occupied one,
    // and the range test then decides whether patching is enabled.
    if (myState != 0 || box < 1 || box > Boxes || boxes[size_t(box)].state == BoxState::Occupied)
        return;
    setStartText(QString::number(box));
}

// The fixture is looked up by its first channel, so dragging from the middle of a fixture finds
// none and counts as a click on the target box.
void PatchWindowModel::channel_DragDrop(int index, int sourceBox)
{
    dragFixture = dragStartChannel = 0;
    FixtureMove move(m_service);
    const int fixture = move.fixtureStartingAt(sourceBox + base());
    if (fixture == 0 || sourceBox < 1 || sourceBox > Boxes) {
        channel_Click(index);
        return;
    }
    // The drag members hold the fixture and its old start only while moveFixture runs; they are
    // zero again on return, whether or not the move succeeded.
    dragFixture = fixture;
    dragStartChannel = sourceBox + base();
    // A refused move leaves the boxes as drawn. After a successful one the redraw also sets the
    // start box back and, in patch mode, searches again.
    if (index >= 1 && index <= Boxes && move.moveFixture(fixture, index + base(), universeIndex + 1))
        displayChannelBoxes();
    dragFixture = dragStartChannel = 0;
}

void PatchWindowModel::channel_MouseDown(int index, int shift)
{
    if (index < 1 || index > Boxes)
        return;
    if (boxes[size_t(index)].state != BoxState::Occupied)
        setStartText(QString::number(index));
    // The channel is counted from shownUniverse: universe 2, box 5 gives 517. The boxes are
    // redrawn only when resetChannel reports success.
    if (shift == 1 && FixtureMove(m_service).resetChannel((shownUniverse - 1) * Boxes + index))
        displayChannelBoxes();
}

// Only stores the universe and the marks; they become visible at the next displayChannelBoxes,
// which also uses them up.
void PatchWindowModel::setStartEnd(int32_t theStart, int32_t theEnd, int32_t theUniverse)
{
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs a lower
    // bound no higher than the upper one.
    universeIndex = std::clamp(theUniverse - 1, 0, std::max<int>(int(universeList.size()) - 1, 0));
    shownUniverse = theUniverse;
    highlightStart = theStart;
    highlightEnd = theEnd;
}

QString PatchWindowModel::decimaltobinary(int channel)
{
    // Eight digits is a minimum, not a limit: 5 gives 00000101 and 300 gives 100101100. The cast
    // keeps the low 16 bits, so a negative number comes out as 16 digits.
    return QString::number(uint16_t(channel), 2).rightJustified(8, QLatin1Char('0'));
}

void PatchWindowModel::universeClick(int index)
{
    if (index < 0 || index >= int(universeList.size()))
        return;
    // Set before the redraw, which reads the channels through base(). The boxes are redrawn only
    // if the list had been dropped down since the last pick.
    universeIndex = index;
    if (comboDropped) {
        comboDropped = false;
        displayChannelBoxes();
    }
    shownUniverse = index + 1;
    emit changed();
}

bool PatchWindowModel::cmdAddUniverse_Click()
{
    ShowModel &s = m_service.show();
    HookRegistry &hooks = m_service.console().hooks();
    if (s.universeCount() >= ShowModel::MaxUniverses) {
        m_service.prompter().message(
            QStringLiteral("A show holds at most %1 universes (%2 channels): no universe was added.")
                .arg(ShowModel::MaxUniverses)
                .arg(ShowModel::MaxUniverses * ShowModel::UniverseSize));
        return false;
    }
    // The frame clock stands still while the channel tables grow by one universe. A refusal by
    // redimForMoreUniverses is caught below, so the clock is started again in that case too.
    hooks.get<ShowPlaybackHooks>().setFrameClockEnabled(false);
    bool added = true;
    try {
        s.redimForMoreUniverses(s.channelCount + ShowModel::UniverseSize);
    } catch (const std::invalid_argument &e) {
        m_service.prompter().message(QStringLiteral("No universe was added: ") + QString::fromLocal8Bit(e.what()));
        added = false;
    }
    fillUniverseList();
    hooks.get<ShowPlaybackHooks>().setFrameClockEnabled(true);
    // The list is back on the first universe: the boxes show it too, or a click, a drop or a reset
    // on a box drawn for another universe would pick, move or clear a channel of the first.
    if (added)
        displayChannelBoxes();
    return added;
}

void PatchWindowModel::populateView()
{
    const ShowModel &s = m_service.show();
    viewMenu = {QStringLiteral("View 1")};
    // Names are read from entry 1 up to the fixture count, bounded by the table's size as well;
    // empty ones get no menu entry.
    for (int i = 1; i <= s.fixtureCount && size_t(i) < s.layerNames.size(); ++i)
        if (!s.layerNames[size_t(i)].isEmpty())
            viewMenu << s.layerNames[size_t(i)];
    const auto *layout = m_service.layoutWindow();
    // The view picked at first is the layout window's current layer, or View 1 when there is no
    // such window or its layer has no name.
    viewCaption = layout ? layout->currentFixtureLayer() : QString();
    if (viewCaption.isEmpty())
        viewCaption = QStringLiteral("View 1");
    myView = viewCaption;
    emit changed();
}

void PatchWindowModel::pickView(const QString &view)
{
    viewCaption = view;
    myView = view;
    emit changed();
}

void PatchWindowModel::chkMatrix_Click(bool ticked)
{
    matrix = ticked;
    emit changed();
}

// The two texts are stored even when they are not numbers, so the boxes keep what was typed; the
// matrix option and the count then stay as they were.
void PatchWindowModel::setMatrixSize(const QString &width, const QString &height)
{
    widthText = width;
    heightText = height;
    const std::optional<double> x = NumberText::wholeNumber(width);
    const std::optional<double> y = NumberText::wholeNumber(height);
    if (!x || !y) {
        m_service.prompter().message(QStringLiteral("Numbers Only"));
        emit changed();
        return;
    }
    matrix = true;
    // An 8 by 4 matrix sets the count to 32, and going through setCountText tests the range for it
    // at once.
    setCountText(QString::number(*x * *y));
}

void PatchWindowModel::txtMatrixName_Click()
{
    if (matrixName == PatchInputs::MatrixNamePlaceholder) {
        matrixName.clear();
        emit changed();
    }
}

// The box is recognised by its address, so the caller must pass one of this model's four text
// members; a copy with the same text changes nothing. Each new value goes through that box's
// setter, with a floor of 0 for the count and 1 for the others.
void PatchWindowModel::upDown(QString &box, int step)
{
    const int value = int(std::floor(NumberText::leadingNumber(box))) + step;
    if (&box == &startText)
        setStartText(QString::number(std::max(value, 1)));
    else if (&box == &countText)
        setCountText(QString::number(std::max(value, 0)));
    else if (&box == &widthText)
        setMatrixSize(QString::number(std::max(value, 1)), heightText);
    else if (&box == &heightText)
        setMatrixSize(widthText, QString::number(std::max(value, 1)));
}

// Without an editor the type name, channel count, rows and profile keep their defaults. The
// profile is passed as a pointer to the editor's own, so the result must not outlive it.
PatchInputs PatchWindowModel::inputs() const
{
    PatchInputs in;
    in.startText = startText;
    in.countText = countText;
    in.universe = universeIndex + 1;
    in.widthText = widthText;
    in.matrix = matrix;
    in.matrixName = matrixName;
    in.view = myView;
    in.options = options;
    if (m_editor) {
        in.channelsText = m_editor->txtFields[0];
        in.typeName = m_editor->txtFields[1];
        for (const auto &row : m_editor->LoadLightGrid)
            in.rows.push_back({row.label, row.function});
        in.profile = &m_editor->currentProfile();
    }
    return in;
}

FixturePatcher::Outcome PatchWindowModel::newOKbutton_Click()
{
    return FixturePatcher(m_service).newOKbutton_Click(inputs());
}
