/*
 * Keeps one handler per upper-cased extension and passes the path of a single dropped file to it.
 * Registration, lookup and drop fold case alike, so ".asq" and ".ASQ" reach the same entry.
 */
#include "core/DropHandlerTable.h"
#include "core/libParsePath.h"
#include "platform/Prompter.h"
#include <exception>

namespace {
// Kinds the console knows but does not open from a drop.
bool notOpenedByDrop(const QString &ext)
{
    return ext == QLatin1String(".ACF") || ext == QLatin1String(".APR");
}
} // namespace

void DropHandlerTable::set(const QString &ext, Handler handler)
{
    if (handler)
        m_handlers[ext.toUpper()] = std::move(handler);
    else
        m_handlers.erase(ext.toUpper());
}

bool DropHandlerTable::has(const QString &ext) const
{
    return m_handlers.count(ext.toUpper()) != 0;
}

void DropHandlerTable::drop(const QStringList &files, Prompter &prompter) const
{
    if (files.size() != 1)
        return;
    const QString &path = files.front();
    try {
        const QString ext = libParsePath::parsePath(path, 5).toUpper();
        // A registered handler is tried first, so setting one for ".APR" replaces the
        // not-supported answer for that kind without touching notOpenedByDrop.
        if (const auto it = m_handlers.find(ext); it != m_handlers.end())
            it->second(path);
        else if (notOpenedByDrop(ext))
            prompter.message(NotSupportedText);
    } catch (const std::exception &e) {
        prompter.message(FailureText + QString::fromLocal8Bit(e.what()));
    }
}
