#pragma once
// The sequence file (.ASQ): records of 608 bytes, no header. Per universe block the step records
// of steps 1 .. N and one flag record, then N timing records, then a trailer. Every reader and
// writer of sequence files goes through this class, so the layout lives in one place.
//
// Reading checks the counts against the file size before anything is allocated: a file that
// cannot hold the records its counts promise is refused, whatever its counts say. Writing goes
// through a temporary file and a rename, so a failed save never leaves half a sequence.
#include "platform/SafeFileWriter.h"
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class SequenceFile
{
public:
    static constexpr int RecordSize = 608;
    static constexpr int Slots = 512;
    static constexpr int SceneNameLength = 50;
    static constexpr int TriggerTextLength = 30;
    static constexpr int CommandTextLength = 512;
    static inline const QByteArray TimingMarker = QByteArrayLiteral("IsNewSequenc");

    // The record that ends a universe block (and, with zero levels, the trailer).
    struct FlagRecord {
        std::array<uint8_t, Slots> marks{}; // 255: the sequence uses the channel
        float fadeUpTime = 0;               // fade-from-current up time
        QString fadeDownText;               // fade-from-current down time as text (50 characters)
        int16_t marker = -1;                // -1 in a flag record
        int16_t fadeFromCurrent = 0;        // -1 = the sequence starts with a crossfade
        int32_t universes = 1;
        QString triggerText = QStringLiteral("1"); // "1" Auto, "0" Play, "2" Audio (30 characters)
    };

    struct UniverseBlock {
        std::vector<uint8_t> levels;     // step by step, 512 levels each
        std::vector<float> extraValues;  // one per step
        std::vector<QString> sceneNames; // one per step, all 50 characters
        FlagRecord flag;

        const uint8_t *stepLevels(int step) const { return levels.data() + size_t(step - 1) * Slots; }
        uint8_t *stepLevels(int step) { return levels.data() + size_t(step - 1) * Slots; }
    };

    struct TimingRecord {
        float fadeUp = 0, fadeDown = 0, delayUp = 0, delayDown = 0, follow = 0;
        int32_t nextStep = 0;
        int16_t waitForGo = 0;
        bool marked = true; // carries "IsNewSequenc"; only marked records are taken
        QString commandText; // all 512 characters
    };

    // Record 1's sequence-wide fields.
    int16_t stepCount = 0;
    int16_t useSequenceFadeTime = 0;
    int16_t useMotionfade = 0;
    QString targetPlayback = QStringLiteral("0"); // 30 characters
    int32_t universeCount = 1;                    // from the trailer

    std::vector<UniverseBlock> blocks;  // universeCount of them
    std::vector<TimingRecord> timing;   // stepCount of them

    // An empty sequence of n steps over u universes, every field as a fresh save writes it.
    static SequenceFile blank(int steps, int universes);

    // Reads and checks a whole file. A file of 0 bytes is an empty file (isEmptyFile), not an error.
    // On failure *error describes what is wrong and out is left as it was.
    static bool read(const QString &path, SequenceFile &out, QString *error, bool *isEmptyFile = nullptr);
    static bool fromBytes(const QByteArray &bytes, SequenceFile &out, QString *error);

    QByteArray toBytes() const;
    // Writes the whole file through a temporary file and a rename.
    bool write(const QString &path, QString *error,
               const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls()) const;

    // The trigger type a trigger text selects: "true" 1, "false" 0, else its number, rounded (-1, no
    // trigger, when the number is beyond int).
    static int triggerTypeFromText(const QString &text);
    // The preferred playback of the sequence (record 1's target), as the number it holds.
    double targetPlaybackValue() const;

    // Rewrites only the trigger text of the last universe's flag record. The counts are taken from
    // the file itself, and the record must be a flag record; otherwise the file is left alone.
    static bool rewriteTriggerText(const QString &path, const QString &triggerText, QString *error,
                                   const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls());

    static int recordCount(int steps, int universes) { return universes * (steps + 1) + steps + 1; }
};
