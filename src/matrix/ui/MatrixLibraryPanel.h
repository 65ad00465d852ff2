#pragma once
// The matrix editor's two libraries in its effects panel: the pictures of picture mode (ListView1 in
// frmImage) and the animated GIF files of GIF mode (gifListView in frmGif), one shown at a time and
// neither in the other modes. A picture clicked
// becomes the picture effect's source (PicFrom) and its frame; a GIF clicked is cut into its frames,
// which become the frames of both animations. Either way the frames then go into the current
// playback's steps when a matrix is picked. Files dropped on a list join its library; each list's
// right-button menu deletes the selected file. A library is read from the disk only while the
// editor is shown. A GIF beyond the limits of what may be decoded is refused with a message naming
// it and them.
//
// Nothing here reads, checks or decodes a file on the user-interface thread: a library is listed
// on a thread of its own (the lists are emptied at once and each icon comes in as it is ready; a
// later listing stops the one under way), a drop is checked and copied on another, and a clicked
// picture or GIF is read and decoded on a third, its frames taking their place when they are ready
// (a later click wins). A picture is read at the matrix's size (the size GIF frames are kept at),
// and its frame made there too: nothing of a large picture reaches this thread. Those threads touch the files and their own data only; what they find is
// handed back to this thread (BesideWork).
#include "matrix/AnimatedGif.h"
#include "matrix/MatrixEditor.h"
#include "matrix/MatrixLibrary.h"
#include "platform/BesideWork.h"
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class Console;
class MatrixLibraryList;
class Prompter;
class QAction;
class QLabel;
class QMenu;
class MatrixSwatch;

class MatrixLibraryPanel : public QWidget
{
    Q_OBJECT
public:
    static inline const QString PictureInstructions = QStringLiteral(
        "Drag and drop Image files in the window above to make it available to the Matrix. Files cannot be larger than 50k ");
    static inline const QString GifInstructions =
        QStringLiteral("Drag and drop GIF files in the window above to make it available to the Matrix");
    static constexpr int PanelHeight = 130; // a row of 50-pixel icons above the instructions
    // The size GIF frames are kept at while no matrix is picked.
    static constexpr int UnpickedSide = 64;

    // Library pictures lie on pictureBackground's colour, GIF frames on gifBackground's.
    MatrixLibraryPanel(Console &console, MatrixEditor &editor, const MatrixSwatch &pictureBackground,
                       const MatrixSwatch &gifBackground, QWidget *parent);
    ~MatrixLibraryPanel() override;

    // Picture mode and GIF mode: the list shown, loaded now or when the editor is next shown.
    void showPictures();
    void showGifs();
    // An effect mode chosen: picture mode and GIF mode show their library (the GIF library read
    // again), the other modes none.
    void showForMode(MatrixEditor::EffectMode mode);
    void loadPictureLibrary();
    void loadGifLibrary();
    // Handlers, public so that tests drive them as the controls do.
    void ListView1_ItemClick(int row);
    void gifListView_ItemClick(int row);
    void clkDeleteFile();
    void clkDeleteGif();
    void dropFiles(MatrixLibrary::Kind kind, const QStringList &localFiles);

    const QImage &picFrom() const { return PicFrom; }
    const AnimatedGif &animatedGif() const { return AnimatedGIF; }
    // A clicked picture or GIF being read and decoded beside; a library being listed; a drop being
    // checked and copied.
    bool decoding() const { return m_decoding.isRunning(); }
    // How a clicked picture is read (beside): MatrixLibrary::readPicture unless a test slows it.
    using PictureReader = std::function<QImage(const QString &, QSize, const std::function<bool()> &stop)>;
    void setPictureReaderForTest(PictureReader reader) { m_readPicture = std::move(reader); }
    bool readingLibrary() const { return m_listing.isRunning() || m_dropping.isRunning(); }

    QWidget *frmImage, *frmGif;
    MatrixLibraryList *ListView1, *gifListView;
    QLabel *lblDragDropInstructions, *lblGifInstructions;
    QMenu *clkImageMenu, *clkGifMenu;
    QAction *clkDeleteFileAction, *clkDeleteGifAction;

signals:
    // A library picture became the picture effect's source.
    void pictureChosen(const QImage &picture);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildList(MatrixLibrary::Kind kind);
    // Both lists emptied, the library's files listed into list as they are checked.
    void list(const MatrixLibrary &library, MatrixLibraryList &list);
    void remove(const MatrixLibrary &library, MatrixLibraryList &list);
    void framesReady();
    void place();
    // A clicked picture, read, becomes the picture effect's source and frame.
    void pictureRead(const QImage &picture, const ClsMatrix::Frame &frame);
    // The GIF's frames, decoded, become the frames of both animations.
    void gifDecoded(std::vector<QImage> frames);
    void gifRefused(const QString &message);
    // The size GIF frames are used at: the matrix picked (W x H).
    QSize gifUsedAt() const;

    Prompter &m_prompter;
    MatrixEditor &m_editor;
    const MatrixSwatch &m_pictureBackground, &m_gifBackground;
    MatrixLibrary m_pictures, m_gifs;
    MatrixLibrary::Kind m_shown = MatrixLibrary::Kind::Pictures;
    bool m_loadDue = false;
    QImage PicFrom;
    AnimatedGif AnimatedGIF;
    // Last, so that they stop and their threads end before what those threads read goes.
    BesideWork m_listing, m_dropping, m_decoding;
    PictureReader m_readPicture = &MatrixLibrary::readPicture;
};
