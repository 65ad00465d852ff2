#pragma once
// INI files the way the console has always kept them: case-insensitive sections and keys,
// "key=value" with blanks trimmed around "=", values in Windows-1252, other lines and comments
// kept in place. Saved whole through a temporary file, so a crash never leaves half a file.
#include "platform/SafeFileWriter.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class IniFile
{
public:
    // Values come back through a 255-character buffer: at most this many characters.
    static constexpr int MaxValueLength = 254;

    explicit IniFile(QString path = {});

    // Reads the file (LF or CRLF). A missing file is an empty INI and not an error; a file that
    // exists and cannot be read is (so that a later save does not wipe it).
    bool load(QString *error = nullptr);
    // Writes the whole file through a temporary file and a rename; the old file stays on failure.
    bool save(QString *error = nullptr, const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls()) const;

    const QString &path() const { return m_path; }

    bool contains(const QString &section, const QString &key) const;
    bool containsSection(const QString &section) const;
    // The stored value cut to MaxValueLength, or def (also cut) when the section or key is missing.
    // One pair of enclosing quotes (" or ') is taken off the stored value.
    QString value(const QString &section, const QString &key, const QString &def = {}) const;
    // Replaces an earlier value or appends the key at the end of its section (the section at the end
    // of the file). Every CR and every LF of the value becomes one blank.
    void setValue(const QString &section, const QString &key, const QString &value);
    void removeKey(const QString &section, const QString &key);
    void removeSection(const QString &section);
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // One-shot helpers: open, read or write, close. A read that fails gives def. A write that cannot
    // be saved returns false, and so does one whose file exists but cannot be read.
    static QString read(const QString &path, const QString &section, const QString &key,
                        const QString &def = {});
    static bool write(const QString &path, const QString &section, const QString &key,
                      const QString &value, QString *error = nullptr,
                      const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls());

private:
    struct Line {
        QByteArray raw;   // the line as read (without its line end), kept for lines we do not own
        QString section;  // for a section header: its name; for a key line: the section it belongs to
        QString key;      // empty for headers, comments and blank lines
        QString value;
        bool isHeader = false;
        bool dirty = false;
        bool inSection = false; // false for the lines above the first section header
    };
    static Line parseLine(const QByteArray &raw, const Line &previous);
    QByteArray lineBytes(const Line &line) const;
    // Like the platform's profile functions, only the first section of a name counts.
    int findSection(const QString &section) const;
    int findKey(const QString &section, const QString &key) const;
    int findSectionEnd(const QString &section) const;

    QString m_path;
    std::vector<Line> m_lines;
    bool m_crlf = true; // the file's own line end; new files get CRLF
};
