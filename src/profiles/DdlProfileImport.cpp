/*
 * Works line by line as a small state machine over the editor's current profile. A trait line
 * leaves its name pending, the next channel line takes that name as its function, and the index,
 * minimum and maximum lines that follow fill numbered ranges of that channel. The members
 * m_channel and m_range say where the next value goes, so the lines must arrive in file order.
 * Once the last line is applied, finish() copies the name, channel count and channel functions
 * from the profile into the editor and raises the warning if ranges overflowed.
 */
#include "profiles/DdlProfileImport.h"
#include "core/ClsFixture.h"
#include "core/NumberText.h"
#include "core/miscGlobalFunctions.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "profiles/ProfileEditorForm.h"
#include "profiles/ProfileText.h"
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {

using miscGlobalFunctions::trimControlCharacters;

struct ColourName {
    std::initializer_list<const char *> names;
    // For example, orange 4227327 is hex 4080FF: red 255, green 128, blue 64.
    uint32_t colour; // red in the low byte
};

// The first row that holds the name wins.
const ColourName ColourTable[] = {
    {{"white", "wht"}, 16777215},        {{"red"}, 255},
    {{"green", "grn"}, 65280},           {{"blue"}, 16711680},
    {{"yellow", "yel"}, 65535},          {{"orange", "orng"}, 4227327},
    {{"cyan", "lblue"}, 16776960},       {{"magenta", "mag"}, 16744703},
    {{"purple", "purp", "uv"}, 8388672}, {{"teal"}, 8421440},
    {{"pink"}, 16744703},                {{"l.blue"}, 16744512},
    {{"lite green", "lgreen", "l.green"}, 8454016},
    {{"amber"}, 4227327},                {{"violet"}, 12615935},
    {{"lime"}, 65408},
};

// The whole name must match and must already be in lower case; "dark red" finds nothing, and the
// caller then keeps the text as the range's name.
std::optional<uint32_t> colourOf(const QString &name)
{
    for (const ColourName &row : ColourTable)
        for (const char *n : row.names)
            if (name == QLatin1String(n))
                return row.colour;
    return std::nullopt;
}

// A whole number read from the start of a field, held to 16 bits.
int16_t wholeNumber(const QString &text)
{
    return roundToIntClamped<int16_t>(NumberText::leadingNumber(text));
}

QString field(const QString &text, int n, const QString &delimiter)
{
    // A fresh TokenState for each call makes n count from the start of the text, whatever was read
    // before.
    miscGlobalFunctions::TokenState state;
    return state.getToken(text, n, delimiter);
}

// Only the text is lowered, so the keyword must be given in lower case. This tests a prefix, not a
// word: "indexed" also passes for "index". A text shorter than the keyword never matches.
bool startsWith(const QString &t, const char *keyword)
{
    const int n = int(qstrlen(keyword));
    return t.left(n).toLower() == QLatin1String(keyword);
}

bool endsWith(const QString &t, const char *keyword)
{
    const int n = int(qstrlen(keyword));
    return t.right(n).toLower() == QLatin1String(keyword);
}

} // namespace

QString DdlProfileImport::incompleteMessage()
{
    return QStringLiteral("DDL fixture profile DID NOT import 100%, Please contact ") + ContactAddress +
           QStringLiteral(" for and updated profile to the fixture profile. This profile will still function, "
                          "but may not be 100% complete");
}

DdlProfileImport::DdlProfileImport(ProfileEditorForm &editor) : m_editor(editor) {}

ClsFixture &DdlProfileImport::profile()
{
    return m_editor.currentProfile();
}

void DdlProfileImport::run(const QStringList &lines)
{
    for (const QString &l : lines)
        line(trimControlCharacters(l));
    finish();
}

void DdlProfileImport::line(const QString &t)
{
    // The result of applyRule is not used here, which is how an unknown line gets skipped.
    if (t.startsWith(QLatin1Char(';')))
        comment(t);
    else
        applyRule(t);
}

// Rules that depend on m_inUnion or m_traitPending fall through to the later tests when that state
// is off. Inside a union a trait line opens a range of its own, and "type indexed" steps back over
// it so that the index entries take its place: with 3 ranges, trait moves to 4, "type indexed"
// returns to 3 and the first index entry fills 4.
bool DdlProfileImport::applyRule(const QString &t)
{
    // The first rule whose test holds is applied; the order matters ("endunion" before "union",
    // "type indexed" before "index", "minimum" before "min").
    if (startsWith(t, "trait"))
        trait(t.mid(5));
    else if (startsWith(t, "type indexed") || t.toLower() == QLatin1String("type index"))
        m_range = std::max(m_range - 1, 0);
    else if (m_inUnion && startsWith(t, "minimum"))
        setRangeBound(t.mid(7), true);
    else if (m_inUnion && startsWith(t, "maximum"))
        setRangeBound(t.mid(7), false);
    else if (m_inUnion && startsWith(t, "min"))
        setRangeBound(t.mid(3), true);
    else if (m_inUnion && startsWith(t, "max"))
        setRangeBound(t.mid(3), false);
    else if (startsWith(t, "index"))
        indexEntry(t, t.mid(5));
    else if (endsWith(t, "continuous")) {
        // known, and nothing to do
    }
    else if (startsWith(t, "device"))
        profile().Name = t.mid(6);
    else if (m_traitPending && startsWith(t, "channel"))
        channelLine(t.mid(7));
    else if (endsWith(t, "endunion"))
        endUnion();
    else if (endsWith(t, "union"))
        m_inUnion = true;
    else if (startsWith(t, "size"))
        sizeLine(t.mid(4));
    else
        return false;
    return true;
}

// Callers check channelValid() first, because the new number is also stored under m_channel for a
// later return to that channel.
void DdlProfileImport::advanceRange()
{
    if (m_range < LastRange)
        ++m_range;
    else
        m_incomplete = true; // every further range writes over range 50
    m_rangeCounts[size_t(m_channel)] = m_range;
}

void DdlProfileImport::trait(const QString &argument)
{
    // Kept without the blank after the keyword: " pan" would match no function name.
    m_trait = trimControlCharacters(argument);
    // The name waits here for the next channel line. Inside a union on a valid channel it also
    // names a new range at once.
    m_traitPending = true;
    if (!m_inUnion || !channelValid())
        return;
    advanceRange();
    profile().setProperties(m_range, slot(), m_trait);
}

void DdlProfileImport::setRangeBound(const QString &argument, bool start)
{
    // A bound changes the range already open and never opens one, so without a trait or index line
    // before it there is nothing to write to.
    if (!rangeOpen())
        return;
    // Only four characters are read, the blank after the keyword among them.
    const int16_t value = wholeNumber(argument.left(4));
    if (start)
        profile().setFrom(m_range, slot(), value);
    else
        profile().setToo(m_range, slot(), value);
    // "type indexed" lowers m_range without touching the stored count, so the count is brought
    // into line here.
    m_rangeCounts[size_t(m_channel)] = m_range;
}

// An entry stands for a single value, so both ends of its range are equal. On a channel whose
// function is "color", "index red,10" gives a range named "255" from 10 to 10. Inside a union, a
// minimum or maximum line after it can still move one end.
void DdlProfileImport::indexEntry(const QString &t, const QString &argument)
{
    if (!channelValid())
        return;
    advanceRange();
    ClsFixture &p = profile();
    QString name = rangeNameToValue(field(argument, 1, QStringLiteral(",")), p.Channel_prop(m_channel));
    // This field may carry a trailing key, as in "10;[color:hex]=...", so only its leading number
    // counts.
    const int16_t value = wholeNumber(field(argument, 2, QStringLiteral(",")));
    // A key right after the semicolon names the range by what follows "=".
    const QString key = field(t, 2, QStringLiteral(";"));
    // The lengths 11 and 12 are those of the two keys, bracket to bracket. The text after "="
    // replaces the colour number or picture name worked out above and is not converted again.
    if (trimControlCharacters(key.left(11).toLower()) == QLatin1String("[color:hex]") ||
        trimControlCharacters(key.left(12).toLower()) == QLatin1String("[gobo:fname]"))
        name = trimControlCharacters(field(t, 2, QStringLiteral("=")));
    p.setProperties(m_range, slot(), name);
    p.setFrom(m_range, slot(), value);
    p.setToo(m_range, slot(), value);
}

void DdlProfileImport::channelLine(const QString &argument)
{
    // Cleared before the range check, so a trait meant for a channel that cannot be held is not
    // passed on to the next channel.
    m_traitPending = false;
    const int channel = wholeNumber(argument);
    if (channel < 1 || channel > LastChannel) {
        // A channel the profile cannot hold: its lines are skipped until the next channel line.
        m_channel = m_range = 0;
        return;
    }
    m_channel = channel;
    m_range = m_rangeCounts[size_t(channel)]; // a channel that comes again continues its ranges
    profile().setChannel_prop(channel, m_trait.toLower());
    // ChannelsUsed follows the highest channel number, not how many channel lines came: channels 1
    // and 5 alone give 5.
    if (channel > m_highestChannel) {
        m_highestChannel = channel;
        profile().ChannelsUsed = int16_t(channel);
    }
}

// A 16-bit pan or tilt takes two channels: "size 16bit" on channel 1 with function "pan" names
// channel 2 "panfine". The flag stays set until a size line falls on a pan or tilt channel.
void DdlProfileImport::sizeLine(const QString &argument)
{
    if (trimControlCharacters(argument) == QLatin1String("16bit"))
        m_sixteenBitPending = true;
    if (!m_sixteenBitPending || !channelValid())
        return;
    const QString function = trimControlCharacters(profile().Channel_prop(m_channel));
    if (function == QLatin1String("pan") || function == QLatin1String("tilt")) {
        profile().setChannel_prop(m_channel + 1, function + QStringLiteral("fine"));
        m_sixteenBitPending = false;
    }
}

// Blanks the range that is open when the union ends and makes the one before it current: with
// m_range at 4, range 4 is emptied and m_range becomes 3.
void DdlProfileImport::endUnion()
{
    if (rangeOpen()) {
        profile().setProperties(m_range, slot(), QString());
        profile().setFrom(m_range, slot(), 0);
        profile().setToo(m_range, slot(), 0);
        --m_range;
    }
    m_inUnion = false;
}

void DdlProfileImport::comment(const QString &t)
{
    struct Metadata {
        const char *key;
        int16_t ClsFixture::*value;
        QString ProfileEditorForm::*box;
    };
    // Each row ties a key to the profile member and the editor text it fills, so a further number
    // of this kind needs only a row here.
    static constexpr Metadata keys[] = {
        {";[PanRange]", &ClsFixture::panRange, &ProfileEditorForm::txtPanRange},
        {";[TiltRange]", &ClsFixture::tiltRange, &ProfileEditorForm::txtTiltRange},
        {";[BeamAngle]", &ClsFixture::beamAngle, &ProfileEditorForm::txtBeamAngle},
    };
    ClsFixture &p = profile();
    for (const Metadata &m : keys) {
        if (t.startsWith(QLatin1String(m.key))) { // case-sensitive, unlike the keywords
            p.*m.value = wholeNumber(field(t, 2, QStringLiteral("=")));
            m_editor.*m.box = QString::number(p.*m.value);
            m_metadataSeen = true;
            return;
        }
    }
    // Any other comment line fills in the defaults below, but only until the first key is seen, so
    // they cannot overwrite a value read from the file. A text without comment lines gets no
    // defaults.
    if (m_metadataSeen)
        return;
    p.panRange = 180;
    p.tiltRange = 170;
    p.beamAngle = 20;
    p.fixtureType = QStringLiteral("Moving Mirror");
    m_editor.txtPanRange = QStringLiteral("180");
    m_editor.txtTiltRange = QStringLiteral("170");
    m_editor.txtBeamAngle = QStringLiteral("20");
    m_editor.comboFixtureType = p.fixtureType;
}

void DdlProfileImport::finish()
{
    ProfileEditorForm &e = m_editor;
    ClsFixture &p = profile();
    const int channels = p.ChannelsUsed;
    // The count goes in first and the grid is enlarged only if it is still too short; the loop
    // below also stops at the grid's end.
    e.txtFields_Change(0, QString::number(channels));
    // Up to 36 channels show, as when a profile file is opened for editing.
    if (channels > int(e.LoadLightGrid.size()))
        e.setGridRows(channels);
    e.txtFields[1] = trimControlCharacters(p.Name);
    for (int i = 1; i <= channels && i <= int(e.LoadLightGrid.size()); ++i)
        e.LoadLightGrid[size_t(i - 1)].function = trimControlCharacters(p.Channel_prop(i));
    emit e.changed();
    if (m_incomplete)
        e.prompter().message(incompleteMessage());
}

QString DdlProfileImport::rangeNameToValue(const QString &rangeName, const QString &functionName) const
{
    const QString name = ProfileText::trimBlanks(rangeName);
    const QString lowered = name.toLower();
    // Only the first letters of the function count, so "color 2" is a colour channel, while
    // "colour" is cut to "colou" and is not. A colour without a table entry falls through to the
    // plain name.
    if (ProfileText::trimBlanks(functionName.left(5).toLower()) == QLatin1String("color")) {
        if (const auto colour = colourOf(lowered))
            return QString::number(*colour);
    } else if (ProfileText::trimBlanks(functionName.left(4).toLower()) == QLatin1String("gobo")) {
        // ".ico" wins when both pictures are there.
        for (const char *extension : {".ico", ".bmp"}) {
            const QString picture = lowered + QLatin1String(extension);
            if (QFileInfo(m_editor.imagesFile(picture)).isFile())
                return picture;
        }
    }
    return name;
}
