#pragma once
// What the palette's Groups tab does with the show's fixture groups: which groups get a button, the
// colour of a group's frame, a group picked from its button (a modifier key adds it to the
// selection), deleted, renamed or made from the selected fixtures. The groups themselves, their
// names and members, their selection and the "Groups" menu's ticks belong to the patch's
// FixtureGroups and the menu's GroupMenuItems; the palette only presents them and never writes a
// group's name itself.
#include <vector>

class Console;
class ShowModel;

class PaletteGroups
{
public:
    static constexpr int Orange = 33023;    // the group is not selected
    static constexpr int Yellow = 65535;    // the group is the one picked (or one added with a modifier)

    explicit PaletteGroups(Console &console) : m_console(console) {}

    // A group gets a button when its name is longer than one character.
    static bool hasButton(const ShowModel &show, int group);
    // The last group that gets a button, 0 when none does.
    static int lastGroupWithButton(const ShowModel &show);
    // The frame's colour after a change of the selection: orange unless a modifier is held (a group
    // added keeps the yellow of the ones before), yellow for the group ticked in the "Groups" menu.
    static int highlightColour(int current, bool modifierHeld, bool ticked);

    // Group g's element of the "Groups" menu is ticked (the group picked last).
    bool isTicked(int group) const;
    bool modifierHeld() const;
    // Picks group g as the "Groups" menu does: its fixtures are selected, added to the selection
    // while shift (Shift, Ctrl or Alt) is non-zero; the palette is refreshed while the modifier is
    // still known.
    void select(int group, int shift);
    // Asks first; false when nothing changed.
    bool deleteGroup(int group);
    bool renameGroup(int group);
    // The layout window's "Create New Group" on the selected fixtures.
    void createFromSelectedFixtures();

private:
    Console &m_console;
};
