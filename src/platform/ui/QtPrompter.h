#pragma once
// The prompter of the running console: Qt message boxes, input dialogs and file dialogs. Each box
// opens over the window that asked for it, inside the screen.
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
    // Over the window that asked (the active one), else over the prompter's own parent.
    std::optional<QColor> chooseColour(const QString &title, const QColor &initial) override;
    std::optional<QFont> chooseFont(const QString &title, const QFont &initial) override;

    // Puts a prompt over the window that asked, inside its screen (before it is shown); fitContents:
    // sized to its contents first.
    static void placeOver(QWidget &dialog, QWidget *over, bool fitContents = true);

private:
    static void keepOnTop(QDialog &dialog);
    static bool acceptedOver(QDialog &dialog, QWidget *over, const QString &title, bool fitContents = true);
    static std::optional<QString> chosenFile(QFileDialog &dialog, QWidget *over, const QString &title);

    QWidget *m_parent;
    std::unique_ptr<PressedWindow> m_pressed;
};
