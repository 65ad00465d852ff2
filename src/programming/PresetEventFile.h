#pragma once
// The preset events file (.UQF) beside a sequence file: no header, one record of 1,416 bytes per
// event, little-endian numbers, texts in Windows-1252 padded with blanks and cut at their width.
//
//   0    32  event type              1188   4  number of events (the same in every record)
//   32 1024  fixture numbers         1192 128  nine shape values, each followed by ","
//   1056 128 event name              1320  64  record mark "1" (other marks: record skipped)
//   1184  4  step number             1384  32  reserved, zero
//
// Reading takes the count of the first record and never reads past the end of the file. Writing
// goes through the console's one save routine, so a failed save leaves the old file whole.
#include "platform/SafeFileWriter.h"
#include "programming/clsEvent.h"
#include <QByteArray>
#include <QString>

class PresetEventFile
{
public:
    static constexpr int RecordSize = 1416;

    // The same folder and base name as the sequence, with ".UQF".
    static QString companionPath(const QString &sequencePath);

    // stepLimit is the step count of the playback whose sequence is saved: an event beyond its last
    // step is written on the last step. A playback without steps (stepLimit below 1) keeps the
    // events' own steps, so that they are not all moved onto step 0.
    static QByteArray toBytes(const EventCollection &events, int stepLimit);
    static bool write(const QString &path, const EventCollection &events, int stepLimit, QString *error,
                      const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls());

    // The events of the file, in file order. A missing or empty file gives none, without error.
    // A file shorter than its count promises gives its whole records, and *error says it was cut
    // short. On a damaged record (a shape value beyond a Long) the answer is false, *error says what
    // is wrong and out holds the events read before it.
    static bool read(const QString &path, EventCollection &out, QString *error);
    static bool fromBytes(const QByteArray &bytes, EventCollection &out, QString *error);

    // "x,y,offset,direction,speed,xSize,ySize,left,top," (the shape values field).
    static QString shapeValuesText(const clsEvent &event);
};
