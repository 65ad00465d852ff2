/*
 * Shows one channel's settings and writes each edit straight back into the show's per-channel
 * tables. updatePropWindow sets the caption and shownChannel, and most handlers then call
 * channelFromCaption to parse the caption again before they touch a table. auto_Click and
 * chkIsFadeOutChannel_Click skip that step and write to whichever channel shownChannel last held.
 * Rejected input leaves the tables as they were.
 */
#include "patch/ChannelProperties.h"
#include "core/HookRegistry.h"
#include "core/NumberText.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "platform/Cp1252.h"

ChannelProperties::ChannelProperties(ShowModel &show, HookRegistry &hooks, std::function<int()> largestStepCount)
    : m_show(show), m_hooks(hooks), m_largest(std::move(largestStepCount))
{
}

QString ChannelProperties::Form_Load()
{
    m_show.setShowChanged(true);
    const char circledC = char(169);
    return QStringLiteral("ZID-Iziva") + Cp1252::toUnicode(&circledC, 1);
}

ChannelProperties::View ChannelProperties::updatePropWindow(int index)
{
    View v;
    shownChannel = int16_t(index);
    caption = QString::number(index);
    v.caption = caption;
    // An index outside 1 to channelCount gets a view with only the caption set. shownChannel has
    // already taken the number by then, so storeFlag repeats the range check.
    if (index < 1 || index > m_show.channelCount)
        return v;
    const size_t c = size_t(index);
    v.sync = m_show.channelSynced[c];
    v.invert = m_show.channelInvert[c];
    v.fade = m_show.channelFades[c];
    v.fadeOut = m_show.channelFadeOut[c];
    v.pilotAuto = m_show.channelPilotAuto[c];
    v.syncSource = QString::number(m_show.channelSyncSource[c]);
    v.step = QString::number(m_show.channelPilotStep[c]);
    // The sum decides, not each limit alone: -1 with 0 gives -1 and leaves showLimits false, 0
    // with 0 sets it.
    v.showLimits = m_show.channelPilotMin[c] + m_show.channelPilotMax[c] >= 0;
    v.minimum = QString::number(m_show.channelPilotMin[c]);
    v.maximum = QString::number(m_show.channelPilotMax[c]);
    // Followers are found by scanning every channel's source; one that names this channel but has
    // its sync flag off is not listed.
    for (int i = 1; i <= m_show.channelCount; ++i)
        if (m_show.channelSyncSource[size_t(i)] == index && m_show.channelSynced[size_t(i)])
            v.followers << QString::number(i);
    if (v.followers.isEmpty())
        v.followers << NoFollowers;
    return v;
}

bool ChannelProperties::channelFromCaption()
{
    const auto channel = NumberText::wholeNumberRounded<int16_t>(caption);
    if (!channel || *channel < 1 || *channel > m_show.channelCount)
        return false;
    shownChannel = *channel;
    return true;
}

void ChannelProperties::storeFlag(std::vector<uint8_t> &table, bool ticked)
{
    if (shownChannel >= 1 && shownChannel <= m_show.channelCount)
        table[size_t(shownChannel)] = ticked;
}

void ChannelProperties::fade_Click(bool ticked)
{
    if (channelFromCaption())
        storeFlag(m_show.channelFades, ticked);
}

void ChannelProperties::INVALL_Click(bool ticked)
{
    if (channelFromCaption())
        storeFlag(m_show.channelInvert, ticked);
}

void ChannelProperties::sync_Click(bool ticked)
{
    if (!channelFromCaption())
        return;
    storeFlag(m_show.channelSynced, ticked);
    // Called after the flag is stored, so a read of channelSynced from the hook includes this
    // tick.
    m_hooks.get<ShowPatchHooks>().findSyncChannels();
}

void ChannelProperties::synccombo_Click(const QString &text)
{
    if (!channelFromCaption())
        return;
    const auto source = NumberText::wholeNumberRounded<int16_t>(text);
    if (source && *source >= 1 && *source <= m_show.channelCount)
        m_show.channelSyncSource[size_t(shownChannel)] = *source;
}

// Indexes the table with shownChannel unchecked, so callers must first have had true from
// channelFromCaption.
bool ChannelProperties::storeLimit(std::vector<int16_t> &table, const QString &text)
{
    const auto value = NumberText::wholeNumberRounded<int16_t>(text);
    if (!value || *value < 0 || *value > 255)
        return false;
    table[size_t(shownChannel)] = *value;
    return true;
}

void ChannelProperties::auto_MouseDown(const QString &minimumText, const QString &maximumText)
{
    if (!channelFromCaption())
        return;
    // The two boxes are stored independently: with 20 and 300 the minimum becomes 20 and the
    // maximum keeps its old value.
    storeLimit(m_show.channelPilotMin, minimumText);
    storeLimit(m_show.channelPilotMax, maximumText);
}

void ChannelProperties::auto_Click(bool ticked)
{
    storeFlag(m_show.channelPilotAuto, ticked);
}

void ChannelProperties::chkIsFadeOutChannel_Click(bool ticked)
{
    storeFlag(m_show.channelFadeOut, ticked);
}

bool ChannelProperties::Text6_Enter(const QString &text)
{
    return channelFromCaption() && storeLimit(m_show.channelPilotMin, text);
}

bool ChannelProperties::Text7_Enter(const QString &text)
{
    return channelFromCaption() && storeLimit(m_show.channelPilotMax, text);
}

bool ChannelProperties::apsteptext_Enter(const QString &text)
{
    if (!channelFromCaption())
        return false;
    const auto step = NumberText::wholeNumberRounded<int16_t>(text.trimmed());
    // Without a callback the upper bound is 0 and no step is accepted; with a largest count of 8,
    // 8 is stored and 9 refused.
    if (!step || *step <= 0 || *step > (m_largest ? m_largest() : 0))
        return false;
    m_show.channelPilotStep[size_t(shownChannel)] = *step;
    return true;
}

QStringList ChannelProperties::syncPartners() const
{
    QStringList out;
    out.reserve(m_show.channelCount);
    for (int c = 1; c <= m_show.channelCount; ++c)
        out << QString::number(c);
    return out;
}
