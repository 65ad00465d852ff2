#pragma once
// The layout window's settings in ruz.ini [Fixture Window]: "On Top", "BackColor", "ForeColor" and
// "Filename" (the background picture, kept by bare name in the Images folder), with the commands
// that change them. Colours arrive already chosen (nothing when the dialog was cancelled).
#include "core/PictureFile.h"
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class FixtureSelection;
class Prompter;

class FixtureWindowSettings
{
public:
    static inline const QString Section = QStringLiteral("Fixture Window");

    FixtureWindowSettings(QString ruzIni, QString programFolder, FixtureSelection &selection,
                          Prompter &prompter);

    bool onTop = false;
    void load(); // "On Top"

    // "Keep Window On Top": flips onTop and stores it; returns the new value.
    bool setwindowontopmenu_Click();
    void changeTextBackground_Click(std::optional<int32_t> colour);
    void changeTextColor_Click(std::optional<int32_t> colour);

    struct Background {
        QImage picture;
        std::optional<QSizeF> windowSize; // twips, when the picture is wide enough to resize the window
    };
    // The picture is shown from the window's top left corner at its own size while it fits this size
    // (the free area of the window's screen), and scaled down to fit it when larger, so that all of it
    // shows in a window that never grows past the screen; it is decoded no larger. Invalid: any size.
    void setShownAtMost(QSize size) { m_shownAtMost = size; }
    QSize shownAtMost() const { return m_shownAtMost; }

    // How a picture file is read: PictureFile::read unless a test slows it down. Called on any thread.
    using PictureReader =
        std::function<PictureFile::Read(const QString &, const PictureFile::Options &, const std::function<bool()> &)>;
    void setPictureReader(PictureReader reader) { m_reader = std::move(reader); }
    PictureReader pictureReader() const { return m_reader; }

    // "Background" in three steps, so that the reading and decoding run beside the user-interface
    // thread: chooseBackground asks for a picture (nothing when cancelled or it names no file);
    // readPicked, on any thread, reads it within the bounds and, when it lives elsewhere, its bytes
    // to copy into the Images folder; takeBackground, back on the window's thread, tells a refusal
    // or failure (a picture of more than PictureFile::MaxPixels, or beyond the decoder's work budget,
    // named with the limit), copies it into Images (asking before it replaces a different file of
    // that name) and keeps its name. Nothing is changed until takeBackground.
    struct Chosen {
        QString path, name;
    };
    struct Picked {
        PictureFile::Read read;
        QByteArray bytes;       // the chosen file's, to put into Images (empty: that file is the one there)
        bool replaces = false;  // a different file of that name lies in Images
        bool copyFailed = false; // the chosen file could not be read again for the copy
    };
    std::optional<Chosen> chooseBackground();
    static Picked readPicked(const Chosen &chosen, const QString &imagesFolder, QSize shownAtMost,
                             const PictureReader &reader, const std::function<bool()> &stop);
    std::optional<Background> takeBackground(const Chosen &chosen, const Picked &picked);
    // The three at once (for tests: the window reads beside).
    std::optional<Background> background_Click();
    void clearbackground_Click();
    // The picture named by "Filename" (at start-up); nothing when none is set or it cannot be read
    // (one beyond the limits is named in a message). The window reads it in three steps so that the
    // decoding runs beside: the file named (""for none) and the bounds on its thread, the read on
    // any thread (it touches the file alone), and what to show of it back on its thread.
    std::optional<QImage> startupBackground() const;
    QString startupBackgroundFile() const;
    static PictureFile::Read readBackground(const QString &path, QSize shownAtMost, const PictureReader &reader,
                                            const std::function<bool()> &stop = {});
    std::optional<QImage> shownBackground(const QString &path, const PictureFile::Read &read) const;

    QString imagesFolder() const;
    // A colour as the console keeps it (red in the low byte) from red, green and blue.
    static int32_t colourNumber(int red, int green, int blue) { return red + green * 256 + blue * 65536; }

private:
    QString m_ruzIni;
    QString m_programFolder;
    FixtureSelection &m_selection;
    Prompter &m_prompter;
    QSize m_shownAtMost;
    PictureReader m_reader = [](const QString &path, const PictureFile::Options &options,
                                const std::function<bool()> &stop) { return PictureFile::read(path, options, stop); };

    bool copyIntoImages(const QString &target, const Picked &picked);
};
