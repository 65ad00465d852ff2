#pragma once
// The RGB profiles of the colour chase editor: "Save Profile To Palette" (the .ACP file in RGB/ and its
// thumbnail images/RGB/<name>.bmp, painted off the screen from the preview), "Load Profile " and the
// palette's one-press apply (an undo point, the profile loaded, the chase built on the current
// playback). Every file goes through SafeFileWriter; a cancelled dialog does nothing.
#include <QObject>
#include <QString>

class Console;
class PlaybackCommands;
class Prompter;
class RgbEditorModel;
class ShowModel;

class RgbProfileCommands : public QObject
{
    Q_OBJECT
public:
    static inline const QString Filter = QStringLiteral("RGB profiles (*.ACP)");

    RgbProfileCommands(Console &console, RgbEditorModel &editor, QObject *parent = nullptr);

    QString profileFolder() const;
    QString thumbnailFolder() const;
    QString thumbnailPath(const QString &baseName) const;

    // Asks for a name and writes the profile and its thumbnail; false when nothing was saved.
    bool saveRGBShortcut();
    // Loads the profile at path into the editor; an empty path asks for the file. False when nothing
    // was loaded (cancelled, or refused with a message).
    bool openRGBShortcut(const QString &sentFilename);
    // The palette's apply: an undo point on the current playback, the profile, the chase built;
    // nothing is built when the profile cannot be read.
    void executeRGBProfile(const QString &theProfile);

signals:
    void undoPointTaken(int number);
    // A profile and its thumbnail were written: the palette shows its RGB effects afresh.
    void profilesChanged();

private:
    bool saveProfileThumbnail(const QString &name);

    Console &m_console;
    ShowModel &m_show;
    PlaybackCommands &m_manager;
    Prompter &m_prompter;
    RgbEditorModel &m_editor;
};
