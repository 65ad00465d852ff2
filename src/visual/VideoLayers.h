#pragma once
// The layers of the video output: 100 to 149 belong to one sequence each (the sequence's name as the
// step command passed it is the key), 150 is the palette's preset layer and never has an owner. An
// index of 0 in a layer call means 150. Everything here ends in calls to the video control; the
// window owns the control and this model and shows what the control composes.
//
// updateTransperancy runs on the playback tick for every fading sequence with media: it looks over
// the 51 layers and touches nothing else, so it allocates nothing and never waits for the control.
//
// A picture is read and scaled to the output beside the user-interface thread (BesideWork, one
// worker per layer: a newer file on a layer drops the older's read), never holding the engine: the
// layer keeps showing what it showed until the picture comes, and the picture, its place and its
// notes are put on the layer in one short part on the user-interface thread, at the opacity the
// fades gave the layer meanwhile. Pictures once read are kept (PictureKeep), so a step that shows
// one again (a looping chase) costs no read at all. A picture that cannot be read is told by
// failed() when its read ends, and the layer goes back to what it held. A clip is opened on the
// control with the lock let go (the media backend waits for the clip's first frames in its open).
//
// Layers 100–150, their owners, files and `clsVideoInfo` records, the picture setters, fades and
// clearing. `VideoLayerNotes`: the nine-field media notes. `bench/video_layers_bench` times the
// tick with every playback owning a layer; `fuzz_medianotes` feeds the media notes.
#include "core/HookRegistry.h"
#include "core/PictureFile.h"
#include "visual/clsVideoInfo.h"
#include <QImage>
#include <QObject>
#include <QString>
#include <array>
#include <deque>
#include <functional>
#include <memory>

class BesideWork;
class GrandMasterHooks;
class IVideoControl;

class VideoLayers : public QObject
{
    Q_OBJECT
public:
    static constexpr int FirstLayer = 100;
    static constexpr int PresetLayer = 150;
    static constexpr int LayerCount = PresetLayer - FirstLayer + 1;
    static inline const QString PresetOwner = QStringLiteral("preset");
    static inline const QString FailurePrefix = QStringLiteral("SetFileName MEdiaPlayer: ");

    // How a picture is read (beside): PictureFile::read unless a test slows it.
    using PictureReader = std::function<PictureFile::Read(const QString &, const PictureFile::Options &)>;
    // PictureFile::read as a PictureReader: the video output's and the Media tab's own reader.
    static PictureFile::Read readPictureFile(const QString &path, const PictureFile::Options &options)
    {
        return PictureFile::read(path, options);
    }
    // The pictures kept once read: at most this many bytes of them.
    static constexpr qint64 KeptPictureBytes = 64LL * 1024 * 1024;

    VideoLayers(IVideoControl &control, HookRegistry &hooks, QObject *parent = nullptr);
    ~VideoLayers() override;

    // The file on the sequence's layer (a new sequence takes the first free one and its notes), or on
    // the preset layer for "preset". True only for the preset layer. A failure is told by failed()
    // and leaves the layer as it was (for a picture once its read ends).
    bool setFileName(const QString &filename, const QString &theSequence, int theFadetime, const QString &notes);

    // The picture setters and moveLayer take 0 to 255; false, with nothing sent, for an index other
    // than 0 or 100 to 150.
    bool setBrightness(int newval, int theIndex);
    bool setContrast(int newval, int theIndex);
    bool setHue(int newval, int theIndex);
    bool setSaturation(int newval, int theIndex);
    bool setRate(double newval, int theIndex);
    bool moveLayer(int theLeft, int theRight, int theWidth, int theHeigth, int theIndex, int Alpha);

    void updateTransperancy(const QString &theSequenceCalling, int theValue);
    // The palette's own level for the preset layer (its Media tab press): alpha and sound of layer
    // 150 while it shows a file. The sequences' fades never reach it (updateTransperancy).
    void setPresetTransperancy(int theValue);
    // The grand master (0 to 100 %) as a layer alpha, 0 to 255, halves to even.
    int grandMasterAlpha() const;
    void doneWithFade(const QString &theSequenceCalling);
    void clearall();
    // Every layer dropped without a call to the control (the window unloads).
    void reset();

    const QString &layerOwner(int layer) const { return m_owner[slot(layer)]; }
    const QString &layerFile(int layer) const { return m_file[slot(layer)]; }
    // The layer's record, or nullptr before a setter or moveLayer first addressed it.
    const clsVideoInfo *layerInfo(int layer) const { return m_info[slot(layer)].get(); }
    // Pictures still being read for their layers.
    bool picturesComing() const;
    // A picture file changed on disk (the Media tab copied it in again): its kept reads go.
    void forgetPicture(const QString &filename);
    void setPictureReaderForTest(PictureReader reader) { m_reader = std::move(reader); }

    // The converted values the setters send, for 0 to 255.
    static int brightnessValue(int v);
    static int contrastValue(int v);
    static int hueValue(int v);
    static int saturationValue(int v);
    static double rateValue(double v);
    // The picture and video files a layer shows, by extension (lower case, without the dot).
    static bool isPictureType(const QString &extension);
    static bool isVideoType(const QString &extension);

signals:
    void failed(const QString &text);

private:
    static size_t slot(int layer) { return size_t(layer - FirstLayer); }
    // The layer an index means (0: the preset layer), or 0 when it is none.
    static int layerOf(int theIndex);
    clsVideoInfo &info(int layer);
    // What a layer held before a picture was asked for it: given back when the picture fails.
    struct Before {
        QString owner, file;
    };
    bool openLayerFile(const QString &filename, int alpha, int layer, const QString &notes, const Before &before);
    static QString keyOf(const QString &filename, int w, int h);
    void readPicture(const QString &filename, int layer, const QString &notes, const Before &before);
    void pictureCame(int layer, const QString &filename, const QString &notes, const Before &before,
                     const QString &key, const PictureFile::Read &read);
    void showPicture(int layer, const QImage &picture);
    void cancelPicture(int layer);
    const QImage *keptPicture(const QString &key) const;
    void keepPicture(const QString &key, const QImage &picture);
    void clearPresetLayerIfOther(const QString &filename);
    void applyLayerNotes(const QString &notes, int layer);
    void removeLayer(int layer, int loop);
    bool takeSequenceLayer(const QString &filename, const QString &theSequence, const QString &notes);

    IVideoControl &m_control;
    HookSlot<GrandMasterHooks> m_grandMaster;
    std::array<QString, LayerCount> m_owner;
    std::array<QString, LayerCount> m_file;
    std::array<std::unique_ptr<clsVideoInfo>, LayerCount> m_info;
    // The opacity the fades and the palette last gave each layer: a picture that comes later takes it.
    std::array<int, LayerCount> m_alpha{};
    std::array<std::unique_ptr<BesideWork>, LayerCount> m_reads;
    PictureReader m_reader;
    struct Kept {
        QString key;
        QImage picture;
    };
    std::deque<Kept> m_kept; // the newest last
    qint64 m_keptBytes = 0;
};
