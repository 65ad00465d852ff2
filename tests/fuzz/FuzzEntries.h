#pragma once
// One entry per reader of stored data, fed any bytes. The libFuzzer targets (scripts/fuzz, built with
// clang and the address and undefined-behaviour sanitizers) call these, and so does the replay test of
// the ordinary build, which runs the saved corpus and every crash reproducer: a mended fault stays
// mended. An entry aborts when a reader breaks its own promise (a file it accepted that its writer
// cannot write back), so that the fuzzer and the replay both see it.
#include <cstddef>
#include <cstdint>
#include <span>

namespace fuzz
{

using Entry = int (*)(const uint8_t *data, std::size_t size);

struct Target {
    const char *name; // also the folder name under tests/fuzz/corpus and tests/fuzz/crashes
    Entry entry;
};

int showFile(const uint8_t *data, std::size_t size);      // .ACF
int sequenceFile(const uint8_t *data, std::size_t size);  // .ASQ, read, then loaded and run
int sequenceRepatch(const uint8_t *data, std::size_t size); // .ASQ, its levels moved with a repatched fixture
int profileFile(const uint8_t *data, std::size_t size);   // .FIX
int iniFile(const uint8_t *data, std::size_t size);       // ruz.ini and the universes kept there
int eepromUserArea(const uint8_t *data, std::size_t size); // the interface's EEPROM image
int listFile(const uint8_t *data, std::size_t size);      // .MUL and .ATO
int presetFile(const uint8_t *data, std::size_t size);    // .USF, read and rewritten after a fixture removal
int presetEventFile(const uint8_t *data, std::size_t size); // .UQF beside a sequence
int dmxInputProfile(const uint8_t *data, std::size_t size); // .ADI
int scheduleFile(const uint8_t *data, std::size_t size);    // .ASC, into the Scheduler's rows and the timeline
int ddlProfile(const uint8_t *data, std::size_t size);    // a DDL text profile, imported into the editor
int httpRequests(const uint8_t *data, std::size_t size);  // what a web remote client sends
int artNetIn(const uint8_t *data, std::size_t size);      // a datagram on the Art-Net socket
int shapeFile(const uint8_t *data, std::size_t size);     // .ASH, applied and previewed
int rgbProfile(const uint8_t *data, std::size_t size);    // .ACP, a colour chase's colours and settings
int mediaNotes(const uint8_t *data, std::size_t size);    // a media step's command and notes, on the video layers
int model3ds(const uint8_t *data, std::size_t size);     // a prop's .3ds model, through the model loader
int gifFile(const uint8_t *data, std::size_t size);      // a matrix library GIF, cut into frames and each decoded
int pictureFile(const uint8_t *data, std::size_t size);  // a file in the matrix libraries and as the layout's background
int restoreJournal(const uint8_t *data, std::size_t size); // Restore.journal, read at start-up

std::span<const Target> targets();

} // namespace fuzz
