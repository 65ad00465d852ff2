/*
 * Carries the removal of a fixture into the show's preset files, folder by folder, with
 * PresetFile::withoutFixture working out the new bytes. It must run once per removal: a second run
 * would move the numbers down again. A failure ends its own folder only, because
 * fixPresetsForFixtureRemove goes on to the next without looking at the result.
 */
#include "presets/PresetFixtureRemoval.h"
#include "core/Console.h"
#include "platform/Prompter.h"
#include "platform/SafeFileWriter.h"
#include "presets/PresetFile.h"
#include "presets/clsPalettePreset.h"
#include <QDir>
#include <QFile>
#include <array>

namespace
{
// The operator's User, Misc1, Misc2 and Misc5 presets name no fixtures by number.
constexpr std::array<const char *, 10> RenumberedFolders{"Position", "Color",    "Gobo",  "Beam",  "Shutter",
                                                         "Function", "Rotation", "Speed", "Misc3", "Misc4"};
} // namespace

PresetFixtureRemoval::PresetFixtureRemoval(Console &console, QObject *parent) : QObject(parent), m_console(console) {}

void PresetFixtureRemoval::fixPresetsForFixtureRemove(int startFixture, int countBefore)
{
    if (clsPalettePreset::showPaletteFolder(m_console).isEmpty())
        return;
    for (const char *folder : RenumberedFolders)
        moveFixturesSubtractOneInPresetsAfterDelete(
            clsPalettePreset::categoryFolder(m_console, QLatin1String(folder)), startFixture, countBefore);
}

bool PresetFixtureRemoval::moveFixturesSubtractOneInPresetsAfterDelete(const QString &folder, int startFixture,
                                                                       int countBefore)
{
    const QDir dir(folder);
    // A category without a folder has no presets to change, which counts as success.
    if (folder.isEmpty() || !dir.exists())
        return true;
    const QStringList files = dir.entryList({QLatin1Char('*') + PresetFile::Extension}, QDir::Files,
                                            QDir::Name | QDir::IgnoreCase);
    for (const QString &name : files) {
        const QString path = dir.filePath(name);
        QFile file(path);
        // An empty file holds no records to renumber, and is passed over instead of being reported
        // as too short.
        if (file.size() == 0)
            continue;
        QString reason;
        if (!file.open(QIODevice::ReadOnly)) {
            reason = file.errorString();
        } else {
            const QByteArray bytes = file.readAll();
            // Closed before the save below writes to the same path.
            file.close();
            // Bytes that come out the same are not saved, so presets untouched by the removal stay
            // as they are on disk.
            const std::optional<QByteArray> rewritten = PresetFile::withoutFixture(bytes, startFixture, countBefore);
            if (!rewritten)
                reason = QStringLiteral("the preset file is shorter than its header");
            else if (*rewritten == bytes || SafeFileWriter::save(path, *rewritten, &reason))
                continue;
        }
        // Reached only on failure, as each success continues the loop. Files earlier in name order
        // keep their new numbers, and later ones are left unread.
        m_console.prompter().message(reason + path);
        return false;
    }
    return true;
}
