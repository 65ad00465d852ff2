/*
 * Fills a caller's show model in place: it sizes the channels, stores one profile in slot 1, then
 * gives every pixel that profile, a start channel and a matrix cell.
 */
#pragma once
// The matrix benches' rig: 170 three-channel RGB pixels a universe, all of them one matrix "Wall"
// 64 pixels wide.
#include "core/ClsFixture.h"
#include "core/ShowModel.h"
#include <QString>
#include <memory>

inline void patchRgbMatrix(ShowModel &show, int universes)
{
    show.redimForMoreUniverses(universes * ShowModel::UniverseSize);
    auto type = std::make_shared<ClsFixture>();
    const char *functions[] = {"red", "green", "blue"};
    for (int k = 0; k < 3; ++k)
        type->setChannel_prop(k + 1, QString::fromLatin1(functions[k]));
    type->ChannelsUsed = 3;
    show.fixtureProfiles[1] = type;
    const int pixels = 170 * universes;
    show.fixtureCount = int16_t(pixels);
    for (int f = 1; f <= pixels; ++f) {
        // Pixels count from 1, so f - 1 is split: pixel 171 gives universe 1, within 0 and start
        // channel 513. 170 pixels take 510 channels, so the last two of each 512 stay unpatched
        // and no pixel straddles two universes.
        const int universe = (f - 1) / 170, within = (f - 1) % 170;
        show.fixtureProfileIndex[size_t(f)] = 1;
        show.fixtureStartChannel[size_t(f)] = int16_t(universe * 512 + within * 3 + 1);
        show.fixtureMatrixFlag[size_t(f)] = QStringLiteral("YesMatrix");
        show.fixtureMatrixName[size_t(f)] = QStringLiteral("Wall");
        show.fixtureMatrixColumn[size_t(f)] = (f - 1) % 64 + 1;
        // Cells fill row by row from 1: pixel 64 is column 64 of row 1, pixel 65 column 1 of row
        // 2.
        show.fixtureMatrixRow[size_t(f)] = (f - 1) / 64 + 1;
    }
}
