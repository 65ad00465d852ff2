// The "Patch List" window: its rows, the inversion toggles, the removal question and printing,
// checked on a PDF printer through poppler's pdftotext and pdftoppm.
#include "StageConsoleRig.h"
#include "core/ClsFixture.h"
#include "patch/FixtureRemoval.h"
#include "stage/PatchPrintLayout.h"
#include "stage/ui/frmPatchDetails.h"
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>

namespace {

// Shared ground for the window and print tests. SetUp fills the show before the list's Form_Load
// creates or reaches the window, so the pointer stays null until then. It is looked up among the
// children of the main window and only borrowed here. Tests then act through menu commands, click
// handlers or a key event and read the result back from the grid or the show.
class PatchListTest : public StageConsoleRig
{
protected:
    frmPatchDetails *window = nullptr;

    // Three fixtures of an 8-channel type; the first starts at absolute 1020 and has a tilt channel
    // but no pan channel.
    void SetUp() override
    {
        build(3);
        ShowModel &s = show();
        // Three universes are needed because the first fixture covers 1020 to 1027 and so runs
        // over the boundary at 1024 into the third.
        s.redimForMoreUniverses(3 * ShowModel::UniverseSize);
        auto type = std::make_shared<ClsFixture>();
        type->taken = true;
        type->Name = QStringLiteral("Bar");
        type->ChannelsUsed = 8;
        // Profile indexes start at 1 here, so slot 0 stays a null pointer. All three fixtures
        // share the one profile object.
        s.fixtureProfiles.resize(2);
        s.fixtureProfiles[1] = type;
        for (int f = 1; f <= 3; ++f)
            s.fixtureProfileIndex[size_t(f)] = 1;
        s.fixtureStartChannel[1] = 1020;
        s.fixtureTiltChannel[1] = 1025;
        // Fixture 2 gets a pan channel so that its pan cell has a state to show, while fixture 1
        // has none and reads N/A.
        s.fixturePanChannel[2] = 8;
        s.showFilePath = QStringLiteral("Club.ACF");
        // Cleared after the edits above, so that a later true can be put down to the action under
        // test.
        s.showChanged = false;
        list().Form_Load();
        window = main->findChild<frmPatchDetails *>();
        ASSERT_NE(window, nullptr);
    }
    // Row 0 is the header, so row n holds fixture n. The cell must have been filled:
    // QTableWidget::item returns null for one that was never set.
    QString cell(int row, int column) const { return window->msflexgrindPatchList->item(row, column)->text(); }
    void pressDelete(int row)
    {
        // The key event carries no row, so the current cell has to be set first to say which
        // fixture is meant. sendEvent delivers synchronously, so answers must be queued in the
        // prompter before this is called.
        window->msflexgrindPatchList->setCurrentCell(row, 0);
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(window->msflexgrindPatchList, &del);
    }
};

TEST_F(PatchListTest, OpensFromTheMenuWithOneRowPerFixture)
{
    main->menuCommand(QStringLiteral("clkPatchList"))->trigger();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Patch List"));
    ASSERT_EQ(window->msflexgrindPatchList->rowCount(), 4);
    EXPECT_EQ(cell(0, 5), QStringLiteral("Inverse Tilt"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("Head 1"));
    // 1020 lies 508 channels past the 512 of the first universe.
    EXPECT_EQ(cell(1, 2), QStringLiteral("U:2 CH:508"));
    // The last of 8 channels is 1020 + 7 = 1027, and 1027 - 1024 = 3 in the third universe.
    EXPECT_EQ(cell(1, 3), QStringLiteral("U:3 CH:3"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("N/A"));
    EXPECT_EQ(cell(1, 5), QStringLiteral("False"));
    EXPECT_EQ(cell(2, 4), QStringLiteral("False"));
}

// The window placement shrinks a window to make room for it, down to its minimum size: at that size
// the header and the first fixtures must still be in sight.
TEST_F(PatchListTest, AtItsSmallestTheHeaderAndFirstFixturesAreInSight)
{
    // Names and count are set before the menu command, so that the grid opens with 20 fixtures and
    // rows 5 and 7 exist.
    for (int f = 4; f <= 20; ++f)
        show().fixtureName[size_t(f)] = QStringLiteral("Head %1").arg(f);
    show().fixtureCount = 20;
    main->menuCommand(QStringLiteral("clkPatchList"))->trigger();
    ASSERT_TRUE(window->isVisible());
    ASSERT_GT(window->minimumHeight(), 0);
    window->resize(window->width(), window->minimumHeight());
    // Lets the layout apply the new size before the cell rectangles are measured.
    QApplication::processEvents();
    QTableWidget *grid = window->msflexgrindPatchList;
    for (const int row : {0, 5, 7}) {
        SCOPED_TRACE(row);
        // visualRect answers in viewport coordinates, hence the comparison with the viewport's own
        // rectangle. A row cut off at the bottom edge fails, as contains wants the whole cell
        // inside.
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        EXPECT_TRUE(grid->viewport()->rect().contains(cell));
    }
}

TEST_F(PatchListTest, ClickingTiltTogglesItsInversionAndMarksTheShowChanged)
{
    window->Form_Load();
    window->msflexgrindPatchList_Click(1, PatchListModel::PanColumn); // no pan channel: nothing
    EXPECT_FALSE(show().showChanged);
    EXPECT_EQ(cell(1, 4), QStringLiteral("N/A"));

    window->msflexgrindPatchList_Click(1, PatchListModel::TiltColumn);
    // Inversion is kept per absolute channel, so row 1 leads to fixture 1's tilt channel 1025 and
    // not to an entry for the fixture.
    EXPECT_EQ(show().channelInvert[1025], 1);
    EXPECT_EQ(cell(1, 5), QStringLiteral("True"));
    EXPECT_TRUE(show().showChanged);
    EXPECT_EQ(selectedFixtures(), (std::vector<int>{1}));

    window->msflexgrindPatchList_Click(1, PatchListModel::TiltColumn);
    EXPECT_EQ(show().channelInvert[1025], 0);
}

TEST_F(PatchListTest, TheRemovalQuestionNamesEveryFixtureThatGoes)
{
    window->Form_Load();
    // Rows of the list count from 0 and have no header, so row 2 is fixture 3, while row 1 of the
    // grid below is fixture 1. The removal covers both: the pressed row and the earlier selection.
    list().setRowSelected(2, true); // fixture 3 is already selected in the list
    prompter.answers = {Prompter::Answer::No};
    pressDelete(1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Are You Sure you want to remove:Head 1, Head 3 From Patch"));
    EXPECT_EQ(show().fixtureCount, 3);

    // The list of shown questions still holds the refused one, so the check below looks at the
    // last entry.
    prompter.answers = {Prompter::Answer::Yes, Prompter::Answer::Yes};
    pressDelete(1);
    EXPECT_EQ(prompter.shown.back().text, FixtureRemoval::SelectedQuestion + QStringLiteral("Head 1, Head 3"));
    EXPECT_EQ(show().fixtureCount, 1);
    EXPECT_EQ(window->msflexgrindPatchList->rowCount(), 2);
    // The two removed fixtures leave only the second, which moves up to the first row below the
    // header.
    EXPECT_EQ(cell(1, 1), QStringLiteral("Head 2"));
}

TEST_F(PatchListTest, WithoutAPrinterPrintPatchIsDisabled)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    window->Form_Load();
    EXPECT_FALSE(window->clkPrint->isEnabled());
}

// --- the sheets ------------------------------------------------------------------------------------

TEST(PatchPrintLayout, BandsAndBlocksFollowTheLimits)
{
    // On a 10000 by 4000 page the right limit is 10000 - 1080, the bottom 4000 - 720, and the
    // header may run on to 10000 - 360.
    const PatchPrintLayout::Margins m = PatchPrintLayout::getPrintMargins(0, 0, 10000, 4000);
    EXPECT_EQ(m.left, 720);
    EXPECT_EQ(m.right, 8920);
    EXPECT_EQ(m.bottom, 3280);
    EXPECT_EQ(m.headerRight, 9640);
    // Rows of 240 need two bands (0, 0) and (1, 0); the six columns fit one sheet.
    auto sheets = PatchPrintLayout::sheets(std::vector<double>(12, 240), {1200, 1200, 1200, 1200, 1100, 1100}, m);
    // Eight rows take 1920 and a ninth would pass the bottom limit, so rows 8 to 11 go to the
    // second band. The columns add up to 7000, less than the 8200 between left and right.
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].lastRow, 7);
    EXPECT_EQ(sheets[1].firstRow, 8);
    EXPECT_EQ(sheets[1].band, 1);
    EXPECT_EQ(sheets[1].block, 0);
    // A row taller than a sheet is alone on its band; a column wider than a sheet alone on its block.
    sheets = PatchPrintLayout::sheets({240, 9000, 240}, {1200, 9000, 1200}, m);
    ASSERT_EQ(sheets.size(), 9u); // three bands of three blocks
    // Sheets are ordered band by band, so with three blocks the index is band * 3 + block: sheet 1
    // is band 0, block 1, and sheet 3 is band 1, block 0.
    EXPECT_EQ(sheets[1].firstColumn, 1);
    EXPECT_EQ(sheets[1].lastColumn, 1);
    EXPECT_EQ(sheets[3].firstRow, 1);
    EXPECT_EQ(sheets[3].lastRow, 1);
    EXPECT_EQ(PatchPrintLayout::headerText(QStringLiteral("Club.ACF"), 1, 2),
              QStringLiteral("::Show Name: Club.ACF::Page (1, 2)"));
}

// --- printing to a PDF -------------------------------------------------------------------------------

class PatchPrintTest : public PatchListTest
{
protected:
    QString pdf;
    void SetUp() override
    {
        // The base comes first because it finds the window that receives the printer below.
        PatchListTest::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_FAIL() << "poppler-utils (pdftoppm, pdftotext) are needed: scripts/install-deps installs them";
        pdf = dir.filePath(QStringLiteral("patch.pdf"));
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setPageSize(QPageSize(QPageSize::A4));
        // With no printer margins the positions on the sheet are measured from the paper's edge,
        // so the layout's own margins can be checked directly.
        printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        // The window takes ownership, so all printer settings must be made before this line.
        window->setPrinter(std::move(printer));
        window->Form_Load();
    }
    // Returns only standard output. A program that fails to start gives an empty string, which
    // shows up in the caller's page or image checks.
    static QString run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // pdftotext ends each page with a form feed, so the empty piece after the last one is dropped
    // to keep the count equal to the pages.
    QStringList pages() const { return run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'), Qt::SkipEmptyParts); }
    // The first sheet at 72 dpi: one pixel is one point, 20 twips.
    QImage firstSheet() const
    {
        const QString base = dir.filePath(QStringLiteral("sheet"));
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                                        QStringLiteral("-singlefile"), pdf, base});
        return QImage(base + QStringLiteral(".png"));
    }
};

// Bounding box of all pixels darker than near-white; a blank page gives a null rectangle. The
// union starts from a null rectangle, which adds nothing to the first pixel's box.
QRect inked(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 250)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(PatchPrintTest, TheFirstSheetKeepsTheMarginsAndCarriesTheHeader)
{
    window->clkPrint_Click();

    const QStringList sheets = pages();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_TRUE(sheets[0].contains(QStringLiteral("::Show Name: Club.ACF::Page (0, 0)"))) << sheets[0].toStdString();
    EXPECT_TRUE(sheets[0].contains(QStringLiteral("U:2 CH:508")));
    const QImage sheet = firstSheet();
    ASSERT_EQ(sheet.width(), 842); // landscape A4
    const QRect ink = inked(sheet);
    EXPECT_NEAR(ink.left(), 36, 1);  // 720 twips
    EXPECT_NEAR(ink.top(), 36, 1);   // 720 twips
    EXPECT_NEAR(ink.right(), 842 - 18, 3); // the header ends 360 twips in from the right
}

TEST_F(PatchPrintTest, ARowTallerThanASheetPrintsAlone)
{
    window->msflexgrindPatchList->setRowHeight(2, 2000); // 30000 twips
    window->clkPrint_Click();

    const QStringList sheets = pages();
    // The header and Head 1 fill the first band, the tall row has the second to itself, and Head 3
    // follows on the third.
    ASSERT_EQ(sheets.size(), 3);
    EXPECT_TRUE(sheets[1].contains(QStringLiteral("Page (1, 0)")));
    EXPECT_TRUE(sheets[1].contains(QStringLiteral("Head 2")));
    EXPECT_FALSE(sheets[1].contains(QStringLiteral("Head 3")));
    EXPECT_TRUE(sheets[2].contains(QStringLiteral("Head 3")));
}

} // namespace
