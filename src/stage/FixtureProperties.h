#pragma once
// The fixture properties window's model (frmFixtureProperties): one patched fixture's alias, type,
// number, start channel within its universe, channel count and the nine DIP switches that set its
// address on the fixture itself; and giving the fixture another number.
//
// Renumbering checks the new number first and then trades everything that belongs to the place in
// the rig at once: name, plan position, height, layer and rotations, and the name on each of the
// two fixtures' channels (name look-ups drive channels). The patch (start channels, types) stays
// with the numbers.
#include "core/ShowModel.h"
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class Console;

class FixtureProperties
{
public:
    static constexpr int Switches = 9;
    static inline const QString RenumberQuestion = QStringLiteral(
        "Are you sure you would like to change the current fixtures fixture number, this will effect how FX "
        "chases work as well as Presets.");
    static inline const QString RenumberError = QStringLiteral("Error changing fixture number:");

    explicit FixtureProperties(Console &console) : m_console(console) {}

    // Public properties, as the opener sets them.
    int32_t myStartChannel = 0;
    int32_t myFixtureNumber = 0;
    QString myFixtureName;
    QString myFixtureProfileClass;
    QString myChannelUsed;
    // Computed by showDetails: the start channel's universe (myStartChannel becomes the channel in it).
    int32_t shownUniverse = 0;
    bool fixtureNumberChanged = false;

    struct Details {
        QString alias, profile, startChannel, fixtureNumber, channelsUsed;
        std::array<bool, Switches + 1> switchOn{}; // 1 .. 9: the lever in the "On" position
        int upperLimit = 0;                        // of the new fixture number
    };

    // Main.clkeditFixtureproperties_Click: the five properties of fixture f.
    void openFor(int f);
    Details showDetails();

    // The patch window's range: start, start + channels used, universe.
    struct PatchRange {
        int32_t start = 0, end = 0, universe = 0;
    };
    PatchRange startChannelRange() const;

    // Gives myFixtureNumber the number typed; false (and a message for a bad number) when refused.
    bool applyNewFixtureNumber(const QString &text);

    // Exchanges two elements when both lie inside the array.
    template <class T> static void SwapArrayElements(std::vector<T> &vArray, int32_t element1, int32_t element2)
    {
        const auto in = [&](int32_t e) { return e >= 0 && size_t(e) < vArray.size(); };
        if (in(element1) && in(element2))
            std::swap(vArray[size_t(element1)], vArray[size_t(element2)]);
    }

private:
    QString refusal(const QString &text, int32_t &n) const;
    void swapFixtures(int32_t m, int32_t n);
    void renameChannels(ShowModel::PatchEdit &edit, int32_t f, const QString &from, const QString &to);

    Console &m_console;
};
