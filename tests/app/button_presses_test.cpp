// Presses of a sequence button stay in step with what it runs, in the running console: a sequence
// recorded and saved on playback 1 becomes a button, and that button's presses start and stop a
// playback of its own, never playback 1 that only holds the same file (after the button was dragged
// to its place, after a page reload such as a key binding makes, saved with or without Manual Start).
#include "StartupRig.h"
#include "engine/Playback.h"
#include "pages/PageMouse.h"
#include "pages/PagePorts.h"
#include "pages/SequencePages.h"
#include "platform/DataRoot.h"
#include "programming/ui/MainSequenceCommands.h"
#include "programming/ui/sequenceProperties.h"
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

namespace
{

class ButtonPressesTest : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        ASSERT_TRUE(DataRoot(root).ensure(DataRoot::shippedDataDir())); // the demo show and its page
        start();
        startup->continueAfterPause();
        QCoreApplication::processEvents();
        pages().ports().triggers().buttonTimer_Timer(); // the page's first hold tick: its restore
    }

    SequencePages &pages() const { return *console->find<SequencePages>(); }

    QAction *action(const char *menu, const char *name) const
    {
        for (QAction *a : main->menuNamed(QLatin1String(menu))->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }

    // Two steps of channel 1 (100, 200) recorded on playback 1 and saved as the button "Intro".
    void recordAndSave(bool manualStart)
    {
        show().currentPlayback = 1;
        show().channelOwner[1] = 1;
        for (int s = 1; s <= 2; ++s) {
            show().channelValues[1] = int16_t(100 * s);
            action("Playback", "cmdStore")->trigger();
        }
        action("File", "SaveSeq")->trigger();
        sequenceProperties *dialog = console->find<MainSequenceCommands>()->propertiesDialog();
        dialog->txtButtonName->setText(QStringLiteral("Intro"));
        if (manualStart)
            dialog->optPlayStart[2]->setChecked(true);
        dialog->saveButton_Click();
    }

    int intro() const { return pages().returnButtonIndexByName(QStringLiteral("Intro")); }
    QString tag() const { return pages().button(intro()).tag; }

    // A click in the middle of the button, then three seconds of frames and the page's hold tick.
    void click()
    {
        pages().ports().triggers().cmdSequence_MouseUp(intro(), 1, 0, 500, 300);
        for (int t = 0; t < 60; ++t)
            manager().HiResTimer1_Timer();
        pages().ports().triggers().buttonTimer_Timer();
    }
};

TEST_F(ButtonPressesTest, ASavedSequencesButtonRunsAPlaybackOfItsOwn)
{
    for (const bool manualStart : {false, true}) {
        SCOPED_TRACE(manualStart ? "Manual Start" : "no start method chosen");
        recordAndSave(manualStart);
        Playback &one = *manager().registry().findPlayback(1);
        const QString file = one.theSequenceFilename;
        ASSERT_GE(intro(), 1);

        // Dragged to its place from the New Button Area, then the page reloaded (a key binding).
        PageMouse &mouse = pages().mouse();
        pages().selectedButtonIndex = intro();
        mouse.clkMoveButton_Click();
        mouse.Form_MouseMove(0, 0, 3000, 2500);
        mouse.Form_MouseUp(1, 0, 3000, 2500);
        pages().loadPageButtons();
        EXPECT_EQ(tag(), QStringLiteral("off")) << "playback 1 only holds the file";

        click();
        EXPECT_EQ(tag(), QStringLiteral("on"));
        const int own = pages().getButtonPlayback(QStringLiteral("Intro"));
        EXPECT_GT(own, 1);
        EXPECT_EQ(show().channelOwner[1], own);
        EXPECT_GT(show().channelValues[1], 0);

        click();
        EXPECT_EQ(tag(), QStringLiteral("off"));
        EXPECT_EQ(pages().getButtonPlayback(QStringLiteral("Intro")), 0);
        EXPECT_EQ(show().channelValues[1], 0);
        // Playback 1 kept its sequence throughout.
        EXPECT_EQ(one.theSequenceFilename, file);
        EXPECT_EQ(one.stepCount, 2);

        // Ready for the next round: playback 1 empty, the button's file gone.
        manager().commands().clearSequenceInChaser(1);
        QFile::remove(file);
        pages().loadPageButtons();
    }
}

} // namespace
