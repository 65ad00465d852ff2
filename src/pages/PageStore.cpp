/*
 * Keeps a show's pages on disk: each page is a folder below Sequences/ and the show name, each
 * button a file whose extension tells its kind, and places, groups and flags lie in the page's
 * pageSetting.ini. Paths build on one another, from data root to show, page and settings file, so
 * the data root and the show name are what decides where a call works. The methods read the files
 * anew at each call and keep no copy in memory. Changing calls check names first, then touch the
 * disk, and report a failure as false with a text in error.
 */
#include "pages/PageStore.h"
#include "core/NumberText.h"
#include "core/miscGlobalFunctions.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString SettingFile = QStringLiteral("pageSetting.ini");

// QString::number ignores the locale, so the decimal point is "." whatever the system uses.
// Fifteen digits drop rounding noise: 0.1 + 0.2 is stored as 0.3, and 2520.0 as 2520.
QString numberText(double v)
{
    return QString::number(v, 'g', 15);
}

// Stored numbers may carry "," as the decimal point; anything unreadable counts as 0.
double readNumber(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return NumberText::wholeNumber(t).value_or(0);
}
} // namespace

// Each extension is four characters long with its dot; listButtons relies on that when it cuts the
// names.
QString PageStore::extension(Kind kind)
{
    switch (kind) {
    case Kind::Sequence: return QStringLiteral(".asq");
    case Kind::AutoPilot: return QStringLiteral(".ato");
    case Kind::Multi: return QStringLiteral(".mul");
    case Kind::Timeline: return QStringLiteral(".asc");
    }
    return {};
}

// The first word of the state carries the kind, and kindOfState reads it back, so the texts here,
// in onState and in kindOfState have to change together.
QString PageStore::offState(Kind kind)
{
    switch (kind) {
    case Kind::Sequence: return QStringLiteral("off");
    case Kind::AutoPilot: return QStringLiteral("auto off");
    case Kind::Multi: return QStringLiteral("multi off");
    case Kind::Timeline: return QStringLiteral("timeline off");
    }
    return {};
}

QString PageStore::onState(Kind kind)
{
    switch (kind) {
    case Kind::Sequence: return QStringLiteral("on");
    case Kind::AutoPilot: return QStringLiteral("auto on");
    case Kind::Multi: return QStringLiteral("multi on");
    case Kind::Timeline: return QStringLiteral("timeline on");
    }
    return {};
}

// Only the beginning is compared, with regard to case, so "auto on" and "auto off" both give
// AutoPilot. Plain "on" and "off", an empty text and an unknown one all count as Sequence.
PageStore::Kind PageStore::kindOfState(const QString &state)
{
    if (state.startsWith(QLatin1String("auto")))
        return Kind::AutoPilot;
    if (state.startsWith(QLatin1String("multi")))
        return Kind::Multi;
    if (state.startsWith(QLatin1String("timeline")))
        return Kind::Timeline;
    return Kind::Sequence;
}

QString PageStore::sequencesFolder() const
{
    return Paths::resolveIn(m_dataRoot, QStringLiteral("Sequences"));
}

QString PageStore::showFolder() const
{
    return Paths::resolveIn(sequencesFolder(), m_showName);
}

QString PageStore::pageFolder(const QString &page) const
{
    return Paths::resolveIn(showFolder(), page);
}

QString PageStore::pageSettingFile(const QString &page) const
{
    return Paths::resolveIn(pageFolder(page), SettingFile);
}

QString PageStore::statusFile() const
{
    return showFile(QStringLiteral("shortcutsStatus.ini"));
}

QString PageStore::showFile(const QString &name) const
{
    return Paths::resolveIn(showFolder(), name);
}

// The show's folder lies below Sequences/: a show name such as ".." never makes the pages touch
// anything else of the data root.
bool PageStore::hasShowFolder() const
{
    // The trimmed text is what is compared, so " .. " is refused like "..". A separator anywhere
    // refuses the name as well: "Tour/Night" would otherwise name a folder one level deeper.
    const QString name = m_showName.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        m_showName.contains(QLatin1Char('/')) || m_showName.contains(QLatin1Char('\\')))
        return false;
    return Paths::isInside(sequencesFolder(), showFolder());
}

QStringList PageStore::listPages() const
{
    if (!hasShowFolder())
        return {};
    // QDir::Hidden is not among the filters, so folders the system counts as hidden do not show up
    // as pages.
    return QDir(showFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// Gives the names without extension, sorted without regard to case; a page folder that does not
// exist gives an empty list.
QStringList PageStore::listButtons(const QString &page, Kind kind) const
{
    const QDir dir(pageFolder(page));
    const QStringList files = dir.entryList({QStringLiteral("*") + extension(kind)}, QDir::Files,
                                            QDir::Name | QDir::IgnoreCase);
    QStringList names;
    // QDir matches name filters without regard to case, so "Intro.ASQ" is found by "*.asq" too.
    // Cutting four characters instead of searching for the extension text works for either
    // spelling and leaves "Intro".
    for (const QString &f : files)
        names << f.left(f.size() - 4);
    return names;
}

// The extension comes out as ".ASQ" whatever its case on disk: "Intro.asq" is listed as
// "Intro.ASQ".
QStringList PageStore::sequenceFiles(const QString &page) const
{
    QStringList files;
    for (const QString &name : listButtons(page, Kind::Sequence))
        files << name + QStringLiteral(".ASQ");
    return files;
}

// Makes sure that the show has at least one page, creating the show's folder if need be. A show
// without files gets an empty "Page 1". The error pointer must not be null.
bool PageStore::ensureFirstPage(QString *error) const
{
    if (!hasShowFolder()) {
        *error = QStringLiteral("Bad file name or number: the show name ") + m_showName;
        return false;
    }
    const QDir show(showFolder());
    if (!show.exists() && !QDir().mkpath(show.path())) {
        *error = QStringLiteral("Path not found: ") + show.path();
        return false;
    }
    // One page is enough to stop here, so files lying directly in the folder of a show that has
    // pages are not copied again at each call.
    if (!listPages().isEmpty())
        return true;
    // A show from before the pages keeps its sequences in its own folder: they become "Page 1". The
    // page is filled in a hidden folder, each file through the save routine, and takes its name only
    // once every file is there: a failure (a full disk) is told, leaves no half page, and the next
    // try goes on from the files already copied.
    const QString filling = show.filePath(FillingFirstPage);
    if (!QDir().mkpath(filling)) {
        *error = QStringLiteral("Path/File access error: ") + filling;
        return false;
    }
    // The files are copied, not moved: the originals stay in the show's folder.
    for (const QFileInfo &f : show.entryInfoList(QDir::Files)) {
        const QString target = QDir(filling).filePath(f.fileName());
        QString why;
        // A target that exists is taken as finished by an earlier try; this is what lets a
        // repeated call go on where the last one stopped.
        if (!QFileInfo::exists(target) && !miscGlobalFunctions::copyFileReplacing(f.filePath(), target, &why)) {
            *error = QStringLiteral("Path/File access error: ") + why;
            return false;
        }
    }
    // From this rename on listPages finds the page, and later calls end at the check above. The
    // rename works on a copy of the QDir because show is const and QDir::rename is not.
    if (!QDir(show).rename(FillingFirstPage, QStringLiteral("Page 1"))) {
        *error = QStringLiteral("Path/File access error: ") + show.filePath(QStringLiteral("Page 1"));
        return false;
    }
    return true;
}

// Turns typed text into a folder name: "Act 1.2/3" becomes "Act 1,2&3". It does not check the
// result; an empty name or a backslash passes through and is refused by checkNewPageName.
QString PageStore::pageFolderName(const QString &typed)
{
    QString name = typed;
    name.replace(QLatin1Char('.'), QLatin1Char(','));
    name.replace(QLatin1Char('/'), QLatin1Char('&'));
    return name;
}

// Names that differ only in case count as the same page, so "intro" is refused beside "Intro" even
// on a file system that could hold both. The show's folder must exist already, since mkdir makes a
// single level.
bool PageStore::createPage(const QString &name, QString *error) const
{
    if (!checkNewPageName(name, error))
        return false;
    const QDir show(showFolder());
    for (const QString &existing : listPages())
        if (existing.compare(name, Qt::CaseInsensitive) == 0) {
            *error = QStringLiteral("Path/File access error: the page ") + existing + QStringLiteral(" exists already");
            return false;
        }
    if (!show.mkdir(name)) {
        *error = QStringLiteral("Path/File access error: cannot make the folder ") + show.filePath(name);
        return false;
    }
    return true;
}

// Empties the show's folder of its pages and files, hidden files included, but leaves the folder
// itself in place.
void PageStore::deleteAll() const
{
    QDir show(showFolder());
    // This check has to come before any removal: removeRecursively takes everything below the
    // folder it is given, so the show name must first be known to stay below Sequences/.
    if (!hasShowFolder() || !show.exists())
        return;
    for (const QString &page : listPages())
        QDir(show.filePath(page)).removeRecursively();
    for (const QString &f : show.entryList(QDir::Files | QDir::Hidden))
        show.remove(f);
}

// x is the Top and y the Left. Both at 0 means that the button has no place, which is also what
// missing keys give; Top 0 with Left 1200 is a place. x and y are set in either case.
bool PageStore::storedPosition(const IniFile &settings, const QString &name, double &x, double &y)
{
    x = readNumber(settings.value(name, QStringLiteral("x"), QStringLiteral("0")));
    y = readNumber(settings.value(name, QStringLiteral("y"), QStringLiteral("0")));
    return x != 0 || y != 0;
}

// Changes only the loaded settings; the caller has to save them. That way many buttons can be
// placed with a single write.
void PageStore::storePosition(IniFile &settings, const QString &name, double top, double left, int group)
{
    settings.setValue(name, QStringLiteral("x"), numberText(top));
    settings.setValue(name, QStringLiteral("y"), numberText(left));
    settings.setValue(name, QStringLiteral("group"), QString::number(group));
}

// 0 stands for no group, which is also the answer for a missing or unreadable entry.
int PageStore::storedGroup(const IniFile &settings, const QString &name)
{
    return int(readNumber(settings.value(name, QStringLiteral("group"), QStringLiteral("0"))));
}

bool PageStore::getButtonPosition(const QString &page, const QString &name, double &x, double &y) const
{
    IniFile ini(pageSettingFile(page));
    ini.load();
    return storedPosition(ini, name, x, y);
}

bool PageStore::savePosition(const QString &page, const QString &name, double top, double left, int group,
                             QString *error) const
{
    IniFile ini(pageSettingFile(page));
    // Stops before saving when the file cannot be loaded; otherwise it could be replaced by one
    // holding only this button.
    if (!ini.load(error))
        return false;
    storePosition(ini, name, top, left, group);
    return ini.save(error);
}

int PageStore::buttonGroup(const QString &page, const QString &name) const
{
    IniFile ini(pageSettingFile(page));
    ini.load();
    return storedGroup(ini, name);
}

// Here x runs from the left and y from the top, the other way round from storedPosition. Where
// groups overlap, the lowest number wins.
int PageStore::groupAtPoint(const QString &page, double x, double y) const
{
    IniFile ini(pageSettingFile(page));
    ini.load();
    for (int k = 1; k <= 10; ++k) {
        const QString section = QString::number(k);
        const double top = readNumber(ini.value(section, QStringLiteral("top"), QStringLiteral("0")));
        const double left = readNumber(ini.value(section, QStringLiteral("left"), QStringLiteral("0")));
        const double width = readNumber(ini.value(section, QStringLiteral("width"), QStringLiteral("0")));
        const double height = readNumber(ini.value(section, QStringLiteral("height"), QStringLiteral("0")));
        // The first group without numbers ends the search, so groups have to be numbered from 1
        // without a gap: with sections 1 and 3 only, group 3 is not reached.
        if (top + left + width + height <= 0)
            return 0;
        // The right and bottom edges do not belong to the group. With left 100 and width 200, x =
        // 100 is inside and x = 300 is not, so two adjoining groups do not both claim their common
        // edge.
        if (left <= x && x < left + width && top <= y && y < top + height)
            return k;
    }
    return 0;
}

// Without a group the level is 100, so such a button is not dimmed. Stored values are held to 0 to
// 100: "130" gives 100, "-5" gives 0.
int PageStore::groupSubMaster(const QString &page, int group) const
{
    if (group < 1)
        return 100;
    const QString text = IniFile::read(pageSettingFile(page), QString::number(group), QStringLiteral("SubMaster"),
                                       QStringLiteral("100"));
    return std::clamp(int(readNumber(text)), 0, 100);
}

QString PageStore::releaseMode(const QString &page) const
{
    return IniFile::read(pageSettingFile(page), QStringLiteral("ReleaseorStack"), QStringLiteral("value"),
                         QStringLiteral("Default Mode"));
}

bool PageStore::bumpFlag(const QString &page, const QString &name) const
{
    const QString text = IniFile::read(pageSettingFile(page), name, QStringLiteral("bump"), QStringLiteral("False"));
    return text.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// A page's own binding is stored with the page name as both section and key. The keyboard file is
// asked first, and a key found there hides a MIDI binding.
QString PageStore::returnIfPageShortcutIsAssigned(const QString &page) const
{
    const QString key = IniFile::read(showFile(QStringLiteral("keyboardShortcuts.ini")), page, page);
    if (!key.isEmpty())
        return key;
    return IniFile::read(showFile(QStringLiteral("MIDIShortcuts.ini")), page, page);
}

// The section is the button and the key is the page, so buttons of the same name on two pages keep
// separate bindings under one section.
QString PageStore::getMyKeyboardShortcut(const QString &page, const QString &name) const
{
    const QString key = IniFile::read(showFile(QStringLiteral("keyboardShortcuts.ini")), name, page);
    if (!key.isEmpty())
        return key;
    return IniFile::read(showFile(QStringLiteral("MIDIShortcuts.ini")), name, page);
}

// Unlike getMyKeyboardShortcut, this returns both bindings when both exist, the key before the
// MIDI text. Blank entries are left out.
QStringList PageStore::bindingsOf(const QString &page, const QString &name) const
{
    QStringList found;
    for (const char *file : {"keyboardShortcuts.ini", "MIDIShortcuts.ini"}) {
        const QString text = IniFile::read(showFile(QLatin1String(file)), name, page);
        if (!text.trimmed().isEmpty())
            found << text;
    }
    return found;
}

QString PageStore::midiShortcutOf(const QString &page, const QString &name) const
{
    return IniFile::read(showFile(QStringLiteral("MIDIShortcuts.ini")), name, page).trimmed();
}

// The timer's section joins page and button with a comma, for example "Page 1,Intro".
bool PageStore::isButtonTimerActive(const QString &page, const QString &name) const
{
    const QString active =
        IniFile::read(showFile(QStringLiteral("buttonTimers.ini")), page + QLatin1Char(',') + name, QStringLiteral("Active"));
    return active.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

bool PageStore::setBumpFlag(const QString &page, const QString &name, bool bump, QString *error) const
{
    return IniFile::write(pageSettingFile(page), name, QStringLiteral("bump"),
                          bump ? QStringLiteral("True") : QStringLiteral("False"), error);
}

bool PageStore::setReleaseMode(const QString &page, const QString &mode, QString *error) const
{
    return IniFile::write(pageSettingFile(page), QStringLiteral("ReleaseorStack"), QStringLiteral("value"), mode, error);
}

// The whole section goes, and with it the button's group and bump flag, not only its place. A
// button without a section counts as done, and the file is not written.
bool PageStore::deletePagePosition(const QString &page, const QString &name, QString *error) const
{
    IniFile ini(pageSettingFile(page));
    if (!ini.load(error))
        return false;
    if (!ini.containsSection(name))
        return true;
    ini.removeKey(name, QStringLiteral("x"));
    ini.removeKey(name, QStringLiteral("y"));
    ini.removeSection(name);
    return ini.save(error);
}

// The name is judged but not altered, so blanks around it stay for the caller to deal with. "A/B"
// is refused because it would lead into another folder; "Act 1.2" passes. The error pointer may be
// null here.
bool PageStore::checkNewName(const QString &name, QString *error)
{
    const QString trimmed = name.trimmed();
    QString why;
    if (trimmed.isEmpty())
        why = QStringLiteral("the name is empty");
    else if (trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
        why = QStringLiteral("the name \"") + trimmed + QStringLiteral("\" names no file of its own");
    else if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        why = QStringLiteral("a name may not hold \"/\" or \"\\\"");
    if (why.isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("Bad file name: ") + why;
    return false;
}

// Page names serve as keys in the shortcut files, hence the stricter rule: "=" would end the key
// early, and a line beginning with "[" or ";" would read as a section or a comment. Button names
// are section names there and need only checkNewName.
bool PageStore::checkNewPageName(const QString &name, QString *error)
{
    if (!checkNewName(name, error))
        return false;
    const QString trimmed = name.trimmed();
    if (!name.contains(QLatin1Char('=')) && !trimmed.startsWith(QLatin1Char('[')) && !trimmed.startsWith(QLatin1Char(';')))
        return true;
    if (error)
        *error = QStringLiteral("Bad file name: a page name may not hold \"=\" nor begin with \"[\" or \";\"");
    return false;
}

namespace {
// Returns the page in its own spelling, or an empty text when the name is free. The exception is
// compared exactly and the name without regard to case, so renaming "intro" to "Intro" does not
// collide with itself.
QString otherPageNamed(const QStringList &pages, const QString &name, const QString &except)
{
    for (const QString &existing : pages)
        if (existing.compare(name, Qt::CaseInsensitive) == 0 && existing != except)
            return existing;
    return {};
}
} // namespace

// Renames the folder only; entries filed under the page name in the show's shortcut and timer
// files are not changed here. The old name gets the milder check, so a page whose name already
// holds "=" can still be renamed.
bool PageStore::renamePage(const QString &page, const QString &newName, QString *error) const
{
    if (!checkNewPageName(newName, error) || !checkNewName(page, error))
        return false;
    const QString taken = otherPageNamed(listPages(), newName, page);
    if (!taken.isEmpty()) {
        *error = QStringLiteral("File already exists: the page ") + taken;
        return false;
    }
    if (!QFileInfo(pageFolder(page)).isDir()) {
        *error = QStringLiteral("Path not found: ") + pageFolder(page);
        return false;
    }
    // Comes after the folder check, so a missing page is reported even when its name would stay
    // the same.
    if (page == newName)
        return true;
    if (!QDir(showFolder()).rename(QFileInfo(pageFolder(page)).fileName(), newName)) {
        *error = QStringLiteral("Path/File access error: cannot rename ") + pageFolder(page);
        return false;
    }
    return true;
}

// The copy includes pageSetting.ini, so places, groups and flags come along. The name is not
// counted up: while "Intro Copy" exists, copying "Intro" again fails.
bool PageStore::duplicatePage(const QString &page, QString *error) const
{
    const QString copyName = page + QStringLiteral(" Copy");
    if (!checkNewName(page, error))
        return false;
    const QString source = pageFolder(page);
    const QString target = QDir(showFolder()).filePath(copyName);
    if (!QFileInfo(source).isDir()) {
        *error = QStringLiteral("Path not found: ") + source;
        return false;
    }
    // The list finds a page whose name differs only in case; the second test also finds a plain
    // file or a hidden folder of that name. Either way nothing is copied into something that
    // exists.
    if (!otherPageNamed(listPages(), copyName, {}).isEmpty() || QFileInfo::exists(target)) {
        *error = QStringLiteral("File already exists: ") + target;
        return false;
    }
    const QStringList failed = miscGlobalFunctions::copyFolderTree(source, target);
    if (!failed.isEmpty()) {
        *error = QStringLiteral("Path/File access error: ") + failed.join(QStringLiteral("; "));
        return false;
    }
    return true;
}

bool PageStore::deletePage(const QString &page, QString *error) const
{
    if (!checkNewName(page, error))
        return false;
    QDir folder(pageFolder(page));
    // Tested before the removal because everything below the folder goes: the path must lie inside
    // the show's folder, not merely exist.
    if (!Paths::isInside(showFolder(), folder.path()) || !folder.exists()) {
        *error = QStringLiteral("Path not found: ") + folder.path();
        return false;
    }
    if (!folder.removeRecursively()) {
        *error = QStringLiteral("Path/File access error: cannot remove ") + folder.path();
        return false;
    }
    return true;
}

// Gives an empty text when nothing is there or when the name belongs to a folder.
QString PageStore::existingFile(const QString &page, const QString &fileName) const
{
    const QString path = Paths::resolveIn(pageFolder(page), fileName);
    return QFileInfo(path).isFile() ? path : QString();
}

// Should a page hold files of several kinds under one name, the order of Kinds decides which is
// reported. When none is found, kind and path keep their values, so the caller must look at the
// result first.
bool PageStore::buttonFileKind(const QString &page, const QString &name, Kind &kind, QString *path) const
{
    // Keeps a name such as "../Other/Intro" from being answered with a button of another page.
    if (!checkNewName(name, nullptr))
        return false;
    for (Kind k : Kinds) {
        const QString file = existingFile(page, name + extension(k));
        if (!file.isEmpty()) {
            kind = k;
            if (path)
                *path = file;
            return true;
        }
    }
    return false;
}
