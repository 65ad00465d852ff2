#pragma once
// The show file (.ACF): a plain run of blocks without headers, the per-channel tables first, then
// the fixture types, groups, layout and 3D data, the room objects and wall textures, an extension
// for shows of more than 25 fixture types, and a 793-byte trailer that carries the channel count.
// Numbers little-endian, texts in Windows-1252.
//
// The reader trusts nothing in the file: every count is checked against the bytes that are really
// there before anything is allocated, and a file whose parts do not add up to its length is refused
// with the reason, leaving the caller's show alone.
#include "core/ShowFileContents.h"
#include "platform/SafeFileWriter.h"
#include <QByteArray>
#include <QString>

class ShowFile
{
public:
    static constexpr int TrailerSize = 793;
    static constexpr int ThreeDObjectSize = 558;
    static constexpr int WallTexturesSize = 1588;
    static constexpr int ExtensionHeaderSize = 54;
    static constexpr int ExtensionRecordSize = 420130;
    static constexpr int MaxUniverses = 63;
    static constexpr const char *TrailerMarker = "New Multi Universe Version";
    static constexpr const char *ExtensionMarker = "more that 25 Light Classes";

    // Leading and trailing blanks off (only blanks, as fixed texts are padded with them).
    static QString trimBlanks(const QString &text);

    // Reads a whole file image. On failure returns false with a reason fit for the operator and
    // leaves out in an unspecified state (callers read into a scratch object).
    static bool parse(const QByteArray &bytes, ShowFileContents &out, QString *reason);
    // The file image of a show.
    static QByteArray serialize(const ShowFileContents &contents);

    // Reads path whole and parses it.
    static bool read(const QString &path, ShowFileContents &out, QString *reason);
    // Writes through a temporary file in the same folder and renames it over path, so a failed
    // save leaves the previous file as it was.
    static bool write(const QString &path, const ShowFileContents &contents, QString *reason,
                      const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls());
};
