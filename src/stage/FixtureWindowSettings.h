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
    // The window shows its picture from its top left corner, unscaled: only the part within this
    // size (the screens') is decoded. Invalid: all of it.
    void setShownAtMost(QSize size) { m_shownAtMost = size; }
    // "Background": asks for a picture, copies it into the Images folder when it lives elsewhere
    // (asking before it replaces a different file of that name), loads it and keeps its name. A
    // picture of more than PictureFile::MaxPixels is refused with a message naming it and the limit.
    std::optional<Background> background_Click();
    void clearbackground_Click();
    // The picture named by "Filename" (at start-up); nothing when none is set or it cannot be read
    // (one beyond the limit is named in a message). The window reads it in three steps so that the
    // decoding runs beside: the file named (""for none) and the bounds on its thread, the read on
    // any thread (it touches the file alone), and what to show of it back on its thread.
    std::optional<QImage> startupBackground() const;
    QString startupBackgroundFile() const;
    QSize shownAtMost() const { return m_shownAtMost; }
    static PictureFile::Read readBackground(const QString &path, QSize shownAtMost);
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

    bool copyIntoImages(const QString &chosen, const QString &target);
};
