/*
 * Button states and locks pass through one store step, which writes them to the file at once or,
 * while a hold is on, collects them in memory. Holds nest, and the release that ends the last one
 * merges the collected values into the file in one load and save. Both readers look among the
 * collected values before the file.
 */
#include "pages/ButtonStatusFile.h"
#include "core/NumberText.h"
#include "platform/IniFile.h"

bool ButtonStatusFile::saveButtonStatus(const QString &name, const QString &page, const QString &state, QString *reason) const
{
    return store(name, page, state, reason);
}

bool ButtonStatusFile::saveLockStatus(const QString &name, bool locked, QString *reason) const
{
    return store(name, QStringLiteral("Locked"), locked ? QStringLiteral("True") : QStringLiteral("False"), reason);
}

bool ButtonStatusFile::store(const QString &section, const QString &key, const QString &value, QString *reason) const
{
    // Without a path there is nowhere to record, which counts as success.
    if (m_path.isEmpty())
        return true;
    if (m_holds == 0)
        return IniFile::write(m_path, section, key, value, reason);
    // One entry per section and key: a later value replaces the earlier, so the last one wins.
    for (Held &h : m_held) {
        if (h.section.compare(section, Qt::CaseInsensitive) == 0 && h.key.compare(key, Qt::CaseInsensitive) == 0) {
            h.value = value;
            return true;
        }
    }
    m_held.push_back({section, key, value});
    return true;
}

// The pointer goes into m_held, so it is good only until the next store or writeHeld.
const ButtonStatusFile::Held *ButtonStatusFile::held(const QString &section, const QString &key) const
{
    for (const Held &h : m_held)
        if (h.section.compare(section, Qt::CaseInsensitive) == 0 && h.key.compare(key, Qt::CaseInsensitive) == 0)
            return &h;
    return nullptr;
}

void ButtonStatusFile::setPath(const QString &path)
{
    // writeHeld uses m_path, so it must run before the assignment. The hold count stays, and later
    // values collect for the new file.
    if (path != m_path)
        writeHeld(nullptr);
    m_path = path;
}

bool ButtonStatusFile::release(QString *reason) const
{
    // After two holds, the first release goes from 2 to 1 and returns; the second reaches 0 and
    // writes. At 0 the count goes no lower.
    if (m_holds > 0 && --m_holds > 0)
        return true;
    return writeHeld(reason);
}

bool ButtonStatusFile::writeHeld(QString *reason) const
{
    if (m_held.empty() || m_path.isEmpty()) {
        m_held.clear();
        return true;
    }
    IniFile file(m_path);
    bool ok = file.load(reason);
    if (ok) {
        bool changed = false;
        for (const Held &h : m_held) {
            // A key the file lacks is set even when the held value is empty.
            if (file.contains(h.section, h.key) && file.value(h.section, h.key) == h.value)
                continue;
            file.setValue(h.section, h.key, h.value);
            changed = true;
        }
        // A refresh that finds every button as the file has it writes nothing: no save, no sync.
        if (changed)
            ok = file.save(reason);
    }
    // The values are dropped after a failed load or save too; the result and reason tell the
    // caller.
    m_held.clear();
    return ok;
}

QString ButtonStatusFile::state(const QString &name, const QString &page) const
{
    if (const Held *h = held(name, page))
        return h->value;
    return m_path.isEmpty() ? QString() : IniFile::read(m_path, name, page);
}

bool ButtonStatusFile::locked(const QString &name) const
{
    if (m_path.isEmpty())
        return false;
    const Held *h = held(name, QStringLiteral("Locked"));
    const QString text =
        (h ? h->value : IniFile::read(m_path, name, QStringLiteral("Locked"), QStringLiteral("False"))).trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    // A number is a truth value too: anything but 0 is true.
    const std::optional<double> number = NumberText::wholeNumber(text);
    return number && *number != 0;
}
