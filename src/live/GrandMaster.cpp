/*
 * Scales the fixtures' dimmer channels by one fader and runs the timed fade. Step levels arrive
 * through setMyValuemem and are kept in m_remembered; each fader change goes through
 * sldrDimmer_Change to writeDimmers, which computes the output afresh from those levels. During a
 * fade m_level carries the exact position while m_fader holds the whole percent applied. The
 * button's caption is also its state: cmdFadeOut_Click decides by it whether to fade out, cancel
 * or fade up.
 */
#include "live/GrandMaster.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackQueryRouter.h"
#include "platform/IniFile.h"
#include <algorithm>
#include <bit>

namespace {
const QString Section = QStringLiteral("MasterTime");
} // namespace

GrandMaster::GrandMaster(ShowModel &show, const PlaybackQueryRouter &queries, QString ruzIni,
                         GrandMasterHost &host, QObject *parent)
    : QObject(parent), m_show(show), m_edits(LiveEdits::of(show)), m_queries(queries),
      m_ruzIni(std::move(ruzIni)), m_host(host)
{
    setObjectName(QStringLiteral("grandMaster"));
    resizeLevels(show.channelCount);
    connect(&show, &ShowModel::channelsResized, this, &GrandMaster::resizeLevels);
    readFadeTime();
}

// Entry 0 is unused, so channel numbers index directly. One word of bits covers 64 blocks of 64
// channels, 4096 in all: 512 channels need one word, 4096 need two, as channel 4096 falls in block
// 64.
void GrandMaster::resizeLevels(int32_t channelCount)
{
    const size_t size = size_t(std::max<int32_t>(channelCount, 0)) + 1;
    m_remembered.resize(size, 0);
    // New channels hold 0; the bits of the channels kept stay as they were.
    m_heldBlocks.resize(((size - 1) >> (BlockShift + 6)) + 1, 0);
}

void GrandMaster::setMyValuemem(const int32_t *levels, int count, const uint64_t *blocks)
{
    const int n = std::min<int>(count, int(m_remembered.size()) - 1);
    if (!levels || n <= 0)
        return;
    if (blocks)
        copyLevelBlocks(levels, n, blocks);
    else
        copyLevels(levels, n);
}

void GrandMaster::copyLevels(const int32_t *levels, int n)
{
    std::copy_n(levels + 1, n, m_remembered.begin() + 1);
    const int32_t *kept = m_remembered.data();
    for (int b = 0; (b << BlockShift) <= n; ++b) {
        const int first = std::max(b << BlockShift, 1), end = (b + 1) << BlockShift;
        // A block reaching past n keeps what it had there.
        int32_t any = end - 1 > n ? int32_t(blockHeld(b)) : 0;
        for (int c = first; c < std::min(end, n + 1); ++c)
            any |= kept[c];
        setBlockHeld(b, any != 0);
    }
}

// Visits the blocks marked in either set. A block held from before but absent from the step must
// be copied too, or its old levels would linger: with block 0 held and block 2 in the step, block
// 0 is overwritten with zeros and loses its bit, and block 2 is filled and gains one. The array
// behind blocks must cover channel n.
void GrandMaster::copyLevelBlocks(const int32_t *levels, int n, const uint64_t *blocks)
{
    int32_t *kept = m_remembered.data();
    const size_t words = (size_t(n) >> (BlockShift + 6)) + 1;
    for (size_t w = 0; w < words; ++w)
        for (uint64_t bits = m_heldBlocks[w] | blocks[w]; bits != 0; bits &= bits - 1) {
            const int b = int(w * 64) + std::countr_zero(bits);
            const int first = std::max(b << BlockShift, 1), end = (b + 1) << BlockShift;
            // Bits are taken lowest first, so the rest of this word lies past n as well.
            if (first > n)
                break;
            std::copy(levels + first, levels + std::min(end, n + 1), kept + first);
            const bool stepHolds = (blocks[w] >> (b & 63)) & 1;
            // A block cut off by n keeps its mark, since its channels beyond n were not copied.
            setBlockHeld(b, stepHolds || (end - 1 > n && blockHeld(b)));
        }
}

// A 0 leaves the block's bit set, because other channels of the block may still hold a level.
void GrandMaster::setMyValuemem(int value, int32_t channel)
{
    if (channel >= 1 && channel <= m_show.channelCount && size_t(channel) < m_remembered.size()) {
        m_remembered[size_t(channel)] = value;
        if (value != 0)
            setBlockHeld(channel >> BlockShift, true);
    }
}

int32_t GrandMaster::rememberedLevel(int32_t ch) const
{
    return ch >= 0 && size_t(ch) < m_remembered.size() ? m_remembered[size_t(ch)] : 0;
}

void GrandMaster::applyMaster()
{
    writeDimmers(float(m_fader) / 100.0f);
}

// Works from the remembered level, not the current output, so repeated calls do not compound:
// level 200, playback factor 0.5 and fader 50 % give 50 each time.
void GrandMaster::writeDimmers(float fraction)
{
    if (function.toLower() != QLatin1String("dimmer"))
        return;
    const ShowModel &s = m_show;
    LiveEdits::Run out = m_edits.run();
    const int fixtures = std::min<int>(s.fixtureCount, int(s.fixtureDimmerChannel.size()) - 1);
    for (int f = 1; f <= fixtures; ++f) {
        const int32_t ch = s.fixtureDimmerChannel[size_t(f)];
        if (ch < 1 || ch > s.channelCount || size_t(ch) >= m_remembered.size())
            continue;
        const int owner = s.channelOwner[size_t(ch)];
        // A channel no playback holds stands at full: only the master scales it.
        const double factor = owner ? m_queries.getSliderValue(owner) : 1.0;
        // No ownership test, nothing marked: the master scales what is there.
        out.set(ch, int32_t(roundHalfEven(factor * m_remembered[size_t(ch)] * fraction)));
    }
}

void GrandMaster::sldrDimmer_Change(int value)
{
    // Between the ends, caption, timer and m_atZero stay as they are: a fade under way keeps its
    // Cancel button, and a fader raised from 0 to 40 still counts as coming from the bottom.
    m_fader = std::clamp(value, 0, 100);
    if (m_fader == 0) {
        m_caption = FadeUpCaption;
        m_host.setFadeTimerEnabled(false);
        m_atZero = true;
    } else if (m_fader == 100) {
        m_caption = FadeOutCaption;
        m_host.setFadeTimerEnabled(false);
        m_atZero = false;
    }
    applyMaster();
    emit changed();
}

void GrandMaster::sldrDimmer_MouseDown()
{
    m_held = true;
}

void GrandMaster::sldrDimmer_MouseUp()
{
    m_held = false;
    // Dragging moves only m_fader; without this the fade would jump back to where it stood before.
    m_level = float(m_fader);
}

void GrandMaster::cmdFadeOut_Click()
{
    m_recalculate = true;
    if (m_caption == FadeOutCaption) {
        m_host.setFadeTimerEnabled(true);
        m_caption = CancelCaption;
        m_fadeUp = false;
    } else if (m_caption == CancelCaption) {
        m_host.setFadeTimerEnabled(false);
        sldrDimmer_Change(100);
        m_level = float(m_fader);
        m_caption = FadeOutCaption;
    } else if (m_caption == FadeUpCaption) {
        // switchGrandBlackout toggles, so the state is asked first. The caption stays "Fade Up"
        // until the fader reaches 100.
        if (m_host.grandBlackoutOn())
            m_host.switchGrandBlackout();
        m_host.setFadeTimerEnabled(true);
        m_fadeUp = true;
    }
    emit changed();
}

void GrandMaster::FadeOutTimer_Timer()
{
    if (m_recalculate) {
        // A 50 ms tick makes 20 ticks a second and 0.2 a hundredth: 2 s and 50 hundredths are 50
        // ticks, a step of 2. A time of zero finishes in one tick.
        const float ticks = 20.0f * float(m_seconds) + 0.2f * float(m_hundredths);
        m_step = ticks > 0 ? 100.0f / ticks : 100.0f;
        m_recalculate = false;
    }
    if (m_held)
        return;
    if (!m_fadeUp) {
        m_level -= m_step;
        if (m_level <= 1.0f) {
            m_level = 0;
            m_host.setFadeTimerEnabled(false);
            if (!m_host.grandBlackoutOn())
                m_host.switchGrandBlackout();
        }
    } else {
        m_level += m_step;
        // Landing exactly on 100 is not caught here; sldrDimmer_Change(100) below then stops the
        // timer.
        if (m_level > 100.0f) {
            m_level = 100;
            m_host.setFadeTimerEnabled(false);
        }
    }
    // The dimmers are written only when the whole percent changes; at 59 s that is about every
    // twelfth tick.
    const int shown = int(roundHalfEven(m_level));
    if (shown != m_fader)
        sldrDimmer_Change(shown);
}

void GrandMaster::readFadeTime()
{
    IniFile ini(m_ruzIni);
    ini.load();
    const auto kept = [&ini](const QString &key, int maximum) {
        const double value = roundHalfEven(NumberText::leadingNumber(ini.value(Section, key, QStringLiteral("1"))));
        return int(std::clamp(value, 0.0, double(maximum)));
    };
    m_seconds = kept(QStringLiteral("Second"), 59);
    m_hundredths = kept(QStringLiteral("MiliSecond"), 99);
    m_recalculate = true;
}

void GrandMaster::setFadeTime(int seconds, int hundredths)
{
    m_seconds = std::clamp(seconds, 0, 59);
    m_hundredths = std::clamp(hundredths, 0, 99);
    // A fade already running takes the new step on its next tick, from the level it has reached.
    m_recalculate = true;
    IniFile ini(m_ruzIni);
    ini.load();
    ini.setValue(Section, QStringLiteral("Second"), QString::number(m_seconds));
    ini.setValue(Section, QStringLiteral("MiliSecond"), QStringLiteral("%1").arg(m_hundredths, 2, 10, QLatin1Char('0')));
    QString error;
    if (!ini.save(&error))
        qWarning("Grand master fade time not saved: %s", qPrintable(error));
    emit changed();
}

void GrandMaster::Form_Activate()
{
    // At the bottom the output holds dimmers scaled to 0; remembering those would leave a fade up
    // nothing to bring back.
    if (m_atZero)
        return;
    const int32_t n = std::min<int32_t>(m_show.channelCount, int32_t(std::min(m_remembered.size(), m_show.channelValues.size())) - 1);
    if (n > 0)
        copyLevels(m_show.channelValues.data(), n);
}

void GrandMaster::closeConfirmed()
{
    // The fade ends with the window, and the fader is back at full as the dimmers are: a fade left
    // running would take them down again unseen and end in the blackout.
    m_held = false;
    // Also stops the fade timer, and writes the dimmers at full before the blackout is lifted.
    sldrDimmer_Change(100);
    m_level = float(m_fader);
    if (m_host.grandBlackoutOn())
        m_host.switchGrandBlackout();
}
