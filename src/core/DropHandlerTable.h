#pragma once
// What a file dropped on the main window opens, by its extension: the engine fills ".ASQ" (load
// into the current playback and play), the profile library ".FIX" (open in the profile editor) from
// their install functions. Shows and scene presets are answered " Not Suported Yet"; any other file
// is left alone. Only a drop of exactly one file is taken.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class Prompter;

class DropHandlerTable
{
public:
    using Handler = std::function<void(const QString &path)>;
    static inline const QString NotSupportedText = QStringLiteral(" Not Suported Yet");
    static inline const QString FailureText = QStringLiteral("Error Occured: ");

    // ext with its dot, any case; an empty handler takes the entry away.
    void set(const QString &ext, Handler handler);
    bool has(const QString &ext) const;
    // Main.Form_OLEDragDrop: a handler that throws is reported as "Error Occured: " and its text.
    void drop(const QStringList &files, Prompter &prompter) const;

private:
    std::map<QString, Handler> m_handlers;
};
