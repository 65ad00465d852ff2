/*
 * Builds the shared base for the palette tests: a real console, main window and palette window
 * over a temporary data root, with helpers that act on them and read the result back. A test
 * usually lays out preset bytes with presetBytes, stores them with write, picks fixtures with
 * select and then opens a tab on the window, so files and selection are in place when the buttons
 * are built. The helpers shown, left, top, back and fore then read the panel by button index. They
 * all go through the window pointer, so they work only between SetUp and TearDown.
 */
#pragma once
// A palette window on a console of its own (offscreen, a scratch data root, show "Lounge" with nine
// fixtures), with preset files laid out by hand in its category folders.
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/FormControls.h"
#include "core/ui/Main.h"
#include "palette/ui/PaletteInstall.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PaletteTextOverlay.h"
#include "palette/ui/PresetFrame.h"
#include "palette/ui/frmPalettes.h"
#include "platform/BgrColour.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace palette_test
{

// A preset file laid out by hand: 526-byte records from byte 0, then the 2,911-byte header; texts
// blank-padded Windows-1252.
inline void putText(QByteArray &bytes, int at, int width, const QString &text)
{
    // Cutting to width first keeps the pad count from going negative, so the field is exactly
    // width bytes and no later offset shifts. "Blue" in a 128-byte field gets 124 blanks.
    QByteArray field = text.toLatin1().left(width);
    field.append(QByteArray(width - field.size(), ' '));
    bytes.replace(at, width, field);
}

inline void put32(QByteArray &bytes, int at, int32_t value)
{
    // Overwrites four bytes in place and never grows the array, so the buffer must already reach
    // at + 4.
    qToLittleEndian<int32_t>(value, bytes.data() + at);
}

struct Record {
    int fixture;
    int value;
    int channel;
    const char *channelName;
};

inline QByteArray presetBytes(const QString &name, const QString &fixtures, const QString &visual,
                       const std::vector<Record> &records)
{
    QByteArray bytes;
    for (const Record &r : records) {
        QByteArray e(526, '\0');
        putText(e, 0, 128, QStringLiteral("Fixture"));
        put32(e, 128, r.fixture);
        put32(e, 132, r.value);
        put32(e, 136, r.channel);
        putText(e, 268, 128, QLatin1String(r.channelName));
        bytes += e;
    }
    // Zero-filled first, so header bytes that no line below writes stay 0.
    QByteArray h(2911, '\0');
    const float one = 1.0f, marker = 11111.1f;
    std::memcpy(h.data() + 8, &one, 4);
    std::memcpy(h.data() + 16, &marker, 4);
    putText(h, 20, 128, name);
    put32(h, 148, int32_t(records.size()));
    putText(h, 152, 2500, fixtures);
    putText(h, 2652, 255, visual);
    return bytes + h;
}

class PaletteWindowRig : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<Console> console;
    std::unique_ptr<Main> main;
    frmPalettes *window = nullptr;

    void SetUp() override
    {
        console = std::make_unique<Console>(dir.path(), &prompter);
        ShowModel &show = console->showModel();
        show.showFilePath = QStringLiteral("Lounge.ACF");
        show.fixtureCount = 9;
        // Ten entries for nine fixtures: fixture numbers start at 1, so index 9 must exist.
        show.fixtureColourFromMixer.assign(10, 0);
        console->fixtureSelection().resizeIcons(9);
        main = std::make_unique<Main>(*console);
        installPalette(*console, *main);
        window = main->findChild<frmPalettes *>();
        ASSERT_NE(window, nullptr);
        window->Form_Load();
        window->show();
        window->setSizeTwips(9000, 9000);
    }
    void TearDown() override
    {
        // Main was built on a reference to the console, so it has to go first. The palette window
        // is a descendant of main and goes with it, which leaves window dangling afterwards.
        main.reset();
        console.reset();
    }
    PalettePresetPanel &panel() const { return window->presetPanel(); }
    QString folder(const QString &category) const { return dir.path() + QStringLiteral("/Palettes/Lounge/") + category; }
    void write(const QString &category, const QString &file, const QByteArray &bytes) const
    {
        // A failed ASSERT here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(QDir().mkpath(folder(category)));
        QFile f(folder(category) + QLatin1Char('/') + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void select(std::initializer_list<int> fixtures) const
    {
        FixtureSelection &selection = console->fixtureSelection();
        // Clearing 1 to 9 first makes the selection exactly the given list, whatever an earlier
        // call left.
        for (int f = 1; f <= 9; ++f)
            selection.setSelected(f, false);
        for (int f : fixtures)
            selection.setSelected(f, true);
    }
    // The index of the button that shows the preset, 0 when none does.
    int shown(const QString &name) const
    {
        // Starts at 1 because index 0 is the create-new button. A matching name whose frame is
        // hidden does not count as shown.
        for (int i = 1; i < panel().count(); ++i)
            if (panel().presetName(i) == name && !panel().shapeHighLight(i)->isHidden())
                return i;
        return 0;
    }
    QColor back(int i) const { return panel().imgProperty(i)->palette().color(QPalette::Window); }
    QColor fore(int i) const { return panel().imgProperty(i)->palette().color(QPalette::WindowText); }
    double left(int i) const { return panel().buttonPlace(i).left; }
    double top(int i) const { return panel().buttonPlace(i).top; }
};
} // namespace palette_test
