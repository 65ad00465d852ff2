/*
 * Patches a number of fixtures of one type onto consecutive channels, or only updates a type
 * already in the show when the number is 0. One click handler drives everything: it validates the
 * input into a Run record, finds the type slot, writes the channels fixture by fixture, then sets
 * defaults, offers groups and finishes with the refreshes and the save. The Run carries the
 * numbers between the steps, and m_slot holds the type being filled while the channels are
 * written. The show's fixture count rises only in the last step, so the earlier ones number new
 * fixtures from the old count kept in the Run.
 */
#include "core/Console.h"
#include "patch/FixturePatcher.h"
#include "core/ClsFixture.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "patch/PatchPlacement.h"
#include "patch/PatchService.h"
#include "patch/StrobeClassification.h"
#include "platform/Prompter.h"
#include <QStringView>
#include <algorithm>
#include <cmath>

namespace
{

constexpr int HighestChannel = 32767; // channel numbers of the show file are 16-bit
// Both places that copy an editor profile into a type slot stop at this channel, so the range data
// of the two always covers the same channels.
constexpr int CopiedRangeChannels = 35;
const QString View1 = QStringLiteral("View 1");
const QString MovingMirror = QStringLiteral("Moving Mirror");
const QString YesMatrix = QStringLiteral("YesMatrix");

bool startsWithAny(QStringView t, std::initializer_list<const char *> prefixes)
{
    for (const char *p : prefixes)
        if (t.startsWith(QLatin1String(p)))
            return true;
    return false;
}

bool isOneOf(QStringView t, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (t == QLatin1String(n))
            return true;
    return false;
}

// A patched fixture finds its type by name alone: beside a type of the same name but another
// channel count, old or new fixtures would be analysed and removed over the wrong channels (a
// removal would clear the channels of the fixture next to it), whether the type is updated or kept.
QString typeNameClash(const ShowModel &s, const QString &typeName, int channels)
{
    // A type of the same name and the same channel count is no clash: pickSameNameSlot later asks
    // whether to update it. Slot 0 is unused, and empty slots are skipped.
    const QStringView wanted = QStringView(typeName).trimmed();
    for (size_t u = 1; u < s.fixtureProfiles.size(); ++u) {
        const ClsFixture *type = s.fixtureProfiles[u].get();
        if (type && type->ChannelsUsed != channels && QStringView(type->Name).trimmed() == wanted)
            return QStringLiteral(" (the show already has a fixture type named %1 with %2 channels: please give this "
                                  "profile of %3 channels another name)")
                .arg(wanted.toString())
                .arg(type->ChannelsUsed)
                .arg(channels);
    }
    return {};
}

// Every number is followed by a comma, the last one too: from 1 to 6 in steps of 2 gives "1,3,5,".
// The list is empty when from is above to.
QString memberList(int from, int to, int step)
{
    QString list;
    for (int f = from; f <= to; f += step)
        list += QString::number(f) + QLatin1Char(',');
    return list;
}

} // namespace

ShowModel &FixturePatcher::show() const
{
    return m_service.show();
}

void FixturePatcher::message(const QString &text) const
{
    m_service.prompter().message(text);
}

FixturePatcher::Outcome FixturePatcher::newOKbutton_Click(const PatchInputs &in)
{
    Run r;
    r.matrix = in.matrix;
    r.matrixName = in.matrixName;
    auto *layout = m_service.layoutWindow();
    // A matrix view takes no ordinary fixtures, so while one is shown they go to "View 1". When a
    // matrix is being patched, nameMatrix replaces this view with the matrix's own.
    r.view = layout && layout->isCurrentLayerMatrix() ? View1 : in.view;
    r.P = in.typeName;
    if (r.P.trimmed().isEmpty()) {
        message(QStringLiteral(" Fixture name cannot be blank, Please check Fixture profile, fixture cannot be patched"));
        return Outcome::Stopped;
    }
    // This also fills the counts, the first channel, the matrix width and the view slot of the
    // Run, so nothing that uses them may come earlier.
    if (const QString failure = validate(in, r); !failure.isEmpty()) {
        message(GeneralFailure + failure);
        return Outcome::Failed;
    }
    // A fixture listens to one DMX line: channels beyond its universe's 512th never reach it.
    if (const int f = fixtureAcrossUniverses(r.S, r.C, r.N); f != 0) {
        const int first = r.S + (f - 1) * r.C;
        message(QStringLiteral(
                    "Fixture %1 of this patch would take channels %2 to %3, across the end of universe %4: "
                    "a fixture cannot use two universes. Please choose another start channel or fewer "
                    "fixtures.")
                    .arg(f)
                    .arg(first)
                    .arg(first + r.C - 1)
                    .arg((first - 1) / ShowModel::UniverseSize + 1));
        return Outcome::Stopped;
    }
    // Whatever the patch writes below is told once, when this ends.
    ShowModel::PatchEdit edit(show());
    HookRegistry &hooks = m_service.console().hooks();
    hooks.get<ShowLayoutHooks>().setSimulationTimerEnabled(false);
    hooks.get<ShowVisualiserHooks>().unloadVisualiser();
    // The left side is the last channel needed: 3 fixtures of 10 channels from channel 21 end at
    // 50. The channel tables are indexed up to that number from here on, so this must come before
    // rangeIsFree.
    if (r.C * r.N + r.S - 1 > show().channelCount) {
        message(QStringLiteral("Not all channles are available at this time, try loading fewer fixtures or "
                               "increasing number of universes"));
        return Outcome::Stopped;
    }
    // Updating a type needs no free channels, so a patch of 0 fixtures counts as available.
    const bool available = rangeIsFree(r) || r.N == 0;
    if (r.matrix && !nameMatrix(r))
        return Outcome::Stopped;
    if (!available) {
        message(QStringLiteral("All channels needed are not available, please retry at different start channel."));
        paletteUpdateAndClose(r);
        return Outcome::Refused;
    }
    // The free slot is only the default; pickSameNameSlot may replace it with the slot of an
    // existing type.
    r.k = freeTypeSlot();
    if (!pickSameNameSlot(r))
        return Outcome::Stopped;
    // A run with 0 fixtures then goes on through the same steps: the channel and fixture loops do
    // nothing, and complete still refreshes the windows and saves.
    if (r.N == 0)
        updateOnly(in, r);
    // This must be counted before patchLoop, or the new fixtures would count themselves and shift
    // their own names.
    r.j = countPatched(r.P);
    if (r.C * r.N >= show().channelCount) {
        message(QStringLiteral("Please enter a number, or Lower the amount of fixtures you are adding"));
        paletteUpdateAndClose(r);
        return Outcome::Refused;
    }
    // The progress window stays on top of everything: it is up only while nothing asks or tells the
    // operator anything, or it would cover the question and its buttons.
    PatchWindowSide &side = m_service.windowSide();
    if (r.N != 0)
        side.showProgress(QStringLiteral("Loading ") + r.P + QStringLiteral("(s)"), r.C * r.N);
    patchLoop(in, r);
    side.hideProgress();
    // The type slot must already be filled here, because the default rotation depends on its
    // fixture type.
    newFixtureDefaults(r);
    autoGroups(r);
    complete(in, r);
    return Outcome::Patched;
}

// Everything that could fail half-way through the writing is checked here, before any of it.
QString FixturePatcher::validate(const PatchInputs &in, Run &r) const
{
    const ShowModel &s = show();
    r.fc = s.fixtureCount;
    const auto count = NumberText::wholeNumber(in.countText);
    const auto channels = NumberText::wholeNumber(in.channelsText);
    if (!count || !channels)
        return QStringLiteral(" (the number of fixtures and the fixture's channel count must be numbers)");
    // Clamping before the conversion keeps huge input within int, while -1 and 32768 remain
    // recognisable as out of range. Halves round to the even number, so 2.5 gives 2 and 3.5 gives
    // 4.
    r.N = int(std::clamp(roundHalfEven(*count), -1.0, double(HighestChannel) + 1));
    r.C = int(std::clamp(roundHalfEven(*channels), -1.0, double(HighestChannel) + 1));
    if (r.N < 0)
        return QStringLiteral(" (the number of fixtures cannot be negative)");
    if (r.N > 0 && r.C < 1)
        return QStringLiteral(" (the fixture profile has no channels)");
    // patchLoop reads one row for each channel without checking the index, so the rows must cover
    // the whole channel count.
    if (r.N > 0 && r.C > int(in.rows.size()))
        return QStringLiteral(" (the fixture profile lists fewer channels than its channel count)");
    if (r.N > 0) {
        if (const QString clash = typeNameClash(s, in.typeName, r.C); !clash.isEmpty())
            return clash;
    }
    // The typed start counts within its universe: start 5 in universe 2 is absolute channel 517,
    // and 3 fixtures of 10 channels from there end at 546. The sums are made in double, so large
    // input is caught by the limit below instead of overflowing.
    const double start = std::floor(NumberText::leadingNumber(in.startText));
    const double first = start + double(ShowModel::UniverseSize) * (in.universe - 1);
    const double last = first + double(r.C) * r.N - 1;
    // Both ends are tested because with 0 fixtures the last channel is one below the first, so a
    // first channel of 32768 would pass on the last alone.
    if (first > HighestChannel || last > HighestChannel)
        return QStringLiteral(" (channels beyond %1 cannot be patched)").arg(HighestChannel);
    r.S = int(first);
    if (r.N > 0 && r.S < 1)
        return QStringLiteral(" (the start channel must be 1 or more)");
    // The width must be at least 1 because newFixtureDefaults divides by it to find where a matrix
    // row ends.
    if (r.matrix && r.N > 0) {
        r.W = int(roundHalfEven(std::clamp(NumberText::leadingNumber(in.widthText), -1.0, double(HighestChannel))));
        if (r.W < 1)
            return QStringLiteral(" (the matrix width must be 1 or more)");
    }
    if (r.matrix) {
        r.viewSlot = findFreeViewSlot();
        if (r.viewSlot == 0)
            return QStringLiteral(" (no free view is left for the matrix)");
    }
    return {};
}

int FixturePatcher::fixtureAcrossUniverses(int start, int channels, int count)
{
    if (channels < 1 || start < 1)
        return 0;
    for (int f = 1; f <= count; ++f) {
        // With 512 channels to a universe, a 10-channel fixture starting at 505 has offset 504,
        // and 504 + 10 = 514 is too many, so its number is returned. One starting at 503 ends
        // exactly at 512 and fits. The number counts within this patch, from 1, which leaves 0 to
        // mean that all of them fit.
        const int first = start + (f - 1) * channels;
        if ((first - 1) % ShowModel::UniverseSize + channels > ShowModel::UniverseSize)
            return f;
    }
    return 0;
}

int FixturePatcher::findFreeViewSlot() const
{
    const ShowModel &s = show();
    if (s.fixtureCount == 0)
        return 1;
    // View slots count from 1, so 0 can report that none is free, which validate turns into a
    // failure before anything is written.
    for (int i = 1; i <= s.fixtureCount && size_t(i) < s.layerNames.size(); ++i)
        if (s.layerNames[size_t(i)].isEmpty())
            return i;
    return 0;
}

bool FixturePatcher::rangeIsFree(const Run &r) const
{
    const ShowModel &s = show();
    // With 0 fixtures the range ends before it starts and counts as free. The caller must have
    // checked that the last channel lies within the show.
    for (int c = r.S; c <= r.S + r.C * r.N - 1; ++c) {
        if (s.channelFunction[size_t(c)] != QLatin1String("none")) {
            message(QStringLiteral("Not all channels are available, you will need to remove fixtures to load them "
                                   "with current starting channel."));
            return false;
        }
    }
    return true;
}

bool FixturePatcher::nameMatrix(Run &r)
{
    ShowModel &s = show();
    if (r.matrixName == PatchInputs::MatrixNamePlaceholder) {
        message(QStringLiteral(" Please Enter Matrix Name and Try Again"));
        return false;
    }
    // The chosen slot is the first one with an empty name, so the slots below it are filled. A
    // cancelled question gives an empty name, which the check after the loop turns into a stop.
    for (int i = 1; i < r.viewSlot; ++i) {
        if (s.layerNames[size_t(i)] != r.matrixName)
            continue;
        r.matrixName = m_service.prompter()
                           .input(QStringLiteral("View Name Taken, Please enter another Name:"),
                                  QStringLiteral("Name View:"))
                           .value_or(QString());
        break;
    }
    // A matrix without a name would be a view nobody can pick: an empty or cancelled answer stops
    // the patch before anything is written.
    if (r.matrixName.trimmed().isEmpty()) {
        message(QStringLiteral(" Please Enter Matrix Name and Try Again"));
        return false;
    }
    // Naming the slot creates the view, and startFixture then puts each new fixture on it through
    // the Run's view.
    s.layerNames[size_t(r.viewSlot)] = r.matrixName;
    r.view = r.matrixName;
    m_service.console().hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    return true;
}

int FixturePatcher::freeTypeSlot()
{
    ShowModel &s = show();
    int k = 1;
    // The search stops at the first slot that is empty or not marked as taken. With slots 1 and 2
    // taken and nothing after them, it returns 3 and the list grows by one entry.
    while (size_t(k) < s.fixtureProfiles.size() && s.fixtureProfiles[size_t(k)] && s.fixtureProfiles[size_t(k)]->taken)
        ++k;
    if (size_t(k) >= s.fixtureProfiles.size())
        s.fixtureProfiles.resize(size_t(k) + 1);
    if (!s.fixtureProfiles[size_t(k)])
        s.fixtureProfiles[size_t(k)] = std::make_shared<ClsFixture>();
    // A type slot beyond a free one stays counted: the analysis looks for types up to the count.
    s.fixtureProfileCount = std::max(s.fixtureProfileCount, k);
    return k;
}

bool FixturePatcher::pickSameNameSlot(Run &r)
{
    ShowModel &s = show();
    Prompter &prompter = m_service.prompter();
    const QStringView wanted = QStringView(r.P).trimmed();
    // When fixtures are being added, a No moves on to the next type of the same name, so the
    // question can come more than once; without any Yes the free slot stays chosen. With 0
    // fixtures only the first match is offered, and a No ends the whole run, as there is nothing
    // else to do.
    for (size_t u = 1; u < s.fixtureProfiles.size(); ++u) {
        if (!s.fixtureProfiles[u] || QStringView(s.fixtureProfiles[u]->Name).trimmed() != wanted)
            continue;
        if (r.N > 0) {
            const auto answer = prompter.message(
                QStringLiteral("This Fixture type is already Patched. Do you want to UPDATE the present profile? "
                               "If you chose no your new Fixtures will have a different profile."),
                Prompter::Buttons::YesNo, Prompter::Icon::Question);
            if (answer == Prompter::Answer::Yes) {
                r.k = int(u);
                return true;
            }
            continue;
        }
        const auto answer = prompter.message(QStringLiteral("Do you want to only UPDATE the present profile?"),
                                             Prompter::Buttons::YesNo, Prompter::Icon::Question);
        if (answer != Prompter::Answer::Yes)
            return false;
        r.k = int(u);
        return true;
    }
    return true;
}

void FixturePatcher::updateOnly(const PatchInputs &in, const Run &r)
{
    ShowModel::PatchEdit edit(show());
    ShowModel &s = edit.tables();
    ClsFixture &slot = *s.fixtureProfiles[size_t(r.k)];
    if (in.profile)
        for (int range = 1; range <= ClsFixture::MaxRanges; ++range)
            for (int ch = 1; ch <= CopiedRangeChannels; ++ch) {
                slot.setProperties(range, ch, in.profile->properties(range, ch));
                slot.setFrom(range, ch, in.profile->from(range, ch));
                slot.setToo(range, ch, in.profile->too(range, ch));
            }
    // Rows count from 0 and type channels from 1. The slot's own channel count is kept, so extra
    // rows are ignored and missing ones leave the old function in place.
    for (int c = 0; c < slot.ChannelsUsed && c < int(in.rows.size()); ++c)
        slot.setChannel_prop(c + 1, in.rows[size_t(c)].function);
    const QStringView name = QStringView(slot.Name).trimmed();
    // Only a fixture's first channel carries a fixture name, so a match here is the start of one.
    // A 4-channel fixture starting at 21 gets channels 21 to 24 rewritten, and the bound keeps the
    // last fixture within the show.
    for (int x = 1; x <= s.channelCount; ++x) {
        if (QStringView(s.channelProfileName[size_t(x)]).trimmed() != name || s.channelFixtureName[size_t(x)].isEmpty())
            continue;
        for (int i = 1; i <= slot.ChannelsUsed && x + i - 1 <= s.channelCount; ++i)
            s.channelFunction[size_t(x + i - 1)] = slot.Channel_prop(i).trimmed();
    }
    // Without an editor profile only the channel functions are updated, and the icon, angles,
    // ranges and fixture type stay as they were.
    if (in.profile) {
        slot.iconpath = in.profile->iconpath;
        slot.beamAngle = in.profile->beamAngle;
        slot.panRange = in.profile->panRange;
        slot.tiltRange = in.profile->tiltRange;
        slot.fixtureType = in.profile->fixtureType;
    }
    s.setShowChanged(true);
}

int FixturePatcher::countPatched(const QString &typeName) const
{
    // Stored type names are trimmed: the typed name is compared trimmed too.
    const ShowModel &s = show();
    const QStringView wanted = QStringView(typeName).trimmed();
    int j = 0;
    // The fixture name stands only on a first channel, so this counts fixtures and not channels.
    for (int x = 1; x <= s.channelCount; ++x)
        if (!s.channelFixtureName[size_t(x)].isEmpty() && QStringView(s.channelProfileName[size_t(x)]).trimmed() == wanted)
            ++j;
    return j;
}

QSet<QString> FixturePatcher::takenNames() const
{
    const ShowModel &s = show();
    QSet<QString> taken;
    // Names are gathered from the fixture table and from the channels, so a name found in just one
    // of them is still avoided.
    for (int f = 1; f <= s.fixtureCount; ++f)
        taken.insert(s.fixtureName[size_t(f)].trimmed());
    for (int x = 1; x <= s.channelCount; ++x)
        if (!s.channelFixtureName[size_t(x)].isEmpty())
            taken.insert(s.channelFixtureName[size_t(x)].trimmed());
    return taken;
}

QString FixturePatcher::fixtureNameFor(const QString &typeName, int n, int j, const QSet<QString> &taken)
{
    const QString p = typeName.trimmed() + QLatin1Char(' ');
    // For a type "Par" with none patched, the first fixture is "Par 1". With 3 already patched it
    // is "Par 4 1": the running number in the show, then the number within this patch.
    QString name = j > 0 ? p + QString::number(n + j) + QLatin1Char(' ') + QString::number(n) : p + QString::number(n);
    // Fixtures are found by name: a name already in the show is raised until it is unique.
    for (int m = n + std::max(j, 1); taken.contains(name); ++m)
        name = p + QString::number(m) + QLatin1Char(' ') + QString::number(n);
    return name;
}

void FixturePatcher::patchLoop(const PatchInputs &in, Run &r)
{
    ShowModel::PatchEdit edit(show());
    ShowModel &s = edit.tables();
    QSet<QString> taken = takenNames();
    std::vector<QString> functions;
    for (int c = 1; c <= r.C; ++c)
        functions.push_back(in.rows[size_t(c - 1)].function);
    // Classifying a single channel needs to know about the strobes of the whole type, so this is
    // worked out before the loop.
    r.strobe = StrobeClassification::typeStrobes(functions, in.profile);
    // o is the position of a fixture's first channel within the patch, counted from 1. From
    // channel 21 with 4 channels each, the second fixture has o = 5 and its first channel is 21 +
    // 5 + 1 - 2 = 25.
    for (int o = 1; o <= r.C * r.N; o += r.C) {
        for (int c = 1; c <= r.C; ++c) {
            const int a = r.S + o + c - 2;
            const PatchInputs::Row &row = in.rows[size_t(c - 1)];
            // The row's label must agree with its position before its function is written. The
            // first channel also starts the fixture, and with it the type slot that the later
            // channels add to.
            if (row.label == QLatin1String("Channel 1:") && c == 1) {
                s.channelFunction[size_t(a)] = row.function;
                startFixture(in, r, a, taken);
            } else if (c >= 2 && row.label == QStringLiteral("Channel %1:").arg(c)) {
                s.channelFunction[size_t(a)] = row.function.trimmed();
                // An old name left here would make this channel look like the start of another
                // fixture to countPatched and updateOnly.
                s.channelFixtureName[size_t(a)].clear();
                if (m_slot)
                    m_slot->setChannel_prop(c, row.function);
            }
            classify(in, r, a, c, row.function.trimmed());
            // The type name is stored trimmed on every channel, and the searches by type name
            // compare trimmed text to match it.
            s.channelProfileName[size_t(a)] = r.P.trimmed();
            // Channels written so far, so the bar ends full.
            m_service.windowSide().setProgress(o + c - 1);
        }
    }
    // The show's type list holds its own shared pointer, so the type lives on after this one is
    // dropped.
    m_slot.reset();
}

void FixturePatcher::startFixture(const PatchInputs &in, Run &r, int a, QSet<QString> &taken)
{
    ShowModel::PatchEdit edit(show());
    ShowModel &s = edit.tables();
    ++r.n;
    // With 12 fixtures in the show the first new one is number 13. Its entries lie beyond the
    // show's fixture count until complete raises it.
    const int g = r.fc + r.n;
    const QString name = fixtureNameFor(r.P, r.n, r.j, taken);
    // The name is added at once so that the next fixture of the same patch cannot get it too.
    taken.insert(name);
    s.channelFixtureName[size_t(a)] = name;
    s.fixtureName[size_t(g)] = name;
    s.fixturePositionX[size_t(g)] = -1200;
    s.fixturePositionY[size_t(g)] = 100;
    s.fixtureLayer[size_t(g)] = r.view;
    PatchPlacement(s, m_service.layoutWindow()).placeNewFixture(r.fc, r.n, r.matrix, r.W);

    // The type slot is filled afresh from the editor's profile.
    m_slot = std::make_shared<ClsFixture>();
    ClsFixture &t = *m_slot;
    t.Name = r.P;
    t.ChannelsUsed = int16_t(r.C);
    t.taken = true;
    t.setChannel_prop(1, in.rows[0].function);
    if (const ClsFixture *p = in.profile) {
        t.iconpath = p->iconpath;
        t.beamAngle = p->beamAngle;
        t.panRange = p->panRange;
        t.tiltRange = p->tiltRange;
        t.fixtureType = p->fixtureType;
        for (int range = 1; range <= ClsFixture::MaxRanges; ++range)
            for (int ch = 1; ch <= CopiedRangeChannels; ++ch) {
                t.setProperties(range, ch, p->properties(range, ch));
                t.setFrom(range, ch, p->from(range, ch));
                t.setToo(range, ch, p->too(range, ch));
            }
    }
    // The slot gets a new object for each fixture, all with the same content, and the last one
    // stays. It is shared with m_slot, so the functions patchLoop sets for channels 2 and up reach
    // the type in the show.
    s.fixtureProfiles[size_t(r.k)] = m_slot;
}

// Every classification flag of the channel is written, so a channel never inherits the settings of
// a fixture patched there before.
void FixturePatcher::classify(const PatchInputs &in, const Run &r, int a, int c, const QString &T)
{
    ShowModel &s = show();
    const PatchOptions &opt = in.options;
    // Both stay off unless an option asks for them, and they are written below even then, which
    // clears what an earlier fixture left.
    bool fades = false, invert = false;
    if (T == QLatin1String("tilt")) {
        fades = opt.fadePanTilt;
        invert = opt.inverseTilt;
    } else if (T == QLatin1String("pan")) {
        fades = opt.fadePanTilt;
        invert = opt.inversePan;
    }
    const QStringView t(T);
    // The first colours match by their beginning, so "white 2" counts as a colour as well, while
    // magenta, cyan and yellow must match exactly. The comparison is case-sensitive.
    if (startsWithAny(t, {"white", "amber", "uv"}) || startsWithAny(t, {"red", "blue", "green"}) ||
        isOneOf(t, {"magenta", "cyan", "yellow"}))
        fades = fades || opt.fadeColour;
    if (isOneOf(t, {"intensity", "dimmer"}))
        fades = fades || opt.fadeDimmer;
    s.channelFades[size_t(a)] = fades;
    s.channelInvert[size_t(a)] = invert;
    const StrobeClassification::Settings strobe = StrobeClassification::of(T, c, in.profile, r.strobe);
    s.channelStrobeIntensity[size_t(a)] = strobe.intensity;
    s.channelStrobeRate[size_t(a)] = strobe.rate;
    s.strobeRateLow[size_t(a)] = strobe.low;
    s.strobeRateHigh[size_t(a)] = strobe.high;
    // With the option off, the upper and the lower limit are both 0.
    s.channelPilotAuto[size_t(a)] = opt.pilotAll;
    s.channelPilotMax[size_t(a)] = opt.pilotAll ? 255 : 0;
    s.channelPilotMin[size_t(a)] = 0;
}

void FixturePatcher::newFixtureDefaults(Run &r)
{
    ShowModel::PatchEdit edit(show());
    ShowModel &s = edit.tables();
    s.fixtureLayoutCount = r.N;
    const ClsFixture *type = s.fixtureProfiles[size_t(r.k)].get();
    const bool mirror = type && type->fixtureType == MovingMirror;
    if (r.matrix && r.N > 0 && r.matrixName == PatchInputs::MatrixNamePlaceholder)
        r.matrixName = m_service.prompter()
                           .input(QStringLiteral("Please enter Matrix Name"), QStringLiteral("enter Matrix Name"))
                           .value_or(QString());
    int row = 0;
    for (int f = r.fc + 1; f <= r.fc + r.N; ++f) {
        const size_t i = size_t(f);
        s.fixtureRotationX[i] = 0;
        s.fixtureRotationZ[i] = 0;
        s.fixtureRotationY[i] = mirror ? 27000 : 0;
        // The matrix fields are cleared for ordinary fixtures too, because the entry may still
        // hold those of an earlier fixture with the same number.
        if (!r.matrix) {
            s.fixtureMatrixRow[i] = 0;
            s.fixtureMatrixColumn[i] = 0;
            s.fixtureMatrixName[i].clear();
            s.fixtureMatrixFlag[i].clear();
            continue;
        }
        // The matrix is filled row by row. With a width of 4, the 6th fixture comes after one full
        // row and gets row 2, column 6 - 4 = 2. The 4th still gets row 1, column 4, since the row
        // is raised only after a fixture has been placed.
        const int d = f - r.fc;
        s.fixtureMatrixRow[i] = row + 1;
        s.fixtureMatrixColumn[i] = d - row * r.W;
        s.fixtureMatrixName[i] = r.matrixName;
        s.fixtureMatrixFlag[i] = YesMatrix;
        if (d % r.W == 0)
            ++row;
    }
}

void FixturePatcher::autoGroups(const Run &r)
{
    ShowModel &s = show();
    if (r.N == 0)
        return;
    const auto answer = m_service.prompter().message(
        QStringLiteral("Would you like to Auto Create Fixture Groups for the Fixture brand you are currently Loading"),
        Prompter::Buttons::YesNo, Prompter::Icon::Question);
    if (answer != Prompter::Answer::Yes)
        return;
    const QString name = s.fixtureProfiles[size_t(r.k)]->Name;
    if (name.trimmed().isEmpty()) {
        message(QStringLiteral("Cannot Create a group with no Fixture Name"));
        return;
    }
    // Each group takes the next free slot: no existing group is ever overwritten.
    int slot = 0;
    // The slot number is kept between calls, so each search goes on behind the group made last. A
    // slot is free when its member list is blank, whatever its name says.
    auto nextFree = [&] {
        do
            ++slot;
        while (slot <= ShowModel::GroupCount && !s.fixtureGroupMembers[size_t(slot)].trimmed().isEmpty());
        return slot <= ShowModel::GroupCount;
    };
    auto add = [&](const QString &groupName, const QString &members) {
        if (!nextFree())
            return false;
        s.fixtureGroupNames[size_t(slot)] = groupName;
        s.fixtureGroupMembers[size_t(slot)] = members;
        return true;
    };
    const int first = r.fc + 1, last = r.fc + r.N;
    // Even and Odd go by position in this patch, not by fixture number. With 11 fixtures in the
    // show and 4 new ones, the first group is "12,13,14,15,", Even is "13,15," and Odd is
    // "12,14,". A single fixture gets only the first group, and when the slots run out the
    // remaining groups are left out.
    if (add(name, memberList(first, last, 1)) && r.N > 1 && add(name + QStringLiteral(" Even"), memberList(first + 1, last, 2)))
        add(name + QStringLiteral(" Odd"), memberList(first, last, 2));
    m_service.console().hooks().get<ShowProgrammerHooks>().loadsyncmem();
    s.setShowChanged(true);
}

void FixturePatcher::complete(const PatchInputs &in, const Run &r)
{
    ShowModel::PatchEdit edit(show());
    ShowModel &s = edit.tables();
    HookRegistry &hooks = m_service.console().hooks();
    // The count goes up first: the layout window builds icons up to fixtureCount.
    s.fixtureCount = int16_t(r.fc + r.N);
    // The first new fixture is passed, so this relies on the count raised just above.
    m_service.fixture_layout(r.fc + 1);
    hooks.get<ShowLayoutHooks>().unloadFixtureList();
    hooks.get<ShowLayoutHooks>().showFixtureList();
    if (r.N > 0)
        message(in.countText + QLatin1Char(' ') + r.P.trimmed() + QStringLiteral("(s) ") + QStringLiteral("loaded"));
    // Only the new channels get their ZID-Iziva step: the others keep what the operator set.
    for (int c = r.S; c <= r.S + r.C * r.N - 1; ++c) {
        // Only the exact functions pan and tilt get step 1; a function such as "pan fine" gets 5
        // like the rest. The functions must be in place by now, which patchLoop has seen to.
        const QStringView f = QStringView(s.channelFunction[size_t(c)]).trimmed();
        s.channelPilotStep[size_t(c)] = f == QLatin1String("pan") || f == QLatin1String("tilt") ? 1 : 5;
    }
    m_service.refreshLoadedFixtureTypes();
    if (auto *layout = m_service.layoutWindow())
        layout->setFixturePosition();
    hooks.get<PatchLaterHooks>().refreshCurrentLayer();
    hooks.get<PatchPalettePort>().refreshButtons();
    hooks.get<ShowPaletteHooks>().cmdColor_Click();
    m_service.windowSide().unloadProfileEditor();
    paletteUpdateAndClose(r);
}

// Both a finished patch and one refused for its channels end here, so the palettes are rebuilt,
// the patch window is closed and the configuration is saved in either case.
void FixturePatcher::paletteUpdateAndClose(const Run &r)
{
    ShowModel &s = show();
    HookRegistry &hooks = m_service.console().hooks();
    PatchWindowSide &side = m_service.windowSide();
    side.showProgress(QStringLiteral("Updating Palette Information"), 300);
    hooks.get<ShowPaletteHooks>().makePalleteDirectories();
    side.setProgress(100);
    // Every palette of the show again from the fixture types, the presets kept.
    hooks.get<ShowPaletteHooks>().createPalletes(QStringLiteral("7"));
    side.setProgress(300);
    side.hideProgress();
    // The matrix name is the one settled during the run, which can differ from the name first
    // typed.
    if (r.matrix)
        hooks.get<PatchMatrixAddressingPort>().showMatrixAddressing(r.matrixName);
    side.unloadPatchWindow();
    if (ShowFileFlows *flows = m_service.flows())
        flows->saveConfiguration(false, false, false);
    // The handler switched this timer off before writing, and it comes back only after the tables
    // are complete and the windows are closed.
    hooks.get<ShowLayoutHooks>().setSimulationTimerEnabled(true);
    // This comes last because earlier steps such as autoGroups and updateOnly mark the show as
    // changed, and that mark would otherwise outlast the save.
    s.setShowChanged(false);
}
