/*
 * Turns the show's per-fixture arrays into rows of text and flips inversion flags in the show
 * itself. A grid row number is used directly as the index into those arrays, so row 0, the header,
 * must never reach them. The rows are copies: after a successful toggle they keep the old text
 * until built again.
 */
#include "stage/PatchListModel.h"
#include "core/ClsFixture.h"
#include "core/ShowModel.h"
#include "core/miscGlobalFunctions.h"

std::vector<QStringList> PatchListModel::fillPatchGrid() const
{
    std::vector<QStringList> rows;
    // Clamped first, because a negative count cast to size_t would ask for an enormous
    // reservation.
    rows.reserve(size_t(std::max<int>(m_show.fixtureCount, 0)) + 1);
    rows.emplace_back(QStringList(Headers.begin(), Headers.end()));
    for (int r = 1; r <= m_show.fixtureCount; ++r)
        rows.push_back(fixtureRow(r));
    return rows;
}

QStringList PatchListModel::fixtureRow(int r) const
{
    const ShowModel &s = m_show;
    const size_t f = size_t(r);
    const int start = s.fixtureStartChannel[f];
    const int type = s.fixtureProfileIndex[f];
    // Type 0, an index past the list or an empty slot counts as no channels instead of being
    // dereferenced.
    const int count = type >= 1 && size_t(type) < s.fixtureProfiles.size() && s.fixtureProfiles[size_t(type)]
                          ? s.fixtureProfiles[size_t(type)]->ChannelsUsed
                          : 0;
    auto inversion = [&s](int channel) {
        if (channel < 1)
            return QStringLiteral("N/A");
        return s.channelInvert[size_t(channel)] ? QStringLiteral("True") : QStringLiteral("False");
    };
    // Cell order must match Headers, PanColumn and TiltColumn. The end is inclusive: start 10 with
    // 4 channels ends at 13.
    return {QString::number(r),
            s.fixtureName[f].trimmed(),
            miscGlobalFunctions::channelToUniverseText(start),
            miscGlobalFunctions::channelToUniverseText(start + count - 1),
            inversion(s.fixturePanChannel[f]),
            inversion(s.fixtureTiltChannel[f])};
}

bool PatchListModel::toggleInversion(int row, int column)
{
    ShowModel &s = m_show;
    if (row < 1 || row > s.fixtureCount || (column != PanColumn && column != TiltColumn))
        return false;
    const int channel = column == PanColumn ? s.fixturePanChannel[size_t(row)] : s.fixtureTiltChannel[size_t(row)];
    // A fixture showing N/A has no channel to flip, so the show stays unmarked.
    if (channel < 1 || channel > s.channelCount)
        return false;
    s.channelInvert[size_t(channel)] = s.channelInvert[size_t(channel)] ? 0 : 1;
    s.setShowChanged(true);
    return true;
}

QString PatchListModel::removalQuestion(const QStringList &names)
{
    QStringList trimmed;
    for (const QString &name : names)
        trimmed << name.trimmed();
    return RemoveQuestion + trimmed.join(QStringLiteral(", ")) + RemoveQuestionEnd;
}
