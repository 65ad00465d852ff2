/*
 * Turns palette categories into folders of the current show, makes and empties those folders, and
 * answers small questions about colours, fixtures and lists. Paths are built in one chain: the
 * show's folder comes from its file path, and the category folder is resolved inside it. Both are
 * empty while no show is named, and the routines that make or empty folders stop on that. The
 * constant tables at the top decide which folders each routine touches. The generated names sit in
 * one collection per category, reached through a single switch.
 */
#include "presets/clsPalettePreset.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "engine/LiveEdits.h"
#include "platform/Paths.h"
#include "presets/PresetNames.h"
#include <QDir>
#include <QFile>
#include <array>

namespace
{
struct CategoryFolder {
    const char *category;
    const char *folder;
};
// setFilenameToLoadPresets: the category names (with case) and their folder texts.
constexpr std::array<CategoryFolder, 17> CategoryFolders{{{"Color", "\\Color\\"},
                                                          {"Gobo", "\\Gobo\\"},
                                                          {"Shutter", "\\Shutter\\"},
                                                          {"Beam", "\\Beam\\"},
                                                          {"User", "\\User\\"},
                                                          {"Position", "\\Position\\"},
                                                          {"Function", "\\Function\\"},
                                                          {"ShapeShortcuts", "\\Shapes\\"},
                                                          {"RGBProfiles", "\\RGB\\"},
                                                          {"Rotation", "\\Rotation\\"},
                                                          {"Speed", "\\Speed\\"},
                                                          {"Misc1", "\\Misc1\\"},
                                                          {"Misc2", "\\Misc2\\"},
                                                          {"Video", "\\Misc3\\"},
                                                          {"Misc3", "\\Misc3\\"},
                                                          {"Misc4", "\\Misc4\\"},
                                                          {"Misc5", "\\Misc5\\"}}};

// The folders of a show's palette tree, in the order they are made.
constexpr std::array<const char *, 14> TreeFolders{"Color",    "Gobo", "Shutter", "Beam",  "Function",
                                                   "Rotation", "Speed", "Position", "User", "Misc1",
                                                   "Misc2",    "Misc3", "Misc4",   "Misc5"};
// The folders whose presets a regeneration from scratch deletes: all but Misc3, the video media.
constexpr std::array<const char *, 13> DeletedFolders{"Color", "Gobo",     "Shutter", "Beam",  "Function",
                                                      "Rotation", "Speed", "User",    "Position", "Misc1",
                                                      "Misc2",    "Misc4", "Misc5"};
// The channels a colour preset may set.
constexpr std::array<const char *, 12> ColorChannelNames{"color", "color1",  "color2", "red",   "green",  "blue",
                                                         "cyan",  "magenta", "yellow", "white", "white1", "amber"};
} // namespace

// Keeps references into the console and its show, so both must outlive the instance.
clsPalettePreset::clsPalettePreset(Console &console)
    : m_console(console), m_show(console.showModel()), m_edits(LiveEdits::of(console.showModel()))
{
}

int32_t clsPalettePreset::rgbtocolor(uint8_t red, uint8_t green, uint8_t blue)
{
    // The highest result is 16777215, so a real colour is never negative and negative numbers stay
    // free to mean no colour. For example 10, 20, 30 gives 10 + 5120 + 1966080 = 1971210.
    return int32_t(red) + 256 * int32_t(green) + 65536 * int32_t(blue);
}

QString clsPalettePreset::colortorgb(int32_t color)
{
    if (color < 0)
        return QStringLiteral("-1");
    // Each part is masked to one byte, so 1971210 gives back "10,20,30" and anything above the
    // third byte is dropped: 16777216 reads as "0,0,0".
    return QStringLiteral("%1,%2,%3").arg(color & 255).arg((color / 256) & 255).arg((color / 65536) & 255);
}

QString clsPalettePreset::setFilenameToLoadPresets(const QString &typeName)
{
    // Stored before the lookup and without a check, so an unknown name also replaces the former
    // category although the returned text is empty.
    currentTypeName = typeName;
    return folderTextOf(typeName);
}

QString clsPalettePreset::folderTextOf(const QString &typeName)
{
    for (const CategoryFolder &c : CategoryFolders)
        if (typeName == QLatin1String(c.category))
            return QString::fromLatin1(c.folder);
    return {};
}

QString clsPalettePreset::showPaletteFolder(const Console &console)
{
    // An empty name must end here, or the path would be the Palettes folder itself, which holds
    // the folders of every show.
    const QString show = libParsePath::parsePath(console.showModel().showFilePath, 4);
    if (show.isEmpty())
        return {};
    return console.dataRoot().filePath(QStringLiteral("Palettes/") + show);
}

QString clsPalettePreset::categoryFolder(const Console &console, const QString &folder)
{
    const QString show = showPaletteFolder(console);
    return show.isEmpty() ? QString() : Paths::resolveIn(show, folder);
}

void clsPalettePreset::makePalleteDirectories()
{
    const QString show = showPaletteFolder();
    if (show.isEmpty())
        return;
    // mkpath makes Palettes and the show's folder with the first category; each failure passes by.
    for (const char *folder : TreeFolders)
        QDir().mkpath(categoryFolder(QLatin1String(folder)));
}

void clsPalettePreset::deletePalleteDirectories()
{
    // Stops before the loop when no show is named, as there is no tree to empty.
    if (showPaletteFolder().isEmpty())
        return;
    for (const char *name : DeletedFolders) {
        const QString folder = categoryFolder(QLatin1String(name));
        QDir dir(folder);
        // The empty test is not covered by exists(): a QDir of an empty path means the working
        // directory, which exists, and its files would be deleted.
        if (folder.isEmpty() || !dir.exists())
            continue;
        // The names are listed before the first removal, so deleting does not disturb the loop.
        // Hidden and system files go too, subfolders stay, and a file that cannot be removed is
        // passed by.
        for (const QString &file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(dir.filePath(file));
    }
}

const PropertyNameCollection &clsPalettePreset::propertyCollection(Generated category) const
{
    // The cast lets both forms share one switch; collectionOf only picks a member and changes
    // nothing, and the result goes out as const again.
    return const_cast<clsPalettePreset *>(this)->collectionOf(category);
}

PropertyNameCollection &clsPalettePreset::collectionOf(Generated category)
{
    switch (category) {
    case Generated::Color:
        return colorPropertyCollection;
    case Generated::Gobo:
        return goboPropertyCollection;
    case Generated::Shutter:
        return shutterPropertyCollection;
    case Generated::Beam:
        return beamPropertyCollection;
    case Generated::Function:
        return functionPropertyCollection;
    case Generated::Rotation:
        return rotationPropertyCollection;
    // Speed leaves the switch for the return below it, which also gives a value outside the
    // enumeration a valid reference.
    case Generated::Speed:
        break;
    }
    return speedPropertyCollection;
}

bool clsPalettePreset::isSelected(int fixture) const
{
    return m_console.fixtureSelection().isSelected(fixture);
}

QString clsPalettePreset::fixtureNameOf(int fixture) const
{
    // Fixture numbers start at 1, so 0, negative numbers and numbers past the end of the list give
    // an empty name.
    return fixture >= 1 && size_t(fixture) < m_show.fixtureName.size() ? m_show.fixtureName[size_t(fixture)] : QString();
}

bool clsPalettePreset::isColorChannelName(const QString &name)
{
    // Compared exactly, so "Red" or "red " is not a colour channel here.
    for (const char *n : ColorChannelNames)
        if (name == QLatin1String(n))
            return true;
    return false;
}

bool clsPalettePreset::releaseCollection(QStringList &collection)
{
    collection.clear();
    return false;
}

bool clsPalettePreset::listContainsItem(QString &list, const QString &item)
{
    // Without this, ",3,8" would split into an empty first entry that a blank item would match; as
    // " 3,8" it gives "3" and "8" after trimming. Only the first comma is treated, so "3,8," still
    // ends in an empty entry.
    if (list.startsWith(QLatin1Char(',')))
        list[0] = QLatin1Char(' ');
    // Whole entries are compared, so "3" is not found in "13,8".
    const QString wanted = PresetNames::blankTrimmed(item);
    for (const QString &entry : list.split(QLatin1Char(',')))
        if (PresetNames::blankTrimmed(entry) == wanted)
            return true;
    return false;
}

bool clsPalettePreset::fixtureHasChannelName(int fixture, const QString &channelName) const
{
    const ClsFixture *type = profileOfFixture(fixture);
    if (!type)
        return false;
    // Positions count from 1. Case and blanks matter in this comparison, unlike in
    // returnAChannelForAPropertyName.
    for (int c = 1; c <= ClsFixture::MaxChannels - 1; ++c)
        if (type->Channel_prop(c) == channelName)
            return true;
    return false;
}
