/*
 * Shows one of two file libraries and turns a clicked entry into frames for the matrix editor.
 * Choosing a mode marks a load as due; it runs at once when the panel is visible, otherwise from
 * the next show event, and list() clears the mark. Listing, dropping and decoding each have their
 * own BesideWork runner, whose jobs pass results back through handOver, and only there are widgets
 * and the editor changed. A click ends in pictureRead or gifDecoded, and both finish in
 * framesReady. Deleting is the exception: it runs directly in the caller and then lists the
 * library again.
 */
#include "matrix/ui/MatrixLibraryPanel.h"
#include "core/Console.h"
#include "matrix/MatrixEditor.h"
#include "matrix/MatrixLibraryFrames.h"
#include "matrix/ui/MatrixLibraryList.h"
#include "matrix/ui/MatrixSwatch.h"
#include "platform/Prompter.h"
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>

namespace
{
constexpr int LabelHeight = 50; // three lines of the instructions
}

MatrixLibraryPanel::MatrixLibraryPanel(Console &console, MatrixEditor &editor, const MatrixSwatch &pictureBackground,
                                       const MatrixSwatch &gifBackground, QWidget *parent)
    : QWidget(parent), m_prompter(console.prompter()), m_editor(editor), m_pictureBackground(pictureBackground),
      m_gifBackground(gifBackground),
      m_pictures(console.dataRoot(), MatrixLibrary::Kind::Pictures), m_gifs(console.dataRoot(), MatrixLibrary::Kind::Gifs)
{
    setObjectName(QStringLiteral("matrixLibraries"));
    // Both lists are built before anything can resize or switch the panel, because place() and the
    // show methods use the pointers that these two calls fill.
    buildList(MatrixLibrary::Kind::Pictures);
    buildList(MatrixLibrary::Kind::Gifs);
    connect(&editor, &MatrixEditor::pictureModeChosen, this, &MatrixLibraryPanel::showPictures);
    setFixedHeight(PanelHeight);
}

// The work beside stops at its next file or frame; what it found goes nowhere.
MatrixLibraryPanel::~MatrixLibraryPanel() = default;

void MatrixLibraryPanel::buildList(MatrixLibrary::Kind kind)
{
    const bool pictures = kind == MatrixLibrary::Kind::Pictures;
    auto *box = new QWidget(this);
    box->setObjectName(pictures ? QStringLiteral("frmImage") : QStringLiteral("frmGif"));
    auto *list = new MatrixLibraryList(pictures ? QStringLiteral("ListView1") : QStringLiteral("gifListView"), box);
    auto *instructions = new QLabel(pictures ? PictureInstructions : GifInstructions, box);
    instructions->setWordWrap(true);
    auto *menu = new QMenu(this);
    auto *remove = menu->addAction(pictures ? QStringLiteral("Delete File") : QStringLiteral("Delete Gif"));
    // Nothing is selected in a new list, so deleting starts disabled; from here on the action
    // follows the selection.
    remove->setEnabled(false);
    connect(list, &QListWidget::itemSelectionChanged, remove, [list, remove] { remove->setEnabled(!list->selectedItems().isEmpty()); });
    connect(list, &MatrixLibraryList::menuWanted, menu, [menu](QPoint at) { menu->popup(at); });
    connect(list, &MatrixLibraryList::filesDropped, this, [this, kind](const QStringList &files) { dropFiles(kind, files); });
    if (pictures) {
        frmImage = box;
        ListView1 = list;
        lblDragDropInstructions = instructions;
        clkImageMenu = menu;
        clkDeleteFileAction = remove;
        connect(remove, &QAction::triggered, this, &MatrixLibraryPanel::clkDeleteFile);
        connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem *item) { ListView1_ItemClick(list->row(item)); });
    } else {
        frmGif = box;
        gifListView = list;
        lblGifInstructions = instructions;
        clkGifMenu = menu;
        clkDeleteGifAction = remove;
        connect(remove, &QAction::triggered, this, &MatrixLibraryPanel::clkDeleteGif);
        connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem *item) { gifListView_ItemClick(list->row(item)); });
        // Starts hidden to agree with m_shown, which begins as Pictures.
        box->hide();
    }
}

// The editor's effects panel lays the panel out along its bottom; the list fills it above its label.
void MatrixLibraryPanel::place()
{
    // The hidden box is laid out as well, so switching modes needs no new layout.
    for (QWidget *box : {frmImage, frmGif})
        box->setGeometry(rect());
    // Positions are relative to the box, which fills the panel: of the 130 pixels the list gets
    // the top 80 and the label the 50 below.
    for (QWidget *list : {static_cast<QWidget *>(ListView1), static_cast<QWidget *>(gifListView)})
        list->setGeometry(0, 0, width(), PanelHeight - LabelHeight);
    for (QLabel *label : {lblDragDropInstructions, lblGifInstructions})
        label->setGeometry(0, PanelHeight - LabelHeight, width(), LabelHeight);
}

void MatrixLibraryPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void MatrixLibraryPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing the panel again without a new mode choice keeps the list as it is and reads nothing
    // from the disk.
    if (!m_loadDue)
        return;
    if (m_shown == MatrixLibrary::Kind::Pictures)
        loadPictureLibrary();
    else
        loadGifLibrary();
}

void MatrixLibraryPanel::showPictures()
{
    m_shown = MatrixLibrary::Kind::Pictures;
    frmImage->show();
    frmGif->hide();
    // Marked before visibility is tested, so that a hidden panel still loads when showEvent comes.
    m_loadDue = true;
    if (isVisible())
        loadPictureLibrary();
}

void MatrixLibraryPanel::showGifs()
{
    m_shown = MatrixLibrary::Kind::Gifs;
    frmGif->show();
    frmImage->hide();
    m_loadDue = true;
    if (isVisible())
        loadGifLibrary();
}

void MatrixLibraryPanel::showForMode(MatrixEditor::EffectMode mode)
{
    using Mode = MatrixEditor::EffectMode;
    // Visibility is set first because showGifs() asks isVisible() to decide between loading now
    // and later. Picture mode needs no call here: its list is switched by the editor's
    // pictureModeChosen signal.
    setVisible(mode == Mode::Image || mode == Mode::Gif);
    if (mode == Mode::Gif)
        showGifs();
}

void MatrixLibraryPanel::list(const MatrixLibrary &library, MatrixLibraryList &list)
{
    // The two lists share one set of icons: loading either empties both.
    m_loadDue = false;
    // Emptied before the job starts, so no entry of the new listing can be cleared away by it.
    ListView1->clear();
    gifListView->clear();
    clkDeleteFileAction->setEnabled(false);
    clkDeleteGifAction->setEnabled(false);
    MatrixLibraryList *into = &list;
    // The library may be captured by reference: it is m_pictures or m_gifs, and both are declared
    // before the runners and so outlive their threads.
    m_listing.start([this, &library, into](const BesideWork::Job &job) {
        const QString refused = library.load(
            [&job, into](MatrixLibrary::Entry entry) {
                // The icon crosses threads as a QImage and becomes a QPixmap only in the part
                // handed over, since pixmaps belong to the user-interface thread.
                job.handOver([into, entry = std::move(entry)] {
                    new QListWidgetItem(QIcon(QPixmap::fromImage(entry.icon)), entry.name, into);
                });
            },
            [&job] { return job.stopped(); });
        if (!refused.isEmpty())
            job.handOver([this, refused] { m_prompter.message(refused); });
    });
}

void MatrixLibraryPanel::loadPictureLibrary()
{
    list(m_pictures, *ListView1);
}

void MatrixLibraryPanel::loadGifLibrary()
{
    list(m_gifs, *gifListView);
}

void MatrixLibraryPanel::ListView1_ItemClick(int row)
{
    // A row outside the list gives a null item, and the click is ignored.
    QListWidgetItem *item = ListView1->item(row);
    if (!item)
        return;
    // A later click wins: the read under way stops and its picture goes nowhere.
    // Read at the matrix's size and made into its frame there: the picture effect samples it down
    // to the matrix anyway, and a photograph of 4096 x 4096 would otherwise cross to this thread whole.
    const int w = m_editor.matrixLayout->Width(), h = m_editor.matrixLayout->Height();
    // Path, reader, sizes and background are all copied at the moment of the click, so the job
    // never reads the editor or the swatch from its own thread, and a colour changed meanwhile
    // does not affect this picture.
    m_decoding.start([this, path = m_pictures.pathOf(item->text()), read = m_readPicture, usedAt = gifUsedAt(), w, h,
                      background = m_pictureBackground.backColor()](const BesideWork::Job &job) {
        QImage picture = read(path, usedAt, [&job] { return job.stopped(); });
        // No frame is made from a picture that could not be read; pictureRead then drops the pair.
        ClsMatrix::Frame frame = picture.isNull() ? nullptr : MatrixLibraryFrames::frameOf(picture, w, h, background);
        job.handOver([this, picture = std::move(picture), frame = std::move(frame)] { pictureRead(picture, frame); });
    });
}

void MatrixLibraryPanel::pictureRead(const QImage &picture, const ClsMatrix::Frame &frame)
{
    // An unreadable picture is passed over without a message, and the earlier source and frames
    // stay.
    if (picture.isNull())
        return;
    // Stored before the signal goes out, so a receiver that asks picFrom() already gets the new
    // picture.
    PicFrom = picture;
    emit pictureChosen(PicFrom);
    MatrixLibraryFrames::pictureFrame(m_editor, frame);
    framesReady();
}

void MatrixLibraryPanel::gifListView_ItemClick(int row)
{
    QListWidgetItem *item = gifListView->item(row);
    if (!item)
        return;
    // A later click wins: the decode under way stops and its frames go nowhere.
    m_decoding.start([this, name = item->text(), usedAt = gifUsedAt()](const BesideWork::Job &job) {
        const QString path = m_gifs.pathOf(name);
        QByteArray bytes;
        // A file that cannot be read is handed on as no frames at all, which gifDecoded reports as
        // not found.
        if (!AnimatedGif::readFile(path, &bytes)) {
            job.handOver([this] { gifDecoded({}); });
            return;
        }
        const GifCut cut(bytes);
        // The work is reckoned from the cut file before any frame is decoded, so a GIF beyond the
        // limits costs no decoding.
        if (const QString why = AnimatedGif::tooLarge(AnimatedGif::workOf(cut)); !why.isEmpty()) {
            job.handOver([this, message = QStringLiteral(" FILE: ") + path + why] { gifRefused(message); });
            return;
        }
        std::vector<QImage> frames = AnimatedGif::decodeFrames(cut, usedAt, [&job] { return job.stopped(); });
        job.handOver([this, frames = std::move(frames)] { gifDecoded(frames); });
    });
}

QSize MatrixLibraryPanel::gifUsedAt() const
{
    const int w = m_editor.matrixLayout->Width(), h = m_editor.matrixLayout->Height();
    // A picked matrix of 32 x 16 gives 32 x 16; if either side is 0, the answer is 64 x 64, so
    // decoding always has a usable size.
    return w > 0 && h > 0 ? QSize(w, h) : QSize(UnpickedSide, UnpickedSide);
}

void MatrixLibraryPanel::gifRefused(const QString &message)
{
    m_prompter.message(message, Prompter::Buttons::Ok, Prompter::Icon::Warning, AnimatedGif::ErrorTitle);
}

void MatrixLibraryPanel::gifDecoded(std::vector<QImage> frames)
{
    // Covers both a failed read and a GIF that yielded no frame. The frames of the GIF chosen
    // before are kept.
    if (frames.empty()) {
        m_prompter.message(AnimatedGif::NotFound, Prompter::Buttons::Ok, Prompter::Icon::Warning, AnimatedGif::ErrorTitle);
        return;
    }
    AnimatedGIF.setFrames(std::move(frames));
    // The frames were moved into AnimatedGIF just above, so they are read back from there. The
    // background is the swatch's colour now, not the one at the click as for pictures.
    MatrixLibraryFrames::convertGifFrames(m_editor, AnimatedGIF.frames(), m_gifBackground.backColor());
    framesReady();
}

// The preview's part for library frames: they go into the current playback's steps and play.
void MatrixLibraryPanel::framesReady()
{
    // While the caption still asks for a matrix there is no playback to write to; the frames then
    // stay in the editor only.
    if (m_editor.matrixListCaption != MatrixEditor::SelectMatrixHere)
        m_editor.writeFramesToPlayback(false);
}

void MatrixLibraryPanel::remove(const MatrixLibrary &library, MatrixLibraryList &list)
{
    const QList<QListWidgetItem *> selected = list.selectedItems();
    if (selected.isEmpty())
        return;
    // A returned text means failure: it is shown, and the list stays as it was. An empty optional
    // means the file is gone. Only the first selected item is deleted.
    if (const std::optional<QString> failure = library.remove(selected.first()->text())) {
        m_prompter.message(MatrixLibrary::DeleteError + *failure);
        return;
    }
    // The parameter named list hides the method, hence this->.
    this->list(library, list);
}

void MatrixLibraryPanel::clkDeleteFile()
{
    remove(m_pictures, *ListView1);
}

void MatrixLibraryPanel::clkDeleteGif()
{
    remove(m_gifs, *gifListView);
}

// The drop is checked and copied beside; once it is in, its library is listed again.
void MatrixLibraryPanel::dropFiles(MatrixLibrary::Kind kind, const QStringList &localFiles)
{
    const bool pictures = kind == MatrixLibrary::Kind::Pictures;
    const MatrixLibrary &library = pictures ? m_pictures : m_gifs;
    // As with listing, the library is a member that outlives this runner, so a reference is
    // enough; the file names are copied.
    m_dropping.start([this, &library, pictures, localFiles](const BesideWork::Job &job) {
        const std::optional<QString> refused = library.drop(localFiles);
        job.handOver([this, pictures, refused] {
            // A refused drop shows its reason and leaves the lists alone; only a successful one
            // lists the library again.
            if (refused)
                m_prompter.message(*refused);
            else if (pictures)
                loadPictureLibrary();
            else
                loadGifLibrary();
        });
    });
}
