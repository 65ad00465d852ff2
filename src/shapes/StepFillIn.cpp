/*
 * Copies live levels into the empty channels of one fixture for one step. Each channel's step is
 * read, the ownership question asked, the step read again and only then the live level written.
 * The order matters because the question may change s.currentPlayback, so every call reads that
 * field afresh instead of using a saved copy.
 */
#include "shapes/StepFillIn.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommandRouter.h"
#include "shapes/FixtureSpan.h"
#include <algorithm>

StepFillIn::StepFillIn(ShowModel &show, const PlaybackQueries &queries, PlaybackCommandRouter &commands)
    : m_show(show), m_edits(LiveEdits::of(show)), m_queries(queries), m_commands(commands)
{
}

// Pan and tilt are told by how the function name begins, so "pan fine" counts too. Without an
// owner (0) they are not filled.
bool StepFillIn::fillable(int channel) const
{
    const QString &function = m_show.channelFunction[size_t(channel)];
    if (!function.startsWith(QLatin1String("pan")) && !function.startsWith(QLatin1String("tilt")))
        return true;
    const int owner = m_show.channelOwner[size_t(channel)];
    return owner > 0 && !m_queries.getChaserFlag(owner);
}

void StepFillIn::FillInData(int fixture, int step)
{
    ShowModel &s = m_show;
    const FixtureSpan span = FixtureSpan::of(s, fixture);
    for (int c = span.first; c <= span.last; ++c) {
        if (m_commands.sendChaserValueFromPlayback(c, step, s.currentPlayback) > 0)
            continue;
        if (!m_edits.mayTake(c))
            continue;
        // The ownership test may have made the channel's owner current: its level decides.
        if (m_commands.sendChaserValueFromPlayback(c, step, s.currentPlayback) != 0)
            return;
        const int live = s.channelValues[size_t(c)];
        if (fillable(c) && live > 0)
            m_commands.recieveChaserValueData(c, step, std::min(live, 255), s.currentPlayback);
    }
}
