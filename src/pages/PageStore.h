#pragma once
// The file system as the store of button pages: Sequences/<show>/ holds one folder per page and the
// show-wide trigger files; each page folder holds one file per button (the extension tells the kind)
// and pageSetting.ini with the buttons' places.
#include <QString>
#include <QStringList>

class IniFile;

class PageStore
{
public:
    enum class Kind { Sequence, AutoPilot, Multi, Timeline };
    static constexpr Kind Kinds[] = {Kind::Sequence, Kind::AutoPilot, Kind::Multi, Kind::Timeline};
    // The extension of a kind as new files get it (lower case); listings match any case.
    static QString extension(Kind kind);
    static QString offState(Kind kind);
    static QString onState(Kind kind);
    // The kind a state text tells ("on", "auto off" ...).
    static Kind kindOfState(const QString &state);

    // dataRoot: the folder that holds Sequences/.
    explicit PageStore(QString dataRoot = {}) : m_dataRoot(std::move(dataRoot)) {}
    void setShowName(const QString &showName) { m_showName = showName; }
    const QString &showName() const { return m_showName; }

    QString sequencesFolder() const;
    QString showFolder() const;
    QString pageFolder(const QString &page) const;
    QString pageSettingFile(const QString &page) const;
    QString statusFile() const;
    // A show is set and its folder name stays below Sequences/.
    bool hasShowFolder() const;

    // The page folders by name (ignoring case), each under its full folder name.
    QStringList listPages() const;
    // The button names (base names) of one kind in a page folder, by file name (ignoring case).
    QStringList listButtons(const QString &page, Kind kind) const;
    // The page's .ASQ files, for the scheduler's list of the page's buttons.
    QStringList sequenceFiles(const QString &page) const;

    // A show folder without a page folder gets "Page 1", holding copies of the files lying in the show
    // folder (a flat folder of buttons becomes the first page). False with error when it cannot.
    bool ensureFirstPage(QString *error) const;
    // Where "Page 1" is filled before it takes its name (hidden: no page while it is there).
    static inline const QString FillingFirstPage = QStringLiteral(".Page 1.filling");
    // "." becomes "," and "/" becomes "&" (a page name keeps its dots out of the extension rule).
    static QString pageFolderName(const QString &typed);
    // Makes the page folder; an existing one or a name the file system refuses is an error.
    bool createPage(const QString &name, QString *error) const;
    // Deletes every page folder and every file of the show folder; failures are passed over.
    void deleteAll() const;

    // The one check of every name typed for a page or a button before it becomes a path: empty after
    // trimming, "." or "..", a "/" or "\" or a NUL would name no file of the page (or one elsewhere).
    static bool checkNewName(const QString &name, QString *error);
    // A new page's name is also a key of the show's key, MIDI and state files: it may not hold "="
    // nor begin with "[" or ";", which those files read as the end of a key, a section or a comment.
    static bool checkNewPageName(const QString &name, QString *error);
    // Page folders by name: a new name that another page has (ignoring case) is refused, and nothing
    // is touched. Duplicating copies the whole folder into "<page> Copy" and refuses an existing one.
    bool renamePage(const QString &page, const QString &newName, QString *error) const;
    bool duplicatePage(const QString &page, QString *error) const;
    // Deletes the page's files and its folder at once (no trash).
    bool deletePage(const QString &page, QString *error) const;
    // The page's button file of that name: the first kind (.asq, .ato, .mul, .asc) that exists, its
    // path in *path. False when none does.
    bool buttonFileKind(const QString &page, const QString &name, Kind &kind, QString *path = nullptr) const;
    // The existing file of the name and extension in the page folder (any letter case), else empty.
    QString existingFile(const QString &page, const QString &fileName) const;

    // pageSetting.ini: "x" is the Top and "y" the Left of a button, in twips.
    bool getButtonPosition(const QString &page, const QString &name, double &x, double &y) const;
    bool savePosition(const QString &page, const QString &name, double top, double left, int group,
                      QString *error = nullptr) const;
    int buttonGroup(const QString &page, const QString &name) const;
    // The same on a settings file already read (a page build reads it once).
    static bool storedPosition(const IniFile &settings, const QString &name, double &x, double &y);
    static void storePosition(IniFile &settings, const QString &name, double top, double left, int group);
    static int storedGroup(const IniFile &settings, const QString &name);

    // The page's groups as pageSetting.ini keeps them ([1] .. [10], top/left/width/height): the
    // lowest-numbered group whose rectangle holds the point (left and top edges inside, right and
    // bottom outside), 0 when none. Numbers are read from 1 up to the first group that is not there.
    int groupAtPoint(const QString &page, double x, double y) const;
    // A group's fader level in Dimmer mode ([group] "SubMaster", 0 .. 100, default 100); a button
    // in no group (0) plays at full level.
    int groupSubMaster(const QString &page, int group) const;
    // The page's release mode ([ReleaseorStack] "value"): "Default", "Release" or "Stack"; a page
    // without one reads "Default Mode".
    QString releaseMode(const QString &page) const;
    // The button's bump flag ([button] "bump", default False).
    bool bumpFlag(const QString &page, const QString &name) const;
    bool setBumpFlag(const QString &page, const QString &name, bool bump, QString *error) const;
    bool setReleaseMode(const QString &page, const QString &mode, QString *error) const;
    // Removes the button's section ("x", "y", "group", "bump") from the page's settings.
    bool deletePagePosition(const QString &page, const QString &name, QString *error) const;

    // The key assigned to a page: keyboardShortcuts.ini, else MIDIShortcuts.ini; empty for none.
    QString returnIfPageShortcutIsAssigned(const QString &page) const;
    // A button's key on a page: its keyboard key, else its MIDI assignment text.
    QString getMyKeyboardShortcut(const QString &page, const QString &name) const;
    // Both of a button's (or a page's) bindings on a page, the key first; empty ones left out.
    QStringList bindingsOf(const QString &page, const QString &name) const;
    // Its MIDI note ("note,channel") alone.
    QString midiShortcutOf(const QString &page, const QString &name) const;
    // buttonTimers.ini: the button has an active daily timer on the page.
    bool isButtonTimerActive(const QString &page, const QString &name) const;

private:
    QString showFile(const QString &name) const;
    QString m_dataRoot;
    QString m_showName;
};
