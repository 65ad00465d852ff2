/*
 * Keeps one range of the selected channel in step between the editor's boxes and the current
 * profile. The change handlers copy box text into the profile at currentRange, and the walking
 * buttons go the other way through showRange(), whose setBoxes() runs those same handlers. After a
 * step, kindDisplay() reads the range name as a colour, picture or text and sets the colours and
 * flags to match, and testOutputStep() then sends the range's end level if testing is on. The
 * channel, range number, test levels and last typed end live in the ProfileEditorForm, not here.
 */
#include "profiles/RangeEditorModel.h"
#include "core/ClsFixture.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "platform/BgrColour.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "profiles/ProfileEditorForm.h"
#include "profiles/ProfileTestOutput.h"
#include "profiles/ProfileText.h"
#include "core/NumberText.h"
#include <limits>

namespace {

constexpr int LastRange = ClsFixture::MaxRanges;

// A box's value as a DMX level, nothing when it holds no whole number 0 .. 255.
std::optional<uint8_t> levelOf(const QString &text)
{
    return NumberText::wholeNumberRounded<uint8_t>(text);
}

// What a start or end box stores: its leading number when that is 255 or less and fits the
// profile's 16-bit entry. Larger values stay in the box only.
std::optional<int16_t> storableValue(const QString &text)
{
    const double v = NumberText::leadingNumber(text);
    // Only the upper side is checked: "300" yields nothing and the profile keeps its earlier
    // value, while a negative number passes and later stops Nextprop_Click() from stepping on.
    if (v > 255)
        return std::nullopt;
    return roundToInt<int16_t>(v);
}

} // namespace

RangeEditorModel::RangeEditorModel(ProfileEditorForm &editor) : m_editor(editor) {}

// Assigns the fields directly instead of calling the change handlers, which would store the empty
// texts in the selected channel's range.
void RangeEditorModel::reset()
{
    from.clear();
    too.clear();
    values.clear();
    valuesForeColor = Black;
    valuesBackColor = White;
    valuesLocked = false;
    List1Visible = false;
    Propindextext.clear();
    Image2Visible = Shape2Visible = Shape2White = false;
    Image2File.clear();
    focus = Focus::None;
}

bool RangeEditorModel::channelSelected() const
{
    return m_editor.testChannel >= 1;
}

int RangeEditorModel::slot() const
{
    return m_editor.testChannel;
}

ClsFixture &RangeEditorModel::profile()
{
    return m_editor.currentProfile();
}

// ---- kinds ---------------------------------------------------------------------------------------------

RangeEditorModel::Kind RangeEditorModel::kindOf(const QString &name)
{
    if (name.isEmpty())
        return Kind::Empty;
    // The character four from the end decides first. "255" is shorter than four, so its first
    // character is tested and it counts as a colour. A name ending in ".bmp" has its dot at that
    // place, so digits elsewhere in a picture's name do not matter.
    const QChar probe = name.at(name.size() >= 4 ? name.size() - 4 : 0);
    if (probe >= QLatin1Char('0') && probe <= QLatin1Char('9'))
        return Kind::Colour;
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String(".bmp")) || lower.endsWith(QLatin1String(".ico")))
        return Kind::Picture;
    return Kind::Text;
}

std::optional<uint32_t> RangeEditorModel::colourNumber(const QString &name)
{
    const auto colour = NumberText::wholeNumberRounded<uint32_t>(name);
    return colour && *colour <= White ? colour : std::nullopt;
}

// ---- showing a range -----------------------------------------------------------------------------------

void RangeEditorModel::setBoxes(int r)
{
    // Setting the texts runs the change handlers, which store the same values back.
    from_Change(QString::number(profile().from(r, slot())));
    too_Change(QString::number(profile().too(r, slot())));
    values_Change(profile().properties(r, slot()));
}

void RangeEditorModel::showFirstRange()
{
    // The handlers behind setBoxes() store at currentRange, so that must already be 1 here, or
    // range 1's contents would be written over another range.
    setBoxes(1);
    valuesForeColor = Black;
    Propindextext = QStringLiteral("1");
}

void RangeEditorModel::reloadShownRange()
{
    if (!channelSelected() || !ClsFixture::isRangeIndex(m_editor.currentRange))
        return;
    showRange();
    kindDisplay(false);
}

void RangeEditorModel::showRange()
{
    setBoxes(m_editor.currentRange);
    valuesBackColor = White;
    // Has to follow setBoxes(), because values_Change() hides the list each time it runs.
    List1Visible = true;
    Propindextext = QString::number(m_editor.currentRange);
    valuesLocked = false;
    focus = Focus::From;
}

// Returns false when a colour or picture name cannot be used, and the walking buttons then stop
// before the test output.
bool RangeEditorModel::kindDisplay(bool fileNamePart)
{
    const QString name = fileNamePart ? libParsePath::parsePath(values, 6) : ProfileText::trimBlanks(values);
    switch (kindOf(name)) {
    case Kind::Empty:
        if (fileNamePart)
            Image2Visible = false;
        return true;
    case Kind::Colour: {
        const auto colour = colourNumber(name);
        if (!colour)
            return false; // "Gobo 1000": not a number, the display ends here
        // The same colour for text and background hides the digits, so the box looks like a plain
        // swatch.
        valuesForeColor = valuesBackColor = *colour;
        Image2Visible = Shape2Visible = false;
        return true;
    }
    case Kind::Picture: {
        Image2Visible = Shape2Visible = true;
        const QString file = m_editor.imagesFile(name);
        if (!ProfileEditorForm::isPicture(file))
            return false;
        Image2File = file;
        return true;
    }
    case Kind::Text:
        break;
    }
    valuesForeColor = Black;
    Image2Visible = Shape2Visible = false;
    return true;
}

void RangeEditorModel::testOutputStep()
{
    if (!m_editor.testOutputOn)
        return;
    m_editor.testValueTyped = false;
    const auto high = levelOf(too);
    if (!high)
        return;
    m_editor.testHigh = *high;
    const auto low = levelOf(from);
    if (!low)
        return;
    m_editor.testLow = *low;
    m_editor.testLevel = m_editor.testHigh;

    // With testChannel 5 and start channel 100, k is 4 and the level goes to 103. A testChannel of
    // 1 gives k = 0 and writes nothing.
    const int k = m_editor.testChannel - 1;
    if (k < 1 || k > 512)
        return;
    ProfileTestOutput &output = m_editor.testOutput();
    output.writeLevel(output.startChannel() + k - 1, m_editor.testLevel);
}

// ---- next, previous, insert, delete --------------------------------------------------------------------

void RangeEditorModel::Nextprop_Click()
{
    int &current = m_editor.currentRange;
    if (current >= LastRange || !channelSelected()) {
        testOutputStep();
        return;
    }
    if (profile().from(current, slot()) >= 0 && profile().too(current, slot()) >= 0) {
        ++current;
        // An end just typed proposes the next start: 127 makes the next range begin at 128, while
        // 255 gives 256, which is no level, and leaves the stored start alone. It is written
        // before showRange() so the box already shows it, and cleared afterwards so it counts
        // once.
        const int typed = m_editor.lastTypedEnd;
        if (typed > 0 && typed + 1 < 256)
            profile().setFrom(current, slot(), int16_t(typed + 1));
        m_editor.lastTypedEnd = 0;
        showRange();
    }
    if (!kindDisplay(true))
        return;
    testOutputStep();
}

void RangeEditorModel::Prevprop_Click()
{
    int &current = m_editor.currentRange;
    if (current > 1 && channelSelected()) {
        --current;
        showRange();
        if (!kindDisplay(false))
            return;
    }
    testOutputStep();
}

void RangeEditorModel::refresh()
{
    Nextprop_Click();
    Prevprop_Click();
}

void RangeEditorModel::copyRange(int to, int from)
{
    ClsFixture &p = profile();
    p.setProperties(to, slot(), p.properties(from, slot()));
    p.setFrom(to, slot(), p.from(from, slot()));
    p.setToo(to, slot(), p.too(from, slot()));
}

void RangeEditorModel::insertButton_Click()
{
    const int r = m_editor.currentRange;
    if (!channelSelected() || !ClsFixture::isRangeIndex(r))
        return;
    // Works downwards so that a range is copied before it is overwritten. With r = 3, range
    // LastRange - 1 moves first and range 3 goes to 4 last; what stood in the last range is
    // dropped. Range r keeps its start and end, and only its name is cleared below.
    for (int i = LastRange - 1; i >= r; --i)
        copyRange(i + 1, i);
    profile().setProperties(r, slot(), QString());
    refresh();
}

void RangeEditorModel::delButton_Click()
{
    const int r = m_editor.currentRange;
    if (!channelSelected() || !ClsFixture::isRangeIndex(r))
        return;
    // Upwards here, for the same reason; the last range has no successor and keeps its contents.
    for (int i = r; i <= LastRange - 1; ++i)
        copyRange(i, i + 1);
    refresh();
}

// ---- typing --------------------------------------------------------------------------------------------

void RangeEditorModel::from_Change(const QString &text)
{
    from = text;
    const auto value = storableValue(text);
    if (channelSelected() && value)
        profile().setFrom(m_editor.currentRange, slot(), *value);
}

void RangeEditorModel::too_Change(const QString &text)
{
    too = text;
    const auto value = storableValue(text);
    if (channelSelected() && m_editor.currentRange >= 1 && value)
        profile().setToo(m_editor.currentRange, slot(), *value);
}

void RangeEditorModel::too_KeyUp()
{
    const double v = NumberText::leadingNumber(too);
    // Only typing comes here. setBoxes() goes through too_Change(), so merely showing a range
    // leaves no start for Nextprop_Click() to propose.
    if (const auto end = roundToInt<int32_t>(v); end && v <= 255)
        m_editor.lastTypedEnd = *end;
}

void RangeEditorModel::values_Change(const QString &text)
{
    values = text;
    if (channelSelected() && m_editor.currentRange >= 1)
        profile().setProperties(m_editor.currentRange, slot(), text);
    List1Visible = false;
}

void RangeEditorModel::values_KeyDown(int keyCode)
{
    if (keyCode == ProfileEditorForm::KeyTab)
        focus = Focus::From;
}

void RangeEditorModel::List1_Click(const QString &kind)
{
    if (kind == QLatin1String("color")) {
        const std::optional<QColor> chosen = m_editor.prompter().chooseColour(QStringLiteral("Color"), Qt::white);
        if (!chosen || !chosen->isValid())
            return; // a cancelled colour dialog changes nothing
        const auto colour = uint32_t(BgrColour::fromColor(*chosen));
        valuesForeColor = valuesBackColor = colour;
        // Red sits in the low byte, so pure red is stored as "255", a name kindOf() reads back as
        // a colour.
        values_Change(QString::number(colour));
        valuesLocked = true;
    } else if (kind == QLatin1String("bitmap")) {
        const auto chosen = m_editor.prompter().openFileName(
            QStringLiteral("Set Bitmap"), Paths::resolveIn(m_editor.programFolder(), QStringLiteral("Images")),
            QStringLiteral("Pictures (*.bmp *.ico *.BMP *.ICO);;All Files (*)"));
        if (!chosen || chosen->isEmpty())
            return; // a cancelled file dialog changes nothing
        values_Change(libParsePath::parsePath(*chosen, 6));
        if (!ProfileEditorForm::isPicture(*chosen))
            return;
        Image2File = *chosen;
        Image2Visible = Shape2Visible = true;
        Shape2White = true;
    } else if (kind == QLatin1String("text")) {
        values_Change(QString());
        valuesBackColor = White;
        valuesForeColor = Black;
    }
    List1Visible = false;
}
