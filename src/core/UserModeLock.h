#pragma once
// The lock of the user modes: the commands that delete, overwrite or start anew, switched off
// together for an operator who should play the show but not change it (Main.disableSaveMenu).
//
// The commands live in windows of many subsystems. Each window registers its lockable controls here
// under the names below when it builds them; a control registered after a mode was applied takes
// the state of that mode at once, as if it had been there all along. One name may carry several
// controls (a top-bar button and the menu entry that stands in for it).
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Console;
class QAction;

class UserModeLock : public QObject
{
    Q_OBJECT
public:
    // The locked controls, by window and control name.
    static inline const QString SaveSequenceAsButton = QStringLiteral("Main.cmdSaveChanges");
    static inline const QString TopTools = QStringLiteral("frmTop.cmdTop(1)");
    static inline const QString TopNew = QStringLiteral("frmTop.cmdTop(2)");
    static inline const QString TopLoad = QStringLiteral("frmTop.cmdTop(3)");
    static inline const QString TopSave = QStringLiteral("frmTop.cmdTop(4)");
    static inline const QString TopPatch = QStringLiteral("frmTop.cmdTop(5)");
    static inline const QString TopBackUp = QStringLiteral("frmTop.cmdTop(7)");
    static inline const QString PagesDeleteGroup = QStringLiteral("frmSequenceShortcuts.clkDeleteGroup");
    static inline const QString PagesDeletePage = QStringLiteral("frmSequenceShortcuts.clkDeletePage");
    static inline const QString PagesDeleteButton = QStringLiteral("frmSequenceShortcuts.clkDeleteShortcut");
    static inline const QString RemoveFixture = QStringLiteral("Main.removefixture");
    static inline const QString PaletteDeleteGroup = QStringLiteral("frmPalettes.clkDeleteGroup");
    static inline const QString PaletteDeletePreset = QStringLiteral("frmPalettes.clkDeletePreset");
    static inline const QString TopDeleteView = QStringLiteral("frmTop.clkDeleterLayer");
    static inline const QString TopButtonWizard = QStringLiteral("frmTop.cmdButtonWizard");
    static inline const QString TopGroupButtons = QStringLiteral("frmTop.cmdCreateButtonGroup");
    static inline const QString TopResetPage = QStringLiteral("frmTop.cmdResetPage");
    static inline const QString TopDefaultMode = QStringLiteral("frmTop.cmdButtonMode");
    // Locked with the console: registered with a function that is told "enabled" (lockControl(!enabled)).
    static inline const QString FogController = QStringLiteral("frmFogControl.fogController1");
    // Not part of the lock: "Playback Only" keeps the console out of programming mode.
    static inline const QString ProgrammingModeButton = QStringLiteral("frmTop.cmdProgramingMode");

    explicit UserModeLock(QObject *parent = nullptr);
    // The console's one lock, made with the console.
    static UserModeLock &of(Console &console);

    // A widget (or any object with an "enabled" property).
    void registerControl(const QString &name, QObject *control);
    void registerAction(const QString &name, QAction *action);
    // apply(enabled) for anything that is not a plain control; dropped when owner goes.
    void registerLockable(const QString &name, QObject *owner, std::function<void(bool enabled)> apply);

    // True unlocks every command of the lock, false locks them; the fog controller follows.
    void disableSaveMenu(bool enable);
    void setProgrammingModeEnabled(bool enable);
    // Start-up: "User Only" locks; "Playback Only" locks and disables the programming-mode button;
    // any other text unlocks (and leaves the programming-mode button as it is).
    void applyStartupMode(const QString &userMode);

    // The lock as last applied (nothing before the first mode was applied).
    std::optional<bool> enabledState() const { return m_enabled; }
    // The order in which the commands are switched.
    static QStringList switchingOrder(bool enable);

private:
    struct Entry {
        QString name;
        QPointer<QObject> owner;
        std::function<void(bool)> apply;
    };
    void add(Entry entry);
    void applyTo(const QString &name, bool enable);
    std::optional<bool> stateFor(const QString &name) const;

    std::vector<Entry> m_entries;
    std::optional<bool> m_enabled;
    std::optional<bool> m_programmingModeEnabled;
};
