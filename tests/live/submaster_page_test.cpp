// The group submaster page without its window: the name strip of a column, which holds the group's
// name and its crossfade time.
#include "core/Console.h"
#include "core/MainState.h"
#include "core/MidiLamps.h"
#include "core/ShowModel.h"
#include "engine/PlaybackManager.h"
#include "live/SubmasterPage.h"
#include "live/SubmasterPageHost.h"
#include "pages/SequencePages.h"
#include "platform/Prompter.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Host : SubmasterPageHost {
    void toggleGrandBlackout() override {}
    void setMainFadeTime(int) override {}
    void openAssignMenu() override {}
    bool skipRepeatedNote(int) override { return false; }
    bool releaseGroup(int) override { return false; }
};

class SubmasterPageTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};
    PlaybackManager manager{console.showModel(), prompter, console.hooks()};
    SequencePages pages{dir.path(), prompter, console.mainState(), MidiLamps::of(console), console.hooks()};
    Host host;
    SubmasterPage page{pages, manager.commands(), MidiLamps::of(console), console.hooks(), host};
};

// The strip holds "name,time": a group name may hold commas of its own (the pages take any name), and
// neither the name shown nor the crossfade time a GO takes may come from a piece of it.
TEST_F(SubmasterPageTest, TheNameStripKeepsAGroupNameWithCommasApartFromItsTime)
{
    for (const QString &name : {QStringLiteral("Wash"), QStringLiteral("Wash, 5"), QStringLiteral("Front,Back,3.5"),
                               QStringLiteral(",")}) {
        page.loadNewSubmaster(1, 0xFF00, name);
        const SubmasterPage::Column *c = page.column(1);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->groupName().toStdString(), name.toStdString());
        EXPECT_FLOAT_EQ(c->crossFadeTime(), 0) << qPrintable(name) << ": no time was given the group";
        page.updateCrossFadeTime(1, 2.5f);
        EXPECT_EQ(c->groupName().toStdString(), name.toStdString()) << "the name stays whole";
        EXPECT_FLOAT_EQ(c->crossFadeTime(), 2.5f) << qPrintable(name);
        EXPECT_EQ(c->secondCaption, QStringLiteral("02.50"));
        page.updateCrossFadeTime(1, 0.75f);
        EXPECT_EQ(c->groupName().toStdString(), name.toStdString());
        EXPECT_FLOAT_EQ(c->crossFadeTime(), 0.75f);
    }
}

} // namespace
