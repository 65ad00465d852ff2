#pragma once
// Small shows for the preset library's tests: fixture types built from channels with their named
// ranges, fixtures patched onto them, and a preset file built byte by byte from the file's tables.
#include "common/TestFiles.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "platform/Prompter.h"
#include "presets/clsPalettePreset.h"
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct Range {
    QString name;
    int from = 0, to = 0;
};
struct Channel {
    QString function;
    std::vector<Range> ranges;
};

// A fixture type: the channel at position c holds its ranges in column c + 1, as the profile reader
// leaves them. The kind goes first: a "Par 64" dimmer is its colour channel too.
inline std::shared_ptr<ClsFixture> makeType(const std::vector<Channel> &channels,
                                            const QString &kind = QStringLiteral("Moving Yoke"))
{
    auto type = std::make_shared<ClsFixture>();
    type->taken = true;
    type->fixtureType = kind;
    type->ChannelsUsed = int16_t(channels.size());
    for (int c = 1; c <= int(channels.size()); ++c) {
        const Channel &ch = channels[size_t(c - 1)];
        type->setChannel_prop(c, ch.function);
        for (int r = 1; r <= int(ch.ranges.size()); ++r) {
            type->setProperties(r, c + 1, ch.ranges[size_t(r - 1)].name);
            type->setFrom(r, c + 1, int16_t(ch.ranges[size_t(r - 1)].from));
            type->setToo(r, c + 1, int16_t(ch.ranges[size_t(r - 1)].to));
        }
    }
    return type;
}

// --- the preset file by its tables -------------------------------------------------------------------

inline QByteArray blankPadded(const QByteArray &text, int width)
{
    return text.left(width) + QByteArray(std::max<int>(0, width - int(text.size())), ' ');
}

inline QByteArray le32(int32_t value)
{
    QByteArray b(4, '\0');
    qToLittleEndian<int32_t>(value, b.data());
    return b;
}

// One 526-byte event record: fixtureName, fixtureNumber, value, channel, propertyName (nullptr: never
// filled), channelName, spareText, spareFlag.
inline QByteArray eventRecord(const char *fixtureName, int32_t number, int32_t value, int32_t channel,
                              const char *propertyName, const char *channelName)
{
    return blankPadded(fixtureName, 128) + le32(number) + le32(value) + le32(channel) +
           (propertyName ? blankPadded(propertyName, 128) : QByteArray(128, '\0')) + blankPadded(channelName, 128) +
           QByteArray(128, '\0') + QByteArray(2, '\0');
}

// The 2,911-byte header: the five numbers, presetName, eventCount, fixtureList, visualDescription, number6.
inline QByteArray headerRecord(const char *presetName, int32_t count, const char *fixtureList, const char *visual)
{
    return le32(0) + le32(0) + QByteArray("\x00\x00\x80\x3F", 4) + le32(0) + QByteArray("\x66\x9C\x2D\x46", 4) +
           blankPadded(presetName, 128) + le32(count) + blankPadded(fixtureList, 2500) + blankPadded(visual, 255) +
           le32(0);
}

// --- a console with a show named Lounge --------------------------------------------------------------

class PresetRig : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<Console> console;
    std::unique_ptr<clsPalettePreset> library;

    void SetUp() override
    {
        console = std::make_unique<Console>(dir.path(), &prompter);
        show().showFilePath = dir.filePath(QStringLiteral("Configurations/Lounge.ACF"));
        library = std::make_unique<clsPalettePreset>(*console);
    }
    void TearDown() override
    {
        library.reset();
        console.reset();
    }

    ShowModel &show() const { return console->showModel(); }
    FixtureSelection &selection() const { return console->fixtureSelection(); }

    // The type goes into slot `slot`; the show counts types up to it.
    void addType(int slot, const std::vector<Channel> &channels, const QString &kind = QStringLiteral("Moving Yoke"))
    {
        show().fixtureProfiles[size_t(slot)] = makeType(channels, kind);
        show().fixtureProfileCount = std::max(show().fixtureProfileCount, slot);
    }
    int patch(const QString &name, int slot, int start)
    {
        const int f = show().addFixture(name, int16_t(slot), int16_t(start));
        selection().resizeIcons(show().fixtureCount);
        return f;
    }
    void select(std::initializer_list<int> fixtures)
    {
        for (int f : fixtures)
            selection().setSelected(f, true);
    }
    // A file below the show's palette folder ("Color/Blue.USF").
    QString palette(const QString &relative) const { return dir.filePath(QStringLiteral("Palettes/Lounge/") + relative); }
    // The three steps every generation runs.
    void generate()
    {
        library->makePalleteDirectories();
        library->addPropertiesToCollection();
        library->createPaletteFiles();
    }
    QStringList files(const QString &folder) const
    {
        return QDir(palette(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};
