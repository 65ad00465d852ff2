#pragma once
// The fade error log "fadeErrorLog.txt" in the data root: one line per failure of a playback's
// crossfade or fade calculation. A failure that repeats on every tick must not fill the disk, so
// the file stops growing at MaxBytes (the caller also writes an unchanged line once per transition).
#include <QString>
#include <cstdint>

class FadeErrorLog
{
public:
    static constexpr int64_t MaxBytes = 1024 * 1024;

    // Empty: failures only go to the program log.
    void setPath(const QString &path) { m_path = path; }
    const QString &path() const { return m_path; }

    // "<step> ,<sequence file>,<description>,<dimmer>,<source>" and CR LF, in Windows-1252.
    static QString line(int currentStep, const QString &sequenceFile, const QString &description, int dimmer,
                        const QString &source);
    // Appends the line; false when it was not written (no path, file full, or not writable).
    bool append(const QString &line) const;

private:
    QString m_path;
};
