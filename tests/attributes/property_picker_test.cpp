// The property picker of a fader: what it lists for the channel's named ranges and how a choice
// limits the fader and writes the output.
#include "PaletteRig.h"
#include "attributes/AttributeHooks.h"
#include "attributes/ui/PropertyFace.h"
#include "attributes/ui/frmProperties.h"
#include "platform/Twips.h"
#include <QDir>
#include <QImage>
#include <QLabel>

namespace
{

// The type has 36 channels, all called x but the second. The fixture starts at 101, so the gobo
// channel is number 2 for the faders and 102 in the output.
class PropertyPicker : public PaletteRig
{
protected:
    int gobo = 0;

    void SetUp() override
    {
        PaletteRig::SetUp();
        QStringList functions(36, QStringLiteral("x"));
        functions[1] = QStringLiteral("gobo");
        gobo = addType(QStringLiteral("Spot"), functions);
        addFixture(gobo, 101);
        select({1});
        openFaders();
    }
    void range(int r, int channel, const QString &name, int from, int too)
    {
        // Channels count from 1 here, but the range tables keep channel n in column n + 1. All
        // three writes need the same shift, or a name would lose its limits.
        type(gobo).setProperties(r, channel + 1, name);
        type(gobo).setFrom(r, channel + 1, int16_t(from));
        type(gobo).setToo(r, channel + 1, int16_t(too));
    }
    frmProperties &pick(int faderIndex)
    {
        // Opens the picker as a click on the fader's property would. The ranges have to be set
        // before this call.
        faders->Wheel1_propertyClicked(faderIndex);
        return *faders->picker();
    }
    QStringList captions(const frmProperties &p) const
    {
        QStringList list;
        // Entries are numbered from 1 up to and including entryCount.
        for (int r = 1; r <= p.entryCount(); ++r)
            list << p.imgProperty(r)->text();
        return list;
    }
};

TEST_F(PropertyPicker, EntriesShowPicturesSwatchesAndTextThenTheEffectCreator)
{
    // The picture has to be on disk before the picker opens, since entry 1 shows it in place of
    // its caption. The caption keeps its text even while hidden, so captions() still finds it.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("images")));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("images/gobo3.bmp")), "BMP"));
    range(1, 2, QStringLiteral("gobo3.bmp"), 0, 9);
    // A name that is a number is taken as a colour with red in the lowest byte: 65280 is 255 x 256
    // and so green, 16711680 is 255 x 65536 and so blue.
    range(2, 2, QStringLiteral("65280"), 10, 19);
    range(3, 2, QStringLiteral("Open"), 20, 29);
    range(4, 2, QStringLiteral("16711680"), 30, 39);

    frmProperties &p = pick(2);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("gobo"));
    ASSERT_EQ(captions(p), (QStringList{"gobo3.bmp", "65280", "Open", "16711680", frmProperties::EffectCreator}));
    EXPECT_FALSE(p.Image1(1)->isHidden());
    EXPECT_TRUE(p.imgProperty(1)->isHidden());
    EXPECT_EQ(PropertyFace::backColour(*p.imgProperty(2)), 65280) << "green swatch";
    EXPECT_EQ(PropertyFace::backColour(*p.imgProperty(4)), 16711680) << "blue swatch";
    EXPECT_FALSE(p.imgProperty(3)->isHidden());
    EXPECT_TRUE(p.Image1(3)->isHidden());
    // The tag holds the first and last level of the range, while the effect creator's entry has
    // its own name there.
    EXPECT_EQ(p.entryTag(2), QStringLiteral("10,19"));
    EXPECT_EQ(p.entryTag(5), frmProperties::EffectCreator);
    // The first row starts at Left 135.
    EXPECT_EQ(p.imgProperty(1)->x(), Twips::toPixels(135));
}

TEST_F(PropertyPicker, HowManyEntriesAndWhereTheRowsBreak)
{
    EXPECT_EQ(captions(pick(3)), QStringList{frmProperties::EffectCreator}) << "no named ranges";
    // Fills all 50 places, so none is left for the effect creator that otherwise ends the list.
    for (int r = 1; r <= 50; ++r)
        range(r, 3, QStringLiteral("R%1").arg(r), r, r);
    frmProperties &p = pick(3);
    ASSERT_EQ(p.entryCount(), 50);
    EXPECT_EQ(p.imgProperty(50)->text(), QStringLiteral("R50")) << "no effect creator after 50 ranges";
    // Entries 870 twips apart; the first that would pass width - 1050 opens a row at Left 200.
    int firstOfRow2 = 2;
    while (p.imgProperty(firstOfRow2)->y() == p.imgProperty(1)->y())
        ++firstOfRow2;
    EXPECT_EQ(p.imgProperty(firstOfRow2)->x(), Twips::toPixels(200));
    EXPECT_EQ(p.imgProperty(firstOfRow2)->y(), Twips::toPixels(195 + 1050));
}

TEST_F(PropertyPicker, ChannelsUpToTheRangeTablesBoundListTheirRanges)
{
    // Channel 36 is the last of the type and uses column 37 of the range tables.
    range(1, 33, QStringLiteral("Far"), 0, 255);
    range(1, 36, QStringLiteral("Last"), 0, 255);
    EXPECT_EQ(captions(pick(33)), (QStringList{"Far", frmProperties::EffectCreator}));
    EXPECT_EQ(captions(pick(36)), (QStringList{"Last", frmProperties::EffectCreator}));
}

TEST_F(PropertyPicker, PickingARangeLimitsTheFaderAndWritesItsFirstLevel)
{
    range(1, 2, QStringLiteral("Gobo 1"), 0, 9);
    range(2, 2, QStringLiteral("Gobo 2"), 10, 19);
    // Starts outside the chosen range, so the jump to 10 shows that the choice sets the level and
    // does not only limit later moves.
    show().channelValues[102] = 200;
    window->updateDMXValueDisplay(true);
    ASSERT_EQ(fader(2).myValue(), 200);

    frmProperties &p = pick(2);
    p.imgProperty_Click(2);
    EXPECT_EQ(fader(2).myValue(), 10);
    EXPECT_EQ(fader(2).state().minValue, 10);
    EXPECT_EQ(fader(2).state().maxValue, 19);
    EXPECT_EQ(fader(2).channelTextColour(), Wheel::ChannelLabelYellow);
    EXPECT_EQ(level(102), 10);
    EXPECT_EQ(show().channelOwner[102], 1);
    EXPECT_EQ(window->state().refreshTimerActive, 0);
    EXPECT_TRUE(p.isHidden()) << "the picker closes after a choice";

    // Stepping keeps to the range until the fader is released.
    for (int i = 0; i < 15; ++i)
        fader(2).moveLines(-5);
    EXPECT_EQ(fader(2).myValue(), 19);
    fader(2).frmFader_MouseDown(100);
    fader(2).frmFader_MouseUp();
    EXPECT_EQ(fader(2).state().maxValue, 255);
}

TEST_F(PropertyPicker, TheEffectCreatorEntryOpensTheShapeGeneratorForTheChannel)
{
    // Declared before its registration, so it outlives it at the end of the test.
    struct Recorder : EffectCreatorHooks {
        QString channel;
        void openEffectCreator(const QString &name) override { channel = name; }
    } recorder;
    HookRegistration r = console->hooks().install<EffectCreatorHooks>(recorder);
    frmProperties &p = pick(2);
    ASSERT_EQ(p.entryCount(), 1);
    // No range is set, so entry 1 is the effect creator. Choosing it passes on the channel's name
    // and must not write a level.
    p.imgProperty_Click(1);
    EXPECT_EQ(recorder.channel, QStringLiteral("gobo"));
    EXPECT_EQ(level(102), 0);
    EXPECT_TRUE(p.isHidden());
}

} // namespace
