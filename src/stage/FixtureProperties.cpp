/*
 * Describes one patched fixture and trades its number with another's. openFor copies the fixture's
 * values, and showDetails turns them into display text. startChannelRange relies on the universe
 * and the channel within it that showDetails leaves behind, so it comes after.
 * applyNewFixtureNumber checks the typed text through refusal, then swapFixtures exchanges the
 * table entries and renameChannels brings the channel names along.
 */
#include "stage/FixtureProperties.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/HookRegistry.h"
#include "core/NumberText.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "patch/PatchWindowModel.h"
#include "platform/Prompter.h"

void FixtureProperties::openFor(int f)
{
    const ShowModel &show = m_console.showModel();
    // An unknown number returns early and leaves the previously opened fixture's values in place.
    if (f < 1 || f > show.fixtureCount)
        return;
    const int32_t start = show.fixtureStartChannel[size_t(f)];
    // The alias is the name on the start channel, not the entry in fixtureName; it is blank when
    // the start lies outside the channels.
    const QString onChannel = start >= 1 && start <= show.channelCount ? show.channelFixtureName[size_t(start)] : QString();
    const int k = show.fixtureProfileIndex[size_t(f)];
    const ClsFixture *type = k >= 1 && size_t(k) < show.fixtureProfiles.size() ? show.fixtureProfiles[size_t(k)].get() : nullptr;
    myFixtureName = QStringLiteral("Fixture Name: ") + onChannel;
    myFixtureProfileClass = QStringLiteral("Profile Definition: ") + (type ? type->Name : QString());
    myFixtureNumber = f;
    myStartChannel = start;
    myChannelUsed = QString::number(type ? type->ChannelsUsed : 0);
}

FixtureProperties::Details FixtureProperties::showDetails()
{
    Details d;
    const int32_t s = myStartChannel;
    // Subtracting 1 first keeps a universe's last channel inside it: with a UniverseSize of 512,
    // channel 512 is in universe 1 and 513 in universe 2.
    shownUniverse = (s - 1) / ShowModel::UniverseSize + 1;
    // Replaces the absolute channel with the one inside the universe, so 513 becomes 1. openFor
    // has to set the absolute channel again before another showDetails.
    myStartChannel = s - (shownUniverse - 1) * ShowModel::UniverseSize;
    d.alias = myFixtureName;
    d.profile = myFixtureProfileClass;
    d.startChannel = QStringLiteral("Start Channel: ") + QString::number(myStartChannel) + QStringLiteral("   Universe: ") +
                     QString::number(shownUniverse);
    d.fixtureNumber = QStringLiteral("Fixture Number:  ") + QString::number(myFixtureNumber);
    d.channelsUsed = QStringLiteral("Channels Used:  ") + myChannelUsed;
    // The channel in base 2, ten digits: switch k shows the digit of value 2^(k - 1).
    const QString bits = PatchWindowModel::decimaltobinary(myStartChannel).right(10).rightJustified(10, QLatin1Char('0'));
    // Digits are read from the right: channel 5 is 0000000101, which turns on switches 1 and 3.
    // The tenth digit, worth 512, has no switch.
    for (int k = 1; k <= Switches; ++k)
        d.switchOn[size_t(k)] = bits[bits.size() - k] != QLatin1Char('0');
    d.upperLimit = m_console.showModel().fixtureCount;
    return d;
}

FixtureProperties::PatchRange FixtureProperties::startChannelRange() const
{
    const auto used = NumberText::wholeNumberRounded<int32_t>(myChannelUsed);
    // The end is one past the last channel: start 10 with 4 channels gives 14. A count that does
    // not parse adds 0.
    return {myStartChannel, myStartChannel + used.value_or(0), shownUniverse};
}

QString FixtureProperties::refusal(const QString &text, int32_t &n) const
{
    const ShowModel &show = m_console.showModel();
    const std::optional<double> number = NumberText::wholeNumber(text);
    if (!number || *number != truncateWhole(*number))
        return QStringLiteral("Type mismatch");
    // The range is tested on the double, before the cast, so a huge entry is refused instead of
    // overflowing int32_t. myFixtureNumber is tested too, because both numbers index the tables
    // afterwards.
    if (*number < 1 || *number > show.fixtureCount || myFixtureNumber < 1 || myFixtureNumber > show.fixtureCount)
        return QStringLiteral("Subscript out of range");
    n = int32_t(*number);
    return {};
}

bool FixtureProperties::applyNewFixtureNumber(const QString &text)
{
    ShowModel &show = m_console.showModel();
    int32_t n = 0;
    if (const QString why = refusal(text, n); !why.isEmpty()) {
        m_console.prompter().message(RenumberError + why);
        return false;
    }
    const int32_t m = myFixtureNumber;
    // A pixel of a matrix keeps its place in the matrix, whichever of the two it is: traded with an
    // ordinary fixture, that one would take the matrix's layer and vanish from every view. The
    // same number changes nothing.
    const auto isPixel = [&show](int32_t f) { return show.fixtureMatrixFlag[size_t(f)] == QLatin1String("YesMatrix"); };
    // isPixel indexes without a check, so this must follow refusal. Unlike a bad number, these
    // cases are turned down without a message.
    if (isPixel(n) || isPixel(m) || n == m)
        return false;
    swapFixtures(m, n);
    show.setShowChanged(true);
    HookRegistry &hooks = m_console.hooks();
    hooks.get<ShowPatchHooks>().fixture_layout(1);
    // The list's rows must name their fixtures again, or it could no longer select these two.
    hooks.get<ShowLayoutHooks>().unloadFixtureList();
    hooks.get<ShowLayoutHooks>().showFixtureList();
    return true;
}

void FixtureProperties::swapFixtures(int32_t m, int32_t n)
{
    ShowModel::PatchEdit edit(m_console.showModel());
    ShowModel &show = edit.tables();
    // Copied before the swap, since afterwards fixtureName at m already holds the other name.
    const QString nameM = show.fixtureName[size_t(m)], nameN = show.fixtureName[size_t(n)];
    SwapArrayElements(show.fixtureName, m, n);
    SwapArrayElements(show.fixturePositionX, m, n);
    SwapArrayElements(show.fixturePositionY, m, n);
    SwapArrayElements(show.fixturePositionZ, m, n);
    SwapArrayElements(show.fixtureLayer, m, n);
    SwapArrayElements(show.fixtureRotationX, m, n);
    SwapArrayElements(show.fixtureRotationY, m, n);
    SwapArrayElements(show.fixtureRotationZ, m, n);
    // Start channels and profiles were not swapped, so m still owns the same channels; they go
    // from nameM to nameN, and n's the other way.
    renameChannels(edit, m, nameM, nameN);
    renameChannels(edit, n, nameN, nameM);
}

void FixtureProperties::renameChannels(ShowModel::PatchEdit &edit, int32_t f, const QString &from, const QString &to)
{
    ShowModel &show = edit.tables();
    const int k = show.fixtureProfileIndex[size_t(f)];
    const ClsFixture *type = k >= 1 && size_t(k) < show.fixtureProfiles.size() ? show.fixtureProfiles[size_t(k)].get() : nullptr;
    const int32_t start = show.fixtureStartChannel[size_t(f)];
    // Without a profile, or with a count below 1, the fixture is taken to have one channel.
    const int32_t used = std::max<int32_t>(type ? type->ChannelsUsed : 1, 1);
    // Start 10 with 3 channels visits 10, 11 and 12, clipped to the existing channels. A channel
    // that carries some other name keeps it.
    for (int32_t c = std::max(start, 1); c < start + used && c <= show.channelCount; ++c)
        if (show.channelFixtureName[size_t(c)] == from)
            show.channelFixtureName[size_t(c)] = to;
}
