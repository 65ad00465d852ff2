#pragma once
// The step memory of one playback and its sequence files: sizing the memory before anything of a load
// changes, reading a .ASQ file into it (the timing kept when the stored times are off), and writing it
// back. Owned by its Playback (Playback::loader()).
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

class Playback;
class SequenceFile;

class PlaybackLoader
{
public:
    explicit PlaybackLoader(Playback &playback) : m_playback(playback) {}

    // The most step memory one playback may hold: every channel of the show for every step, four
    // bytes a level. A 2,000-step sequence in a 63-universe show takes 246 MiB; a sequence of the
    // format's 32,767 steps there would take 4 GiB, and zero-filling that on a computer without it
    // ends the console (the system kills it) rather than failing the allocation. Past this limit a
    // load is refused like a failed allocation.
    static constexpr std::size_t DefaultStepMemoryLimit = std::size_t(1) << 30;
    void setStepMemoryLimit(std::size_t bytes) { m_stepMemoryLimit = bytes; }
    // Makes room for steps (0 .. steps + 5) before anything of a load changes. On failure nothing
    // changes and reason says why (the limit, or the system had no memory).
    bool reserveStepMemory(int steps, QString *reason);
    void reDimForStepCount(int channelCountUnused, int steps);
    void setMaxSequenceSteps(int steps);
    void loadSeqenceIntoMemory(const QString &fileNameSeq, int crossFade);
    // The level records of memory as a sequence file: what a save writes. saveMode 0 or below keeps
    // every owned channel, 1 only pan and tilt, 2 all but pan and tilt (the others are given back).
    SequenceFile toSequenceFile(int playBackToSaveTo, const QString &autoPlay, int saveMode);
    bool writeSequenceFile(const QString &path, int playBackToSaveTo, const QString &autoPlay, int saveMode,
                           QString *error);
    void saveUseSequenceFadetime();
    void SaveUseSequenceFadetimeShort();
    void dropKeptTiming(int step);
    // The fade-from-current flag of the loaded sequence file; setStatus also takes it over.
    bool getFadeStatus(bool setStatus);
    void sizeStepMemory(int steps);
    void refreshBlockFromFile(const SequenceFile &file, int block, const std::vector<uint8_t> &patched,
                              double dimmerFactor);
    std::vector<uint8_t> patchedChannels() const;
    int blocksThatFit(const SequenceFile &file) const;
    void reportLoadFailure(const QString &text) const;

private:
    friend class Playback;
    std::vector<int32_t> resizedLevels(std::size_t count, int stride) const;
    void fitChannelArrays();
    void applySequence(const SequenceFile &file, int crossFade, bool sameFile);
    void applyLevelBlock(const SequenceFile &file, int block, const std::vector<uint8_t> &patched);
    void applyFlagRecord(const SequenceFile &file, int block, int crossFade);
    void applyTimingRecords(const SequenceFile &file);
    void keepLevelsNotOwned(SequenceFile &fresh, const SequenceFile &stored, const std::vector<int16_t> &owners) const;
    std::size_t m_stepMemoryLimit = DefaultStepMemoryLimit;
    Playback &m_playback;
};
