/*
 * Keeps the layout window's settings in an ini file and brings a chosen background picture into
 * the Images folder. A choice passes through chooseBackground, readPicked and takeBackground in
 * that order. The middle step is static and gets what it needs as arguments, so it can run on
 * another thread, while messages, the copy and the ini write wait for the last. Start-up splits
 * the same way into startupBackgroundFile, readBackground and shownBackground. The colour commands
 * work on the shared FixtureSelection, which holds the colours as decimal text.
 */
#include "stage/FixtureWindowSettings.h"
#include "core/FixtureSelection.h"
#include "core/MainState.h"
#include "core/PictureFile.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "core/miscGlobalFunctions.h"
#include "platform/EngineLock.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "platform/SafeFileWriter.h"

using miscGlobalFunctions::readIniValue;
using miscGlobalFunctions::writeIniValue;

FixtureWindowSettings::FixtureWindowSettings(QString ruzIni, QString programFolder, FixtureSelection &selection,
                                             Prompter &prompter)
    : m_ruzIni(std::move(ruzIni)), m_programFolder(std::move(programFolder)), m_selection(selection),
      m_prompter(prompter)
{
}

void FixtureWindowSettings::load()
{
    // A missing entry counts as False, so the window then starts without staying on top.
    onTop = MainState::parseFlag(readIniValue(m_ruzIni, Section, QStringLiteral("On Top"), QStringLiteral("False")),
                                 false);
}

bool FixtureWindowSettings::setwindowontopmenu_Click()
{
    onTop = !onTop;
    writeIniValue(m_ruzIni, Section, QStringLiteral("On Top"), onTop ? QStringLiteral("True") : QStringLiteral("False"));
    return onTop;
}

void FixtureWindowSettings::changeTextBackground_Click(std::optional<int32_t> colour)
{
    if (!colour) // a cancelled dialog changes nothing
        return;
    const int32_t c = *colour;
    if (c == FixtureSelection::SelectedColour)
        m_prompter.message(QStringLiteral("Sorry this is a reserved color"));
    // Both colours lead to the default background and return before the ini write, but only the
    // reserved one shows a message.
    if (c == FixtureSelection::SelectedColour || c == 0) {
        // Red marks selected icons and black would hide the names.
        m_selection.fixtureWindowBackColour = FixtureSelection::DefaultBackColour;
        return;
    }
    m_selection.fixtureWindowBackColour = QString::number(c);
    writeIniValue(m_ruzIni, Section, QStringLiteral("BackColor"), m_selection.fixtureWindowBackColour);
    // Existing icons take the new colour at once; fixture numbers start at 1.
    for (int i = 1; i <= m_selection.show().fixtureCount; ++i)
        m_selection.setBackcolor(i, c);
}

void FixtureWindowSettings::changeTextColor_Click(std::optional<int32_t> colour)
{
    if (!colour)
        return;
    // Stored as one decimal number with red lowest: red 255 and green 128 give 255 + 128 * 256 =
    // 33023.
    m_selection.fixtureWindowForeColour = QString::number(*colour);
    writeIniValue(m_ruzIni, Section, QStringLiteral("ForeColor"), m_selection.fixtureWindowForeColour);
}

QString FixtureWindowSettings::imagesFolder() const
{
    return Paths::resolveIn(m_programFolder, QStringLiteral("Images"));
}

std::optional<FixtureWindowSettings::Chosen> FixtureWindowSettings::chooseBackground()
{
    const auto chosen = m_prompter.openFileName(QStringLiteral("Select Background File"), imagesFolder(),
                                                QStringLiteral("Bitmaps (*.BMP *.bmp);;JPEG (*.JPG *.jpg)"));
    if (!chosen)
        return std::nullopt;
    const QString name = libParsePath::parsePath(*chosen, 6);
    // The name becomes both the file name in Images and the ini entry, so a choice without one is
    // treated like a cancelled dialog.
    if (name.isEmpty())
        return std::nullopt;
    return Chosen{*chosen, name};
}

FixtureWindowSettings::Picked FixtureWindowSettings::readPicked(const Chosen &chosen, const QString &imagesFolder,
                                                                QSize shownAtMost, const PictureReader &reader,
                                                                const std::function<bool()> &stop)
{
    Picked picked;
    picked.read = readBackground(chosen.path, shownAtMost, reader, stop);
    // A picture that did not decode goes back without bytes to copy; takeBackground tells the
    // reason from picked.read.
    if (picked.read.image.isNull())
        return picked;
    // The picture is kept by bare name in Images, so a picture from elsewhere is copied there.
    const QString target = imagesFolder + QLatin1Char('/') + chosen.name;
    // Canonical paths match even when the same file is reached through a link or a relative path.
    // A target that does not exist yet gives an empty path, which differs from that of the chosen
    // file. On a match the bytes stay empty and nothing is copied.
    if (QFileInfo(chosen.path).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return picked;
    QFile source(chosen.path);
    if (!source.open(QIODevice::ReadOnly)) {
        picked.copyFailed = true;
        return picked;
    }
    // The copy takes the file's own bytes rather than the decoded image, which may have been
    // scaled down.
    picked.bytes = source.readAll();
    QFile existing(target);
    // An existing file that cannot be opened counts as different, so the user is asked before it
    // is replaced.
    if (existing.exists())
        picked.replaces = !existing.open(QIODevice::ReadOnly) || existing.readAll() != picked.bytes;
    if (existing.exists() && !picked.replaces)
        picked.bytes.clear(); // the same picture lies there already
    return picked;
}

bool FixtureWindowSettings::copyIntoImages(const QString &target, const Picked &picked)
{
    // This has to come before the test for empty bytes: after a failed read the bytes are empty as
    // well, and the copy would pass as already done.
    if (picked.copyFailed)
        return false;
    if (picked.bytes.isEmpty())
        return true;
    if (picked.replaces) {
        const auto answer = m_prompter.message(
            QStringLiteral("A different picture named ") + QFileInfo(target).fileName() +
                QStringLiteral(" is already in the Images folder. Replace it?"),
            Prompter::Buttons::YesNo, Prompter::Icon::Question);
        // Answering No makes takeBackground return nothing, so the earlier background name stays
        // in the ini file.
        if (answer != Prompter::Answer::Yes)
            return false;
    }
    // Created after the question, so it does not span the wait for an answer; it lasts until the
    // function returns and covers both the folder creation and the save.
    const EngineLock::SlowWork waitForTheDisk;
    // Creates the Images folder and any missing parents, so that the first picture can be saved.
    QDir().mkpath(QFileInfo(target).absolutePath());
    return SafeFileWriter::save(target, picked.bytes);
}

std::optional<FixtureWindowSettings::Background> FixtureWindowSettings::takeBackground(const Chosen &chosen,
                                                                                       const Picked &picked)
{
    const PictureFile::Read &read = picked.read;
    // A refusal is tested before the null image, so its specific text wins over the general
    // message about the format.
    if (!read.refusal.isEmpty()) {
        m_prompter.message(chosen.path + read.refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning, QStringLiteral("Error"));
        return std::nullopt;
    }
    if (read.image.isNull()) {
        m_prompter.message(QStringLiteral("File Format not recognized ") + read.error, Prompter::Buttons::Ok,
                           Prompter::Icon::Warning, QStringLiteral("Error"));
        return std::nullopt;
    }
    // The copy comes before the ini write, so Filename is not changed to a picture that failed to
    // reach Images.
    if (!copyIntoImages(imagesFolder() + QLatin1Char('/') + chosen.name, picked))
        return std::nullopt;
    Background result;
    result.picture = read.image;
    // The picture's size (all of it, as the file has it) in hundredths of a millimetre, at the
    // screen's 96 dots per inch.
    const double width = read.size.width() * 2540.0 / 96.0;
    const double height = read.size.height() * 2540.0 / 96.0;
    // One pixel is about 26.46 units, so 290 pixels (7672.9) leave windowSize unset and 291
    // (7699.4) set it. A picture of 960 by 480 pixels measures 25400 by 12700 and asks for a
    // window of about 14941 by 8759.
    if (width > 7680)
        result.windowSize = QSizeF(width / 1.7, height / 1.45);
    writeIniValue(m_ruzIni, Section, QStringLiteral("Filename"), chosen.name);
    return result;
}

std::optional<FixtureWindowSettings::Background> FixtureWindowSettings::background_Click()
{
    const std::optional<Chosen> chosen = chooseBackground();
    if (!chosen)
        return std::nullopt;
    return takeBackground(*chosen, readPicked(*chosen, imagesFolder(), m_shownAtMost, m_reader, {}));
}

void FixtureWindowSettings::clearbackground_Click()
{
    // An empty Filename is read back as no background; the picture itself stays in Images.
    writeIniValue(m_ruzIni, Section, QStringLiteral("Filename"), QString());
}

std::optional<QImage> FixtureWindowSettings::startupBackground() const
{
    const QString path = startupBackgroundFile();
    if (path.isEmpty())
        return std::nullopt;
    return shownBackground(path, readBackground(path, m_shownAtMost, m_reader));
}

QString FixtureWindowSettings::startupBackgroundFile() const
{
    const QString name = readIniValue(m_ruzIni, Section, QStringLiteral("Filename"), QString()).trimmed();
    if (name.isEmpty())
        return {};
    // Any folder in the stored entry is dropped, so "sub/a.bmp" is looked up in Images as "a.bmp".
    return Paths::resolveIn(imagesFolder(), QFileInfo(Paths::normalise(name)).fileName());
}

PictureFile::Read FixtureWindowSettings::readBackground(const QString &path, QSize shownAtMost, const PictureReader &reader,
                                                        const std::function<bool()> &stop)
{
    PictureFile::Options bounds;
    // Chosen and start-up pictures both come through here, so the same size bound applies to each.
    bounds.fitIn = shownAtMost;
    return reader(path, bounds, stop);
}

std::optional<QImage> FixtureWindowSettings::shownBackground(const QString &path, const PictureFile::Read &read) const
{
    // Only a refusal is told to the user; a null image without one ends quietly with no
    // background.
    if (!read.refusal.isEmpty())
        m_prompter.message(path + read.refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning, QStringLiteral("Error"));
    if (read.image.isNull())
        return std::nullopt;
    return read.image;
}
