#pragma once
// The flat shortcut window "MASTER Shortcuts": 511 buttons, each bound to a sequence file below the
// data root's Sequences folder through the show's table sequenceShortcutFiles (entry i + 1 is button
// i's binding, stored with backslashes: "Folder\Name.ASQ"). A press loads the file into the
// playback its first record names and starts it; dropped files bind buttons; the bindings can be
// sorted by name or by playback; the captions may carry the button numbers; a number typed on the
// keypad and Enter presses that button. The window only shows this model.
#include "programming/StepCommandPorts.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

class HookRegistry;
class MainState;
class PlaybackCommandRouter;
class PlaybackProgramming;
class PlaybackQueryRouter;
class Prompter;
class ShowModel;

class ShortcutWindow : public QObject, public ShortcutWindowPort
{
    Q_OBJECT
public:
    static constexpr int ButtonCount = 511;
    static constexpr int TemplateColour = 0xC0C0C0;
    static constexpr int BoundColour = 0x80FF;
    static constexpr int RunningColour = 0xFF0000;
    static constexpr int RemovedColour = int(0x8000000F);
    static inline const QString Caption = QStringLiteral("MASTER Shortcuts");
    static inline const QString MissingFile =
        QStringLiteral("Sequence File Does Not Exits, Removing Sequence Shortcut Assignment.");
    static inline const QString WrongType =
        QStringLiteral("File type cannot be assigned to a Sequence Shortcut, must have a 'ASQ' extension.");

    struct Button {
        QString toolTip; // the binding, trimmed; empty when unbound
        QString caption;
        int colour = TemplateColour;
    };

    ShortcutWindow(ShowModel &show, MainState &state, const PlaybackQueryRouter &queries,
                   PlaybackCommandRouter &commands, Prompter &prompter, HookRegistry &hooks, QString dataRoot,
                   QObject *parent = nullptr);

    // The programming half (removing a binding of a missing file); none: the binding is cleared here.
    void setProgramming(PlaybackProgramming *programming) { m_programming = programming; }

    // Builds the 511 buttons from the table; reads the font size and the numbers option.
    void Form_Load();
    const Button &button(int index) const { return m_buttons[size_t(index)]; }
    int fontSize() const { return m_fontSize; }
    bool showNumbers() const { return m_showNumbers; }
    // The window's caption, which is also its keypad entry field.
    const QString &caption() const { return m_caption; }

    void ShortcutCommand_MouseDown(int index, int button, int shift, double x, double y) override;
    void checkActivePlaybacks(const QString &theSequence);
    // The part of a sequence path below the Sequences folder, with backslashes; empty (and *error
    // set) for a file that does not lie below it.
    QString extractFolderAndSequence(const QString &fullPath, QString *error = nullptr) const;
    // Files dropped on button index: file k binds button index + k - 1.
    void ShortcutCommand_OLEDragDrop(int index, const QStringList &paths);

    void arrangeAlpha_Click();
    void arrangeChaser_Click();
    void increseFont_Click();
    void reduceFont_Click();
    void showSeqeuenceNumberClick_Click();

    // A key on the window (virtual-key code): keypad digits, Enter and keypad plus make the entry.
    void Form_KeyDown(int keyCode, int shift);
    // Whether the key goes on to the keyboard commands (asked before Form_KeyDown sees it).
    bool keyGoesToCommands(int keyCode) const;

    QString sequencesFolder() const;
    // "View Sequence Folder" found no file manager to show the folder: the operator hears why and
    // where the files are.
    void sequenceFolderNotShown(const QString &folder, const QString &reason);

signals:
    // The buttons were rebuilt from the table (a load, a drop, an arrangement, the numbers option).
    void reloaded();
    void buttonChanged(int index);
    void fontSizeChanged(int size);
    void captionChanged(const QString &caption);

private:
    QString binding(int index) const;
    void setBinding(int index, const QString &value);
    int tableEntries() const;
    void refreshButton(int index);
    void pressLeft(int index, double x);
    void bindDropped(int entry, const QString &path);
    void writeBack(const QStringList &bindings);
    void saveFontSize();
    void setCaption(const QString &caption);
    int captionNumber(bool *ok) const;

    ShowModel &m_show;
    MainState &m_state;
    const PlaybackQueryRouter &m_queries;
    PlaybackCommandRouter &m_commands;
    Prompter &m_prompter;
    HookRegistry &m_hooks;
    QString m_dataRoot;
    PlaybackProgramming *m_programming = nullptr;
    std::array<Button, ButtonCount + 1> m_buttons{};
    int m_fontSize = 8;
    bool m_showNumbers = false;
    QString m_caption = Caption;
};
