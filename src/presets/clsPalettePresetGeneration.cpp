// The generated palettes: one preset file per collected range name in Color, Gobo, Shutter, Beam,
// Function, Rotation and Speed. A generated preset sets, on every patched fixture with a matching
// channel, the start of the range of that name. Shutter presets are written here: every fixture with
// named shutter ranges gets a record, the matching range or a closed shutter ("none", 0).
#include "core/Console.h"
#include "core/ShowModel.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "presets/PresetNames.h"
#include "presets/clsPalettePreset.h"
#include <QFile>
#include <QFileInfo>
#include <array>

namespace
{
using Generated = clsPalettePreset::Generated;
using Write = clsPalettePreset::Write;

const QString RetryQuestion = QStringLiteral(
    "Error Updating Palette Files, Most common Cause is a bad fixture profile: Would you like to try again? error:");
const QString FailureText = QStringLiteral("Error Updating Palette Files, Most common Cause is a bad fixture profile:");
const QString FileText = QStringLiteral(" file: ");
using PresetFile::Extension;
const QString ClosedShutter = QStringLiteral("none");

constexpr std::array<Generated, 7> GenerationOrder{Generated::Color,    Generated::Gobo,     Generated::Shutter,
                                                   Generated::Beam,     Generated::Function, Generated::Rotation,
                                                   Generated::Speed};

QString folderOf(Generated g)
{
    switch (g) {
    case Generated::Color:
        return QStringLiteral("Color");
    case Generated::Gobo:
        return QStringLiteral("Gobo");
    case Generated::Shutter:
        return QStringLiteral("Shutter");
    case Generated::Beam:
        return QStringLiteral("Beam");
    case Generated::Function:
        return QStringLiteral("Function");
    case Generated::Rotation:
        return QStringLiteral("Rotation");
    case Generated::Speed:
        break;
    }
    return QStringLiteral("Speed");
}

// The channel function names a generated preset of the category is written for, in this order.
QStringList channelsOf(Generated g)
{
    switch (g) {
    case Generated::Color:
        return {QStringLiteral("color"), QStringLiteral("color1"), QStringLiteral("color2")};
    case Generated::Gobo:
        return {QStringLiteral("gobo"), QStringLiteral("gobo1"), QStringLiteral("gobo2")};
    case Generated::Beam:
        return {QStringLiteral("dimmer"), QStringLiteral("iris"),      QStringLiteral("effects wheel"),
                QStringLiteral("prism"),  QStringLiteral("focus"),     QStringLiteral("intensity"),
                QStringLiteral("frost"),  QStringLiteral("zoom")};
    case Generated::Function:
        return {QStringLiteral("color function"), QStringLiteral("gobo function"), QStringLiteral("color function 1"),
                QStringLiteral("color function 2"), QStringLiteral("control")};
    case Generated::Rotation:
        return {QStringLiteral("rotating gobo"),  QStringLiteral("gobo rotation"),  QStringLiteral("rotation fine"),
                QStringLiteral("gobo1 rotation"), QStringLiteral("gobo2 rotation"), QStringLiteral("prism rotation"),
                QStringLiteral("prism rotate")};
    case Generated::Speed:
        return {QStringLiteral("m speed")};
    case Generated::Shutter:
        break; // each fixture type's own shutter channel
    }
    return {};
}

bool stops(const Write &w)
{
    return w.outcome == Write::MissingFolder || w.outcome == Write::Failed;
}
} // namespace

void clsPalettePreset::createPaletteFiles()
{
    Prompter &prompter = m_console.prompter();
    while (!showPaletteFolder().isEmpty()) {
        deleteLastGeneratedFile();
        Write failure;
        for (Generated g : GenerationOrder) {
            failure = g == Generated::Shutter ? generateShutter() : generateCategory(g);
            if (stops(failure))
                break;
        }
        if (!stops(failure))
            break;
        const QString what = failure.reason + FileText + m_show.currentFilePath;
        if (failure.outcome == Write::Failed) {
            prompter.message(FailureText + what);
            break;
        }
        if (prompter.message(RetryQuestion + what, Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
            break;
        makePalleteDirectories();
    }
    currentTypeName = QStringLiteral("Color");
}

Write clsPalettePreset::generateCategory(Generated category)
{
    QStringList channels = channelsOf(category);
    for (const QString &name : collectionOf(category).items()) {
        currentTypeName = folderOf(category);
        // A gobo's button shows the whole name: a picture's name keeps its extension there.
        const QString buttonText = category == Generated::Gobo ? PresetNames::safeName(name) : PresetNames::fileBaseOf(name);
        const Write w = generatePreset(name, buttonText, channels);
        if (stops(w))
            return w;
    }
    releaseCollection(channels);
    return {};
}

Write clsPalettePreset::generatePreset(const QString &name, const QString &buttonText, const QStringList &channels)
{
    const QString file = PresetNames::fileBaseOf(name);
    if (file.isEmpty())
        return {}; // a name made only of dots and blanks names no file
    QString path = file + Extension;
    const Write w = makeCustomPresetFile(path, buttonText, channels, false, true, 0);
    m_show.setCurrentFilePath(path);
    return w;
}

Write clsPalettePreset::generateShutter()
{
    for (const QString &name : shutterPropertyCollection.items()) {
        const Write w = writeShutterPreset(name);
        if (stops(w))
            return w;
    }
    return {};
}

Write clsPalettePreset::writeShutterPreset(const QString &name)
{
    const QString file = PresetNames::fileBaseOf(name);
    if (file.isEmpty())
        return {};
    const QString folder = categoryFolder(folderOf(Generated::Shutter));
    m_show.setCurrentFilePath(Paths::resolveIn(folder, file + Extension));
    if (!QFileInfo(folder).isDir())
        return {Write::MissingFolder, PathNotFound, 0};
    PresetFileContents contents;
    for (int k = 1; k <= m_show.fixtureCount; ++k) {
        const ClsFixture *type = profileOfFixture(k);
        const int s = type ? type->shutterChannel : 0;
        if (s < 1)
            continue;
        const int column = s + 1;
        PresetFileEvent e;
        e.fixtureName = fixtureNameOf(k);
        e.fixtureNumber = k;
        e.channel = m_show.fixtureStartChannel[size_t(k)] + s - 1;
        e.channelName = type->Channel_prop(s);
        // Another named range closes the shutter, unless a later one matches; a shutter without named
        // ranges has nothing to say, and gets no record.
        for (int j = 1; j <= ClsFixture::MaxRanges; ++j) {
            const QString range = type->properties(j, column);
            if (PresetNames::blankTrimmed(range).isEmpty())
                continue;
            // The collection holds one name for all its letter cases ("Open" stands for "OPEN" too);
            // blanks count, as they do there.
            if (range.compare(name, Qt::CaseInsensitive) == 0) {
                e.propertyName = range;
                e.value = type->from(j, column);
                contents.header.fixtureList += QString::number(k) + QLatin1Char(',');
                break;
            }
            e.propertyName = ClosedShutter;
            e.value = 0;
        }
        if (e.propertyName)
            contents.events.push_back(std::move(e));
    }
    contents.header.presetName = name;
    contents.header.visualDescription = name;
    QString reason;
    if (!PresetFile::write(m_show.currentFilePath, contents, &reason))
        return {Write::Failed, reason, 0};
    return {Write::Written, {}, int(contents.events.size())};
}

void clsPalettePreset::deleteLastGeneratedFile()
{
    const QFileInfo last(m_show.currentFilePath);
    if (m_show.currentFilePath.isEmpty() || !last.isFile() ||
        !last.fileName().endsWith(Extension, Qt::CaseInsensitive) || !isGeneratedFolder(last.absolutePath()))
        return;
    QFile::remove(last.filePath());
}

bool clsPalettePreset::isGeneratedFolder(const QString &folder) const
{
    const QString wanted = QFileInfo(folder).canonicalFilePath();
    if (wanted.isEmpty())
        return false;
    for (Generated g : GenerationOrder) {
        const QString generated = categoryFolder(folderOf(g));
        if (!generated.isEmpty() && QFileInfo(generated).canonicalFilePath() == wanted)
            return true;
    }
    return false;
}
