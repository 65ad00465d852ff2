// The timeline view opened from the Scheduler: one box per row of the chosen file, placed by its
// start time, nothing to edit.
#include "SchedulerRig.h"
#include "platform/Twips.h"
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <algorithm>

namespace
{

// Fixture for the timeline tests: it adds a three-row schedule file to the rig, whose prompter
// hands out queued file names in place of a real dialog. The first test opens the view through the
// Scheduler's button, while the others build a view themselves and load it directly.
class TimelineWindow : public SchedulerRig
{
protected:
    // Writes one row per case: a start with hundredths, a start in minutes with a 255-character
    // event, and a row whose start is left unset.
    QString threeRows()
    {
        const QString path = root + QStringLiteral("/Show.ASC");
        ScheduleRow a, b, c;
        a[ScheduleColumn::Start] = QStringLiteral("00:00:04.25");
        a[ScheduleColumn::EventToExecute] = QStringLiteral("Show\\Page 1\\Intro.ASQ");
        b[ScheduleColumn::Start] = QStringLiteral("00:02:00.00");
        b[ScheduleColumn::EventToExecute] = QString(255, QLatin1Char('w'));
        c[ScheduleColumn::EventToExecute] = QStringLiteral("Not Applicable");
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and can't be
        // used in a function that returns a QString.
        EXPECT_TRUE(ScheduleFile::save(path, {a, b, c}));
        return path;
    }
};

TEST_F(TimelineWindow, EachRowIsABoxAtItsStartTwentySecondsWide)
{
    // The answer must be queued before the click, since the click is what asks for the file.
    prompter.files.push_back(threeRows());
    // Set beforehand so that the check after the click shows that opening the timeline leaves the
    // flag alone.
    console->showModel().sequenceChanged = true;
    QTest::mouseClick(window->cmdOpenTimeLine, Qt::LeftButton);
    frmTimeLine *view = window->timeLine();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Calvero Timeline Show Tool"));
    EXPECT_EQ(prompter.shown.back().title, QStringLiteral("Open Schedule File"));
    EXPECT_TRUE(console->showModel().sequenceChanged);

    ASSERT_EQ(view->boxes().size(), 3u);
    // One second is 100 twips: 4.25 s gives 425, two minutes give 120 * 100 = 12000, and the row
    // without a start lands at 0. The width of 2000 is therefore twenty seconds.
    const int lefts[] = {425, 12000, 0};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(view->boxes()[i].left, lefts[i]);
        const QLabel *box = view->cmdTrack()[i];
        EXPECT_EQ(box->geometry(), QRect(Twips::toPixels(lefts[i]), Twips::toPixels(frmTimeLine::BoxTop),
                                         Twips::toPixels(2000), Twips::toPixels(frmTimeLine::BoxHeight)));
        EXPECT_EQ(box->toolTip(), view->boxes()[i].text);
    }
    // The long event reaches the tool tip uncut, although its box is only twenty seconds wide.
    EXPECT_EQ(view->cmdTrack()[1]->toolTip().size(), 255);

    // Clicks and drags in the track change nothing.
    const QRect before = view->cmdTrack()[0]->geometry();
    QTest::mouseClick(view->cmdTrack()[0], Qt::LeftButton);
    QTest::mousePress(view->cmdTrack()[1], Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(view->cmdTrack()[1], QPoint(80, 20));
    QTest::mouseRelease(view->cmdTrack()[1], Qt::LeftButton, {}, QPoint(80, 20));
    EXPECT_EQ(view->cmdTrack()[0]->geometry(), before);
    // The drag went from x = 5 to x = 80, so a movable box would now be 75 pixels further right.
    EXPECT_EQ(view->cmdTrack()[1]->geometry().left(), Twips::toPixels(12000));
    EXPECT_EQ(view->boxes().size(), 3u);

    // Opened again while shown: the same view, the file is not asked for again.
    const size_t asked = prompter.shown.size();
    QTest::mouseClick(window->cmdOpenTimeLine, Qt::LeftButton);
    EXPECT_EQ(window->timeLine(), view);
    EXPECT_EQ(prompter.shown.size(), asked);
}

TEST_F(TimelineWindow, NoRowsACancelledDialogOrAMissingFileShowAnEmptyTrack)
{
    const QString none = root + QStringLiteral("/None.ASC");
    writeAll(none, ScheduleRecord{}.toBytes()); // one record that says 0 rows
    // The three passes are a file of no rows, a cancelled dialog (the empty optional) and a path
    // where no file exists.
    for (const std::optional<QString> &file : {std::optional<QString>(none), std::optional<QString>(),
                                               std::optional<QString>(root + QStringLiteral("/Missing.ASC"))}) {
        prompter.files.push_back(file);
        frmTimeLine view(prompter, root);
        view.Form_Load();
        EXPECT_TRUE(view.boxes().empty());
        EXPECT_TRUE(view.cmdTrack().empty());
    }
    // Looks at the last prompt, which comes from the missing-file pass: it must not be a message
    // box.
    EXPECT_FALSE(prompter.shown.back().kind == QLatin1String("message"));
}

// A box shows the row's text as it stands in the file: markup in it is text, never a picture or a
// file fetched from the disk.
TEST_F(TimelineWindow, MarkupInARowIsShownAsText)
{
    const QString picture = root + QStringLiteral("/big.png");
    QImage big(400, 400, QImage::Format_RGB32);
    big.fill(Qt::red);
    // The picture has to exist on the disk, or the size check below would pass even if the markup
    // were rendered.
    ASSERT_TRUE(big.save(picture));
    const QString path = root + QStringLiteral("/Markup.ASC");
    ScheduleRow row;
    row[ScheduleColumn::EventToExecute] = QStringLiteral("<img src=\"%1\">").arg(picture);
    ASSERT_TRUE(ScheduleFile::save(path, {row}));

    frmTimeLine view(prompter, root);
    view.loadschedule(path);
    view.show();
    ASSERT_EQ(view.cmdTrack().size(), 1u);
    QLabel *box = view.cmdTrack()[0];
    EXPECT_EQ(box->text(), row[ScheduleColumn::EventToExecute]);
    // text() returns the source string whatever the format, so the height is the real evidence: a
    // rendered picture would need about 400 pixels.
    EXPECT_LT(box->sizeHint().height(), 100);
    // The tool tip as it shows.
    QToolTip::showText(box->mapToGlobal(QPoint(2, 2)), box->toolTip(), box);
    const QWidgetList tops = QApplication::topLevelWidgets();
    // Qt shows a tool tip in a top-level label of its own, reachable here only by its object name.
    const auto shownTip = std::find_if(tops.begin(), tops.end(), [](QWidget *w) {
        return w->objectName() == QLatin1String("qtooltip_label") && w->isVisible();
    });
    ASSERT_NE(shownTip, tops.end());
    const auto *tip = qobject_cast<QLabel *>(*shownTip);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), row[ScheduleColumn::EventToExecute]);
    // Under QLabel's default AutoText the tag would be taken for rich text, so the format is
    // checked as well as the string.
    EXPECT_EQ(tip->textFormat(), Qt::PlainText);
    QToolTip::hideText();
}

} // namespace
