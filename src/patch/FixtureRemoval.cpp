/*
 * Takes fixtures out of the show one at a time and by name, because each removal renumbers the
 * fixtures behind it and a list of numbers would go stale. The two commands gather names, ask for
 * a Yes and hand over to removeAll, which ends in one shared refresh. For each fixture the
 * channels are released first, then the groups are renumbered, and only then do the show's tables
 * close up. The refresh rebuilds icons and lists, drops unused types and saves.
 */
#include "patch/FixtureRemoval.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/MainState.h"
#include "core/ShowFileFlows.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "patch/PatchService.h"
#include "patch/PatchedChannels.h"
#include "platform/Prompter.h"
#include <QStringView>
#include <exception>

FixtureRemoval::FixtureRemoval(PatchService &service) : QObject(&service), m_service(service)
{
    setObjectName(QStringLiteral("fixtureRemoval"));
}

// Finds the object by the name its constructor sets, searching the console's children recursively.
// The answer is null while no such object hangs below that console, so callers have to check it.
FixtureRemoval *FixtureRemoval::of(Console &console)
{
    return console.findChild<FixtureRemoval *>(QStringLiteral("fixtureRemoval"));
}

QStringList FixtureRemoval::selectedFixtureNames() const
{
    const ShowModel &s = m_service.show();
    const FixtureSelection &selection = FixtureSelection::of(m_service.console());
    QStringList names;
    for (int i = 1; i <= s.fixtureCount; ++i)
        if (selection.isSelected(i))
            names << s.fixtureName[size_t(i)];
    return names;
}

// A member needs both the exact matrix name and the "YesMatrix" flag; a fixture that carries the
// name alone is not listed and so is not removed.
QStringList FixtureRemoval::matrixMemberNames(const QString &matrix) const
{
    const ShowModel &s = m_service.show();
    QStringList names;
    for (int i = 1; i <= s.fixtureCount; ++i)
        if (s.fixtureMatrixName[size_t(i)] == matrix && s.fixtureMatrixFlag[size_t(i)] == QLatin1String("YesMatrix"))
            names << s.fixtureName[size_t(i)];
    return names;
}

bool FixtureRemoval::confirm(const QString &question)
{
    return m_service.prompter().message(question, Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
}

// The last fixture going empties the whole show: its file is saved empty.
void FixtureRemoval::removeAll(const QStringList &names)
{
    // The 3D view is built from the rig: it goes while fixtures go, and comes back rebuilt.
    auto &visualiser = m_service.console().hooks().get<ShowVisualiserHooks>();
    const bool visualiserWasLoaded = visualiser.visualiserLoaded();
    visualiser.unloadVisualiser();
    removeFixtures(names);
    if (visualiserWasLoaded)
        visualiser.quillonVisualizer_Click();
}

void FixtureRemoval::removeFixtures(const QStringList &names)
{
    ShowFileFlows *flows = m_service.flows();
    // With fewer than two fixtures the whole show is cleared and the names are not looked at.
    // Callers must therefore make sure beforehand that the one fixture left is really meant.
    if (m_service.show().fixtureCount < 2) {
        if (flows)
            flows->clearConfig(true);
        return;
    }
    for (const QString &name : names)
        removeAFixture(name);
    refreshAfterRemoveAFixture();
    // Removing several fixtures can also end at zero, which the check at the top could not
    // foresee, so the count is read again here.
    if (m_service.show().fixtureCount == 0 && flows)
        flows->clearConfig(true);
}

void FixtureRemoval::removefixture_Click()
{
    HookRegistry &hooks = m_service.console().hooks();
    try {
        const QStringList names = selectedFixtureNames();
        // Nothing selected removes nothing, not even the only fixture of the show.
        if (names.isEmpty())
            return;
        hooks.get<ShowPaletteHooks>().cmdColor_Click();
        QStringList shown;
        for (const QString &name : names)
            shown << name.trimmed();
        if (confirm(SelectedQuestion + shown.join(QStringLiteral(", "))))
            removeAll(names);
        // Runs after a Yes and after a No alike, but not when nothing was selected, since that
        // case has already returned.
        hooks.get<ShowTopBarHooks>().cmdProgramingMode_Click();
    } catch (const std::exception &e) {
        m_service.prompter().message(ErrorText + QString::fromLocal8Bit(e.what()));
    }
}

void FixtureRemoval::ClkDeleteMatrix_Click()
{
    MainState &state = m_service.console().mainState();
    const QString matrix = state.matrixToDelete;
    try {
        const QStringList names = matrixMemberNames(matrix);
        if (names.isEmpty() || !confirm(MatrixQuestion + matrix.trimmed())) {
            state.matrixToDelete.clear();
            return;
        }
        removeAll(names);
        // Fixtures that only carry the name (no matrix flag) stay, but are no longer part of it.
        ShowModel::PatchEdit edit(m_service.show());
        ShowModel &s = edit.tables();
        // The count is read after the removal, so the loop walks the surviving fixtures under
        // their new numbers.
        for (int i = 1; i <= s.fixtureCount; ++i) {
            if (s.fixtureMatrixName[size_t(i)].trimmed() != matrix)
                continue;
            s.fixtureMatrixFlag[size_t(i)].clear();
            s.fixtureMatrixName[size_t(i)].clear();
            s.fixtureMatrixColumn[size_t(i)] = 0;
            s.fixtureMatrixRow[size_t(i)] = 0;
        }
    } catch (const std::exception &e) {
        m_service.prompter().message(ErrorText + QString::fromLocal8Bit(e.what()));
    }
    // Reached after a finished run and after a caught exception, so the request does not linger
    // until the next call; the early return above clears it for itself.
    state.matrixToDelete.clear();
}

// Leaves the simulation timer off and the progress text showing. Both are put right by
// refreshAfterRemoveAFixture, so whoever calls this directly must run that once after the last
// removal.
bool FixtureRemoval::removeAFixture(const QString &theName)
{
    ShowModel &s = m_service.show();
    int k = 0;
    for (int i = 1; i <= s.fixtureCount && k == 0; ++i)
        if (s.fixtureName[size_t(i)] == theName)
            k = i;
    if (k == 0)
        return false;
    HookRegistry &hooks = m_service.console().hooks();
    m_service.windowSide().showProgress(QStringLiteral("Removing: ") + theName, 0);
    FixtureSelection::of(m_service.console()).selectedFixtureStartChannel = s.fixtureStartChannel[size_t(k)];
    hooks.get<ShowLayoutHooks>().setSimulationTimerEnabled(false);
    // Has to come before the tables close up: it reads the start channel of k, and afterwards
    // entry k belongs to the next fixture.
    releaseChannelsOf(k);
    for (int g = 1; g <= ShowModel::GroupCount; ++g) {
        const QString &members = s.fixtureGroupMembers[size_t(g)];
        if (!members.isEmpty())
            s.setGroup(g, s.fixtureGroupNames[size_t(g)], renumberGroup(members, k));
    }
    // Taken before the count drops, because the icon to unload is the last one and not icon k.
    // With 5 fixtures and k = 2, entries 3 to 5 move to 2 to 4, so icon 5 is the one left over.
    const int lastIcon = s.fixtureCount;
    s.removeFixture(k); // the tables close up over k and the last entry is cleared
    hooks.get<ShowLayoutHooks>().unloadFixtureIcon(lastIcon);
    s.fixtureLayoutCount = s.fixtureCount;
    m_service.windowSide().showProgress(QStringLiteral("Working.... Please Wait"), 0);
    return true;
}

// Gets the fixture's length from the type whose trimmed name stands on its start channel. A start
// outside 1 to channelCount, or a name no slot carries, releases nothing.
void FixtureRemoval::releaseChannelsOf(int fixture)
{
    ShowModel &s = m_service.show();
    const int start = s.fixtureStartChannel[size_t(fixture)];
    if (start < 1 || start > s.channelCount)
        return;
    const QStringView profile = QStringView(s.channelProfileName[size_t(start)]).trimmed();
    // Slot 0 is not used, so the last valid slot is the vector's size less one; the smaller of
    // that and the count keeps the index inside the vector.
    const int types = std::min<int>(s.fixtureProfileCount, int(s.fixtureProfiles.size()) - 1);
    for (int t = 1; t <= types; ++t) {
        const auto &type = s.fixtureProfiles[size_t(t)];
        if (!type || QStringView(type->Name).trimmed() != profile)
            continue;
        // Cut off at the end of the frame: start 510 with 8 channels would reach 517, but with 512
        // channels in the show the release stops at 512.
        const int last = std::min<int>(start + type->ChannelsUsed - 1, s.channelCount);
        ShowModel::PatchEdit edit(s, fixture);
        for (int c = start; c <= last; ++c)
            PatchedChannels::releaseChannel(edit, c);
        return;
    }
}

void FixtureRemoval::refreshAfterRemoveAFixture()
{
    ShowModel &s = m_service.show();
    HookRegistry &hooks = m_service.console().hooks();
    s.fixtureLayoutCount = s.fixtureCount;
    m_service.fixture_layout(1);
    hooks.get<ShowLayoutHooks>().unloadFixtureList();
    hooks.get<ShowLayoutHooks>().showFixtureList();
    if (auto *layout = m_service.layoutWindow())
        layout->setFixturePosition();
    hooks.get<ShowPaletteHooks>().createPalletes(QStringLiteral("7"));
    m_service.windowSide().hideProgress();
    s.fixtureLayoutCount = 0;
    s.setShowChanged(true);
    // Has to follow the channel releases, since a type counts as used while even one channel names
    // it, and to precede the save so that the dropped types are gone by then.
    dropUnusedFixtureTypes(s);
    m_service.refreshLoadedFixtureTypes();
    // The changed mark set above is taken back only when the save reports success. Without flows,
    // or after a failed save, the show stays marked as changed.
    if (ShowFileFlows *flows = m_service.flows(); flows && flows->saveConfiguration(false, false, false))
        s.setShowChanged(false);
    hooks.get<ShowLayoutHooks>().setSimulationTimerEnabled(true);
}

// Entries that are not numbers are kept, trimmed, and each kept entry gets its own trailing comma.
// For k = 3, " 3 ,x,7," becomes "x,6,"; a group whose only member was k becomes empty.
QString FixtureRemoval::renumberGroup(const QString &members, int k)
{
    QString out;
    const QStringList entries = members.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        bool ok = false;
        const int n = entry.trimmed().toInt(&ok);
        if (ok && n == k)
            continue;
        out += (ok && n > k ? QString::number(n - 1) : entry.trimmed()) + QLatin1Char(',');
    }
    return out;
}

namespace {
bool anyChannelPatched(const ShowModel &s)
{
    for (int c = 1; c <= s.channelCount; ++c)
        if (s.channelFunction[size_t(c)] != QLatin1String("none") && !s.channelProfileName[size_t(c)].isEmpty())
            return true;
    return false;
}

// Types are matched by trimmed name and not by slot, so two slots of the same name are both in use
// as soon as one channel names them.
bool typeInUse(const ShowModel &s, const ClsFixture &type)
{
    const QStringView name = QStringView(type.Name).trimmed();
    for (int c = 1; c <= s.channelCount; ++c)
        if (s.channelFunction[size_t(c)] != QLatin1String("none") && !s.channelProfileName[size_t(c)].isEmpty() &&
            QStringView(s.channelProfileName[size_t(c)]).trimmed() == name)
            return true;
    return false;
}

// Answers false past the end of the vector and for a null slot, which lets the closing loop below
// probe slot j + 1 without a bounds check of its own.
bool taken(const ShowModel &s, size_t slot)
{
    return slot < s.fixtureProfiles.size() && s.fixtureProfiles[slot] && s.fixtureProfiles[slot]->taken;
}
} // namespace

void FixtureRemoval::dropUnusedFixtureTypes(ShowModel &s)
{
    if (!anyChannelPatched(s))
        return;
    auto &types = s.fixtureProfiles;
    for (size_t i = 1; i < types.size(); ++i) {
        if (i == size_t(KeptTypeSlot) || !taken(s, i) || typeInUse(s, *types[i]))
            continue;
        // The run of taken slots closes up over slot i; its last slot ends empty.
        size_t j = i;
        // With slots 1 to 4 taken, slot 5 free and slot 2 dropped, 3 moves to 2 and 4 to 3,
        // leaving j at 4. Stopping short of KeptTypeSlot keeps the editor's type from being pulled
        // down into slot 24.
        while (taken(s, j + 1) && j + 1 != size_t(KeptTypeSlot)) {
            types[j] = types[j + 1];
            ++j;
        }
        // A new object is needed here: after a move, slots j - 1 and j share one pointer, so
        // clearing the type in place would blank the moved one too.
        types[j] = std::make_shared<ClsFixture>();
        --s.fixtureProfileCount;
    }
}
