#pragma once
// Every message box, question, input box and file dialog of the console goes through here.
// The Qt one shows dialogs; tests script the answers and read back the exact texts.
// Nothing on the frame clock or any timer path may call a prompter.
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

class Prompter
{
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
    enum class Icon { None, Information, Question, Warning, Critical };
    enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

    virtual ~Prompter() = default;

    // MsgBox: the text, the buttons, the icon and the caption (empty: the program title).
    virtual Answer message(const QString &text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                           const QString &title = {}) = 0;
    // InputBox: the typed text, or nothing when cancelled.
    virtual std::optional<QString> input(const QString &prompt, const QString &title = {},
                                         const QString &defaultText = {}) = 0;
    // File dialogs: filter as in Qt ("Show files (*.ACF)"). Nothing when cancelled.
    virtual std::optional<QString> openFileName(const QString &title, const QString &folder,
                                                const QString &filter) = 0;
    virtual std::optional<QString> saveFileName(const QString &title, const QString &folder,
                                                const QString &filter, const QString &preset = {}) = 0;
    // An open dialog that takes several files at once: the files chosen, none when cancelled.
    virtual QStringList openFileNames(const QString &title, const QString &folder, const QString &filter) = 0;
    // The colour dialog: the colour chosen, or nothing when it was cancelled.
    virtual std::optional<QColor> chooseColour(const QString &title, const QColor &initial) = 0;
    // The font dialog, opened on initial: the font chosen, or nothing when it was cancelled.
    virtual std::optional<QFont> chooseFont(const QString &title, const QFont &initial) = 0;

    // While a QuietScope lives nothing is shown: each prompt is logged and answered as if its box was
    // closed (the answer that does the least, no text, no file). Work started from outside the
    // console (the web remote) runs in one, so it never leaves a dialog waiting on the screen.
    class QuietScope
    {
    public:
        explicit QuietScope(Prompter &prompter) : m_prompter(prompter) { ++m_prompter.m_quiet; }
        ~QuietScope() { --m_prompter.m_quiet; }
        QuietScope(const QuietScope &) = delete;
        QuietScope &operator=(const QuietScope &) = delete;

    private:
        Prompter &m_prompter;
    };
    bool quiet() const { return m_quiet > 0; }
    // The answer of a box closed without a button.
    static Answer closedAnswer(Buttons buttons);

    // While an OwnerScope lives, the prompts are asked from `owner` (a window of the console; the
    // Qt prompter places them over it and makes them its own, so they stand in front of it),
    // whatever window was clicked or active last. A window that runs a command asking several
    // questions in turn (the patch window kept on top) keeps them all in front of it: a question
    // owned by another window would open behind it.
    class OwnerScope
    {
    public:
        OwnerScope(Prompter &prompter, QObject *owner) : m_prompter(prompter), m_outer(prompter.m_owner)
        {
            m_prompter.m_owner = owner;
        }
        ~OwnerScope() { m_prompter.m_owner = m_outer; }
        OwnerScope(const OwnerScope &) = delete;
        OwnerScope &operator=(const OwnerScope &) = delete;

    private:
        Prompter &m_prompter;
        QPointer<QObject> m_outer;
    };
    // The owner of the prompts asked now (OwnerScope), or null.
    QObject *owner() const { return m_owner; }

protected:
    // True (and the text logged) when prompts are quiet now.
    bool quieten(const QString &kind, const QString &text) const;

private:
    int m_quiet = 0;
    QPointer<QObject> m_owner;
};

// Answers from a script, in order; records every text it was shown.
class ScriptedPrompter : public Prompter
{
public:
    struct Shown {
        QString kind; // "message", "input", "open", "save", "colour", "font"
        QString text;
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        // input: the default text; open/save: the folder; colour: the colour it opens on; font: the
        // font it opens on (QFont::toString)
        QString detail;
        // The object name of the window that owned it (Prompter::OwnerScope), empty for none.
        QString owner{};
    };

    // Scripted answers are used first; when none is left the defaults below answer: messages give
    // defaultAnswer, an input box gives its default text (OK pressed), a file dialog is cancelled.
    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<std::optional<QString>> files;
    std::deque<std::optional<QColor>> colours; // none left: the colour dialog is cancelled
    std::deque<std::optional<QFont>> fonts;     // none left: the font dialog is cancelled
    Answer defaultAnswer = Answer::Ok;

    std::vector<Shown> shown;
    // The prompts asked while quiet, never shown.
    std::vector<Shown> quieted;
    // Told while each prompt is up, before it is answered (a test looks at the console meanwhile).
    class Watcher
    {
    public:
        virtual ~Watcher() = default;
        virtual void whileShown(const Shown &shown) = 0;
    };
    void watch(Watcher *watcher) { m_watcher = watcher; }

    Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
    std::optional<QString> openFileName(const QString &title, const QString &folder,
                                        const QString &filter) override;
    std::optional<QString> saveFileName(const QString &title, const QString &folder, const QString &filter,
                                        const QString &preset) override;
    // The next scripted file as the one chosen (none left: cancelled).
    QStringList openFileNames(const QString &title, const QString &folder, const QString &filter) override;
    std::optional<QColor> chooseColour(const QString &title, const QColor &initial) override;
    std::optional<QFont> chooseFont(const QString &title, const QFont &initial) override;

    QStringList messages() const;
    QString lastMessage() const;

private:
    // Records the prompt as shown and tells the watcher.
    void show(Shown prompt);

    Watcher *m_watcher = nullptr;
};
