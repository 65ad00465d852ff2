#include "visual/ui/MediaPanel.h"
#include "attributes/ui/AttributeWheelRow.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/ui/frmWorkingDialog.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "palette/PresetPanel.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PresetFrame.h"
#include "palette/ui/frmPalettes.h"
#include "platform/Prompter.h"
#include "platform/SafeFileWriter.h"
#include "presets/clsPalettePreset.h"
#include "visual/VideoLayers.h"
#include "visual/ui/frmMediaPlayer.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <utility>

namespace {
// The Media tab lists every type it can import: a file that is imported must be seen (and deleted).
const QStringList Listed{QStringLiteral("*.avi"), QStringLiteral("*.wmv"), QStringLiteral("*.mp4"),
                         QStringLiteral("*.mov"), QStringLiteral("*.jpg"), QStringLiteral("*.mpg"),
                         QStringLiteral("*.png"), QStringLiteral("*.bmp")};
const QString Filter = QStringLiteral(
    "(*.txt,*.mp3,*.wav,*.avi,*.mid,*.mpg,*.wmv,*.mov,*.jpg,*.png,*.mp4) Media files (*.txt *.mp4 *.jpg *.png *.mov "
    "*.wmv *.mp3 *.mpg *.avi *.wav *.mid);;(*.wav) WAVE files (*.wav);;(*.mp3) MP3 Files (*.mp3);;(*.*) All Files (*)");
} // namespace

MediaPanel::MediaPanel(Console &console, frmPalettes &window, frmMediaPlayer &output)
    : QObject(&window), m_console(console), m_window(window), m_output(output)
{
    m_registration = console.hooks().install<PaletteMediaPanel>(*this);
    // The press was the operator's own click on this tab: the clip's failure is told here, over the
    // palette, not only on the status line.
    connect(&output, &frmMediaPlayer::presetFailed, this, [this](const QString &fileName, const QString &reason) {
        m_console.prompter().message(fileName + PlayFailed + reason, Prompter::Buttons::Ok, Prompter::Icon::Warning);
    });
    connect(&output, &frmMediaPlayer::thumbnailMade, this, &MediaPanel::thumbnailMade);
}

QString MediaPanel::mediaFolder() const
{
    return clsPalettePreset::categoryFolder(m_console, QStringLiteral("Misc3"));
}

bool MediaPanel::isAcceptedType(const QString &fileName)
{
    static const QStringList types{QStringLiteral("mp4"), QStringLiteral("avi"), QStringLiteral("wmv"),
                                   QStringLiteral("mov"), QStringLiteral("jpg"), QStringLiteral("bmp"),
                                   QStringLiteral("mpg"), QStringLiteral("png")};
    return types.contains(QFileInfo(fileName).suffix().toLower());
}

// ---- the panel --------------------------------------------------------------------------------------

void MediaPanel::loadVideoPanel()
{
    PalettePresetPanel &panel = m_window.presetPanel();
    const QString folder = mediaFolder();
    panel.setFileList(folder, Listed);
    const QStringList files = folder.isEmpty() ? QStringList() : panel.fileListNames();
    m_window.clearPresetPanel();
    const QString thumbnails = m_output.thumbnailFolder();
    std::vector<std::pair<int, QString>> pictures;
    QSize pictureSize;
    for (const QString &file : files) {
        const QString base = QFileInfo(file).completeBaseName().trimmed();
        const int i = panel.addButton();
        const PresetPanel::Place place = PresetPanel::flowPlace(panel.buttonPlace(i - 1), false, m_window.widthTwips());
        panel.placeButton(i, place.left, place.top, PresetPanel::FlowFrameOffset);
        panel.setPresetName(i, base);
        QLabel *caption = panel.imgProperty(i);
        QLabel *picture = panel.Image1(i);
        const QString tip = QStringLiteral("\\Misc3\\") + file.trimmed();
        caption->setText(base);
        caption->setToolTip(tip);
        picture->setToolTip(tip);
        caption->setEnabled(true);
        picture->setEnabled(true);
        PresetFrame *frame = panel.shapeHighLight(i);
        frame->setFillStyle(1);
        frame->setBorderColor(PresetFrame::Orange);
        frame->show();
        caption->show();
        const QString thumbnail = QDir(thumbnails).filePath(base + QStringLiteral(".bmp"));
        pictures.emplace_back(i, QFileInfo(thumbnail).isFile() ? thumbnail : QDir(folder).filePath(file));
        pictureSize = caption->size();
    }
    readButtonPictures(std::move(pictures), pictureSize);
    panel.showCreateNew(CreateNewTooltip);
    panel.imgProperty(0)->setText(CreateNewCaption);
    panel.imgProperty(0)->hide();
    panel.drawPresetButtonLabels();
}

void MediaPanel::readButtonPictures(std::vector<std::pair<int, QString>> pictures, QSize size)
{
    m_pictures.cancel();
    if (pictures.empty() || size.isEmpty())
        return;
    const VideoLayers::PictureReader reader = m_reader ? m_reader : VideoLayers::PictureReader(&VideoLayers::readPictureFile);
    m_pictures.start([this, reader, pictures = std::move(pictures), size](const BesideWork::Job &job) {
        PictureFile::Options options;
        options.fitIn = size;
        for (const auto &[button, path] : pictures) {
            if (job.stopped())
                return;
            const QImage read = reader(path, options).image;
            if (read.isNull())
                continue;
            // The button's own shape, as the panel always showed it.
            QImage image = read.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            job.handOver([this, button = button, image = std::move(image)] {
                if (button >= m_window.presetPanel().count())
                    return;
                QLabel *picture = m_window.presetPanel().Image1(button);
                picture->setPixmap(QPixmap::fromImage(image));
                picture->show();
            });
        }
    });
}

void MediaPanel::mediaPress(int index, bool fromPicture)
{
    if (index < 1 || index >= m_window.presetPanel().count())
        return;
    const QString path = m_window.presetPanel().mediaPath(index);
    const auto *wheels = m_window.findChild<AttributeWheelRow *>();
    const QString notes = wheels ? wheels->mediaNotes() : QString();
    m_output.setFileName(path, VideoLayers::PresetOwner, 1, fromPicture ? notes : QString());
    const PlaybackQueries *queries = PlaybackQueries::of(m_console);
    PlaybackCommands *manager = PlaybackCommands::of(m_console);
    if (!manager)
        return;
    const QString command = QStringLiteral("8,") + path + QStringLiteral(",100,") + notes;
    const int playback = m_console.showModel().currentPlayback;
    if (queries->getChaserFlag(playback)) {
        manager->setSceneStringLong(playback, command, fromPicture ? 0 : 1);
        manager->setSceneStringLong(playback, command, fromPicture ? 1 : 0);
    } else {
        manager->setSceneStringLong(playback, command, 0);
    }
    // A press on the caption shows the clip at full level; one on its picture at the grand master's,
    // whatever the wheels' notes held (a caption press before it empties them).
    m_output.updateTransperancy(VideoLayers::PresetOwner, fromPicture ? m_output.layers().grandMasterAlpha() : 255);
}

// ---- the import -------------------------------------------------------------------------------------

void MediaPanel::chooseMediaFiles()
{
    // A pick of several files at once.
    const QStringList chosen = m_console.prompter().openFileNames(DialogTitle, importStartFolder(), Filter);
    if (chosen.isEmpty())
        return;
    QStringList names;
    for (const QString &file : chosen)
        names << QFileInfo(file).fileName();
    importMediaFiles(QFileInfo(chosen.first()).absolutePath(), names);
}

bool MediaPanel::copyIn(const QString &from, const QString &to, QString &reason)
{
    // A file chosen from the media folder itself is already in place: copying it onto itself would
    // empty it.
    const QString source = QFileInfo(from).canonicalFilePath();
    if (!source.isEmpty() && source == QFileInfo(to).canonicalFilePath())
        return true;
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        reason = in.errorString();
        return false;
    }
    return SafeFileWriter::saveFrom(to, in, &reason);
}

// Where the last files were taken from; before any, the show's media folder, else the data folder:
// never wherever the program happened to be started from.
QString MediaPanel::importStartFolder() const
{
    for (const QString &folder : {m_importFolder, mediaFolder()})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return m_console.dataRoot().path();
}

void MediaPanel::importMediaFiles(const QString &folder, const QStringList &names)
{
    if (names.isEmpty())
        return;
    m_importFolder = folder;
    const QString target = mediaFolder();
    if (target.isEmpty())
        return;
    // The step command that plays a media file has no quoting: a comma in its path would split it.
    if (target.contains(QLatin1Char(','))) {
        m_console.prompter().message(target + FolderRefused);
        return;
    }
    if (!QDir().mkpath(target)) {
        m_console.prompter().message(target + FolderFailed);
        return;
    }
    for (const QString &name : names) {
        if (!isAcceptedType(name))
            m_console.prompter().message(name + Refused);
        else if (name.contains(QLatin1Char(',')))
            m_console.prompter().message(name + CommaRefused);
        else
            m_importLeft.push_back({QDir(folder).filePath(name), QDir(target).filePath(QFileInfo(name).fileName())});
    }
    if (m_importRunning)
        return; // they join the import under way
    m_importRunning = true;
    m_importFailures.clear();
    working().setCaption(WorkingText);
    working().showWorking();
    importNext();
}

void MediaPanel::importNext()
{
    if (m_importLeft.empty()) {
        importEnded();
        return;
    }
    const Importing next = m_importLeft.front();
    m_importLeft.pop_front();
    const QString name = QFileInfo(next.to).fileName();
    working().setCaption(ImportingText + name);
    // A clip may be hundreds of megabytes: copied beside, the windows going on meanwhile.
    m_copying.start([this, next, name](const BesideWork::Job &job) {
        QString reason;
        const bool copied = copyIn(next.from, next.to, reason);
        job.handOver([this, name, to = next.to, copied, reason] { copiedIn(name, to, copied, reason); });
    });
}

void MediaPanel::copiedIn(const QString &name, const QString &copy, bool copied, const QString &reason)
{
    // The next file's copy is started from the loop, not from inside this copy's hand-over.
    const auto next = [this] { QMetaObject::invokeMethod(this, &MediaPanel::importNext, Qt::QueuedConnection); };
    if (!copied) {
        m_importFailures << name + CopyFailed + reason;
        next();
        return;
    }
    // A picture copied in anew under a name already shown: its kept read is stale.
    m_output.layers().forgetPicture(copy);
    if (!makeVideoThumbnail(name))
        next();
}

void MediaPanel::thumbnailMade(const QString &mediaFile, const QString &path)
{
    if (mediaFile.isEmpty() || mediaFile != m_thumbnailOf)
        return;
    m_thumbnailOf.clear();
    if (path.isEmpty())
        m_importFailures << frmMediaPlayer::noThumbnailText(QFileInfo(mediaFile).fileName());
    importNext();
}

void MediaPanel::importEnded()
{
    m_importRunning = false;
    working().hide();
    const QStringList failures = std::exchange(m_importFailures, {});
    if (!failures.isEmpty())
        m_console.prompter().message(failures.join(QLatin1Char('\n')));
    if (m_window.isTabActive(frmPalettes::cmdMisc3))
        loadVideoPanel();
}

frmWorkingDialog &MediaPanel::working()
{
    if (!m_working) {
        m_working = new frmWorkingDialog(&m_window);
        m_working->setObjectName(QStringLiteral("frmWorkingDialog"));
    }
    return *m_working;
}

bool MediaPanel::makeVideoThumbnail(const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (VideoLayers::isPictureType(extension))
        return false; // the panel shows pictures themselves
    m_thumbnailOf = QDir(mediaFolder()).filePath(fileName);
    m_output.makeThumbnail(m_thumbnailOf);
    return true;
}
