// Which value-range names become palettes, and in which category: every named range of a channel that
// plays one of the palette roles, over every fixture type of the show, patched or not. A name stands in
// a category because of its channel's role, whatever it says; the order of the passes decides the
// order of the buttons.
#include "core/ShowModel.h"
#include "presets/PresetNames.h"
#include "presets/clsPalettePreset.h"
#include <initializer_list>

namespace
{
using Role = int32_t FixtureRoles::*;

// Range j of the channel that plays the role, offered when it has a name.
void offerRange(const ClsFixture &type, Role role, int j, PropertyNameCollection &into)
{
    const int32_t channel = type.*role;
    if (channel < 1)
        return;
    const QString name = type.properties(j, channel + 1); // nothing beyond the last column
    if (!PresetNames::blankTrimmed(name).isEmpty())
        into.add(name);
}

void offerRanges(const ClsFixture &type, Role role, PropertyNameCollection &into)
{
    for (int j = 1; j <= ClsFixture::MaxRanges; ++j)
        offerRange(type, role, j, into);
}
} // namespace

void clsPalettePreset::addPropertiesToCollection()
{
    for (Generated g : {Generated::Color, Generated::Gobo, Generated::Shutter, Generated::Beam, Generated::Function,
                        Generated::Rotation, Generated::Speed})
        collectionOf(g).clear();
    const int types = m_show.fixtureProfileCount;
    // Each fixture type in turn, with all of its roles for the category.
    const auto typeByType = [&](std::initializer_list<Role> roles, PropertyNameCollection &into) {
        for (int t = 1; t <= types; ++t)
            for (Role role : roles)
                offerRanges(profileAt(t), role, into);
    };
    // Each role in turn, over all fixture types.
    const auto roleByRole = [&](std::initializer_list<Role> roles, PropertyNameCollection &into) {
        for (Role role : roles)
            for (int t = 1; t <= types; ++t)
                offerRanges(profileAt(t), role, into);
    };

    typeByType({&FixtureRoles::colorChannel, &FixtureRoles::colorChannel1, &FixtureRoles::colorChannel2},
               colorPropertyCollection);
    typeByType({&FixtureRoles::goboChannel, &FixtureRoles::goboChannel1, &FixtureRoles::goboChannel2},
               goboPropertyCollection);
    typeByType({&FixtureRoles::shutterChannel}, shutterPropertyCollection);
    // Focus and dimmer together, range by range.
    for (int t = 1; t <= types; ++t) {
        const ClsFixture &type = profileAt(t);
        for (int j = 1; j <= ClsFixture::MaxRanges; ++j) {
            offerRange(type, &FixtureRoles::focusChannel, j, beamPropertyCollection);
            offerRange(type, &FixtureRoles::dimmmerChannel, j, beamPropertyCollection);
        }
    }
    roleByRole({&FixtureRoles::irisChannel, &FixtureRoles::prismChannel, &FixtureRoles::frostChannel,
                &FixtureRoles::zoomChannel},
               beamPropertyCollection);
    roleByRole({&FixtureRoles::controlChannel, &FixtureRoles::theColorFunctionChannel, &FixtureRoles::colorFunction1,
                &FixtureRoles::colorFunction2, &FixtureRoles::goboFunctionChannel},
               functionPropertyCollection);
    roleByRole({&FixtureRoles::goboRotationChannel, &FixtureRoles::gobo1RotationChannel,
                &FixtureRoles::gobo2RotationChannel, &FixtureRoles::prismRotationChannel,
                &FixtureRoles::effectRotationChannel},
               rotationPropertyCollection);
    roleByRole({&FixtureRoles::speedChannel}, speedPropertyCollection);
}
