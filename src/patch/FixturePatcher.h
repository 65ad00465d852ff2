#pragma once
// "Load / Patch Fixtures": N fixtures of the type open in the profile editor onto consecutive
// channels of one universe. Finds or makes the type's slot in the show, writes every patched
// channel (function, names, fade, invert, strobe and ZID-Iziva settings), names and places the new
// fixtures, gives them rotations and matrix addresses, offers groups, then completes: icons and
// analysis, fixture list, palettes, and the show saved. With N = 0 it only updates the show's type
// of that name from the editor.
//
// Every input is checked before the first write, so a refused patch leaves the show as it was.
#include "patch/PatchInputs.h"
#include <QSet>
#include <QString>
#include <memory>

class ClsFixture;
class PatchService;
class ShowModel;

class FixturePatcher
{
public:
    enum class Outcome {
        Stopped,  // a message ended it before anything was written
        Failed,   // an input was unusable: the general failure message, nothing written
        Refused,  // the channels were not free: palettes refreshed, window closed, show saved
        Patched   // the fixtures are patched (or the type updated) and the show saved
    };

    static inline const QString GeneralFailure =
        QStringLiteral("Error Loading Fixtures, Please enter Amount of fixtures to load.");

    explicit FixturePatcher(PatchService &service) : m_service(service) {}

    Outcome newOKbutton_Click(const PatchInputs &inputs);

    // The name of new fixture n of a run, j fixtures of the type patched before; raised past every
    // name in taken so that no two fixtures share one.
    static QString fixtureNameFor(const QString &typeName, int n, int j, const QSet<QString> &taken);
    // The first of `count` fixtures of `channels` channels each, laid one after the other from the
    // absolute channel `start`, whose channels would lie in two universes (counted from 1); 0 when
    // every fixture keeps to one universe.
    static int fixtureAcrossUniverses(int start, int channels, int count);

private:
    struct Run {
        int N = 0, C = 0, S = 0, W = 1;
        int fc = 0, k = 0, j = 0, n = 0;
        int viewSlot = 0;
        bool matrix = false;
        bool strobe = false; // the type has a strobe channel: its dimmers are strobe intensity
        QString P, view, matrixName;
    };

    QString validate(const PatchInputs &in, Run &r) const;
    int findFreeViewSlot() const;
    bool rangeIsFree(const Run &r) const;
    bool nameMatrix(Run &r);
    int freeTypeSlot();
    bool pickSameNameSlot(Run &r);
    void updateOnly(const PatchInputs &in, const Run &r);
    int countPatched(const QString &typeName) const;
    QSet<QString> takenNames() const;
    void patchLoop(const PatchInputs &in, Run &r);
    void startFixture(const PatchInputs &in, Run &r, int a, QSet<QString> &taken);
    void classify(const PatchInputs &in, const Run &r, int a, int c, const QString &T);
    void newFixtureDefaults(Run &r);
    void autoGroups(const Run &r);
    void complete(const PatchInputs &in, const Run &r);
    void paletteUpdateAndClose(const Run &r);

    ShowModel &show() const;
    void message(const QString &text) const;

    PatchService &m_service;
    std::shared_ptr<ClsFixture> m_slot; // the type slot being filled by the loop
};
