#include "platform/Prompter.h"

namespace {

template<typename T>
std::optional<T> next(std::deque<T> &script)
{
    if (script.empty())
        return std::nullopt;
    T value = std::move(script.front());
    script.pop_front();
    return value;
}

} // namespace

Prompter::Answer ScriptedPrompter::message(const QString &text, Buttons buttons, Icon icon,
                                           const QString &title)
{
    shown.push_back({QStringLiteral("message"), text, title, buttons, icon, {}});
    return next(answers).value_or(defaultAnswer);
}

std::optional<QString> ScriptedPrompter::input(const QString &prompt, const QString &title,
                                               const QString &defaultText)
{
    shown.push_back({QStringLiteral("input"), prompt, title, Buttons::OkCancel, Icon::None, defaultText});
    if (auto scripted = next(inputs))
        return *scripted;
    return defaultText;
}

std::optional<QString> ScriptedPrompter::openFileName(const QString &title, const QString &folder,
                                                      const QString &filter)
{
    shown.push_back({QStringLiteral("open"), filter, title, Buttons::OkCancel, Icon::None, folder});
    if (auto scripted = next(files))
        return *scripted;
    return std::nullopt;
}

std::optional<QString> ScriptedPrompter::saveFileName(const QString &title, const QString &folder,
                                                      const QString &filter, const QString &preset)
{
    shown.push_back({QStringLiteral("save"), filter, title, Buttons::OkCancel, Icon::None,
                     preset.isEmpty() ? folder : folder + QLatin1Char('/') + preset});
    if (auto scripted = next(files))
        return *scripted;
    return std::nullopt;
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
