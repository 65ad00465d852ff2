/*
 * Moves colour chase profiles between the editor and the disk, and applies one to the current
 * playback in a single call. Saving reads the list and settings straight from the editor model,
 * writes the profile, then paints and writes its thumbnail. Loading parses the whole file before
 * the editor is touched, so a refused file leaves the editor's state alone. Applying builds on
 * that load and then runs the editor's step handlers before the build.
 */
#include "shapes/RgbProfileCommands.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "engine/PlaybackCommands.h"
#include "platform/Prompter.h"
#include "platform/SafeFileWriter.h"
#include "shapes/ColourChasePreview.h"
#include "shapes/RgbEditorModel.h"
#include "shapes/RgbProfileFile.h"
#include <QBuffer>
#include <QDir>
#include <QFileInfo>

RgbProfileCommands::RgbProfileCommands(Console &console, RgbEditorModel &editor, QObject *parent)
    : QObject(parent), m_console(console), m_show(console.showModel()),
      m_manager(*PlaybackCommands::of(console)), m_prompter(console.prompter()), m_editor(editor)
{
}

QString RgbProfileCommands::profileFolder() const
{
    return m_console.dataRoot().filePath(QStringLiteral("RGB"));
}

QString RgbProfileCommands::thumbnailFolder() const
{
    return m_console.dataRoot().filePath(QStringLiteral("images/RGB"));
}

QString RgbProfileCommands::thumbnailPath(const QString &baseName) const
{
    return thumbnailFolder() + QLatin1Char('/') + baseName + QStringLiteral(".bmp");
}

bool RgbProfileCommands::saveRGBShortcut()
{
    // Made before the dialog opens, so that the dialog has a folder to start in on a new data
    // root.
    QDir().mkpath(profileFolder());
    const std::optional<QString> chosen =
        m_prompter.saveFileName(QStringLiteral("Save RGB Profile"), profileFolder(), Filter);
    if (!chosen || chosen->isEmpty())
        return false;
    QString path = *chosen;
    // The extension is added only when the name has none: "Sunset" becomes "Sunset.ACP", while
    // "Fire.v2" already has the suffix "v2" and stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ACP");
    const RgbProfileSettings settings{m_editor.chaseSteps, m_editor.phaseOffset, m_editor.fixtureOffset};
    QString reason;
    if (!RgbProfileFile::save(path, m_editor.colorList(), settings, &reason)) {
        m_prompter.message(QStringLiteral("Error Saiving RGB Profile:") + reason);
        return false;
    }
    // The result is not used: the profile is already on disk, so a failed thumbnail shows its
    // message but the save still returns true and profilesChanged is still emitted.
    saveProfileThumbnail(libParsePath::parsePath(path, 4));
    emit profilesChanged();
    return true;
}

bool RgbProfileCommands::saveProfileThumbnail(const QString &name)
{
    QString reason;
    if (!QDir().mkpath(thumbnailFolder())) {
        reason = QStringLiteral("the folder %1 cannot be made").arg(thumbnailFolder());
    } else {
        // The picture is encoded in memory first, because SafeFileWriter takes the finished bytes
        // and not a device to paint into. The buffer must be open for writing before the image is
        // saved to it.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ColourChasePreview::thumbnail(m_editor.colorList()).save(&buffer, "BMP");
        if (SafeFileWriter::save(thumbnailPath(name), buffer.data(), &reason))
            return true;
    }
    // Reached both when the folder cannot be made and when the write fails; reason holds the text
    // of whichever happened.
    m_prompter.message(QStringLiteral("Error Saiving RGB Profile:") + reason);
    return false;
}

bool RgbProfileCommands::openRGBShortcut(const QString &sentFilename)
{
    QDir().mkpath(profileFolder());
    QString path = sentFilename;
    if (path.isEmpty()) {
        const std::optional<QString> chosen =
            m_prompter.openFileName(QStringLiteral("Open RGB Profile"), profileFolder(), Filter);
        if (!chosen || chosen->isEmpty())
            return false;
        path = *chosen;
    }
    QString reason;
    const std::optional<RgbProfile> profile = RgbProfileFile::load(path, &reason);
    if (!profile) {
        m_prompter.message(QStringLiteral("openRGBShortcut:") + reason);
        return false;
    }
    m_editor.loadProfile(*profile);
    return true;
}

void RgbProfileCommands::executeRGBProfile(const QString &theProfile)
{
    // Taken before the profile is read, so the undo point and its signal come even when the load
    // below fails.
    emit undoPointTaken(m_manager.addUndo(m_show.currentPlayback));
    // A profile that cannot be read builds nothing: the playback keeps its steps (the operator
    // was told why).
    if (!openRGBShortcut(theProfile))
        return;
    RgbEditorModel &e = m_editor;
    if (e.currentPlaybackRuns()) {
        e.chaseSteps = e.currentPlaybackSteps();
        // Compared with the present maximum, so the range can only widen here and setValue can
        // then reach the full step count.
        e.hsldrNumberOfSteps.setMaximum(std::max(e.chaseSteps, e.hsldrNumberOfSteps.maximum));
        e.hsldrNumberOfSteps.setValue(e.chaseSteps);
    }
    // Order matters: stepsScrolled sets chaseSteps to the slider's value, then stepsChanged raises
    // it to at least MinimumSteps, and buildCurrent uses the result. A profile of 4 colours with
    // no running playback has its slider at 8 after loading, so the chase is built with 20 steps;
    // a running playback of 64 steps keeps 64.
    e.stepsScrolled(e.hsldrNumberOfSteps.value);
    e.stepsChanged(e.hsldrNumberOfSteps.value);
    e.buildCurrent();
}
