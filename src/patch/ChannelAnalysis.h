#pragma once
// The channel-class analysis: which absolute channels of each patched fixture play which role
// (dimmer, fog and fan, pan and tilt, shutter and rotating gobo, colour mixing, the intensity
// channels that fade out), derived from the function names the patch stored per channel and from
// the show's fixture types. Pure table builders: nothing goes to the output, and only the failures
// the finders report themselves reach the operator.
//
// Names are compared exactly and case-sensitively ("Dimmer" is no dimmer); where several channels
// of a fixture match one role, the last one wins.
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

class ClsFixture;
class Prompter;
class ShowModel;

class ChannelAnalysis
{
public:
    ChannelAnalysis(ShowModel &show, Prompter &prompter) : m_show(show), m_prompter(prompter) {}

    // Dimmer, fog and fan channels of every fixture; channelFixture of every patched channel.
    void getFixtureDimmersandFoggers();
    void findPanandTilt(int fixture);
    // Start channel and type of the fixture, from the channel that carries its name.
    void findlightclass(int fixture);
    void findifcolormixer(int fixture);
    // Shutter and rotating-gobo channels, and the fade-out flags of the fixture's channels.
    void findIfBeamHasShutter(int fixture);
    void findSyncChannels();
    bool fixtureHasDimmer(int fixture);

    // The four finders in the order the icon rebuild runs them for each fixture.
    void analyseRebuiltFixture(int fixture);
    // The same for the fixtures first to last, the channels found by name once for all of them.
    void analyseRebuiltFixtures(int first, int last);
    // The finders in the order a show load runs them again for each fixture.
    void analyseLoadedFixture(int fixture);
    // The whole analysis again for every fixture and every fixture type, icons untouched.
    void refreshLoadedFixtureTypes();

private:
    // The fixture's type: nullptr when its index lies outside the type table; an empty slot gets a
    // type of no channels.
    ClsFixture *typeOf(int fixture) const;
    bool isFixture(int fixture) const;
    // The fixture's absolute channels, first and last; false when they leave the channel tables.
    bool channelRun(int fixture, const ClsFixture &type, int &first, int &last) const;
    // The channels (ascending) carrying each trimmed fixture name: built for a pass over every
    // fixture, so that each one finds its channels without a scan of the whole show.
    using ChannelsByName = QHash<QString, std::vector<int>>;
    ChannelsByName channelsByName() const;
    int namedChannels() const;
    void findlightclass(int fixture, const ChannelsByName *byName);

    ShowModel &m_show;
    Prompter &m_prompter;
};
