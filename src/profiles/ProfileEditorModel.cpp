/*
 * Keeps the state of the profile editor window and turns its clicks, key presses and field edits
 * into changes of the form's fields and the show's current profile. Form_Load puts every field
 * back to its starting value; a click on a grid row then sets gridRow and testChannel, on which
 * the name list, the range editor and the channel clipboard rely. Handlers change the fields first
 * and emit changed() afterwards. The helper objects work on this model through ProfileEditorForm,
 * and Form_Unload can pass the profile back to the show through the commands.
 */
#include "profiles/ProfileEditorModel.h"
#include "core/ClsFixture.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "profiles/FixtureLibraryBrowser.h"
#include "profiles/ProfileCommands.h"
#include "profiles/ProfileTestOutput.h"
#include "profiles/ProfileText.h"
#include "core/NumberText.h"
#include "profiles/ProfileVocabulary.h"
#include "profiles/RangeEditorModel.h"
#include "core/Rounding.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "platform/SafeFileWriter.h"
#include <algorithm>
#include <cmath>

ProfileEditorModel::ProfileEditorModel(ShowModel &show, Prompter &prompter, HookRegistry &hooks,
                                       QString programFolder, QObject *parent)
    : ProfileEditorForm(parent), m_show(show), m_prompter(prompter), m_hooks(hooks), m_programFolder(std::move(programFolder)),
      m_commands(std::make_unique<ProfileCommands>(*this)), m_range(std::make_unique<RangeEditorModel>(*this)),
      m_testOutput(std::make_unique<ProfileTestOutput>(*this)),
      m_browser(std::make_unique<FixtureLibraryBrowser>(*this))
{
    setObjectName(QStringLiteral("ProfileEditorModel"));
    // Runs in the body because it calls into m_range and m_browser, which have to exist by then.
    resetWindowValues();
}

// Defaulted here, where the helper classes are complete types, as deleting them through unique_ptr
// requires.
ProfileEditorModel::~ProfileEditorModel() = default;

// Creates the object on first use, so callers never meet a null profile. Don't keep the reference
// across New_fixture_Click: it resets the show's pointer, which can destroy the object.
ClsFixture &ProfileEditorModel::currentProfile()
{
    if (!m_show.currentProfile)
        m_show.currentProfile = std::make_shared<ClsFixture>();
    return *m_show.currentProfile;
}

QString ProfileEditorModel::fixturesFolder() const
{
    return Paths::resolveIn(m_programFolder, QStringLiteral("Fixtures"));
}

QString ProfileEditorModel::imagesFolder() const
{
    return Paths::resolveIn(m_programFolder, QStringLiteral("images"));
}

QString ProfileEditorModel::imagesFile(const QString &relative) const
{
    return Paths::resolveIn(m_programFolder, QStringLiteral("images/") + Paths::normalise(relative));
}

// ---- start-up ------------------------------------------------------------------------------------------

void ProfileEditorModel::Form_Load()
{
    // Comes first because it also clears profileOpen and locks the fields; whatever the window
    // showed the last time is gone.
    resetWindowValues();
    // Every opening of the editor marks the show as changed, edited or not.
    m_show.setShowChanged(true);
    windowVisible = true;
    m_testOutput->windowLoaded();
}

void ProfileEditorModel::resetWindowValues()
{
    // Assigning the whole map also removes the channel entries from index 2 upwards, which
    // clearing the two texts would leave behind.
    txtFields = {{0, QString()}, {1, QString()}};
    fieldsLocked = true;
    txtBeamAngle.clear();
    txtPanRange.clear();
    txtTiltRange.clear();
    comboFixtureType.clear();
    Combo1Caption.clear();
    Combo1Visible = false;
    imageFile.clear();
    imageToolTip.clear();
    LoadLightGrid.assign(GridRows, {});
    for (int r = 0; r < GridRows; ++r)
        LoadLightGrid[r].label = QStringLiteral("Channel: %1:").arg(r + 1);
    gridRow = -1;
    gridVisible = true;
    txtChannelProperty = CustomNamePrompt;
    txtChannelPropertyVisible = false;
    txtStartChannel = QStringLiteral("1");
    txtEnterDmxValue = QStringLiteral("0");
    txtEnterDmxValueVisible = false;
    rangeEditorVisible = false;
    fileMenuVisible = clkCreateNewFixtureProfileVisible = clkLoadNewFixtureVisible = true;
    clkSaveFixtureToFileVisible = false;
    profileOpen = false;
    testChannel = 0;
    lastTypedEnd = 0;
    testOutputOn = testValueTyped = false;
    testLevel = testHigh = testLow = 0;
    channelClipboard.clear();
    m_range->reset();
    currentRange = 2;
    openFolder = saveFolder = fixturesFolder();

    manufacturers.clear();
    // The list is rebuilt from the disk at each reset, so a folder added meanwhile appears at the
    // next opening. Without a Fixtures folder it stays empty.
    const QDir library(fixturesFolder());
    for (const QString &name : library.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        const QString path = library.filePath(name);
        manufacturers.emplace_back(path, libParsePath::parsePath(path, 6));
    }
    m_browser->reset();
}

// ---- vocabularies --------------------------------------------------------------------------------------

void ProfileEditorModel::Combo1_ItemClick(int index, const QString &caption)
{
    // The choice goes to the current grid cell while the grid is shown, otherwise to the channel's
    // own text field. That field has index k + 1 for channel k, the same number testChannel holds.
    if (gridVisible) {
        if (index == 1) {
            // The free-text box takes over; the cell keeps its text until the operator types.
            Combo1Visible = false;
            txtChannelPropertyVisible = true;
        } else {
            Combo1Caption = caption;
            setCurrentCell(caption);
            Combo1Visible = false;
        }
    } else {
        Combo1Caption = caption;
        txtFields[testChannel] = caption;
        Combo1Visible = false;
    }
    emit changed();
}

void ProfileEditorModel::Combo1_CloseUp()
{
    // If nothing was picked, Combo1Caption still holds the text LoadLightGrid_Click took from the
    // cell, so closing the list writes the same name back.
    setCurrentCell(Combo1Caption);
}

void ProfileEditorModel::Combo1_Commit(int flag)
{
    // A flag of 0 completes the choice and hides the list. With another value the list stays up
    // and only the grid cell takes the caption.
    if (flag == 0) {
        if (gridVisible)
            setCurrentCell(Combo1Caption);
        else
            txtFields[testChannel] = Combo1Caption;
        Combo1Visible = false;
    }
    setCurrentCell(Combo1Caption);
}

void ProfileEditorModel::comboFixtureType_ItemClick(const QString &caption)
{
    comboFixtureType = caption;
    const QString icon = imagesFile(ProfileVocabulary::defaultIconRelativePath(caption));
    // A type without a default icon on disk keeps the present picture and icon path.
    if (ShowModel::FileExists(icon)) {
        imageFile = icon;
        currentProfile().iconpath = ProfileVocabulary::iconPathFor(icon);
    }
    // Types without defaults leave the three boxes as they are.
    if (const auto defaults = ProfileVocabulary::fixtureTypeDefaults(caption)) {
        txtBeamAngle = QString::number(defaults->beamAngle);
        txtPanRange = QString::number(defaults->panRange);
        txtTiltRange = QString::number(defaults->tiltRange);
    }
    emit changed();
}

void ProfileEditorModel::changeicon_Click()
{
    const auto chosen = m_prompter.openFileName(QStringLiteral("Select Fixture Icon"),
                                                imagesFile(QStringLiteral("Fixture Icons")),
                                                QStringLiteral("Bitmaps (*.bmp *.BMP);;Icons (*.ico *.ICO)"));
    // A cancelled dialog keeps the profile's icon.
    if (!chosen || chosen->isEmpty())
        return;
    m_show.setCurrentFilePath(*chosen);
    // Checked before the copy, so a file that Qt cannot read as an image never lands in the icon
    // folder.
    if (!isPicture(*chosen))
        return;
    // The profile keeps only "\Fixture Icons\<name>": a picture from elsewhere is copied there
    // first, or the layout would show no icon (or another picture of that name).
    const QString kept = imagesFile(ProfileVocabulary::iconPathFor(*chosen));
    if (!copyIntoFixtureIcons(*chosen, kept))
        return;
    // Reached only when the picture is in place; a refused or failed copy leaves both the shown
    // picture and the stored path as they were.
    imageFile = *chosen;
    currentProfile().iconpath = ProfileVocabulary::iconPathFor(*chosen);
    emit changed();
}

bool ProfileEditorModel::copyIntoFixtureIcons(const QString &chosen, const QString &target)
{
    const QFileInfo from(chosen), to(target);
    // The picture may already be the target itself. Canonical paths see through links and "..",
    // but they are empty for a missing file, hence the exists() test first.
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true;
    QFile source(chosen);
    if (!source.open(QIODevice::ReadOnly)) {
        m_prompter.message(source.errorString());
        return false;
    }
    // Read completely before anything is written, both for the comparison with an existing picture
    // and for the save.
    const QByteArray bytes = source.readAll();
    if (QFile existing(target); existing.exists()) {
        // The same bytes under the same name need neither a question nor a write.
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
            return true;
        const auto answer = m_prompter.message(QStringLiteral("A different picture named ") + to.fileName() +
                                                   QStringLiteral(" is already in the Fixture Icons folder. Replace it?"),
                                               Prompter::Buttons::YesNo, Prompter::Icon::Question);
        if (answer != Prompter::Answer::Yes)
            return false;
    }
    // The icon folder may not exist yet; saving into it needs the whole path.
    QDir().mkpath(to.absolutePath());
    QString reason;
    if (!SafeFileWriter::save(target, bytes, &reason)) {
        m_prompter.message(reason);
        return false;
    }
    return true;
}

void ProfileEditorModel::clkCopyChannelProperties_Click()
{
    // Slot 0 means no channel and channel 1 has slot 2, so anything below 2 is no selection.
    if (testChannel < 2) {
        m_prompter.message(QStringLiteral("Please select a channel first, then copy its properties."));
        return;
    }
    // Here true means that the copy was refused, the reverse of the usual sense.
    if (channelClipboard.copyFrom(currentProfile(), testChannel))
        m_prompter.message(QStringLiteral("Channel properties can only be copied with values from 0 to 255."));
}

void ProfileEditorModel::clkPasteChannelProperties_Click()
{
    if (testChannel < 2) {
        m_prompter.message(QStringLiteral("Please select a channel first, then paste the properties."));
        return;
    }
    channelClipboard.pasteInto(currentProfile(), testChannel);
    // The paste changed the profile behind the range editor's back; without a reload it would go
    // on showing the old values.
    m_range->reloadShownRange();
    emit changed();
}

// ---- grid and fields -----------------------------------------------------------------------------------

void ProfileEditorModel::setGridRows(int n)
{
    // A negative n is raised to 0 first, as converting it to size_t would ask for an enormous
    // grid.
    LoadLightGrid.resize(size_t(std::max(n, 0)));
    for (int i = 0; i < int(LoadLightGrid.size()); ++i)
        LoadLightGrid[i].label = QStringLiteral("Channel %1:").arg(i + 1);
    // A current row that was cut off is forgotten: with gridRow at 6, shrinking from 10 rows to 4
    // sets it to -1.
    if (gridRow >= int(LoadLightGrid.size()))
        gridRow = -1;
}

void ProfileEditorModel::setCurrentCell(const QString &text)
{
    // With no current row this does nothing, so callers need not check for one.
    if (gridRow >= 0 && gridRow < int(LoadLightGrid.size()))
        LoadLightGrid[gridRow].function = text;
}

void ProfileEditorModel::hideRangeEditor()
{
    // Only visibility changes; gridRow and testChannel keep the selected channel.
    Combo1Visible = false;
    rangeEditorVisible = false;
    m_range->Image2Visible = false;
    m_range->Shape2Visible = false;
    emit changed();
}

void ProfileEditorModel::LoadLightGrid_Click(int row)
{
    if (row < 0 || row >= int(LoadLightGrid.size()))
        return;
    gridRow = row;
    Combo1Caption = LoadLightGrid[row].function;
    Combo1Visible = true;
    rangeEditorVisible = true;
    m_range->Image2Visible = false;
    m_range->Shape2Visible = false;
    txtEnterDmxValueVisible = testOutputOn;
    // Range and channel are set before the range editor is called, since those calls get no
    // arguments and work on this form. Row 0 is channel 1 and has slot 2, hence row + 2.
    currentRange = 1;
    testChannel = row + 2;
    m_range->showFirstRange();
    m_range->Nextprop_Click();
    m_range->Prevprop_Click();
    emit changed();
}

int ProfileEditorModel::channelCountFieldValue() const
{
    // A lookup with find() keeps this method const; operator[] would insert a missing entry.
    const auto it = txtFields.find(0);
    if (it == txtFields.end())
        return 0;
    // Typed text may hold any number ("1e20"): keep it inside what an int can hold.
    return int(std::clamp(NumberText::leadingNumber(it->second), -1.0e9, 1.0e9));
}

void ProfileEditorModel::txtFields_Change(int index, const QString &text)
{
    txtFields[index] = text;
    // Any other field, or a count typed with no profile open, is stored without touching the grid
    // and without a signal.
    if (index != 0 || !profileOpen)
        return;
    const double v = NumberText::leadingNumber(text);
    // A count of 12 gives 12 rows, while 40 leaves the grid at its present size.
    if (v > 0 && v < MaxCountRows + 1)
        setGridRows(int(roundHalfEven(v)));
    emit changed();
}

void ProfileEditorModel::txtFields_GotFocus(int index)
{
    // The count and the name belong to the whole profile, so the editor for a single channel's
    // ranges is put away.
    if (index == 0 || index == 1)
        hideRangeEditor();
}

void ProfileEditorModel::filterNumericKey(QString &box, int keyCode)
{
    // Key codes of the digits in the main row (48 to 57) and on the numeric keypad (96 to 105).
    const bool digit = (keyCode >= 48 && keyCode <= 57) || (keyCode >= 96 && keyCode <= 105);
    if (digit) {
        // On key-down the box is tested before the new digit is in it, on key-up with the digit
        // included: 3201 followed by 5 becomes 32015 and is cleared on the key-up.
        if (NumberText::leadingNumber(box) > 32000)
            box.clear();
    } else if (keyCode != KeyTab) {
        // Every other key, Backspace included, empties the whole box and not just one character.
        box.clear();
    }
}

QString &ProfileEditorModel::numericBoxText(NumericBox box)
{
    switch (box) {
    case NumericBox::BeamAngle: return txtBeamAngle;
    case NumericBox::PanRange: return txtPanRange;
    case NumericBox::TiltRange: return txtTiltRange;
    case NumericBox::StartChannel: return txtStartChannel;
    case NumericBox::EnterDmxValue: break;
    }
    // A reference into the form, so clearing the result clears the box itself.
    return txtEnterDmxValue;
}

void ProfileEditorModel::numericKeyDown(NumericBox box, int keyCode)
{
    // The level box is left out because its own key-up branch does the filtering and has to let
    // Enter through.
    if (box != NumericBox::EnterDmxValue)
        filterNumericKey(numericBoxText(box), keyCode);
}

void ProfileEditorModel::storeProfileNumber(NumericBox box)
{
    // A number that does not fit an int16_t is stored as 0, so this cannot fail while the operator
    // types.
    const auto value = roundToInt<int16_t>(NumberText::leadingNumber(numericBoxText(box))).value_or(0);
    ClsFixture &profile = currentProfile();
    if (box == NumericBox::BeamAngle)
        profile.beamAngle = value;
    else if (box == NumericBox::PanRange)
        profile.panRange = value;
    else
        profile.tiltRange = value;
}

void ProfileEditorModel::numericKeyUp(NumericBox box, int keyCode)
{
    QString &text = numericBoxText(box);
    switch (box) {
    case NumericBox::BeamAngle:
    case NumericBox::PanRange:
    case NumericBox::TiltRange:
        // Filter first, store second: the profile then receives the text as it remains in the box,
        // not what the filter has just thrown away.
        filterNumericKey(text, keyCode);
        storeProfileNumber(box);
        break;
    case NumericBox::StartChannel: {
        filterNumericKey(text, keyCode);
        const double v = NumberText::leadingNumber(text);
        // 480 or a negative number is replaced by 1 before the test output is told, so it finds
        // the corrected text.
        if (v > 479 || v < 0)
            text = QStringLiteral("1");
        m_testOutput->startChannelChanged();
        break;
    }
    case NumericBox::EnterDmxValue: {
        testValueTyped = true;
        // Enter confirms the level typed: emptying the box on it would send 0 instead, and no level
        // could be held.
        if (keyCode != KeyEnter)
            filterNumericKey(text, keyCode);
        const double v = NumberText::leadingNumber(text);
        // A level such as 300 changes none of the three values, so the last valid level stays.
        if (v >= 0 && v <= 255)
            testLow = testHigh = testLevel = uint8_t(roundHalfEven(v));
        break;
    }
    }
    emit changed();
}

void ProfileEditorModel::txtEnterDmxValue_Click()
{
    const double v = NumberText::leadingNumber(txtEnterDmxValue);
    if (v < 0 || v >= 256) {
        txtEnterDmxValue.clear();
    } else {
        testValueTyped = true;
        // The cap matters for fractions: 255.6 passes the test above but would round to 256, which
        // wraps to 0 in a uint8_t.
        testLow = testHigh = uint8_t(roundHalfEven(std::min(v, 255.0)));
    }
    emit changed();
}

void ProfileEditorModel::txtChannelProperty_Click()
{
    // Only the untouched prompt is cleared; a name already typed survives another click.
    if (txtChannelProperty == CustomNamePrompt)
        txtChannelProperty.clear();
    emit changed();
}

void ProfileEditorModel::txtChannelProperty_KeyUp(int keyCode)
{
    // Each key press copies the text to the cell at once, so the name is kept even without Enter.
    setCurrentCell(txtChannelProperty);
    if (keyCode == KeyEnter && gridVisible) {
        // The cell must be written before the next line puts the prompt back, or the prompt would
        // become the channel's name.
        setCurrentCell(txtChannelProperty);
        txtChannelProperty = CustomNamePrompt;
        txtChannelPropertyVisible = false;
    }
    emit changed();
}

void ProfileEditorModel::showIcon(const QString &relative)
{
    // A profile whose picture is missing still loads; the picture stays as it was.
    const QString file = imagesFile(relative);
    if (isPicture(file))
        imageFile = file;
}

void ProfileEditorModel::Form_Unload()
{
    // The file menu is hidden only while a fixture type of the show is being edited, so a profile
    // that came from a file closes without this question.
    if (!fileMenuVisible) {
        const auto answer = m_prompter.message(QStringLiteral("Would you like to Update Current Profile?"),
                                               Prompter::Buttons::YesNo, Prompter::Icon::Question);
        if (answer == Prompter::Answer::Yes)
            m_commands->upadteprofileclick_Click();
    }
    // Follows the question, so the update runs while the window still counts as visible.
    m_testOutput->windowUnloaded();
    windowVisible = false;
}
