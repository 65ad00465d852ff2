// The profile editor's "Update Loaded Fixture Profile" on a type of the show, through the patch
// window's link: the question, the grid's names written over the type (or kept), the icons redrawn.
#include "PatchTestKit.h"
#include "core/FixtureSelection.h"
#include "patch/ui/PatchProfileLink.h"
#include "patch/ui/PatchWindowHost.h"
#include "profiles/ProfileCommands.h"
#include "profiles/ProfileEditorModel.h"

namespace {

class CountingLayout : public FixtureSelection::LayoutWindow
{
public:
    int refreshes = 0;
    void Form_MouseDown(int, int, double, double) override {}
    void Form_MouseUp(int, int, double, double) override {}
    bool isIconVisible(int) const override { return false; }
    void fixture_layout(int) override {}
    void setFixturePosition() override {}
    void changeFixtureLayer(const QString &) override {}
    QString currentFixtureLayer() const override { return {}; }
    bool isCurrentLayerMatrix() const override { return false; }
    void refreshIcons() override { ++refreshes; }
    void setSimulationEnabled(bool) override {}
};

// Puts an editor, the patch window's host and the link between them on top of the patch rig. The
// host is built from the editor and the link from the host, so they are made in that order.
class ProfileUpdate : public PatchRig
{
protected:
    CountingLayout layout;
    std::unique_ptr<ProfileEditorModel> editor;
    std::unique_ptr<PatchWindowHost> host;
    std::unique_ptr<PatchProfileLink> link;
    HookRegistration linkRegistration;
    std::shared_ptr<ClsFixture> wash;

    void SetUp() override
    {
        PatchRig::SetUp();
        editor = std::make_unique<ProfileEditorModel>(show(), prompter, console->hooks(), dir.path());
        host = std::make_unique<PatchWindowHost>(*service, editor.get(), nullptr, &console->windowPositions());
        service->setWindowSide(host.get());
        link = std::make_unique<PatchProfileLink>(*service, *host);
        linkRegistration = console->hooks().install<ProfilePatchLink>(*link);
        FixtureSelection::of(*console).setLayoutWindow(&layout);

        QStringList functions;
        // Twelve channels with one and the same name, so that a name written over any of them
        // shows.
        for (int c = 1; c <= 12; ++c)
            functions << QStringLiteral("dimmer");
        wash = makeType(QStringLiteral("Wash 12"), functions);
        show().fixtureProfiles[1] = wash;
        patchByHand(show(), 1, 1, 1, QStringLiteral("Wash 12 1"));
        editor->Form_Load();
        editor->commands().loadClass25IntoMe(wash);
        // The grid is changed after the type was loaded into it, so the two now differ. Grid rows
        // count from 0 and the type's channels from 1: row 0 is channel 1.
        editor->LoadLightGrid[0].function = QStringLiteral("pan");
        editor->LoadLightGrid[1].function = QStringLiteral("tilt");
        wash->setProperties(1, 2, QStringLiteral("home")); // a range edit reaches the type at once
        // Cleared last, so that the set-up's own changes cannot pass for the click's.
        show().showChanged = false;
    }
    void TearDown() override
    {
        // The selection, the service and the hooks hold on to objects of this fixture, so they let
        // go of them before those objects are destroyed.
        FixtureSelection::of(*console).setLayoutWindow(nullptr);
        service->setWindowSide(nullptr);
        linkRegistration.reset();
        host.reset();
        link.reset();
        editor.reset();
        PatchRig::TearDown();
    }
};

} // namespace

TEST_F(ProfileUpdate, YesWritesTheGridsNamesOverTheTypeNoKeepsThem)
{
    // No has to come first: it must find the names still unwritten, and after Yes channel 1 would
    // already read "pan".
    for (const auto answer : {Prompter::Answer::No, Prompter::Answer::Yes}) {
        const bool yes = answer == Prompter::Answer::Yes;
        SCOPED_TRACE(yes);
        prompter.shown.clear();
        prompter.answers.push_back(answer);
        editor->commands().upadteprofileclick_Click();
        EXPECT_EQ(prompter.messages(), QStringList{"Do you want to only UPDATE the present profile?"});
        EXPECT_EQ(wash->Channel_prop(1), yes ? QStringLiteral("pan") : QStringLiteral("dimmer"));
        EXPECT_EQ(wash->Channel_prop(2), yes ? QStringLiteral("tilt") : QStringLiteral("dimmer"));
        EXPECT_EQ(wash->Channel_prop(3), QStringLiteral("dimmer"));
        EXPECT_EQ(show().channelFunction[1], yes ? QStringLiteral("pan") : QStringLiteral("dimmer"));
        EXPECT_EQ(wash->properties(1, 2), QStringLiteral("home"));
        EXPECT_EQ(show().fixtureCount, 1); // a count of 0 patches nothing
        // The flag was cleared in SetUp and No is the first answer, so No marks the show as
        // changed too.
        EXPECT_TRUE(show().showChanged);
        // The counter is not reset between the answers: each click redraws once, which makes 1
        // after No and 2 after Yes.
        EXPECT_EQ(layout.refreshes, yes ? 2 : 1);
    }
}
