#pragma once
// The group elements of the main window's "Groups" menu (element g is group g), as the group
// commands tick them and rebuild them after a deletion. Answered by playback programming, which
// builds the elements; until then there are none to tick or rebuild.
#include <string_view>

class GroupMenuElements
{
public:
    static constexpr std::string_view answeredBy = "programming";
    virtual ~GroupMenuElements() = default;
    // Every element built again from the group tables.
    virtual void rebuildGroupElements() {}
    // Ticks element `index` and unticks the others (0: none ticked).
    virtual void checkGroupSelected(int /*index*/) {}
};
