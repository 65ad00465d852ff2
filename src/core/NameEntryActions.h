#pragma once
// What the name window (Dialog) does: rename the selected fixture, or rename a playback's sequence
// file. The opener fills the window and sets the console's dialogMode; OK follows that mode word.
//
// A sequence rename never loses or overwrites a file: the new name must stay inside the Sequences
// folder, must not exist yet (the rename itself refuses to replace), and the sequence's preset
// events (.UQF, same base name) move along with it or the whole rename is undone.
#include <QObject>
#include <QString>
#include <optional>

class Console;

class NameEntryActions : public QObject
{
    Q_OBJECT
public:
    static inline const QString SequenceModeWord = QStringLiteral("mfyohdxsonxgdnvprvozwskrszggwwvrlmc");
    static inline const QString DuplicateNameText = QStringLiteral(
        "Each fixture must have a unique name, Please try different name, name already taken.");
    static inline const QString TargetExistsText =
        QStringLiteral("A sequence named %1 already exists. Please choose another name.");
    static inline const QString OutsideText =
        QStringLiteral("%1 is not a name inside the Sequences folder. Please choose another name.");
    static inline const QString NoFolderText =
        QStringLiteral("The folder for %1 does not exist. Please choose another name.");
    static inline const QString RenameFailedText = QStringLiteral("The sequence could not be renamed: %1");

    explicit NameEntryActions(Console &console, QObject *parent = nullptr);

    // The fixture opener: the entry's start text (the fixture's current name), or nothing when no
    // fixture is selected. Sets dialogMode and selectedShortcut.
    std::optional<QString> startFixtureRename();
    // The sequence opener: originalName below Sequences, extension included. Returns the entry's
    // start text (the name without its extension).
    QString startSequenceRename(const QString &originalName);
    const QString &originalName() const { return m_originalName; }

    // OK (or Enter). True when the window closes.
    bool ok(const QString &entry);

signals:
    // Fixture `fixture` took a new name: its icon, its row in the fixture list and the properties
    // window's alias follow.
    void fixtureRenamed(int fixture, const QString &name);
    // A sequence file moved: the playback windows reload their shortcut buttons.
    void sequenceRenamed(const QString &from, const QString &to);

private:
    bool okFixture(const QString &entry);
    bool okSequence(const QString &entry);
    bool clashes(const QString &from, const QString &to) const;
    bool moveSequence(const QString &from, const QString &to);
    bool refuse(const QString &text);

    Console &m_console;
    QString m_originalName;
};
