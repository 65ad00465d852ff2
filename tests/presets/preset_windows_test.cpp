// The preset library's windows offscreen: the event viewer's grid, its keys, clicks and menu and the
// save question; the add-preset dialog's boxes, ticks, name, representation and create.
#include "PresetPlaybackRig.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/Main.h"
#include "presets/ui/frmAddPreset.h"
#include "presets/ui/frmShowPresetData.h"
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace
{

clsEvent presetEvent(const char *type, const char *name, int step)
{
    clsEvent e;
    e.eventType = QLatin1String(type);
    e.eventName = QLatin1String(name);
    e.eventStepNumber = step;
    e.setEventFixtureNumbers(QStringLiteral("1,2,"));
    return e;
}

class PresetWindowsTest : public PresetPlaybackRig
{
protected:
    std::unique_ptr<Main> main;
    std::unique_ptr<frmShowPresetData> viewer;

    void SetUp() override
    {
        PresetPlaybackRig::SetUp();
        show().showName = QStringLiteral("Lounge");
        main = std::make_unique<Main>(*console);
        viewer = std::make_unique<frmShowPresetData>(*console, *main, *presets);
    }
    void TearDown() override
    {
        viewer.reset();
        main.reset();
        PresetPlaybackRig::TearDown();
    }
    // A button's sequence with its events file: show\page\button below Sequences.
    QString buttonWithEvents(const EventCollection &list)
    {
        const QString folder = dir.filePath(QStringLiteral("Sequences/Lounge/Page 1"));
        QDir().mkpath(folder);
        writeAll(folder + QStringLiteral("/Look.ASQ"), QByteArray("x"));
        QString error;
        EXPECT_TRUE(PresetEventFile::write(folder + QStringLiteral("/Look.UQF"), list, 0, &error));
        return QStringLiteral("Lounge\\Page 1\\Look");
    }
    QString eventsFile() const { return dir.filePath(QStringLiteral("Sequences/Lounge/Page 1/Look.UQF")); }
    QTableWidget &grid() const { return *viewer->msfgShowStepProperties; }
    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = grid().item(row, column);
        return item ? item->text() : QString();
    }
};

TEST_F(PresetWindowsTest, TheViewerListsASequencesEventsInItsThirteenColumns)
{
    EXPECT_FALSE(viewer->showSequenceEvents(buttonWithEvents({})));
    EXPECT_EQ(grid().rowCount(), 0);

    clsEvent shape = presetEvent("shapes", "Circle", 2);
    shape.shapeSpeed = 7;
    shape.xCenter = 128;
    shape.theYSize = 30;
    ASSERT_TRUE(viewer->showSequenceEvents(
        buttonWithEvents({presetEvent("Color", "255", 1), shape, presetEvent("Gobo", "Star", 3)})));
    EXPECT_EQ(viewer->myFilename, eventsFile());
    ASSERT_EQ(grid().columnCount(), 13);
    EXPECT_EQ(grid().horizontalHeaderItem(2)->text(), QStringLiteral("Preset Type "));
    EXPECT_EQ(grid().horizontalHeaderItem(11)->text(), QStringLiteral("Fixtures Selelected"));
    ASSERT_EQ(grid().rowCount(), 3);
    const QStringList second = {QStringLiteral("Event 2"), QStringLiteral("Circle"), QStringLiteral("shapes"),
                                QStringLiteral("2"),       QStringLiteral("7"),      QStringLiteral("0"),
                                QStringLiteral("0"),       QStringLiteral("128"),    QStringLiteral("0"),
                                QStringLiteral("0"),       QStringLiteral("30"),     QStringLiteral("1,2,")};
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(cell(1, c), second[c]) << c;
    // A preset named by its colour shows the colour; the last named row is the current one.
    EXPECT_EQ(grid().item(0, 1)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(grid().currentRow(), 2);
    EXPECT_TRUE(viewer->windowTitle().endsWith(QStringLiteral("Look Sequence")));
}

TEST_F(PresetWindowsTest, DeleteRemovesTheRowsEventAndClosingAsksToSave)
{
    const QString button = buttonWithEvents(
        {presetEvent("Color", "A", 1), presetEvent("Color", "B", 2), presetEvent("Color", "C", 3)});
    const QByteArray before = readAll(eventsFile());
    ASSERT_TRUE(viewer->showSequenceEvents(button));
    grid().setCurrentCell(2, 1);
    QTest::keyClick(&grid(), Qt::Key_Delete);
    ASSERT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(cell(1, 1), QStringLiteral("B"));
    EXPECT_TRUE(viewer->dataChanged);

    // No: the file stays as it was.
    prompter.answers = {Prompter::Answer::No};
    viewer->close();
    EXPECT_EQ(prompter.lastMessage(), frmShowPresetData::SaveQuestion);
    EXPECT_TRUE(readAll(eventsFile()) == before);
    EXPECT_TRUE(viewer->myFilename.isEmpty());

    // Yes: the file holds the events left.
    ASSERT_TRUE(viewer->showSequenceEvents(button));
    grid().setCurrentCell(0, 1);
    viewer->msfgShowStepProperties_KeyDown(frmShowPresetData::DeleteKey);
    prompter.answers = {Prompter::Answer::Yes};
    viewer->close();
    EventCollection left;
    ASSERT_TRUE(PresetEventFile::read(eventsFile(), left, nullptr));
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].eventName, QStringLiteral("B"));
    EXPECT_EQ(left[1].eventName, QStringLiteral("C"));

    // Closing without a change asks nothing.
    const size_t asked = prompter.shown.size();
    ASSERT_TRUE(viewer->showSequenceEvents(button));
    viewer->close();
    EXPECT_EQ(prompter.shown.size(), asked);
}

TEST_F(PresetWindowsTest, ARowClickMovesThePlaybackOnlyToAStepItHas)
{
    Playback &p = open(1, 3);
    show().currentPlayback = 1;
    ASSERT_TRUE(viewer->showSequenceEvents(
        buttonWithEvents({presetEvent("Color", "A", 2), presetEvent("Color", "B", 5)})));
    grid().setCurrentCell(0, 1);
    viewer->msfgShowStepProperties_MouseUp();
    EXPECT_EQ(p.currentStep, 2);
    grid().setCurrentCell(1, 1);
    viewer->msfgShowStepProperties_MouseUp();
    EXPECT_EQ(p.currentStep, 2);
}

TEST_F(PresetWindowsTest, TheLiveEventsAreTheCurrentPlaybacksAndClearingAllLeavesOnlyTheHeader)
{
    open(2, 3);
    show().currentPlayback = 2;
    clsPalettePreset &own = presets->presetsOf(2);
    own.myEventCollection = std::make_shared<EventCollection>(EventCollection{
        presetEvent("Color", "A", 1), presetEvent("Gobo", "B", 1), presetEvent("Beam", "C", 3)});
    ASSERT_TRUE(viewer->showLiveEvents());
    EXPECT_EQ(grid().rowCount(), 3);
    EXPECT_EQ(events->sharedEventCollection(), own.myEventCollection);

    // The step of the chosen row.
    grid().setCurrentCell(0, 1);
    viewer->clkClearDataStep->trigger();
    EXPECT_EQ(own.myEventCollection->size(), 1u);
    EXPECT_EQ(grid().rowCount(), 1);

    viewer->clkClearEventDataAll->trigger();
    EXPECT_TRUE(own.myEventCollection->empty());
    EXPECT_EQ(grid().rowCount(), 0); // the header row alone: N + 1 rows of the grid
    EXPECT_TRUE(viewer->dataChanged);
    // The current playback's events belong to its sequence: closing asks nothing.
    viewer->close();
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();

    // An event received while the viewer is shown appears at once.
    viewer->show();
    clsEvent e = presetEvent("Color", "Red", 1);
    presets->receiveEvent(*manager->registry().findPlayback(2), e);
    EXPECT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(cell(0, 1), QStringLiteral("Red"));
}

// A sequence file's events never give way to a playback's while their change is pending: they
// would be saved into the wrong file.
TEST_F(PresetWindowsTest, AFilesPendingChangeIsSettledBeforeThePlaybacksEventsAreShown)
{
    Playback &p = open(1, 2);
    show().currentPlayback = 1;
    p.timerStatus = true;
    presets->presetsOf(1).myEventCollection =
        std::make_shared<EventCollection>(EventCollection{presetEvent("Gobo", "Live", 1)});
    const QString button = buttonWithEvents({presetEvent("Color", "A", 1), presetEvent("Color", "B", 2)});
    ASSERT_TRUE(viewer->showSequenceEvents(button));
    viewer->show();
    grid().setCurrentCell(0, 1);
    viewer->msfgShowStepProperties_KeyDown(frmShowPresetData::DeleteKey);
    // The running playback takes an event: the file's events stay shown.
    presets->receiveEvent(p, presetEvent("Beam", "Full", 1));
    ASSERT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(cell(0, 1), QStringLiteral("B"));

    // The Edit menu's live events: first the question for the file.
    prompter.answers = {Prompter::Answer::Yes};
    EXPECT_TRUE(viewer->showLiveEvents());
    EXPECT_EQ(prompter.lastMessage(), frmShowPresetData::SaveQuestion);
    EventCollection saved;
    ASSERT_TRUE(PresetEventFile::read(eventsFile(), saved, nullptr));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].eventName, QStringLiteral("B"));
    EXPECT_EQ(grid().rowCount(), 2); // Live and Full
    EXPECT_TRUE(viewer->myFilename.isEmpty());
}

// --- the add-preset dialog ---------------------------------------------------------------------------

struct ScriptedColour : PresetColourChooser {
    std::optional<int32_t> next;
    std::optional<int32_t> chooseColour(QWidget *) override { return next; }
};

class AddPresetTest : public PresetWindowsTest
{
protected:
    ScriptedColour colours;
    std::unique_ptr<frmAddPreset> dialog;

    void SetUp() override
    {
        PresetWindowsTest::SetUp();
        dialog = std::make_unique<frmAddPreset>(*console, &colours);
    }
    void TearDown() override
    {
        dialog.reset();
        PresetWindowsTest::TearDown();
    }
    QStringList captions() const
    {
        QStringList out;
        for (size_t i = 1; i < dialog->chkPreset.size(); ++i)
            out << dialog->chkPreset[i]->text();
        return out;
    }
    QStringList ticked() const
    {
        QStringList out;
        for (size_t i = 1; i < dialog->chkPreset.size(); ++i)
            if (dialog->chkPreset[i]->isChecked())
                out << dialog->chkPreset[i]->text();
        return out;
    }
    QCheckBox *box(const QString &caption) const
    {
        for (size_t i = 1; i < dialog->chkPreset.size(); ++i)
            if (dialog->chkPreset[i]->text() == caption)
                return dialog->chkPreset[i];
        return nullptr;
    }
};

TEST_F(AddPresetTest, OneBoxPerChannelNameAndTheTabsBoxesTicked)
{
    addType(1, {{QStringLiteral("pan"), {}},
                {QStringLiteral("tilt"), {}},
                {QStringLiteral("Prism"), {}},
                {QStringLiteral("rotating gobo"), {}},
                {QStringLiteral("color"), {}}});
    addType(3, {{QStringLiteral("prism"), {}},
                {QStringLiteral("panfine"), {}},
                {QStringLiteral("dimmer"), {}},
                {QStringLiteral("color function"), {}},
                {QStringLiteral("effect rotate"), {}}});
    dialog->openForCategory(QStringLiteral("Rotation"), 4);
    EXPECT_EQ(captions(), (QStringList{"pan", "tilt", "Prism", "rotating gobo", "color", "panfine", "dimmer",
                                       "color function", "effect rotate"}));
    EXPECT_EQ(ticked(), QStringList{"rotating gobo"});
    EXPECT_EQ(dialog->txtPresetName->text(), QStringLiteral("Preset 4"));
    EXPECT_EQ(dialog->txtDisplayRepresentation->text(), QStringLiteral("Preset 4"));
    EXPECT_EQ(dialog->windowTitle(), frmAddPreset::Caption);
    EXPECT_TRUE(dialog->optSelectionMode[0]->isChecked());

    const struct {
        const char *tab;
        QStringList ticked;
    } tabs[] = {{"Function", {}},
                {"Color", {"color", "color function"}},
                {"Beam", {"dimmer", "effect rotate"}},
                {"Position", {"pan", "tilt", "panfine"}},
                {"Function", {}}};
    for (const auto &t : tabs) {
        dialog->openForCategory(QLatin1String(t.tab), 0);
        EXPECT_EQ(ticked(), t.ticked) << t.tab;
    }
    // A fader moved meanwhile ticks its channel (exact name); the re-save ticks by trimmed name.
    dialog->enableChannel(QStringLiteral("Prism"));
    dialog->enableChannel(QStringLiteral("dimmer "));
    dialog->checkPresetChkIfFound(QStringLiteral(" tilt "));
    EXPECT_EQ(ticked(), (QStringList{"tilt", "Prism"}));
}

TEST_F(AddPresetTest, BoxesFillColumnsAndTheWindowGrowsToTheLast)
{
    std::vector<Channel> many;
    for (int i = 1; i <= 36; ++i)
        many.push_back({QStringLiteral("channel %1").arg(i), {}});
    addType(1, many);
    dialog->openForCategory(QStringLiteral("Function"), 0);
    ASSERT_EQ(dialog->chkPreset.size(), 37u);
    const QCheckBox *first = dialog->chkPreset[1];
    int columns = 1;
    for (size_t i = 2; i < dialog->chkPreset.size(); ++i) {
        const QRect a = dialog->chkPreset[i - 1]->geometry(), b = dialog->chkPreset[i]->geometry();
        if (b.left() > a.left()) {
            ++columns;
            EXPECT_EQ(b.top(), first->geometry().top()); // a new column starts at the top again
            EXPECT_GT(b.left(), a.right());              // and beside the one before
        } else {
            EXPECT_GT(b.top(), a.bottom() - 2);
        }
    }
    EXPECT_GE(columns, 3);
    const QCheckBox *last = dialog->chkPreset.back();
    EXPECT_LE(last->geometry().right(), dialog->width());
    // No box reaches into the room of the other controls.
    for (size_t i = 1; i < dialog->chkPreset.size(); ++i)
        EXPECT_LE(dialog->chkPreset[i]->geometry().bottom(),
                  dialog->lblEnterPresetName->parentWidget()->geometry().top());
}

// The dialog's own colour picker asks through the console's prompter (which opens the colour dialog
// over the dialog and above it, the dialog being kept on top); cancelled, nothing is chosen.
TEST_F(AddPresetTest, ItsOwnColourPickerAsksThroughThePrompter)
{
    PresetColourChooser chooser(&prompter);
    prompter.colours = {QColor(0, 0, 255), std::nullopt};
    EXPECT_EQ(chooser.chooseColour(dialog.get()), std::optional<int32_t>(0xFF0000));
    EXPECT_EQ(chooser.chooseColour(dialog.get()), std::nullopt);
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().kind, QStringLiteral("colour"));
}

TEST_F(AddPresetTest, TheRepresentationIsAColourAPictureOrText)
{
    dialog->openForCategory(QStringLiteral("Color"), 2);
    // The three kinds are all there to be read and pressed, none cut off.
    dialog->List1->doItemsLayout();
    ASSERT_EQ(dialog->List1->count(), 3);
    for (int row = 0; row < dialog->List1->count(); ++row)
        EXPECT_TRUE(dialog->List1->viewport()->rect().contains(
            dialog->List1->visualItemRect(dialog->List1->item(row))))
            << dialog->List1->item(row)->text().toStdString();
    colours.next = 255;
    dialog->List1->setCurrentRow(0);
    dialog->List1_Click();
    EXPECT_EQ(dialog->txtDisplayRepresentation->text(), QStringLiteral("255"));
    EXPECT_TRUE(dialog->txtDisplayRepresentation->isReadOnly());
    EXPECT_EQ(dialog->txtDisplayRepresentation->palette().color(QPalette::Base), QColor(255, 0, 0));

    prompter.files.push_back(dir.filePath(QStringLiteral("images/gobos/star.bmp")));
    dialog->List1->setCurrentRow(1);
    dialog->List1_Click();
    EXPECT_EQ(dialog->txtDisplayRepresentation->text(), QStringLiteral("star.bmp"));
    EXPECT_EQ(prompter.shown.back().title, QStringLiteral("Set Bitmap"));

    dialog->List1->setCurrentRow(2);
    dialog->List1_Click();
    EXPECT_TRUE(dialog->txtDisplayRepresentation->text().isEmpty());
    EXPECT_TRUE(dialog->txtDisplayRepresentation->isReadOnly());
    EXPECT_EQ(dialog->txtDisplayRepresentation->palette().color(QPalette::Base), QColor(Qt::white));
    // Typing a name still fills it.
    dialog->txtPresetName_Click();
    EXPECT_TRUE(dialog->txtPresetName->text().isEmpty());
    QTest::keyClicks(dialog->txtPresetName, QStringLiteral("Warm"));
    EXPECT_EQ(dialog->txtDisplayRepresentation->text(), QStringLiteral("Warm"));
}

TEST_F(AddPresetTest, CreateRecordsTheLiveLevelsUnderTheFileSafeNameAndTheLookupFindsIt)
{
    addType(1, {{QStringLiteral("dimmer"), {}}, {QStringLiteral("color"), {}}, {QStringLiteral("gobo"), {}}});
    for (int f = 1; f <= 6; ++f)
        patch(QStringLiteral("Par %1").arg(f), 1, f * 10);
    for (int f = 1; f <= 6; ++f) {
        show().channelValues[size_t(f * 10)] = 100 + f;    // dimmer
        show().channelValues[size_t(f * 10 + 1)] = 50 + f; // color
    }
    select({2, 5});
    library->makePalleteDirectories();
    dialog->openForCategory(QStringLiteral("Color"), 0);
    box(QStringLiteral("dimmer"))->setChecked(true);
    EXPECT_EQ(ticked(), (QStringList{"dimmer", "color"}));
    dialog->txtPresetName->setText(QStringLiteral("Gold:Deep"));
    dialog->txtPresetName_KeyUp();
    QTest::mouseClick(dialog->cmdCreatePreset, Qt::LeftButton);

    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(fakePalette.refreshed, QStringList{"color"});
    PresetFileContents preset;
    ASSERT_TRUE(PresetFile::read(palette(QStringLiteral("Color/Gold;Deep.USF")), preset, nullptr));
    EXPECT_EQ(preset.header.fixtureList.trimmed(), QStringLiteral("2,5,"));
    EXPECT_EQ(preset.header.visualDescription.trimmed(), QStringLiteral("Gold:Deep"));
    ASSERT_EQ(preset.events.size(), 12u); // every fixture, both ticked channels
    for (const PresetFileEvent &e : preset.events) {
        const int f = e.fixtureNumber;
        const bool dimmer = e.channelName.trimmed() == QLatin1String("dimmer");
        EXPECT_EQ(e.channel, f * 10 + (dimmer ? 0 : 1));
        EXPECT_EQ(e.value, (dimmer ? 100 : 50) + f);
    }

    // Applied by the name it was created with: the selected fixtures take its levels.
    for (int c = 10; c <= 61; ++c)
        show().channelValues[size_t(c)] = 0;
    open(1);
    show().currentPlayback = 1;
    library->currentTypeName = QStringLiteral("Color");
    library->executePreset(QStringLiteral("Gold:Deep"), -1, false);
    EXPECT_EQ(level(20), 102);
    EXPECT_EQ(level(51), 55);
    EXPECT_EQ(level(30), 0);
}

TEST_F(AddPresetTest, ANameThatLeavesNothingOrNoRecordCreatesNothingAndStaysOpen)
{
    addType(1, {{QStringLiteral("dimmer"), {}}});
    patch(QStringLiteral("Par 1"), 1, 1);
    library->makePalleteDirectories();
    dialog->openForCategory(QStringLiteral("Function"), 0);
    dialog->txtPresetName->setText(QStringLiteral("  "));
    dialog->cmdCreatePreset_Click();
    EXPECT_TRUE(prompter.lastMessage().startsWith(frmAddPreset::CreateError));
    EXPECT_TRUE(dialog->isVisible());
    // No box ticked: the writer gets no channel and writes no file.
    dialog->txtPresetName->setText(QStringLiteral("Nothing"));
    dialog->cmdCreatePreset_Click();
    EXPECT_TRUE(prompter.lastMessage().startsWith(frmAddPreset::CreateError));
    EXPECT_FALSE(QFileInfo::exists(palette(QStringLiteral("Function/Nothing.USF"))));
    EXPECT_TRUE(dialog->isVisible());
}

// A preset of the operator's is never lost to the dialog: creating a preset under a name the
// palette holds already asks first (the default name "Preset n" meets an older one once a preset
// was deleted), and a save that records nothing leaves the preset of that name as it was.
TEST_F(AddPresetTest, AnExistingPresetIsReplacedOnlyWhenTheOperatorSaysSoAndNeverByNothing)
{
    addType(1, {{QStringLiteral("dimmer"), {}}});
    patch(QStringLiteral("Par 1"), 1, 1);
    select({1});
    library->makePalleteDirectories();
    const QString file = palette(QStringLiteral("Function/Preset 2.USF"));
    auto create = [&](int level, bool tick) {
        show().channelValues[1] = level;
        dialog->openForCategory(QStringLiteral("Function"), 2);
        box(QStringLiteral("dimmer"))->setChecked(tick);
        dialog->cmdCreatePreset_Click();
    };
    auto stored = [&] {
        PresetFileContents preset;
        return PresetFile::read(file, preset, nullptr) && !preset.events.empty() ? preset.events[0].value : -1;
    };
    create(40, true);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
    ASSERT_EQ(stored(), 40);

    prompter.answers = {Prompter::Answer::No};
    create(90, true);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.lastMessage(), frmAddPreset::ReplaceQuestion.arg(QStringLiteral("Preset 2")));
    EXPECT_TRUE(dialog->isVisible()) << "stays open for another name";
    EXPECT_EQ(stored(), 40);

    prompter.answers = {Prompter::Answer::Yes};
    dialog->cmdCreatePreset_Click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(stored(), 90);

    // Saved again under its own name: nothing asked. With no box ticked nothing is recorded: told,
    // and the preset stays.
    dialog->openToEdit(QStringLiteral("Preset 2"), QStringLiteral("Function"));
    box(QStringLiteral("dimmer"))->setChecked(true);
    const size_t asked = prompter.shown.size();
    dialog->cmdCreatePreset_Click();
    EXPECT_EQ(prompter.shown.size(), asked);
    dialog->openToEdit(QStringLiteral("Preset 2"), QStringLiteral("Function"));
    dialog->cmdCreatePreset_Click();
    EXPECT_TRUE(prompter.lastMessage().startsWith(frmAddPreset::CreateError));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(stored(), 90);
}

// Where the screen ends above the dialog's bottom, the dialog is made lower rather than pushed up over
// the palette above it; lifted only when even its least height has no room there.
TEST(AddPresetPlaceTest, TheDialogIsMadeLowerBelowThePaletteBeforeItIsLifted)
{
    const QRect screen(0, 0, 1366, 768);
    const struct {
        const char *what;
        QRect frame;
        QRect fitted;
    } cases[] = {
        {"room enough", QRect(0, 200, 600, 500), QRect(0, 200, 600, 500)},
        {"lower", QRect(0, 500, 600, 500), QRect(0, 500, 600, 268)},
        {"least height, lifted", QRect(0, 663, 600, 500), QRect(0, 568, 600, 200)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(frmAddPreset::fittedBelow(c.frame, 200, screen), c.fitted) << c.what;
    EXPECT_EQ(frmAddPreset::fittedBelow(QRect(0, 663, 600, 500), 200, QRect()), QRect(0, 663, 600, 500));
}

TEST_F(AddPresetTest, OpenedLowOnTheScreenTheDialogEndsAtItsBottom)
{
    addType(1, {{QStringLiteral("dimmer"), {}}, {QStringLiteral("color"), {}}});
    // Opened once, so that the frame around it is known.
    dialog->openForCategory(QStringLiteral("Color"), 0, QPoint(0, 0));
    const int frame = dialog->frameGeometry().height() - dialog->height();
    const QRect available = dialog->screen()->availableGeometry();
    const int top = available.bottom() + 1 - dialog->minimumHeight() - frame - 40;
    dialog->openForCategory(QStringLiteral("Color"), 0, QPoint(available.left(), top));
    EXPECT_EQ(dialog->frameGeometry().top(), top) << "directly below the palette still";
    EXPECT_LE(dialog->frameGeometry().bottom(), available.bottom());
    EXPECT_GE(dialog->height(), dialog->minimumHeight());
}

} // namespace
