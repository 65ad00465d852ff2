#pragma once
// Removing fixtures from the patch: the selected fixtures ("Remove Currently Selected Fixture(s)",
// also reached from the fixture list and the patch list) or the members of one pixel matrix
// ("Remove This MATRIX"). Fixtures go one at a time by name (removeAFixture); one refresh afterwards
// rebuilds the icons and lists, drops the fixture types no channel uses any more, analyses the
// fixtures again and saves the show.
//
// Nothing is removed without the operator's Yes, and the question names every fixture that goes.
// A removed fixture's channels go back to unpatched in full, so nothing of it (inversion, fades,
// strobe or pilot flags, its owner) passes to a fixture patched there later.
#include <QObject>
#include <QString>
#include <QStringList>

class Console;
class PatchService;
class ShowModel;

class FixtureRemoval : public QObject
{
    Q_OBJECT
public:
    static inline const QString SelectedQuestion =
        QStringLiteral("ARE YOU SURE YOU WANT TO REMOVE CURRENTLY SELECTED FIXTURE(s): ");
    static inline const QString MatrixQuestion = QStringLiteral("ARE YOU SURE YOU WANT TO REMOVE CURRENT MATRIX: ");
    static inline const QString ErrorText = QStringLiteral("remove Fixture: ");
    static constexpr int KeptTypeSlot = 25; // the profile editor's own type, never dropped

    explicit FixtureRemoval(PatchService &service);
    static FixtureRemoval *of(Console &console);

    // "Remove Currently Selected Fixture(s)".
    void removefixture_Click();
    // "Remove This MATRIX": the matrix named by MainState::matrixToDelete.
    void ClkDeleteMatrix_Click();
    // Removes the fixture of that name (exact, first match) without the refresh; false when no
    // fixture has that name.
    bool removeAFixture(const QString &theName);
    void refreshAfterRemoveAFixture();

    // The names of the fixtures the command would remove, in fixture order.
    QStringList selectedFixtureNames() const;
    QStringList matrixMemberNames(const QString &matrix) const;

    // A group's member list ("2,4,9,") without fixture k, the members above k one lower ("2,8,").
    static QString renumberGroup(const QString &members, int k);
    // Drops every type no patched channel names any more (slot 25 stays): the later types of its
    // run of taken slots move down one slot. Nothing is dropped while no channel is patched at all.
    static void dropUnusedFixtureTypes(ShowModel &show);

private:
    bool confirm(const QString &question);
    void removeAll(const QStringList &names);
    void removeFixtures(const QStringList &names);
    void releaseChannelsOf(int fixture);

    PatchService &m_service;
};
