#pragma once
// When a patched fixture is removed, the fixtures after it move down by one number: the presets of the
// show must follow, or a preset made before the removal lights the wrong fixtures. Every preset file of
// the folders that keep fixture numbers (Position, Color, Gobo, Beam, Shutter, Function, Rotation,
// Speed, Misc3, Misc4) is rewritten whole: the removed fixture's records and header entries go, the
// numbers above it go down by one, and the header's count follows its records.
#include <QObject>
#include <QString>

class Console;

class PresetFixtureRemoval : public QObject
{
public:
    explicit PresetFixtureRemoval(Console &console, QObject *parent = nullptr);

    // Fixture startFixture of a show that had countBefore fixtures is gone.
    void fixPresetsForFixtureRemove(int startFixture, int countBefore);
    // The preset files (*.USF) of one folder, in name order. A file that cannot be read or written back
    // is told (its reason and path) and ends the work on that folder; false then.
    bool moveFixturesSubtractOneInPresetsAfterDelete(const QString &folder, int startFixture, int countBefore);

private:
    Console &m_console;
};
