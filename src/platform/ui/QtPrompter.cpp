#include "platform/ui/QtPrompter.h"
#include "platform/ui/PressedWindow.h"
#include "platform/EngineLock.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QEventLoop>
#include <QScreen>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QVariant>
#include <algorithm>
#include <functional>

QtPrompter::QtPrompter(QWidget *parent) : m_parent(parent), m_pressed(std::make_unique<PressedWindow>()) {}

QtPrompter::~QtPrompter() = default;

namespace {

QString caption(const QString &title)
{
    return title.isEmpty() ? QStringLiteral("Calvero") : title;
}

QMessageBox::StandardButtons standardButtons(Prompter::Buttons buttons)
{
    switch (buttons) {
    case Prompter::Buttons::Ok: return QMessageBox::Ok;
    case Prompter::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompter::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Prompter::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Prompter::Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Prompter::Buttons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::None: return QMessageBox::NoIcon;
    case Prompter::Icon::Information: return QMessageBox::Information;
    case Prompter::Icon::Question: return QMessageBox::Question;
    case Prompter::Icon::Warning: return QMessageBox::Warning;
    case Prompter::Icon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// The window that asked: the owner of the prompts while one is set (Prompter::OwnerScope), else the
// one last clicked (without a window manager a click does not make it the active one), else the
// active one, else the one holding the focus, else the prompter's own parent.
QWidget *askingWindow(QObject *owner, QWidget *fallback, const PressedWindow *pressed)
{
    if (auto *window = qobject_cast<QWidget *>(owner); window && window->isVisible())
        return window->window();
    if (QWidget *clicked = pressed ? pressed->window() : nullptr)
        return clicked;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (QWidget *focus = QApplication::focusWidget())
        return focus->window();
    return fallback;
}

// The owner of a file dialog: the window that asked when it is kept on top. A window manager stacks
// a dialog with the family of the window that owns it (openbox: under another window kept on top,
// when the owner has a frameless one such as the fixture list), so one asked for by an ordinary
// window has no owner and stands on its own over every window.
QWidget *fileDialogOwner(QWidget *over)
{
    return over && over->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? over : nullptr;
}

// A prompt's dialog whose hiding (a button's click, Enter, Escape) is window work, as its building
// and showing are: a modal window going gives the activation back to the window under it, which
// restyles and repaints.
template <class Dialog>
class Prompt : public Dialog
{
public:
    using Dialog::Dialog;

protected:
    void done(int result) override
    {
        const EngineLock::WindowWork hiding;
        Dialog::done(result);
    }
};

// Ends a prompt's wait when the prompt goes, however it goes (done, or hidden).
class EndsWhenHidden : public QObject
{
public:
    EndsWhenHidden(QDialog &dialog, QEventLoop &wait) : m_wait(wait) { dialog.installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_wait.quit();
        return false;
    }

private:
    QEventLoop &m_wait;
};

// Marks a window placed as a prompt (QtPrompter::isPrompt).
constexpr const char *PromptProperty = "calveroPrompt";

// A save dialog that asks before a file is replaced through the prompter, placed over itself: the
// file dialog's own question opens wherever the display server puts a new window (the top of the
// screen). No keeps the operator in the file dialog, as that question does.
class SaveDialog : public Prompt<QFileDialog>
{
public:
    SaveDialog(QWidget *owner, const QString &caption, const QString &start, const QString &filter,
               std::function<bool(QWidget &over, const QString &name)> replace)
        : Prompt<QFileDialog>(owner, caption, start, filter), m_replace(std::move(replace))
    {
        setAcceptMode(QFileDialog::AcceptSave);
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    void accept() override
    {
        // A folder opens in the dialog; only a file that is there already is asked about.
        const QFileInfo chosen(selectedFiles().value(0));
        if (fileMode() == QFileDialog::AnyFile && chosen.exists() && !chosen.isDir()
            && !m_replace(*this, chosen.fileName()))
            return;
        Prompt<QFileDialog>::accept();
    }

private:
    std::function<bool(QWidget &over, const QString &name)> m_replace;
};

} // namespace

// Over the window that asked: at the pointer when the pointer is on that window (a prompt raised by
// a click opens beside what was clicked), else over the window's middle; always inside the screen.
// A prompt left to the desktop opens wherever the display server puts new windows, which without a
// window manager is the screen's top-left corner.
void QtPrompter::placeOver(QWidget &dialog, QWidget *over, bool fitContents)
{
    dialog.setProperty(PromptProperty, true);
    if (fitContents)
        dialog.adjustSize();
    const QScreen *screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = dialog.frameGeometry().size();
    QPoint middle = area.center();
    if (over && over->isVisible()) {
        const QRect frame = over->frameGeometry();
        const QPoint pointer = QCursor::pos();
        middle = frame.contains(pointer) ? pointer + QPoint(0, size.height() / 2 + 8) : frame.center();
    }
    QRect target(QPoint(0, 0), size);
    target.moveCenter(middle);
    target.moveLeft(std::clamp(target.left(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    target.moveTop(std::clamp(target.top(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    dialog.move(target.topLeft());
}

void QtPrompter::placePrompt(QWidget &prompt, const Prompter &prompter)
{
    const auto *qt = dynamic_cast<const QtPrompter *>(&prompter);
    QWidget *parent = prompt.parentWidget() ? prompt.parentWidget()->window() : nullptr;
    QWidget *over = askingWindow(prompter.owner(), qt && qt->m_parent ? qt->m_parent : parent,
                                 qt ? qt->m_pressed.get() : nullptr);
    // Asked again while it is up: over the window it was asked from at first.
    if (over == &prompt)
        over = parent;
    placeOver(prompt, over);
}

bool QtPrompter::isPrompt(const QWidget &window)
{
    return window.property(PromptProperty).toBool();
}

// A prompt waits for the operator's answer: it stands over every window of the console, also over
// the ones kept on top (the fixture list), which a window manager would otherwise keep over it.
void QtPrompter::keepOnTop(QDialog &dialog)
{
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
}

// A dialog prompt under the console's caption, over the window that asked; true when accepted.
bool QtPrompter::acceptedOver(QDialog &dialog, QWidget *over, const QString &title, bool fitContents)
{
    const EngineLock::WindowWork asking;
    dialog.setWindowTitle(caption(title));
    keepOnTop(dialog);
    placeOver(dialog, over, fitContents);
    return waitForAnswer(dialog) == QDialog::Accepted;
}

// What exec() does, with the light going on while the prompt is made: built, placed and shown as
// window work (by the caller), then the wait is an ordinary nested loop holding the engine for its
// handlers, so that what the clock leaves is done while a question stays up, for minutes if need be.
int QtPrompter::waitForAnswer(QDialog &dialog)
{
    {
        const EngineLock::WindowWork showing;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setResult(0);
        dialog.show();
    }
    if (dialog.isVisible()) {
        const EngineLock::EnginePart waiting;
        QEventLoop wait;
        const EndsWhenHidden ends(dialog, wait);
        wait.exec(QEventLoop::DialogExec);
    }
    return dialog.result();
}

// A file dialog is a prompt like the others: owned by and placed over the window that asked, kept
// over the windows kept on top (a tool window or the matrix editor would otherwise hide its title
// and folder bar, or the whole dialog, and the operator could not raise it). It keeps the size it
// gave itself, which its size hint would shrink on a small screen.
std::optional<QString> QtPrompter::chosenFile(QFileDialog &dialog, QWidget *over, const QString &title)
{
    if (!acceptedOver(dialog, over, title, false))
        return std::nullopt;
    const QString file = dialog.selectedFiles().value(0);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

Prompter::Answer QtPrompter::message(const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    if (quieten(QStringLiteral("message"), text))
        return closedAnswer(buttons);
    return boxOver(askingWindow(owner(), m_parent, m_pressed.get()), text, buttons, icon, title);
}

// A message box over `over`; noByDefault: No is the button Enter presses.
Prompter::Answer QtPrompter::boxOver(QWidget *over, const QString &text, Buttons buttons, Icon icon,
                                     const QString &title, bool noByDefault)
{
    const EngineLock::WindowWork asking;
    Prompt<QMessageBox> box(boxIcon(icon), caption(title), text, standardButtons(buttons), over);
    if (noByDefault)
        box.setDefaultButton(QMessageBox::No);
    keepOnTop(box);
    placeOver(box, over);
    waitForAnswer(box);
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    default: return closedAnswer(buttons);
    }
}

std::optional<QString> QtPrompter::input(const QString &prompt, const QString &title,
                                         const QString &defaultText)
{
    if (quieten(QStringLiteral("input"), prompt))
        return std::nullopt;
    const EngineLock::WindowWork asking;
    QWidget *over = askingWindow(owner(), m_parent, m_pressed.get());
    Prompt<QInputDialog> dialog(over);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    if (!acceptedOver(dialog, over, title))
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtPrompter::openFileName(const QString &title, const QString &folder,
                                                const QString &filter)
{
    if (quieten(QStringLiteral("open"), title))
        return std::nullopt;
    const EngineLock::WindowWork asking;
    QWidget *over = askingWindow(owner(), m_parent, m_pressed.get());
    Prompt<QFileDialog> dialog(fileDialogOwner(over), caption(title), folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog, over, title);
}

QStringList QtPrompter::openFileNames(const QString &title, const QString &folder, const QString &filter)
{
    if (quieten(QStringLiteral("open"), title))
        return {};
    const EngineLock::WindowWork asking;
    QWidget *over = askingWindow(owner(), m_parent, m_pressed.get());
    Prompt<QFileDialog> dialog(fileDialogOwner(over), caption(title), folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (!acceptedOver(dialog, over, title, false))
        return {};
    return dialog.selectedFiles();
}

std::optional<QString> QtPrompter::saveFileName(const QString &title, const QString &folder,
                                                const QString &filter, const QString &preset)
{
    if (quieten(QStringLiteral("save"), title))
        return std::nullopt;
    const QString start = preset.isEmpty() ? folder : folder + QLatin1Char('/') + preset;
    const EngineLock::WindowWork asking;
    QWidget *over = askingWindow(owner(), m_parent, m_pressed.get());
    SaveDialog dialog(fileDialogOwner(over), caption(title), start, filter, [title](QWidget &dialog, const QString &name) {
        return boxOver(&dialog, QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(name),
                       Buttons::YesNo, Icon::Warning, title, true)
               == Answer::Yes;
    });
    return chosenFile(dialog, over, title);
}

std::optional<QColor> QtPrompter::chooseColour(const QString &title, const QColor &initial)
{
    if (quieten(QStringLiteral("colour"), title))
        return std::nullopt;
    const EngineLock::WindowWork asking;
    QWidget *over = askingWindow(owner(), m_parent, m_pressed.get());
    Prompt<QColorDialog> dialog(initial, over);
    if (!acceptedOver(dialog, over, title) || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<QFont> QtPrompter::chooseFont(const QString &title, const QFont &initial)
{
    if (quieten(QStringLiteral("font"), title))
        return std::nullopt;
    const EngineLock::WindowWork asking;
    QWidget *over = askingWindow(owner(), m_parent, m_pressed.get());
    Prompt<QFontDialog> dialog(initial, over);
    if (!acceptedOver(dialog, over, title))
        return std::nullopt;
    return dialog.selectedFont();
}
