/*
 * Settles what a prompt answers when no dialog is shown, and plays a scripted operator. A scripted
 * prompt first asks quieten: if quiet, it is kept in quieted and answered as closed, and the
 * script is left untouched. Otherwise show records it and calls the watcher, and only then is the
 * next answer taken, so a watcher can still change the answer to the prompt it is looking at.
 */
#include "platform/Prompter.h"
#include <QObject>
#include <QtDebug>

namespace {

// The next scripted answer into out; false when the script has run out.
template<typename T>
bool takeNext(std::deque<T> &script, T &out)
{
    // out keeps its value here, so callers load it with their fallback beforehand.
    if (script.empty())
        return false;
    out = std::move(script.front());
    script.pop_front();
    return true;
}

} // namespace

Prompter::Answer Prompter::closedAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    // OkCancel, YesNoCancel and RetryCancel, which all have a Cancel button.
    default: return Answer::Cancel;
    }
}

bool Prompter::quieten(const QString &kind, const QString &text) const
{
    if (!quiet())
        return false;
    qWarning().noquote() << "not shown (" + kind + "):" << text;
    return true;
}

Prompter::Answer ScriptedPrompter::message(const QString &text, Buttons buttons, Icon icon,
                                           const QString &title)
{
    if (quieten(QStringLiteral("message"), text)) {
        quieted.push_back({QStringLiteral("message"), text, title, buttons, icon, {}});
        return closedAnswer(buttons);
    }
    show({QStringLiteral("message"), text, title, buttons, icon, {}});
    Answer answer = defaultAnswer;
    takeNext(answers, answer);
    return answer;
}

std::optional<QString> ScriptedPrompter::input(const QString &prompt, const QString &title,
                                               const QString &defaultText)
{
    if (quieten(QStringLiteral("input"), prompt)) {
        quieted.push_back({QStringLiteral("input"), prompt, title, Buttons::OkCancel, Icon::None, defaultText});
        return std::nullopt;
    }
    show({QStringLiteral("input"), prompt, title, Buttons::OkCancel, Icon::None, defaultText});
    std::optional<QString> scripted;
    // An entry may itself be nothing, which stands for a cancelled box. An empty script gives the
    // default text instead, so the two cases must be told apart here.
    if (takeNext(inputs, scripted))
        return scripted;
    return defaultText;
}

std::optional<QString> ScriptedPrompter::openFileName(const QString &title, const QString &folder,
                                                      const QString &filter)
{
    if (quieten(QStringLiteral("open"), title)) {
        quieted.push_back({QStringLiteral("open"), filter, title, Buttons::OkCancel, Icon::None, folder});
        return std::nullopt;
    }
    show({QStringLiteral("open"), filter, title, Buttons::OkCancel, Icon::None, folder});
    std::optional<QString> scripted;
    // Open and save dialogs draw from the same queue, so a test lists its files in the order the
    // dialogs appear. An empty script and an entry of nothing both read as cancelled.
    takeNext(files, scripted);
    return scripted;
}

QStringList ScriptedPrompter::openFileNames(const QString &title, const QString &folder, const QString &filter)
{
    // A call uses up one entry at most and is recorded as "open", so the list never holds more
    // than one file.
    const std::optional<QString> file = openFileName(title, folder, filter);
    return file ? QStringList{*file} : QStringList{};
}

std::optional<QString> ScriptedPrompter::saveFileName(const QString &title, const QString &folder,
                                                      const QString &filter, const QString &preset)
{
    if (quieten(QStringLiteral("save"), title)) {
        quieted.push_back({QStringLiteral("save"), filter, title, Buttons::OkCancel, Icon::None, folder});
        return std::nullopt;
    }
    // With folder "/shows" and preset "a.acf" the detail is "/shows/a.acf"; without a preset it is
    // the folder alone.
    show({QStringLiteral("save"), filter, title, Buttons::OkCancel, Icon::None,
                     preset.isEmpty() ? folder : folder + QLatin1Char('/') + preset});
    std::optional<QString> scripted;
    takeNext(files, scripted);
    return scripted;
}

std::optional<QColor> ScriptedPrompter::chooseColour(const QString &title, const QColor &initial)
{
    if (quieten(QStringLiteral("colour"), title)) {
        quieted.push_back({QStringLiteral("colour"), title, title, Buttons::OkCancel, Icon::None, initial.name()});
        return std::nullopt;
    }
    show({QStringLiteral("colour"), title, title, Buttons::OkCancel, Icon::None, initial.name()});
    std::optional<QColor> scripted;
    takeNext(colours, scripted);
    return scripted;
}

std::optional<QFont> ScriptedPrompter::chooseFont(const QString &title, const QFont &initial)
{
    if (quieten(QStringLiteral("font"), title)) {
        quieted.push_back({QStringLiteral("font"), title, title, Buttons::OkCancel, Icon::None, initial.toString()});
        return std::nullopt;
    }
    show({QStringLiteral("font"), title, title, Buttons::OkCancel, Icon::None, initial.toString()});
    std::optional<QFont> scripted;
    takeNext(fonts, scripted);
    return scripted;
}

// Prompts asked while quiet are not among these; they are kept in quieted.
QStringList ScriptedPrompter::messages() const
{
    QStringList texts;
    for (const Shown &s : shown) {
        if (s.kind == QLatin1String("message"))
            texts.append(s.text);
    }
    return texts;
}

QString ScriptedPrompter::lastMessage() const
{
    const QStringList texts = messages();
    return texts.isEmpty() ? QString() : texts.back();
}

void ScriptedPrompter::show(Shown prompt)
{
    // Only the window's name is kept, so the record stays valid after the window is gone.
    if (const QObject *window = owner())
        prompt.owner = window->objectName();
    // The prompt is stored before the watcher runs, so the watcher finds it in shown. The
    // reference it gets points into that vector and holds only until another prompt is added.
    shown.push_back(std::move(prompt));
    if (m_watcher)
        m_watcher->whileShown(shown.back());
}
