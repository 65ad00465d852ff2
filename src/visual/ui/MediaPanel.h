#pragma once
// The palette's Media tab: one button per media file of the show's Misc3 folder, pictured by its
// thumbnail (videos) or by the file itself (pictures); the press that puts the file on the video
// output's preset layer and its command into step 1 of the current playback; and the import of
// media files with their thumbnails. Made by installVisual as a child of the palette window; it
// answers PaletteMediaPanel. The buttons' pictures (thumbnails and pictures alike, some of them
// large photographs) are read and scaled to the button beside the user-interface thread, each
// put on its button as it comes; a panel built again drops the reads of the one before.
#include "core/HookRegistry.h"
#include "palette/PaletteHooks.h"
#include "platform/BesideWork.h"
#include "visual/VideoLayers.h"
#include <QObject>
#include <QStringList>
#include <deque>
#include <utility>
#include <vector>

class Console;
class frmMediaPlayer;
class frmPalettes;
class frmWorkingDialog;

class MediaPanel : public QObject, public PaletteMediaPanel
{
    Q_OBJECT
public:
    static inline const QString CreateNewCaption = QStringLiteral("Add Media Preset");
    static inline const QString CreateNewTooltip = QStringLiteral("Add Media Preset in current catagory");
    static inline const QString DialogTitle = QStringLiteral("Copy In Media/Video Files");
    static inline const QString Refused = QStringLiteral(" Cannot be Imported,we only accept file compatible with Media Player");
    static inline const QString CommaRefused = QStringLiteral(
        " Cannot be Imported: a comma in its name would break the step command; rename the file first");
    static inline const QString FolderRefused = QStringLiteral(
        ": media cannot be imported into a folder whose name holds a comma; save the show under another name");
    static inline const QString FolderFailed = QStringLiteral(": the show's media folder cannot be made");
    static inline const QString WorkingText = QStringLiteral("Working....... Please Wait");
    static inline const QString ImportingText = QStringLiteral("Working....... Importing ");
    static inline const QString CopyFailed = QStringLiteral(" could not be copied into the show: ");
    static inline const QString PlayFailed = QStringLiteral(" cannot be played on the video output: ");

    MediaPanel(Console &console, frmPalettes &window, frmMediaPlayer &output);

    void loadVideoPanel() override;
    void hideVideoPanel() override {}
    void mediaPress(int index, bool fromPicture) override;
    void importMedia() override { chooseMediaFiles(); }

    void chooseMediaFiles();
    // The folder the import's file dialog opens in.
    QString importStartFolder() const;
    // folder: where the names lie. Names refused are told at once; the others are imported in
    // steps, each file copied beside and each clip's thumbnail made by the video output in steps,
    // so the handler returns at once and the tab shows what it showed meanwhile. What failed is told
    // in one message at the end and the panel is rebuilt once. Names given while an import runs join
    // it, in order: nothing the operator chose is dropped.
    void importMediaFiles(const QString &folder, const QStringList &names);
    bool importing() const { return m_importRunning; }
    // Starts the thumbnail of a file copied into the media folder: true when one is being made
    // (its end comes through the video output's thumbnailMade), false for a picture, which the
    // panel shows itself.
    bool makeVideoThumbnail(const QString &fileName);

    // The show's media folder (Palettes/<show>/Misc3), empty without a show.
    QString mediaFolder() const;
    static bool isAcceptedType(const QString &fileName);
    // The buttons' pictures still being read.
    bool picturesComing() const { return m_pictures.isRunning(); }
    void setPictureReaderForTest(VideoLayers::PictureReader reader) { m_reader = std::move(reader); }

private:
    static bool copyIn(const QString &from, const QString &to, QString &reason);
    // The import's steps: the next file copied beside, then its thumbnail; the end.
    void importNext();
    void copiedIn(const QString &name, const QString &copy, bool copied, const QString &reason);
    void thumbnailMade(const QString &mediaFile, const QString &path);
    void importEnded();
    frmWorkingDialog &working();
    // Reads each button's picture beside: (button, file) in order, each fitted to the button's size.
    void readButtonPictures(std::vector<std::pair<int, QString>> pictures, QSize size);

    Console &m_console;
    frmPalettes &m_window;
    frmMediaPlayer &m_output;
    QString m_importFolder; // the folder of the last import
    frmWorkingDialog *m_working = nullptr; // a child of the palette window, made on first use
    HookRegistration m_registration;
    BesideWork m_pictures;
    // The import under way: what is left of it (where from, where to), the clip whose thumbnail is
    // being made, what failed so far.
    struct Importing {
        QString from;
        QString to;
    };
    std::deque<Importing> m_importLeft;
    QString m_thumbnailOf;
    QStringList m_importFailures;
    bool m_importRunning = false;
    BesideWork m_copying;
    VideoLayers::PictureReader m_reader;
};
