#include "platform/Prompter.h"

namespace {

// The next scripted answer into out; false when the script has run out.
template<typename T>
bool takeNext(std::deque<T> &script, T &out)
{
    if (script.empty())
        return false;
    out = std::move(script.front());
    script.pop_front();
    return true;
}

} // namespace

Prompter::Answer ScriptedPrompter::message(const QString &text, Buttons buttons, Icon icon,
                                           const QString &title)
{
    shown.push_back({QStringLiteral("message"), text, title, buttons, icon, {}});
    if (whileShown)
        whileShown(shown.back());
    Answer answer = defaultAnswer;
    takeNext(answers, answer);
    return answer;
}

std::optional<QString> ScriptedPrompter::input(const QString &prompt, const QString &title,
                                               const QString &defaultText)
{
    shown.push_back({QStringLiteral("input"), prompt, title, Buttons::OkCancel, Icon::None, defaultText});
    if (whileShown)
        whileShown(shown.back());
    std::optional<QString> scripted;
    if (takeNext(inputs, scripted))
        return scripted;
    return defaultText;
}

std::optional<QString> ScriptedPrompter::openFileName(const QString &title, const QString &folder,
                                                      const QString &filter)
{
    shown.push_back({QStringLiteral("open"), filter, title, Buttons::OkCancel, Icon::None, folder});
    if (whileShown)
        whileShown(shown.back());
    std::optional<QString> scripted;
    takeNext(files, scripted);
    return scripted;
}

std::optional<QString> ScriptedPrompter::saveFileName(const QString &title, const QString &folder,
                                                      const QString &filter, const QString &preset)
{
    shown.push_back({QStringLiteral("save"), filter, title, Buttons::OkCancel, Icon::None,
                     preset.isEmpty() ? folder : folder + QLatin1Char('/') + preset});
    if (whileShown)
        whileShown(shown.back());
    std::optional<QString> scripted;
    takeNext(files, scripted);
    return scripted;
}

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
