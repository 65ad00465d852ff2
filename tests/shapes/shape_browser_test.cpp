// The shape browser: the list of saved shapes, the numbered preview, applying a shape from it, and
// the thumbnails, which are painted off the screen and rebuilt at start-up when the first is missing.
#include "ShapeRig.h"
#include "core/StartupHooks.h"
#include "shapes/ShapePreview.h"
#include "shapes/ui/ShapePreviewBox.h"
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace
{

// Drives the browser through its real widgets: a test writes shape files, opens the browser,
// clicks a row with choose() and then reads the preview, the button or the playback. One head is
// added and selected before each test, so a chosen shape has something to be applied to.
class ShapeBrowser : public ShapeRig
{
protected:
    int head = 0;
    void SetUp() override
    {
        ShapeRig::SetUp();
        head = addHead(1);
        select({head});
    }
    // Exactly one row must carry the whole name, so an unlisted file or a doubled row fails here
    // and not at some later expectation. The click goes to the viewport because visualItemRect
    // answers in viewport coordinates. A failed ASSERT leaves only this helper; the test that
    // called it goes on.
    void choose(const QString &name)
    {
        const QList<QListWidgetItem *> items = browser->File1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        // A click, as the operator chooses: it makes the row current before it selects it.
        QTest::mouseClick(browser->File1->viewport(), Qt::LeftButton, {},
                          browser->File1->visualItemRect(items.first()).center());
        ASSERT_TRUE(items.first()->isSelected());
    }
    // The base is the shape's file name without its extension: A.ASH has its picture at
    // images/Shapes/A.bmp below the test's folder.
    QString thumbnail(const QString &base) const { return dir.filePath(QStringLiteral("images/Shapes/") + base + QStringLiteral(".bmp")); }
    // Windows are compared by pointer, so the lists from before and after a call differ when one
    // was opened, closed or replaced in between.
    std::vector<QWidget *> shownWindows() const
    {
        std::vector<QWidget *> shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown.push_back(w);
        return shown;
    }
};

// Both axes run backwards from 255, ten units to a value: pan 200 gives (255 - 200) x 10 = 550 and
// tilt 100 gives (255 - 100) x 10 = 1550, so (255, 255) is the origin. Three steps give two lines,
// since the last step is not joined back to the first.
TEST_F(ShapeBrowser, ThePreviewNumbersEveryStepAndJoinsEachToTheNext)
{
    const std::vector<ShapeStep> steps = {{200, 100}, {50, 230}, {255, 255}};
    const std::vector<ShapePreview::Line> lines = ShapePreview::lines(steps);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, QPoint(550, 1550));
    EXPECT_EQ(lines[0].to, QPoint(2050, 250));
    EXPECT_EQ(lines[1].to, QPoint(0, 0));
    const std::vector<ShapePreview::Label> labels = ShapePreview::labels(steps);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].caption, QStringLiteral("1"));
    // A label sits 100 units above its point, 1550 - 100 = 1450. It is not pushed back inside the
    // picture: the third one, at tilt 255, gets y = -100.
    EXPECT_EQ(labels[0].topLeft, QPoint(550, 1450));
    EXPECT_EQ(labels[1].caption, QStringLiteral("2"));
    EXPECT_EQ(labels[1].topLeft, QPoint(2050, 150));
    EXPECT_EQ(labels[2].caption, QStringLiteral("3"));
    EXPECT_EQ(labels[2].topLeft, QPoint(0, -100));
    EXPECT_TRUE(ShapePreview::lines({{1, 1}}).empty()); // one step: a number, no line
}

// A file shorter than its count promises previews the pairs it holds; a negative count none.
TEST_F(ShapeBrowser, APreviewNeverReadsPastTheEndOfTheFile)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        size_t points;
    };
    // The count takes the first 2 bytes and each pan and tilt pair 4 more, so the pairs start at
    // 2, 6 and 10. The cuts below follow from that: 10 bytes hold two pairs, 8 hold one pair and
    // half of the next.
    const QByteArray three = shapeBytes({{1, 2}, {3, 4}, {5, 6}});
    const Case cases[] = {
        {"whole", three, 3},
        {"count 5, two pairs", shapeBytes({{1, 2}, {3, 4}}, 0, 0, 5).left(10), 2},
        {"half a pair", three.left(8), 1},
        {"count only", three.left(2), 0},
        {"one byte", three.left(1), 0},
        {"negative count", shapeBytes({{1, 2}}, 0, 0, -3), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ShapeStep> steps = MovementShapeFile::previewSteps(c.bytes);
        EXPECT_EQ(steps.size(), c.points);
        // Both cases with two or more points have {3, 4} as their second pair, so pan 3 shows that
        // the pairs are read from the right offset.
        if (c.points >= 2) {
            EXPECT_EQ(steps[1].pan, 3);
        }
    }
}

TEST_F(ShapeBrowser, TheListHoldsTheShapeFilesOfAnyCaseAndOnlyChosenShapesApply)
{
    writeShape(QStringLiteral("b.ASH"), {{1, 2}});
    writeShape(QStringLiteral("A.ash"), {{10, 20}, {30, 40}});
    writeShape(QStringLiteral("c.ashes"), {{1, 2}});
    writeShape(QStringLiteral("notes.txt"), {{1, 2}});
    browser->openWithAppend(false);
    QStringList listed;
    for (int i = 0; i < browser->File1->count(); ++i)
        listed << browser->File1->item(i)->text();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("A.ash"), QStringLiteral("b.ASH"), QStringLiteral("c.ashes")}));
    EXPECT_FALSE(browser->btnOk->isEnabled()); // nothing chosen yet
    choose(QStringLiteral("A.ash"));
    EXPECT_TRUE(browser->btnOk->isEnabled());
    EXPECT_EQ(browser->Picture1->steps().size(), 2u);
    choose(QStringLiteral("c.ashes")); // listed, but not a shape file: no preview
    // A.ash left two steps in the preview, so an empty one shows that choosing an unusable file
    // also clears the old picture.
    EXPECT_TRUE(browser->Picture1->steps().empty());
}

TEST_F(ShapeBrowser, ApplyingWritesTheShapeAndStartsThePlayback)
{
    writeShape(QStringLiteral("Two.ASH"), {{10, 20}, {30, 40}});
    withSteps(5);
    browser->openWithAppend(true);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(browser->myAppend);
    choose(QStringLiteral("Two.ASH"));
    browser->chkKeepWindowOpen->setChecked(true);
    QTest::mouseClick(browser->btnOk, Qt::LeftButton);
    EXPECT_EQ(steps(), 7); // appended after step 5
    EXPECT_TRUE(manager->queries().getChaserFlag(1));
    EXPECT_TRUE(browser->isVisible()); // kept open: another shape can follow
    browser->chkKeepWindowOpen->setChecked(false);
    // The flag is read when the button is clicked, so changing it after opening is enough. The row
    // chosen earlier still counts, and its 2 steps now replace the 7 instead of following them.
    browser->myAppend = false;
    QTest::mouseClick(browser->btnOk, Qt::LeftButton);
    EXPECT_EQ(steps(), 2);
    EXPECT_FALSE(browser->isVisible());
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

TEST_F(ShapeBrowser, EveryListedShapeGetsADecodableThumbnail)
{
    // Tilt stays at 127 while pan runs from 255 to 0, which gives one level line across the full
    // width at y = (255 - 127) x 10 = 1280.
    writeShape(QStringLiteral("Line.ASH"), {{255, 127}, {0, 127}});
    // A single step has no line to draw, but it must still get its picture.
    writeShape(QStringLiteral("dot.ash"), {{127, 127}});
    writeShape(QStringLiteral("Short.ASH"), {{1, 2}, {3, 4}}); // reads as a shape, however damaged
    // 7 bytes keep the count, the first pair and one byte of the second, so one point is left and
    // the file still counts among the three.
    QFile::resize(shapesFolder() + QStringLiteral("/Short.ASH"), 7);
    EXPECT_EQ(library->updateShapePictures(), 3);
    for (const char *base : {"Line", "dot", "Short"}) {
        QFile file(thumbnail(QLatin1String(base)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << base;
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("BM")) << base;
        const QImage image = QImage::fromData(bytes, "BMP");
        ASSERT_FALSE(image.isNull()) << base;
        EXPECT_EQ(image.size(), QSize(ShapePreview::SizePixels, ShapePreview::SizePixels));
    }
    // Thick white lines on black, no numbers: the middle of the line is lit, the corner is not.
    const QImage line(thumbnail(QStringLiteral("Line")), "BMP");
    // The line's height in pixels. The picture is square and the line level, so the same number
    // also serves as an x near the centre.
    const int middle = (255 - 127) * 10 / ShapePreview::TwipsPerPixel;
    EXPECT_EQ(line.pixelColor(middle, middle), QColor(Qt::white));
    // The two checks below the centre bound the thickness: still lit 2 pixels down, dark again 10
    // pixels down.
    EXPECT_EQ(line.pixelColor(middle, middle + 2), QColor(Qt::white));
    EXPECT_EQ(line.pixelColor(middle, middle + 10), QColor(Qt::black));
    EXPECT_EQ(line.pixelColor(2, 2), QColor(Qt::black));
}

// Start-up asks only whether the first listed shape has its thumbnail; when it has none, all are made
// again, without any window being shown.
TEST_F(ShapeBrowser, StartUpRebuildsEveryThumbnailWhenTheFirstIsMissing)
{
    writeShape(QStringLiteral("A.ASH"), {{1, 2}});
    writeShape(QStringLiteral("B.ASH"), {{3, 4}});
    // The calls go through the hook and not through library, so its registration is tested as
    // well.
    auto &startup = console->hooks().get<StartupShapeHooks>();
    startup.updateShapePictures();
    ASSERT_TRUE(QFile::exists(thumbnail(QStringLiteral("A"))));
    ASSERT_TRUE(QFile::exists(thumbnail(QStringLiteral("B"))));

    QFile::remove(thumbnail(QStringLiteral("B")));
    startup.updateShapePictures(); // the first is there: nothing is made
    EXPECT_FALSE(QFile::exists(thumbnail(QStringLiteral("B"))));

    QFile::remove(thumbnail(QStringLiteral("A")));
    // Taken just before the call, so windows that were already open do not count against it.
    const std::vector<QWidget *> shownBefore = shownWindows();
    startup.updateShapePictures();
    EXPECT_TRUE(QFile::exists(thumbnail(QStringLiteral("A"))));
    EXPECT_TRUE(QFile::exists(thumbnail(QStringLiteral("B"))));
    EXPECT_EQ(shownWindows(), shownBefore);
    EXPECT_FALSE(browser->isVisible());
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

// Called once before any shape is written and once with the folder made but empty. Neither is
// reported, and the picture folder is not created for nothing.
TEST_F(ShapeBrowser, WithoutShapesStartUpHasNothingToSay)
{
    console->hooks().get<StartupShapeHooks>().updateShapePictures();
    QDir().mkpath(shapesFolder());
    console->hooks().get<StartupShapeHooks>().updateShapePictures();
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("images/Shapes"))).exists());
}

TEST_F(ShapeBrowser, AThumbnailThatCannotBeWrittenIsToldOnce)
{
    writeShape(QStringLiteral("A.ASH"), {{1, 2}});
    writeShape(QStringLiteral("B.ASH"), {{3, 4}});
    writeShape(QStringLiteral("C.ASH"), {{5, 6}});
    // A folder with the picture's own name makes writing that file fail, while the pictures beside
    // it can still be written.
    QDir().mkpath(thumbnail(QStringLiteral("A"))); // names taken by folders
    QDir().mkpath(thumbnail(QStringLiteral("B")));
    // The result counts the pictures written: of three shapes only C succeeds. Two failures give
    // one message, and the run goes on past them to reach C.
    EXPECT_EQ(library->updateShapePictures(), 1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error Creating Shapes Images Directory")));
    EXPECT_TRUE(QFile::exists(thumbnail(QStringLiteral("C"))));
}

} // namespace
