#pragma once
// The list files of multi buttons (.MUL) and AutoPilot buttons (.ATO): records of 768 bytes, one per
// entry, no header. Texts in Windows-1252, blank-padded; truth values 16-bit (-1 true); numbers
// little-endian; reserved fields zero.
//
//   0  name (512)   512 reserved (40, zero)   552 page (128)   680 reserved (20, zero)
//   700 beatBool   702 timeBool   704 theBeat   708 theTime   712 sequenceType (99: a member saved
//   for the multi itself)   716 reserved (50, zero)   766 releaseActive
#include "pages/clsSequence.h"
#include "platform/SafeFileWriter.h"
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class MultiSequenceFile
{
public:
    static constexpr int RecordLength = 768;
    using List = std::vector<std::shared_ptr<clsSequence>>;

    static QByteArray record(const clsSequence &entry, bool hiddenMultiType);
    // One entry from a whole record (texts keep their trailing blanks, as stored).
    static std::shared_ptr<clsSequence> entry(const QByteArray &record, bool withType);
    // True when the record is one the writer could have made: reserved areas zero, truth values 0 or
    // -1, texts without control bytes.
    static bool isEntry(const QByteArray &record);
    // The whole list; a missing or empty file gives an empty list, a short last piece is no entry.
    // A file that cannot be read, or holds a record that is no entry, gives an empty list and the
    // reason in error (a missing file is no error).
    static List read(const QString &path, bool withType, QString *error = nullptr);
    // Writes through the one save routine: a failed save leaves the old file whole and names the
    // system's reason.
    static bool write(const QString &path, const List &list, bool hiddenMultiType, QString *error = nullptr,
                      const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls());
};
