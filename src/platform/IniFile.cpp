/*
 * Holds an INI file as a list of lines, each with its original bytes and the section, key and
 * value parsed from them. Lookups and edits scan that list, and an edit marks its line dirty.
 * Saving writes untouched lines back byte for byte and rebuilds only the dirty ones, so comments,
 * blank lines and spacing survive. Edits stay in memory until save(); the static read and write
 * each load the file anew for a single key.
 */
#include "platform/IniFile.h"
#include "platform/EngineLock.h"
#include "platform/FileReader.h"

#include "platform/Cp1252.h"

#include <QFile>
#include "platform/SafeFileWriter.h"

namespace {

const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Removes one outer pair of the same quote character. A lone quote or a mixed pair stays as it is.
QString stripQuotes(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

bool isBlank(const QByteArray &raw)
{
    return raw.trimmed().isEmpty();
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

// The section is carried over from the previous line, so rows must be parsed in file order. A line
// that is neither a header nor a key keeps an empty key, which the lookups skip, and lives on
// through its raw bytes.
IniFile::Line IniFile::parseLine(const QByteArray &raw, const Line &previous)
{
    Line line;
    line.raw = raw;
    line.section = previous.section;
    line.inSection = previous.inSection;
    const QString text = Cp1252::toUnicode(raw).trimmed();
    if (text.startsWith(QLatin1Char('['))) {
        // A section may be named after a preset, whose file-safe name may hold "]": the name ends at
        // the last "]" of the line.
        const qsizetype close = text.lastIndexOf(QLatin1Char(']'));
        // "[Wash [1]]" gives "Wash [1]"; without a closing bracket the rest of the line is the
        // name.
        line.section = (close < 0 ? text.mid(1) : text.mid(1, close - 1)).trimmed();
        line.isHeader = true;
        line.inSection = true;
        return line;
    }
    if (text.startsWith(QLatin1Char(';')))
        return line;
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    // The first "=" splits, so "a=b=c" has the key "a" and the value "b=c". A line that starts
    // with "=", or stands before the first header, gets no key.
    if (eq > 0 && line.inSection) {
        line.key = text.left(eq).trimmed();
        line.value = text.mid(eq + 1).trimmed();
    }
    return line;
}

bool IniFile::load(QString *error)
{
    m_lines.clear();
    m_crlf = true;
    {
        // Looking the file up waits for the disk as its read does (a cold cache, a slow stick).
        const EngineLock::SlowWork waitForTheDisk;
        // A missing file counts as an empty one, which lets write() go on to save a new file.
        if (!QFile::exists(m_path))
            return true;
    }
    QByteArray data;
    if (!FileReader::readWhole(m_path, data, error))
        return false;
    // One "\r\n" anywhere makes the whole file CRLF when it is saved. A file without any line
    // break keeps the CRLF default.
    if (data.contains('\n'))
        m_crlf = data.contains("\r\n");
    QList<QByteArray> rows = data.split('\n');
    // A final line break leaves an empty last row. It is dropped because save() ends every line
    // itself, and each load and save would otherwise add a blank line.
    if (!rows.isEmpty() && rows.back().isEmpty())
        rows.removeLast();
    Line previous;
    m_lines.reserve(rows.size());
    for (QByteArray &row : rows) {
        if (row.endsWith('\r'))
            row.chop(1);
        // An editor's UTF-8 byte-order mark must not hide the first section; it stays in the file.
        const bool marked = m_lines.empty() && row.startsWith(Utf8ByteOrderMark);
        previous = parseLine(marked ? row.mid(Utf8ByteOrderMark.size()) : row, previous);
        previous.raw = row;
        m_lines.push_back(previous);
    }
    return true;
}

QByteArray IniFile::lineBytes(const Line &line) const
{
    if (!line.dirty)
        return line.raw;
    // A rebuilt line loses its old spacing: "Level = 5" set to 6 is written as "Level=6".
    if (line.isHeader)
        return '[' + Cp1252::fromUnicode(line.section) + ']';
    return Cp1252::fromUnicode(line.key) + '=' + Cp1252::fromUnicode(line.value);
}

bool IniFile::save(QString *error, const SafeFileWriter::Calls &calls) const
{
    const QByteArray end = m_crlf ? QByteArray("\r\n") : QByteArray("\n");
    QByteArray data;
    for (const Line &line : m_lines)
        data += lineBytes(line) + end;
    return SafeFileWriter::save(m_path, data, error, calls);
}

// Returns the first header of that name, ignoring case. Keys under a later header of the same name
// are therefore not found.
int IniFile::findSection(const QString &section) const
{
    const QString name = section.trimmed();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].isHeader && same(m_lines[i].section, name))
            return int(i);
    }
    return -1;
}

int IniFile::findKey(const QString &section, const QString &key) const
{
    const int header = findSection(section);
    if (header < 0)
        return -1;
    const QString name = key.trimmed();
    for (std::size_t i = std::size_t(header) + 1; i < m_lines.size() && !m_lines[i].isHeader; ++i) {
        if (!m_lines[i].key.isEmpty() && same(m_lines[i].key, name))
            return int(i);
    }
    return -1;
}

// Where a new key of the section goes: after its last line that is not blank, so the blank line
// that separates it from the next section stays where it is.
int IniFile::findSectionEnd(const QString &section) const
{
    const int header = findSection(section);
    if (header < 0)
        return -1;
    int end = header + 1;
    for (std::size_t i = std::size_t(header) + 1; i < m_lines.size() && !m_lines[i].isHeader; ++i) {
        // A line added since the load has no raw bytes and would pass for blank, so dirty lines
        // count as filled. With the header at 4, a key at 5 and a blank line at 6, the result is
        // 6.
        if (m_lines[i].dirty || !isBlank(m_lines[i].raw))
            end = int(i) + 1;
    }
    return end;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return findKey(section, key) >= 0;
}

bool IniFile::containsSection(const QString &section) const
{
    return findSection(section) >= 0;
}

QString IniFile::value(const QString &section, const QString &key, const QString &def) const
{
    const int i = findKey(section, key);
    // Quotes are taken off a stored value but not off the default; the length limit holds for
    // both.
    const QString found = i < 0 ? def : stripQuotes(m_lines[std::size_t(i)].value);
    return found.left(MaxValueLength);
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString name = key.trimmed();
    if (name.isEmpty())
        return;
    QString clean = value;
    // A line break inside a value would be read as a separate line at the next load.
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));

    const int existing = findKey(section, name);
    if (existing >= 0) {
        Line &line = m_lines[std::size_t(existing)];
        line.value = clean;
        line.dirty = true;
        return;
    }
    Line line;
    line.section = section.trimmed();
    line.inSection = true;
    line.dirty = true;
    int at = findSectionEnd(section);
    // For a new section the header goes in last and the key right behind it. The insert position
    // is taken after the header is added, so the insert below appends.
    if (at < 0) {
        Line header = line;
        header.isHeader = true;
        m_lines.push_back(header);
        at = int(m_lines.size());
    } else {
        // The key takes the section's spelling from its header, not the caller's.
        line.section = m_lines[std::size_t(findSection(section))].section;
    }
    line.key = name;
    line.value = clean;
    m_lines.insert(m_lines.begin() + at, line);
}

// Removes the line that value() reads; if the key stands twice in the section, the second one is
// found from then on.
void IniFile::removeKey(const QString &section, const QString &key)
{
    const int i = findKey(section, key);
    if (i >= 0)
        m_lines.erase(m_lines.begin() + i);
}

void IniFile::removeSection(const QString &section)
{
    const int header = findSection(section);
    if (header < 0)
        return;
    // Everything up to the next header goes, including the section's comments and blank lines.
    std::size_t end = std::size_t(header) + 1;
    while (end < m_lines.size() && !m_lines[end].isHeader)
        ++end;
    m_lines.erase(m_lines.begin() + header, m_lines.begin() + std::ptrdiff_t(end));
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        // Names that differ only in case are listed once, in the first spelling and in file order.
        if (line.isHeader && !names.contains(line.section, Qt::CaseInsensitive))
            names.append(line.section);
    }
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    const int header = findSection(section);
    if (header < 0)
        return names;
    for (std::size_t i = std::size_t(header) + 1; i < m_lines.size() && !m_lines[i].isHeader; ++i) {
        if (!m_lines[i].key.isEmpty() && !names.contains(m_lines[i].key, Qt::CaseInsensitive))
            names.append(m_lines[i].key);
    }
    return names;
}

QString IniFile::read(const QString &path, const QString &section, const QString &key,
                      const QString &def)
{
    IniFile ini(path);
    // A failed load is not reported: the caller gets the default, cut to the same length limit.
    if (!ini.load())
        return def.left(MaxValueLength);
    return ini.value(section, key, def);
}

bool IniFile::write(const QString &path, const QString &section, const QString &key,
                    const QString &value, QString *error, const SafeFileWriter::Calls &calls)
{
    IniFile ini(path);
    // Stops before saving when the load fails; otherwise a file that could not be read would be
    // replaced by one holding just this key.
    if (!ini.load(error))
        return false;
    ini.setValue(section, key, value);
    return ini.save(error, calls);
}
