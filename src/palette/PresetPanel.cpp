/*
 * Works out answers for the preset panel without touching a widget: each function takes its
 * inputs, returns a value and keeps nothing between calls. presetFits combines fixturesInList and
 * isColourNumberName; the other functions do not call one another. Fixture numbers count from 1,
 * so they index their tables directly and 0 stays free to mean none. Fractions are settled by
 * roundHalfEven, shared by list fields, colours, percentages and grid cells.
 */
#include "palette/PresetPanel.h"
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include <cmath>

namespace PresetPanel
{

std::vector<uint8_t> fixturesInList(const QString &list, int fixtureCount)
{
    std::vector<uint8_t> in(size_t(std::max(fixtureCount, 0)) + 1, 0);
    // A list of 6 characters such as "1,2,3," allows 3 fields, so the empty text after its last
    // comma is not read.
    const qsizetype most = qsizetype(roundHalfEven(double(list.size()) / 2));
    qsizetype field = 0;
    for (QStringView item : QStringView(list).split(QLatin1Char(','))) {
        if (field++ >= most)
            break;
        const double number = roundHalfEven(NumberText::leadingNumber(item));
        // Written as a negated test so that NaN ends the reading too. Past it the number lies in 1
        // to fixtureCount, a valid index of the table.
        if (!(number > 0) || number > fixtureCount)
            break;
        in[size_t(number)] = 1;
    }
    return in;
}

bool isColourNumberName(const QString &presetName)
{
    const QString name = presetName.trimmed();
    bool ok = false;
    const int32_t colour = name.toInt(&ok);
    // Its own number's text: "0255" and "+255" are names, not numbers.
    if (!ok || QString::number(colour) != name || colour <= 0)
        return false;
    // Bits above the low 24 do not count: 16777217 leaves 1 and passes.
    return (colour & 0xFFFFFF) != 0;
}

bool presetFits(const QString &presetName, const QString &fixtureList, int fixtureCount,
                const std::vector<uint8_t> &selected, const std::vector<uint8_t> &colourMixer)
{
    const std::vector<uint8_t> listed = fixturesInList(fixtureList, fixtureCount);
    const bool colourName = isColourNumberName(presetName);
    // The caller's tables may be shorter than the show, hence the bounds check; listed needs none,
    // being sized from fixtureCount.
    auto at = [](const std::vector<uint8_t> &table, int k) { return size_t(k) < table.size() && table[size_t(k)]; };
    bool has = false, misses = false;
    for (int k = fixtureCount; k >= 1; --k) {
        if (!at(selected, k))
            continue;
        if (listed[size_t(k)])
            has = true;
        else
            misses = true;
        // Clears the misses of higher fixtures only. With 1 and 2 selected and neither listed, a
        // mixer at 1 makes the preset fit, while a mixer at 2 alone fails because 1 then sets
        // misses again.
        if (colourName && at(colourMixer, k)) {
            has = true;
            misses = false;
        }
    }
    return has && !misses;
}

VisualLook visualLook(const QString &code)
{
    const QString c = code.trimmed();
    if (c.isEmpty())
        return {};
    const QChar marker = c.size() < 4 ? c.front() : c.at(c.size() - 4);
    if (marker >= QLatin1Char('0') && marker <= QLatin1Char('9')) {
        // A number the button cannot show leaves it as it was.
        const double colour = roundHalfEven(NumberText::leadingNumber(c));
        // Keeps the cast to int32_t in range; NaN fails the comparison as well.
        if (!(std::fabs(colour) <= 2147483647.0))
            return {};
        return {Look::Swatch, int32_t(colour)};
    }
    const QString ending = c.right(4).trimmed().toLower();
    if (ending == QLatin1String(".bmp"))
        return {Look::Picture, 0};
    if (ending == QLatin1String(".ico"))
        return {Look::Icon, 0};
    return {Look::Text, 0};
}

Place flowPlace(const PaletteLayout::Rect &last, bool firstOnColorTab, double windowWidth)
{
    // A last button at Left 200 and 900 wide puts the next at 1250, which stays on the row while
    // windowWidth is at least 2300.
    Place p{last.left + last.width + ButtonGap, last.top};
    if (firstOnColorTab)
        p = {RowLeft, last.top + RowStep};
    if (windowWidth - RightMargin < p.left)
        p = {RowLeft, last.top + RowStep};
    return p;
}

StoredPlace storedPlace(double x, double y)
{
    StoredPlace place;
    place.top = x;
    place.left = y;
    place.found = place.top != 0 && place.left != 0;
    return place;
}

QString levelPercentage(int value, int min, int max)
{
    const auto v = int16_t(value), lo = int16_t(min), hi = int16_t(max);
    if (hi == lo)
        return QStringLiteral("100%");
    // 1 in a range of 0 to 8 is 12.5 and reads "12%"; 3 is 37.5 and reads "38%".
    const double share = double(v - lo) / double(hi - lo) * 100;
    return QString::number(static_cast<long long>(roundHalfEven(share))) + QLatin1Char('%');
}

double snapToGrid(double value, double gridInches)
{
    const double cell = roundHalfEven(gridInches * 1440);
    // A grid of zero or less leaves the value alone and keeps the divisions below from a zero
    // cell.
    if (cell <= 0)
        return value;
    const double remainder = std::fmod(roundHalfEven(value), cell);
    const double below = std::floor(value / cell) * cell;
    // With a cell of 360, 500 leaves 140 and goes down to 360, while 540 leaves exactly 180 and
    // goes up to 720.
    return cell / 2 > remainder ? below : below + cell;
}

QStringList wrappedCaptionLines(const QString &caption)
{
    if (caption.size() <= 9)
        return {caption};
    // Skipping empty parts keeps doubled blanks from using up one of the two lines. A single long
    // word stays one line.
    const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.mid(0, 2);
}

int wrappedCaptionColour(const QString &wheelTag)
{
    return wheelTag.isEmpty() ? 0xFFFFFF : 0x404040;
}

std::optional<int> liveLevelOfChannel(const ShowModel &show, const FixtureSelection &selection,
                                      const QString &channelName)
{
    const QString wanted = channelName.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    for (int f = 1; f <= show.fixtureCount; ++f) {
        if (!selection.isSelected(f) || size_t(f) >= show.fixtureProfileIndex.size() ||
            size_t(f) >= show.fixtureStartChannel.size())
            continue;
        // A negative index becomes huge as size_t, so the range test below rejects it too.
        const size_t type = size_t(show.fixtureProfileIndex[size_t(f)]);
        if (type >= show.fixtureProfiles.size() || !show.fixtureProfiles[type])
            continue;
        const ClsFixture &profile = *show.fixtureProfiles[type];
        for (int j = 1; j <= profile.ChannelsUsed; ++j) {
            if (profile.Channel_prop(j).trimmed().compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            // j counts from 1, hence the - 1: a start of 101 and j of 3 give channel 103. A
            // channel outside the value table does not end the search.
            const size_t channel = size_t(show.fixtureStartChannel[size_t(f)] + j - 1);
            if (channel < show.channelValues.size())
                return show.channelValues[channel];
        }
    }
    return std::nullopt;
}

int lastSelectedFixture(const ShowModel &show, const FixtureSelection &selection)
{
    for (int k = show.fixtureCount; k >= 1; --k)
        if (selection.isSelected(k))
            return k;
    return 0;
}

} // namespace PresetPanel
