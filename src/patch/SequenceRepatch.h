#pragma once
// Moving a fixture's stored levels with the fixture: when a fixture gets another start channel,
// every sequence file of the show (each page folder's .ASQ files and the hidden multi-button members
// lying in the show folder itself) has the levels of the old channels moved to the new ones, in
// every step record and in the flag record of the universe the fixture sits in. Nothing else of a
// file changes: the other universes, the timing records and the trailer stay byte for byte.
//
// The ranges are checked before any file is touched, each file's counts are checked against its
// length (a file that does not fit is skipped and named, the others are moved), and each file is
// rewritten through a temporary file, so an interrupted rewrite leaves that file as it was.
#include "platform/SafeFileWriter.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

class SequenceRepatch
{
public:
    struct Report {
        bool refused = false;    // the ranges were refused: no file was touched
        QString refusal;         // why
        QStringList moved;       // files rewritten
        QStringList skipped;     // "<file>: <reason>" for each file left alone on a fault
    };

    // showFolder: Sequences/<show>. calls: how files are written (tests make them fail).
    explicit SequenceRepatch(QString showFolder, const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls())
        : m_showFolder(std::move(showFolder)), m_calls(calls)
    {
    }

    // Channels count within activeUniverse (1 .. 512). oldEnd is not needed: the old range is as long
    // as the new one. The two ranges may not overlap.
    Report moveSequenceData(int oldStart, int newStart, int oldEnd, int newEnd, int activeUniverse) const;

    // The sequence files the move visits: the show folder's own, then each page folder's, by name.
    QStringList sequenceFiles() const;

    // The move inside one file's bytes; false (bytes unchanged) with reason when the counts do not
    // fit the length. changed tells whether the file holds the universe at all.
    static bool moveInBytes(QByteArray &bytes, int oldStart, int newStart, int count, int activeUniverse,
                            bool *changed, QString *reason);

private:
    QString checkRanges(int oldStart, int newStart, int newEnd, int activeUniverse) const;
    void moveFile(const QString &path, int oldStart, int newStart, int count, int activeUniverse,
                  Report &report) const;

    QString m_showFolder;
    const SafeFileWriter::Calls &m_calls;
};
