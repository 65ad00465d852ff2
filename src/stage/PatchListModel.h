#pragma once
// The patch list's table: one row per patched fixture (row r is fixture r, row 0 the header) with
// its number, name, first and last channel as universe and channel, and whether its pan and tilt
// channels are sent inverted. A click in the pan or tilt column switches that channel's inversion,
// which is a setting of the show: the show is marked changed.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class ShowModel;

class PatchListModel
{
public:
    static constexpr int Columns = 6;
    static constexpr int PanColumn = 4;
    static constexpr int TiltColumn = 5;
    static inline const std::array<QString, Columns> Headers = {
        QStringLiteral("Fixture Number"), QStringLiteral("Fixture Name"), QStringLiteral("Start"),
        QStringLiteral("End"),            QStringLiteral("Inverse Pan"),  QStringLiteral("Inverse Tilt")};
    static constexpr std::array<int, Columns> Widths = {1200, 4000, 1200, 1200, 1100, 1100}; // twips
    static inline const QString RemoveQuestion = QStringLiteral("Are You Sure you want to remove:");
    static inline const QString RemoveQuestionEnd = QStringLiteral(" From Patch");

    explicit PatchListModel(ShowModel &show) : m_show(show) {}

    // Row 0 is the header; rows 1 .. fixtureCount the fixtures.
    std::vector<QStringList> fillPatchGrid() const;
    QStringList fixtureRow(int fixture) const;
    // A click in the pan or tilt column of a fixture's row: true when an inversion changed.
    bool toggleInversion(int row, int column);
    // The question before fixtures leave the patch: every name that would go.
    static QString removalQuestion(const QStringList &names);

private:
    ShowModel &m_show;
};
