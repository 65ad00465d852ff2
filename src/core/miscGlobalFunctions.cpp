#include "core/miscGlobalFunctions.h"

#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/libParsePath.h"
#include "platform/FileReader.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/SafeFileWriter.h"
#include "platform/Trash.h"
#include "platform/EngineLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcSettings, "calvero.settings")

namespace miscGlobalFunctions {

namespace {

// Texts longer than this count as empty in the field splitters (their positions are 16-bit).
constexpr int MaxSplitLength = 32767;

// Place (from 1) of find in text at or after start, 0 when there is none.
int inStr(int start, const QString &text, const QString &find,
          Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    if (start < 1 || start > text.size())
        return 0;
    return int(text.indexOf(find, start - 1, cs)) + 1;
}

// The characters from place start (from 1), count of them; empty for a negative count.
QString mid(const QString &text, int start, int count)
{
    if (count < 0 || start < 1)
        return {};
    return text.mid(start - 1, count);
}

QString replaceEach(QString text, const QString &find, const QString &replacement,
                    Qt::CaseSensitivity cs, bool &changed)
{
    int place = inStr(1, text, find, cs);
    while (place > 0) {
        text = text.left(place - 1) + replacement + text.mid(place - 1 + find.size());
        changed = true;
        place = inStr(place + int(replacement.size()), text, find, cs);
    }
    return text;
}

} // namespace

// --- settings ------------------------------------------------------------------------------------

QString readIniValue(const QString &file, const QString &section, const QString &key, const QString &def)
{
    return IniFile::read(file, section, key, def.left(IniFile::MaxValueLength))
        .left(IniFile::MaxValueLength);
}

bool writeIniValue(const QString &file, const QString &section, const QString &key, const QString &value,
                   QString *reason)
{
    QString oneLine = value;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A setting is written as the operator changes it, from any window: a failed write (a full disk)
    // is logged with its reason, the console carries on with the value in memory, and a caller that
    // can tell the operator gets the reason.
    QString why;
    if (IniFile::write(file, section, key, oneLine, &why))
        return true;
    qCWarning(lcSettings).noquote() << "cannot keep" << section << key << "in" << file << ":" << why;
    if (reason)
        *reason = why;
    return false;
}

int32_t getPresetEmbedMode(const QString &ruzIni, bool *ok)
{
    const auto mode = NumberText::wholeNumberRounded<int32_t>(
        readIniValue(ruzIni, QStringLiteral("PresetEmbed"), QStringLiteral("mode"), QStringLiteral("0")));
    if (ok)
        *ok = mode.has_value();
    return mode.value_or(0);
}

void setPresetEmbedMode(const QString &ruzIni, int32_t mode)
{
    // The general number-to-text form: a blank before a number that is not negative.
    const QString text = (mode >= 0 ? QStringLiteral(" ") : QString()) + QString::number(mode);
    writeIniValue(ruzIni, QStringLiteral("PresetEmbed"), QStringLiteral("mode"), text);
}

// --- field splitter --------------------------------------------------------------------------------

QString getToken(TokenState &state, const QString &text, int n, const QString &delimiter,
                 const QString &quote)
{
    if (n < 0)
        return {};
    const int length = text.size() > MaxSplitLength ? 0 : int(text.size());
    if ((n == 0 && state.position > length) || length == 0) {
        state.position = 0;
        return {};
    }
    if (n > 0 || state.position == 0) {
        state.position = 1;
        state.delimiterLength = int(delimiter.size());
    }
    QString field;
    int count = 0;
    for (;;) {
        int found = inStr(state.position, text, delimiter);
        if (!quote.isEmpty()) {
            const int quoteStart = inStr(state.position, text, quote);
            const int quoteEnd = inStr(quoteStart + 1, text, quote);
            if (quoteStart < found && found < quoteEnd)
                found = inStr(quoteEnd, text, delimiter);
        }
        if (found < state.position)
            found = length + state.delimiterLength;
        bool done = n == 0;
        if (n > 0)
            done = ++count == n;
        if (done)
            field = mid(text, state.position, found - state.position);
        state.position = found + state.delimiterLength;
        if (done)
            break;
    }
    if (!quote.isEmpty())
        field = replaceText(field, quote, QString(), 1);
    return field;
}

QString TokenState::getToken(const QString &text, int n, const QString &delimiter, const QString &quote)
{
    return miscGlobalFunctions::getToken(*this, text, n, delimiter, quote);
}

// --- text ------------------------------------------------------------------------------------------

QString replaceText(const QString &text, const QString &find, const QString &replacement, int32_t mode,
                    bool *changed)
{
    bool replaced = false;
    QString result = text;
    if (mode == 0)
        mode = 1;
    if (!find.isEmpty()) {
        const int compare = mode > 0 ? mode - 1 : -mode - 1;
        const Qt::CaseSensitivity cs = compare == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
        if (mode > 0) {
            result = replaceEach(result, find, replacement, cs, replaced);
        } else {
            for (const QChar c : find)
                result = replaceEach(result, QString(c), replacement, cs, replaced);
        }
    }
    if (changed)
        *changed = replaced;
    return result;
}

QString makeSafeFileName(QString &text, SafeNameStyle style)
{
    static const char *const pairs[][2] = {{"<", "{"}, {">", "}"}, {":", ";"}, {"/", "+"}, {"\\", "]"},
                                           {"|", "!"}, {"?", "&"}, {"*", "@"}, {"\"", "'"}};
    const bool sequence = style == SafeNameStyle::Sequence;
    for (const auto &pair : pairs)
        text.replace(QLatin1String(pair[0]), sequence ? QStringLiteral("&") : QString::fromLatin1(pair[1]));
    // Control characters cannot stand in a Windows file name and break listings here.
    for (QChar &c : text)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = sequence ? QLatin1Char('&') : QLatin1Char(' ');
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    const QString result = text.mid(start, end - start);
    if (result.count(QLatin1Char('.')) == result.size())
        return {};
    return result;
}

QString withExtension(const QString &path, const QString &extension)
{
    if (QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + extension;
}

int countCharacter(const QString &text, const QString &character)
{
    if (character.size() != 1)
        return 0;
    return int(text.count(character[0]));
}

QString trimControlCharacters(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start].unicode() <= 32)
        ++start;
    while (end > start && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(start, end - start);
}

QString channelToUniverseText(int32_t channel)
{
    const int32_t universe = (channel - 1) / 512 + 1;
    const int32_t slot = (channel - 1) % 512 + 1;
    return QStringLiteral("U:%1 CH:%2").arg(universe).arg(slot);
}

// --- files -----------------------------------------------------------------------------------------

bool isDirectory(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(Paths::resolve(path)).isDir();
}

bool sendToRecycleBin(const QString &path, const QString &dataRoot, bool silent, QString *error)
{
    Q_UNUSED(silent) // the desktop trash shows no progress either way
    return Trash::moveToTrash(Paths::resolve(path), error, dataRoot);
}

int copyFolderFiles(const QString &source, const QString &destination, Prompter &prompter)
{
    // Files only, nothing of the engine: the copy runs with the engine lock let go (the windows' events
    // let in below take it for as long as each handler runs).
    const EngineLock::SlowWork copying;
    const QDir from(Paths::resolve(source));
    const QString to = Paths::resolve(destination);
    int copied = 0;
    const QStringList names = from.entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (copyFileReplacing(from.filePath(name), QDir(to).filePath(name)))
            ++copied;
        else
            prompter.message(QStringLiteral("Error copying file ") + name, Prompter::Buttons::Ok);
        // A long copy must not freeze the windows.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return copied;
}

bool readWholeFile(const QString &path, QByteArray &bytes, QString *error)
{
    return FileReader::readWhole(path, bytes, error);
}

bool copyFileReplacing(const QString &from, const QString &to, QString *error)
{
    QByteArray bytes;
    // The copy replaces the target whole or not at all, like every other file the console writes.
    return readWholeFile(from, bytes, error) && SafeFileWriter::save(to, bytes, error);
}

QStringList copyFolderTree(const QString &source, const QString &destination, const FileCopier &copier)
{
    const EngineLock::SlowWork copying; // files only: the engine let go (nothing where it is let go already)
    const FileCopier copy = copier ? copier : FileCopier(copyFileReplacing);
    QStringList failed;
    const QDir from(source);
    if (!from.exists())
        return failed;
    if (!QDir().mkpath(destination))
        return {source + QStringLiteral(": cannot create ") + destination};
    const QDir to(destination);
    const auto filter = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks;
    for (const QFileInfo &entry : from.entryInfoList(filter, QDir::Name)) {
        // What an interrupted save left behind is no file of the show.
        if (SafeFileWriter::isTemporaryName(entry.fileName()))
            continue;
        // A file or folder of the same name in another letter case is the same one: it is
        // replaced or merged into, never put beside it where nothing would look for the copy.
        const QString target = Paths::resolveIn(to.path(), entry.fileName());
        if (entry.isDir()) {
            failed += copyFolderTree(entry.filePath(), target, copy);
            continue;
        }
        QString error;
        if (!copy(entry.filePath(), target, &error))
            failed.push_back(entry.filePath() + QStringLiteral(": ") + error);
    }
    return failed;
}

int32_t readSequencePlaybackNumber(const QString &path)
{
    constexpr int RecordSize = 608;
    constexpr int FieldOffset = 578;
    constexpr int FieldSize = 30;
    if (path.isEmpty() || path == QLatin1String("*.ASQ")
        || libParsePath::parsePath(path, 6) == QLatin1String("*.ASQ"))
        return 0;
    QFile file(Paths::resolve(path));
    // Less than half a record holds no playback number at all.
    if (!file.exists() || file.size() <= RecordSize / 2 || !file.open(QIODevice::ReadOnly))
        return 0;
    QByteArray record = file.read(RecordSize);
    if (record.size() < RecordSize)
        record.append(RecordSize - record.size(), '\0');
    const double value = NumberText::leadingNumber(QString::fromLatin1(record.mid(FieldOffset, FieldSize)));
    if (value > 0 && value < 8)
        return int32_t(roundHalfEven(value));
    return 1;
}

// --- geometry --------------------------------------------------------------------------------------

int rotatePointX(int x, int y, int centre, float angle)
{
    const double a = angle;
    return int(roundHalfEven(std::cos(a) * (x - centre) - std::sin(a) * (y - centre) + centre));
}

int rotatePointY(int x, int y, int centre, float angle)
{
    const double a = angle;
    return int(roundHalfEven(std::sin(a) * (x - centre) + std::cos(a) * (y - centre) + centre));
}

} // namespace miscGlobalFunctions
