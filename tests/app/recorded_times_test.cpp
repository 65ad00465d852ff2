// Step times recorded on the main desk survive File › Save Sequence: the file says to play them, a
// page button plays them, a later save of that playback does not write the fade-time slider's times
// over them, and Playback › Load Seqence Cuelist shows them in the step grid.
#include "StartupRig.h"
#include "core/ui/PlaybackPanel.h"
#include "engine/Playback.h"
#include "engine/SequenceFile.h"
#include "engine/ui/frmPlayBackControl.h"
#include "pages/PagePorts.h"
#include "pages/SequencePages.h"
#include "platform/DataRoot.h"
#include "programming/ui/MainSequenceCommands.h"
#include "programming/ui/sequenceProperties.h"
#include "engine/PlaybackTempo.h"
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <array>
#include <cstring>

namespace
{

constexpr std::array<float, 4> Recorded = {2, 3, 1, 0};

class RecordedTimesTest : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        ASSERT_TRUE(DataRoot(root).ensure(DataRoot::shippedDataDir())); // the demo show and its page
        start();
        startup->continueAfterPause();
    }

    QAction *action(const QString &menu, const QString &name) const
    {
        for (QAction *a : main->menuNamed(menu)->actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    }

    // Playback › Store four times on playback 1, channel 1 at 50, 100, 150, 200, with the desk's
    // fade boxes at the recorded times; then File › Save Sequence, its dialog as it opens.
    QString recordAndSave(const QString &name)
    {
        show().currentPlayback = 1;
        show().channelOwner[1] = 1;
        for (size_t s = 0; s < Recorded.size(); ++s) {
            show().channelValues[1] = int16_t(50 * (s + 1));
            for (int box : {0, 1})
                main->playbackPanel().txtfadeTime(box)->setText(QString::number(double(Recorded[s])));
            action(QStringLiteral("Playback"), QStringLiteral("cmdStore"))->trigger();
        }
        action(QStringLiteral("File"), QStringLiteral("SaveSeq"))->trigger();
        sequenceProperties *dialog = console->find<MainSequenceCommands>()->propertiesDialog();
        EXPECT_TRUE(dialog->chkUseSeqqFadetime->isChecked());
        dialog->txtButtonName->setText(name);
        dialog->saveButton_Click();
        return manager().registry().findPlayback(1)->theSequenceFilename;
    }

    static std::array<float, 4> fadeUps(const SequenceFile &file)
    {
        std::array<float, 4> t{-1, -1, -1, -1};
        for (size_t s = 0; s < t.size() && s < file.timing.size(); ++s)
            t[s] = file.timing[s].fadeUp;
        return t;
    }

    // Ticks of the frame clock between the moments channel 1 reaches 100, 150, 200 and 50 again.
    std::vector<int> stepLengthsInTicks()
    {
        std::vector<int> lengths;
        int last = -1, since = -1;
        for (int tick = 0; tick < 400 && lengths.size() < 4; ++tick) {
            manager().HiResTimer1_Timer();
            const int level = show().channelValues[1];
            if (level != last && level % 50 == 0 && level > 0) {
                if (since >= 0)
                    lengths.push_back(tick - since);
                since = tick;
            }
            last = level;
        }
        return lengths;
    }

    QStringList gridFadeUps(int playback) const
    {
        QStringList shown;
        for (frmPlayBackControl *window : main->findChildren<frmPlayBackControl *>())
            if (window->playback().myPlaybackNumber == playback)
                for (int r = 0; r < window->msfgSequenceDetail()->rowCount(); ++r)
                    shown << window->msfgSequenceDetail()->item(r, 2)->text();
        return shown;
    }
};

TEST_F(RecordedTimesTest, TheSavedSequencePlaysItsRecordedTimesFromItsPageButton)
{
    const QString file = recordAndSave(QStringLiteral("Times"));
    const QByteArray bytes = readAll(file);
    ASSERT_GE(bytes.size(), 608);
    int16_t useStoredTimes = 0;
    std::memcpy(&useStoredTimes, bytes.constData() + 570, 2); // record 1
    EXPECT_EQ(useStoredTimes, -1);
    SequenceFile saved;
    ASSERT_TRUE(SequenceFile::read(file, saved, nullptr));
    EXPECT_EQ(fadeUps(saved), Recorded);

    // Playback 1 lets the channel go; the page button plays the file on a playback of its own.
    manager().commands().stopLoadedSequence(1);
    show().channelOwner[1] = 0;
    SequencePages &pages = *console->find<SequencePages>();
    const int button = pages.returnButtonIndexByName(QStringLiteral("Times"));
    ASSERT_GE(button, 0);
    pages.ports().triggers().cmdSequence_MouseUp(button, 1, 0, 5, 5);
    // 20 frames a second: 2 s, 3 s, 1 s, and the step of no time fades in the engine's one second.
    EXPECT_EQ(stepLengthsInTicks(), (std::vector<int>{40, 60, 20, 20}));

    // A later save from that playback, running on the fade-time slider ("Use Sequence Fadetime"
    // unticked), keeps the recorded times in the file.
    Playback *running = nullptr;
    for (int n = 1; n <= manager().registry().DocumentCount(); ++n)
        if (Playback *p = manager().registry().playbackAt(n); p->myPlaybackNumber != 1 && p->returnCurrentSequence(true) == file)
            running = p;
    ASSERT_NE(running, nullptr);
    show().currentPlayback = int16_t(running->myPlaybackNumber);
    running->tempo().setFadeTimeSliderValue(600);
    action(QStringLiteral("Playback"), QStringLiteral("clkSaveChangesToSequence"))->trigger();
    sequenceProperties *dialog = console->find<MainSequenceCommands>()->propertiesDialog();
    dialog->chkUseSeqqFadetime->setChecked(false);
    prompter.answers.push_back(Prompter::Answer::Yes); // replace the button's file
    dialog->saveButton_Click();
    SequenceFile again;
    ASSERT_TRUE(SequenceFile::read(file, again, nullptr));
    EXPECT_EQ(again.useSequenceFadeTime, 0);
    EXPECT_EQ(fadeUps(again), Recorded);
}

TEST_F(RecordedTimesTest, LoadSeqenceCuelistShowsTheRecordedTimesInTheStepGrid)
{
    const QString fresh = recordAndSave(QStringLiteral("Fresh"));
    // A file saved before the dialog's tick was kept: stored times off, the times still in it.
    SequenceFile older;
    ASSERT_TRUE(SequenceFile::read(fresh, older, nullptr));
    older.useSequenceFadeTime = 0;
    const QString old = QFileInfo(fresh).dir().filePath(QStringLiteral("Older.ASQ"));
    ASSERT_TRUE(older.write(old, nullptr));

    for (const QString &file : {fresh, old}) {
        SCOPED_TRACE(file.toStdString());
        manager().commands().clearSequenceInChaser(1);
        show().currentPlayback = 1;
        prompter.files.push_back(file);
        prompter.answers.push_back(Prompter::Answer::Yes); // Auto Trigger
        action(QStringLiteral("Playback"), QStringLiteral("clkLoadSeqence"))->trigger();
        EXPECT_EQ(gridFadeUps(1), (QStringList{QStringLiteral("02.0"), QStringLiteral("03.0"), QStringLiteral("01.0"),
                                               QStringLiteral("00.0")}));
    }
}

} // namespace
