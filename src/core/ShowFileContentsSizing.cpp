// Sizing the per-channel tables of a show read from a file: the list of tables is the show model's.
#include "core/ShowFileContents.h"
#include "core/ShowModel.h"
#include "core/ShowTables.h"
#include <type_traits>

void ShowFileContents::resizeChannels(int32_t n)
{
    channelCount = n;
    const size_t size = size_t(n) + 1;
    ShowTables::forEach([this, size](const auto &t) {
        if constexpr (std::decay_t<decltype(t)>::isStored)
            (this->*t.stored).assign(size, {});
    });
    reservedTexts.assign(size, QString());
}
