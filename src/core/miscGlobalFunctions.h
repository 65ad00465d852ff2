#pragma once
// The shared helpers every subsystem calls: INI access, the field splitter, text replacement,
// file-name cleaning, small text and file operations, the status line and point rotation.
// Paths may be stored with "\" and in any case; the file operations resolve them first.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class Prompter;

namespace miscGlobalFunctions {

// --- settings ------------------------------------------------------------------------------------
// The value, at most 254 characters, or def (cut likewise) when the file, section or key is missing.
QString readIniValue(const QString &file, const QString &section, const QString &key, const QString &def);
// CR and LF in the value become blanks; the file, section and key are created as needed.
// False with the save routine's message (the system's reason) when the file could not be written;
// the failure is logged too.
bool writeIniValue(const QString &file, const QString &section, const QString &key, const QString &value,
                   QString *reason = nullptr);
// ruz.ini [PresetEmbed] mode; 0 when missing. A stored text that is no number gives 0 and *ok false.
int32_t getPresetEmbedMode(const QString &ruzIni, bool *ok = nullptr);
void setPresetEmbedMode(const QString &ruzIni, int32_t mode);

// --- field splitter --------------------------------------------------------------------------------
// Field n (from 1) of text split at delimiter; with n = 0 the field after the one returned last.
// The resume position is the splitter's own: reading fields one by one with n = 0 relies on no one
// else splitting with the same splitter in between (the console keeps the two shared ones). A quote
// text keeps a delimiter inside the first quoted stretch, and its occurrences are removed from the field.
struct TokenState {
    int position = 0;        // 0: not started
    int delimiterLength = 0;

    QString getToken(const QString &text, int n, const QString &delimiter, const QString &quote = {});
};
QString getToken(TokenState &state, const QString &text, int n, const QString &delimiter,
                 const QString &quote = {});

// --- text ------------------------------------------------------------------------------------------
// mode 0 or 1: exact match; 2: any case; negative: each character of find on its own (-1 exact,
// -2 any case). A replacement is never searched again. An empty find changes nothing.
QString replaceText(const QString &text, const QString &find, const QString &replacement, int32_t mode,
                    bool *changed = nullptr);
// Which harmless characters stand in: presets keep their old file names ("/" -> "+"), sequence
// buttons have always shown "/" as "&", and so take "&" for every character a name cannot hold.
enum class SafeNameStyle { Preset, Sequence };
// Characters no Windows or Linux file name may hold (< > : " / \ | ? * and control characters)
// become harmless ones; text is changed in place (blanks kept), the result is returned without
// leading and trailing blanks. A name that is then empty or only dots names no file of its own
// (it would be the folder itself or its parent): the result is empty, and callers refuse it.
QString makeSafeFileName(QString &text, SafeNameStyle style = SafeNameStyle::Preset);
// A name chosen in a save dialog with the file kind's extension ("ACF", in any case) added unless it
// ends in it already. A dot inside a name ("Friday 13.12", "LED Bar 2.0") starts no extension of ours:
// saved as typed, the file would be one that no load dialog, page or library offers.
QString withExtension(const QString &path, const QString &extension);
int countCharacter(const QString &text, const QString &character);
// Drops leading and trailing characters of code 32 or less.
QString trimControlCharacters(const QString &text);
// "U:2 CH:1" for channel 513.
QString channelToUniverseText(int32_t channel);

// --- files -----------------------------------------------------------------------------------------
bool isDirectory(const QString &path);
// To the desktop trash so that it can be brought back, or, where the system has no usable trash,
// into the Trash folder of the data root dataRoot; false with the reason in *error.
bool sendToRecycleBin(const QString &path, const QString &dataRoot, bool silent = true, QString *error = nullptr);
// Copies the ordinary files of source into destination, replacing files of the same name; each
// file that cannot be copied is reported ("Error copying file ...") and skipped. Returns the count copied.
int copyFolderFiles(const QString &source, const QString &destination, Prompter &prompter);
// The whole of a file; false with the reason when it cannot be read whole or names no plain file (a
// folder, a named pipe, a device).
bool readWholeFile(const QString &path, QByteArray &bytes, QString *error = nullptr);
// Copies one file over another of the same name; false with the reason.
using FileCopier = std::function<bool(const QString &from, const QString &to, QString *error)>;
bool copyFileReplacing(const QString &from, const QString &to, QString *error = nullptr);
// Copies the whole tree below source into destination (made as needed), merging folders and
// replacing files of the same name; files of destination that source lacks stay. Links are not
// followed. Asks nothing: returns each source file (or folder) that could not be copied, with the
// reason after ": ". A missing source is nothing to copy. copier: copyFileReplacing when empty.
QStringList copyFolderTree(const QString &source, const QString &destination, const FileCopier &copier = {});
// The playback a sequence file (.ASQ) was saved for: 1 to 7 as stored, 1 for anything else,
// 0 for no file (or one too short to hold the number).
int32_t readSequencePlaybackNumber(const QString &path);

// --- geometry --------------------------------------------------------------------------------------
// Rotation of (x, y) about (centre, centre) by angle radians, rounded half to even.
int rotatePointX(int x, int y, int centre, float angle);
int rotatePointY(int x, int y, int centre, float angle);

} // namespace miscGlobalFunctions
