#pragma once
// Regenerates every sequence assigned to a button from its stored preset events (Main's
// clkRefreshSequences_Click): offers a backup first, asks for confirmation, then, with the master
// frame clock stopped, hands each sequence's preset-event file to the preset library. The clock
// always runs again and the progress window always closes, whatever a sequence does.
//
// Only entries that name a sequence inside the Sequences folder are handed over: an entry too short
// to carry an extension, or one that climbs out of the folder, is passed over.
#include <QString>

class Console;

class SequenceRegeneration
{
public:
    static inline const QString BackupQuestion =
        QStringLiteral("Would you like to Backup current show before you alter sequences?");
    static inline const QString ConfirmQuestion = QStringLiteral(
        "Are you sure you would like to Regenerate All assigned Sequences with Palette Preset Data.");
    static inline const QString WaitText =
        QStringLiteral("Writing Sequences, Please Wait. This Process Could take up to 5 Minutes.");
    static inline const QString UpdatingText = QStringLiteral("Updating the Sequence Information... Please Wait.");

    // The progress window.
    class Progress
    {
    public:
        virtual ~Progress() = default;
        virtual void open(int maximum, const QString &text) = 0;
        virtual void advance(int value, const QString &text) = 0;
        virtual void close() = 0;
    };

    explicit SequenceRegeneration(Console &console) : m_console(console) {}
    void clkRefreshSequences_Click(Progress &progress);

private:
    void rewriteAll(Progress &progress);
    Console &m_console;
};
