/*
 * Turns the show's channel levels into calls on the 3D view. prepare() flattens the fixture
 * profiles into m_profiles and makes one record in m_fixtures for each scene fixture, with a
 * pointer into that table, so it has to run again after a scene build. On a tick, readLevels()
 * takes each record through pan and tilt, intensity, shutter, colour and gobo, comparing
 * channelValues with lastSentLevel in the shared state. That state is also how VisualiserScene
 * asks for a resend: it overwrites the remembered levels and the next tick finds a difference.
 */
#include "visual/VisualiserLevels.h"
#include "core/ClsFixture.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "stage/LayoutSimulation.h"
#include "visual/IVisualizerControl.h"
#include "visual/VisualiserScene.h"
#include "visual/VisualiserState.h"
#include <algorithm>
#include <cmath>

namespace {
// Compared with the trimmed channel name, case included: "red " counts, "Red" does not.
const QStringList MixerNames{QStringLiteral("red"),  QStringLiteral("green"),   QStringLiteral("blue"),
                             QStringLiteral("cyan"), QStringLiteral("magenta"), QStringLiteral("yellow")};

// A template because Range is a private type of VisualiserLevels that a free function cannot name;
// prepare() passes it in. The value is filled only when the whole name reads as a number that fits
// 32 bits, so "255" gives numeric and 255, while "Open" gives named alone.
template <class RangeT> RangeT readRange(const ClsFixture &p, int range, int index)
{
    RangeT r;
    const QString name = p.properties(range, index);
    r.named = !name.trimmed().isEmpty();
    r.from = p.from(range, index);
    r.too = p.too(range, index);
    if (const auto number = NumberText::wholeNumber(name))
        if (const auto value = roundToInt<int32_t>(*number)) {
            r.numeric = true;
            r.value = *value;
        }
    return r;
}
} // namespace

void VisualiserLevels::prepare(const QString &dataRoot)
{
    const ShowModel &s = m_show;
    // Slot k here is slot k of the show's profiles, and empty slots keep a default Profile so the
    // numbering holds. The records built below point into this vector: resizing it without
    // rebuilding them would leave the pointers dangling.
    m_profiles.assign(s.fixtureProfiles.size(), Profile{});
    for (size_t k = 1; k < s.fixtureProfiles.size(); ++k) {
        const ClsFixture *p = s.fixtureProfiles[k].get();
        if (!p)
            continue;
        Profile &t = m_profiles[k];
        t.colorChannel = p->colorChannel;
        t.goboChannel = p->goboChannel;
        t.dimmerColour = readRange<Range>(*p, 1, 2);
        for (int j = 1; j <= MaxRanges; ++j) {
            // The ranges of channel c are kept at index c + 1, so a colour channel 1 is read from
            // index 2.
            t.colour[size_t(j - 1)] = readRange<Range>(*p, j, p->colorChannel + 1);
            Range &g = t.gobo[size_t(j - 1)] = readRange<Range>(*p, j, p->goboChannel + 1);
            // The gobo's picture: the first texture loaded under the range's name as it is stored.
            const QString picture = dataRoot + QStringLiteral("/images/") + p->properties(j, p->goboChannel + 1);
            // Replaces any number readRange() took from the name. The path has to be spelt exactly
            // as VisualiserScene::loadTextures() recorded it. indexOf() gives -1 for an absent
            // picture, which becomes 0 here, and the first picture becomes 1.
            g.value = int32_t(m_state.myTextureCollection.indexOf(picture) + 1);
        }
        for (int c = 1; c <= std::min<int>(p->ChannelsUsed, ClsFixture::MaxChannels); ++c)
            if (MixerNames.contains(p->Channel_prop(c).trimmed()))
                t.mixerChannels.push_back(int16_t(c));
    }
    m_fixtures.clear();
    for (const int16_t i : m_state.sceneFixtures) {
        const auto at = size_t(i);
        Fixture f;
        f.number = i;
        f.start = s.fixtureStartChannel[at];
        f.pan = s.fixturePanChannel[at];
        f.tilt = s.fixtureTiltChannel[at];
        f.dimmer = s.fixtureDimmerChannel[at];
        f.shutter = s.fixtureShutterChannel[at];
        f.goboRotation = s.fixtureGoboRotationChannel[at];
        f.mixer = s.fixtureColourFromMixer[at] != 0;
        // The index needs no check here because addFixturesToScene() lists only fixtures whose
        // profile slot exists and is filled.
        f.profile = &m_profiles[size_t(s.fixtureProfileIndex[at])];
        m_fixtures.push_back(f);
    }
}

// Called before a channel number is used as an index. Channel 0, meaning none, and negative
// numbers fail the first test, so the casts to size_t see positive values only.
bool VisualiserLevels::inFrame(int32_t channel) const
{
    return channel >= 1 && channel <= m_show.channelCount && size_t(channel) < m_show.channelValues.size() &&
           size_t(channel) < m_state.lastSentLevel.size();
}

void VisualiserLevels::HiResTimer1_Timer(IVisualizerControl &control)
{
    readLevels(control);
    autoRotate(control);
}

void VisualiserLevels::readLevels(IVisualizerControl &control)
{
    for (const Fixture &f : m_fixtures) {
        panTilt(control, f);
        intensity(control, f);
        if (f.shutter > 0 && inFrame(f.shutter)) {
            const int32_t v = m_show.channelValues[size_t(f.shutter)];
            if (v != m_state.lastSentLevel[size_t(f.shutter)]) {
                control.setShutter(f.number, int16_t(v));
                m_state.lastSentLevel[size_t(f.shutter)] = v;
            }
        }
        updateFixtureColorAndGobo(control, f);
        goboRotation(control, f);
    }
    // Remembers the whole frame, including levels that led to no call, such as a gobo level
    // outside its ranges or one that came while gobos were hidden. Those are not tried again until
    // the level changes or the remembered one is overwritten.
    const size_t n = std::min(m_show.channelValues.size(), m_state.lastSentLevel.size());
    std::copy_n(m_show.channelValues.begin(), n, m_state.lastSentLevel.begin());
}

void VisualiserLevels::panTilt(IVisualizerControl &control, const Fixture &f)
{
    // Both channels are needed: a fixture with only a pan or only a tilt channel gets neither.
    if (f.pan == 0 || f.tilt == 0)
        return;
    auto send = [&](int32_t c, void (IVisualizerControl::*set)(int16_t, int32_t)) {
        if (!inFrame(c))
            return;
        const int32_t v = m_show.channelValues[size_t(c)];
        if (v == m_state.lastSentLevel[size_t(c)])
            return;
        // An inverted channel is mirrored within 0..255 before it is scaled: level 55 becomes 200
        // and is sent as 200 * 255 = 51000.
        const bool inverted = size_t(c) < m_show.channelInvert.size() && m_show.channelInvert[size_t(c)];
        (control.*set)(f.number, (inverted ? std::abs(v - 255) : v) * 255);
        m_state.lastSentLevel[size_t(c)] = v;
    };
    send(f.pan, &IVisualizerControl::setPan);
    send(f.tilt, &IVisualizerControl::setTilt);
}

void VisualiserLevels::intensity(IVisualizerControl &control, const Fixture &f)
{
    // Halves go to the even number: with a fog factor of 0.5, level 255 gives 127.5 and is sent as
    // 128.
    auto scaled = [this](int32_t v) { return int16_t(roundHalfEven(double(m_state.fogDensity) * v)); };
    if (f.dimmer == 0) {
        // Without a channel there is no level to compare, so this flag stands in for it.
        // applyFogDensity() clears it, which sends full intensity again with the new factor.
        uint8_t &lit = m_state.dimmerlessLit[size_t(f.number)];
        if (!lit) {
            control.setIntensity(f.number, scaled(255));
            lit = 1;
        }
        return;
    }
    if (!inFrame(f.dimmer))
        return;
    const int32_t v = m_show.channelValues[size_t(f.dimmer)];
    if (v == m_state.lastSentLevel[size_t(f.dimmer)])
        return;
    control.setIntensity(f.number, scaled(v));
    const Range &colour = f.profile->dimmerColour;
    if (colour.numeric && colour.from <= v && v <= colour.too)
        control.setColor(f.number, colour.value);
    m_state.lastSentLevel[size_t(f.dimmer)] = v;
}

void VisualiserLevels::updateFixtureColorAndGobo(IVisualizerControl &control, const Fixture &f)
{
    const Profile &p = *f.profile;
    if (f.mixer)
        for (const int16_t k : p.mixerChannels) {
            // Profile channels count from 1 within the fixture: with start 10, mixer channel 3 is
            // show channel 12.
            const int32_t c = f.start + k - 1;
            if (!inFrame(c) || size_t(c) >= m_state.lastMixerColor.size())
                continue;
            const int32_t t = LayoutSimulation::mixedColour(m_show, c);
            // Compares colours, not levels: lastMixerColor holds the last mixed colour sent for
            // this channel.
            if (t != m_state.lastMixerColor[size_t(c)]) {
                control.setColor(f.number, t);
                m_state.lastMixerColor[size_t(c)] = t;
                break; // one colour per tick
            }
        }
    std::vector<int32_t> &last = m_state.lastSentLevel;
    // Channel 0 fails inFrame(), which switches off the colour or gobo half of the loop below.
    // Hidden gobos are switched off the same way.
    const int32_t colourChannel = p.colorChannel >= 1 ? f.start + p.colorChannel - 1 : 0;
    const int32_t goboChannel = p.goboChannel >= 1 && m_state.gobosShown ? f.start + p.goboChannel - 1 : 0;
    const bool colourOn = inFrame(colourChannel), goboOn = inFrame(goboChannel);
    const int32_t colourLevel = colourOn ? m_show.channelValues[size_t(colourChannel)] : 0;
    const int32_t goboLevel = goboOn ? m_show.channelValues[size_t(goboChannel)] : 0;
    bool rangesEnded = false;
    // One walk serves both lists. Storing the level in last ends the search for that half, as its
    // first test then fails for the later ranges. The colour half relies on ranges in rising
    // order: with 0..10 and 20..30, level 15 passes the first, lies below the second and turns
    // grey. A level above all the named ranges keeps the former colour.
    for (int j = 0; j < MaxRanges; ++j) {
        if (colourOn && colourLevel != last[size_t(colourChannel)]) {
            const Range &r = p.colour[size_t(j)];
            if (!r.named) {
                rangesEnded = true;
            } else if (colourLevel >= r.from) {
                if (colourLevel <= r.too && r.numeric) {
                    control.setColor(f.number, r.value);
                    last[size_t(colourChannel)] = colourLevel;
                }
            } else {
                control.setColor(f.number, Grey); // below this range: between two colours
                last[size_t(colourChannel)] = colourLevel;
            }
        }
        if (goboOn && goboLevel != last[size_t(goboChannel)]) {
            const Range &g = p.gobo[size_t(j)];
            if (g.named && g.from <= goboLevel && goboLevel <= g.too) {
                // A picture that was not loaded has number 0 and is not sent; the walk goes on, so
                // a later range that also holds the level can still match.
                if (g.value > 0) {
                    control.setGobo(f.number, g.value);
                    last[size_t(goboChannel)] = goboLevel;
                }
            } else if (!g.named && rangesEnded) {
                // Leaves only when the colour walk has met an unnamed range too; an unnamed gobo
                // range alone must not cut off colour ranges still to be checked.
                break;
            }
        }
    }
}

void VisualiserLevels::goboRotation(IVisualizerControl &control, const Fixture &f)
{
    if (f.goboRotation <= 0 || !inFrame(f.goboRotation) || size_t(f.number) >= m_state.fixtureGoboAngle.size())
        return;
    const int32_t v = m_show.channelValues[size_t(f.goboRotation)];
    if (v <= 0)
        return;
    float &angle = m_state.fixtureGoboAngle[size_t(f.number)];
    // The level is a speed: 255 adds 12.75 degrees a tick and 0 leaves the gobo where it stands.
    // The angle may pass 360 once, as 355 becomes 367.75, before it starts again at 0.
    angle = angle >= 360.0f ? 0.0f : angle + float(v) * 0.05f;
    control.setGoboRotation(f.number, angle);
}

void VisualiserLevels::autoRotate(IVisualizerControl &control)
{
    if (!m_state.autoRotateOn)
        return;
    // Runs up to 361 and goes on at 1, which is the same direction, so the turn shows no jump.
    m_state.autoRotateAngle = m_state.autoRotateAngle > 360.0f ? 1.0f : m_state.autoRotateAngle + 1.0f;
    VisualiserScene::setCameraView(control, 10.0f, m_state.autoRotateAngle, 0.0f);
}
