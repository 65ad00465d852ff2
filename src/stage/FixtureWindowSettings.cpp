#include "stage/FixtureWindowSettings.h"
#include "core/FixtureSelection.h"
#include "core/MainState.h"
#include "core/PictureFile.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "core/miscGlobalFunctions.h"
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
    if (c == FixtureSelection::SelectedColour || c == 0) {
        // Red marks selected icons and black would hide the names.
        m_selection.fixtureWindowBackColour = FixtureSelection::DefaultBackColour;
        return;
    }
    m_selection.fixtureWindowBackColour = QString::number(c);
    writeIniValue(m_ruzIni, Section, QStringLiteral("BackColor"), m_selection.fixtureWindowBackColour);
    for (int i = 1; i <= m_selection.show().fixtureCount; ++i)
        m_selection.setBackcolor(i, c);
}

void FixtureWindowSettings::changeTextColor_Click(std::optional<int32_t> colour)
{
    if (!colour)
        return;
    m_selection.fixtureWindowForeColour = QString::number(*colour);
    writeIniValue(m_ruzIni, Section, QStringLiteral("ForeColor"), m_selection.fixtureWindowForeColour);
}

QString FixtureWindowSettings::imagesFolder() const
{
    return Paths::resolveIn(m_programFolder, QStringLiteral("Images"));
}

bool FixtureWindowSettings::copyIntoImages(const QString &chosen, const QString &target)
{
    if (QFileInfo(chosen).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return true;
    QFile source(chosen);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    QFile existing(target);
    if (existing.exists()) {
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
            return true;
        const auto answer = m_prompter.message(
            QStringLiteral("A different picture named ") + QFileInfo(target).fileName() +
                QStringLiteral(" is already in the Images folder. Replace it?"),
            Prompter::Buttons::YesNo, Prompter::Icon::Question);
        if (answer != Prompter::Answer::Yes)
            return false;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    return SafeFileWriter::save(target, bytes);
}

std::optional<FixtureWindowSettings::Background> FixtureWindowSettings::background_Click()
{
    const auto chosen = m_prompter.openFileName(QStringLiteral("Select Background File"), imagesFolder(),
                                                QStringLiteral("Bitmaps (*.BMP *.bmp);;JPEG (*.JPG *.jpg)"));
    if (!chosen)
        return std::nullopt;
    const QString name = libParsePath::parsePath(*chosen, 6);
    if (name.isEmpty())
        return std::nullopt;
    PictureFile::Options bounds;
    bounds.clipTo = m_shownAtMost;
    const PictureFile::Read read = PictureFile::read(*chosen, bounds);
    if (!read.refusal.isEmpty()) {
        m_prompter.message(*chosen + read.refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning, QStringLiteral("Error"));
        return std::nullopt;
    }
    Background result;
    result.picture = read.image;
    if (result.picture.isNull()) {
        m_prompter.message(QStringLiteral("File Format not recognized ") + read.error, Prompter::Buttons::Ok,
                           Prompter::Icon::Warning, QStringLiteral("Error"));
        return std::nullopt;
    }
    // The picture is kept by bare name in Images, so a picture from elsewhere is copied there first.
    if (!copyIntoImages(*chosen, imagesFolder() + QLatin1Char('/') + name))
        return std::nullopt;
    // The picture's size (all of it, the part not shown too) in hundredths of a millimetre, at the
    // screen's 96 dots per inch.
    const double width = read.size.width() * 2540.0 / 96.0;
    const double height = read.size.height() * 2540.0 / 96.0;
    if (width > 7680)
        result.windowSize = QSizeF(width / 1.7, height / 1.45);
    writeIniValue(m_ruzIni, Section, QStringLiteral("Filename"), name);
    return result;
}

void FixtureWindowSettings::clearbackground_Click()
{
    writeIniValue(m_ruzIni, Section, QStringLiteral("Filename"), QString());
}

std::optional<QImage> FixtureWindowSettings::startupBackground() const
{
    const QString path = startupBackgroundFile();
    if (path.isEmpty())
        return std::nullopt;
    return shownBackground(path, readBackground(path, m_shownAtMost));
}

QString FixtureWindowSettings::startupBackgroundFile() const
{
    const QString name = readIniValue(m_ruzIni, Section, QStringLiteral("Filename"), QString()).trimmed();
    if (name.isEmpty())
        return {};
    return Paths::resolveIn(imagesFolder(), QFileInfo(Paths::normalise(name)).fileName());
}

PictureFile::Read FixtureWindowSettings::readBackground(const QString &path, QSize shownAtMost)
{
    PictureFile::Options bounds;
    bounds.clipTo = shownAtMost;
    return PictureFile::read(path, bounds);
}

std::optional<QImage> FixtureWindowSettings::shownBackground(const QString &path, const PictureFile::Read &read) const
{
    if (!read.refusal.isEmpty())
        m_prompter.message(path + read.refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning, QStringLiteral("Error"));
    if (read.image.isNull())
        return std::nullopt;
    return read.image;
}
