#pragma once
// The "Groups" menu's command (Main.selectgroup_Click), answered by the fixture groups: entry 0
// deselects, entry g selects group g, or deletes it while a deletion is pending. Without an answer
// (a console without the patch) the main window clears the selection for entry 0 itself.
#include <string_view>

class GroupMenuCommands
{
public:
    static constexpr std::string_view answeredBy = "patch";
    virtual ~GroupMenuCommands() = default;
    // False: not answered (the default).
    virtual bool selectgroup_Click(int /*index*/) { return false; }
};
