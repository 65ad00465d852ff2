#pragma once
// The prompter of the running console: Qt message boxes, input dialogs and file dialogs. Each box
// opens over the window that asked for it, inside the screen. A prompt is made, shown and hidden as
// window work (EngineLock): the light does not wait while a box lays itself out.
#include "platform/Prompter.h"
#include <memory>

class PressedWindow;
class QDialog;
class QFileDialog;
class QWidget;

class QtPrompter : public Prompter
{
public:
    explicit QtPrompter(QWidget *parent = nullptr);
    ~QtPrompter() override;
    void setParent(QWidget *parent) { m_parent = parent; }

    Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
    std::optional<QString> openFileName(const QString &title, const QString &folder,
                                        const QString &filter) override;
    std::optional<QString> saveFileName(const QString &title, const QString &folder, const QString &filter,
                                        const QString &preset) override;
    QStringList openFileNames(const QString &title, const QString &folder, const QString &filter) override;
    // Over the window that asked (the active one), else over the prompter's own parent.
    std::optional<QColor> chooseColour(const QString &title, const QColor &initial) override;
    std::optional<QFont> chooseFont(const QString &title, const QFont &initial) override;

    // Puts a prompt over the window that asked, inside its screen (before it is shown); fitContents:
    // sized to its contents first.
    static void placeOver(QWidget &dialog, QWidget *over, bool fitContents = true);
    // A prompt window of the console's own that waits without blocking (the question before a new
    // show, the name box): placed like the boxes, over the window that asked, before it is shown.
    // prompter: the console's (the Qt one knows the window last clicked).
    static void placePrompt(QWidget &prompt, const Prompter &prompter);
    // True for a window placed as a prompt: the window placement lets it stay over the window that
    // asked, as it lets a modal one.
    static bool isPrompt(const QWidget &window);

private:
    static void keepOnTop(QDialog &dialog);
    static Answer boxOver(QWidget *over, const QString &text, Buttons buttons, Icon icon, const QString &title,
                          bool noByDefault = false);
    static bool acceptedOver(QDialog &dialog, QWidget *over, const QString &title, bool fitContents = true);
    static int waitForAnswer(QDialog &dialog);
    static std::optional<QString> chosenFile(QFileDialog &dialog, QWidget *over, const QString &title);

    QWidget *m_parent;
    std::unique_ptr<PressedWindow> m_pressed;
};
