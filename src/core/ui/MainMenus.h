#pragma once
// The main window's four pop-up menus, which other windows open at the pointer: "Edit" (the scene
// commands of the current playback), "Advanced" (the tools), "Groups" (the fixture groups) and
// "Edit Current Fixture" (the commands of one fixture). Every entry is an action named after its
// command (copyscene, clkViewDmxOutWindow, ...); the subsystem that owns a command connects it with
// setCommand, and an entry nobody has connected yet stays greyed.
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;

class MainMenus : public QObject
{
    Q_OBJECT
public:
    static inline const QString Edit = QStringLiteral("Edit");
    static inline const QString Advanced = QStringLiteral("Advanced");
    static inline const QString Groups = QStringLiteral("Groups");
    static inline const QString EditCurrentFixture = QStringLiteral("Edit Current Fixture");
    static inline const QString DeselectAllGroups = QStringLiteral("Deselect All Groups ");

    explicit MainMenus(QWidget *owner);

    QMenu *edit() const { return m_edit; }
    QMenu *Prefrences() const { return m_advanced; }
    QMenu *editfixture() const { return m_editFixture; }

    // One of the four, or a submenu of theirs, by its caption (nullptr when none).
    QMenu *menu(const QString &title) const;
    // The entry named after its command (nullptr when none).
    QAction *command(const QString &name) const;
    // Connects the entry and enables it; an empty command greys it again.
    void setCommand(const QString &name, std::function<void()> command);

signals:
    // Main.selectgroup_Click: entry `index` of "Groups" was chosen (0: deselect all groups).
    void selectgroup_Click(int index);
    // The "Advanced" menu is about to open (Main.Prefrences_Click).
    void Prefrences_Click();

private:
    bool opensWindow(const QAction *entry) const;
    void buildEdit();
    void buildAdvanced();
    void buildGroups();
    void buildEditFixture();
    QAction *add(QMenu *menu, const char *name, const QString &caption, const QString &shortcut = {});

    QWidget *m_owner;
    QMenu *m_edit;
    QMenu *m_advanced;
    QMenu *m_groups;
    QMenu *m_editFixture;
};
