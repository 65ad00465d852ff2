/*
 * Writes small ruz.ini files into temporary directories and checks the settings that MainState and
 * Console read from them. A missing file, section or usable value must give the default, even on a
 * state that held something else. The other checks cover the window title, clearing the show
 * objects and swapping the window position store.
 */
#include "common/TestFiles.h"
#include "core/Console.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "core/ui/Main.h"
#include "platform/IniFile.h"
#include "platform/WindowPositionStore.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

} // namespace

TEST(MainState, StartValuesWithoutRuzIni)
{
    QTemporaryDir dir;
    MainState s;
    // Set to true first, so the false expected below proves that loading resets the flag.
    s.oneConsole = true;
    s.loadFromIni(dir.filePath(QStringLiteral("ruz.ini")));
    EXPECT_EQ(s.passWord, "lanterns");
    EXPECT_EQ(s.userMode, "Programmer/User");
    EXPECT_FALSE(s.oneConsole);
    EXPECT_TRUE(s.calveroGo);
    EXPECT_FALSE(s.brionneGo || s.MorvellGO);
    EXPECT_EQ(s.currentfixture, 1);
    EXPECT_EQ(s.hardwareTiming, 0);
    EXPECT_FALSE(s.mainHasPanTiltWheels());
}

TEST(MainState, ReadsModePasswordAndOneConsole)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ruz.ini"));
    writeAll(ini, "[Status]\r\ncurrentMode=Playback Only\r\ntheThing=s3cret\r\n"
                   "[InterfaceType]\r\noneConsole=True\r\n");
    MainState s;
    s.loadFromIni(ini);
    EXPECT_EQ(s.userMode, "Playback Only");
    EXPECT_EQ(s.passWord, "s3cret");
    EXPECT_TRUE(s.oneConsole);

    // This file has no [Status] section and is loaded into the same state, so userMode must return
    // to its default instead of keeping Playback Only.
    writeAll(ini, "[InterfaceType]\r\noneConsole=maybe\r\n");
    s.loadFromIni(ini);
    EXPECT_FALSE(s.oneConsole) << "a value that is not a flag reads as off";
    EXPECT_EQ(s.userMode, "Programmer/User");
}

TEST(MainState, TitleAndShowObjects)
{
    EXPECT_EQ(MainState::versionText(), "Version 4.1.9");
    MainState s;
    EXPECT_EQ(s.windowTitle(), "Calvero Nightclub And Lounge Control Version 4.1.9");

    // Both members get content first; otherwise the checks after the drop would pass even if it
    // did nothing.
    s.objectList.push_back(clsThreeDObject{});
    s.myClsWallImages.floor = QStringLiteral("wood.jpg");
    s.dropShowObjects();
    EXPECT_TRUE(s.objectList.empty());
    EXPECT_EQ(s.myClsWallImages, clsWallTextures());
}

TEST(Console, OwnsModelStateAndWindowPositions)
{
    QTemporaryDir dir;
    // Written before the Console is built: the test calls no load itself, so Console must find the
    // file from the directory alone.
    writeAll(dir.filePath(QStringLiteral("ruz.ini")), "[Status]\ncurrentMode=User Only\n");
    Console console(dir.path());
    EXPECT_EQ(console.mainState().userMode, "User Only");
    EXPECT_EQ(console.find<ShowModel>(), &console.showModel());
    EXPECT_EQ(console.showModel().channelCount, 512);

    console.windowPositions().setValue(QStringLiteral("Main"), QStringLiteral("Top"), QStringLiteral("15"));
    MemoryWindowPositionStore store;
    console.setWindowPositionStore(&store);
    EXPECT_EQ(&console.windowPositions(), &store);
    // Null brings back the console's own store, still holding the 15 set before the swap. It also
    // detaches store, which is destroyed before console because it was declared later.
    console.setWindowPositionStore(nullptr);
    EXPECT_EQ(console.windowPositions().value(QStringLiteral("Main"), QStringLiteral("Top")), "15");

    Main window(console);
    EXPECT_EQ(window.windowTitle(), "Calvero Nightclub And Lounge Control Version 4.1.9");
}

// Editors that save UTF-8 put a byte-order mark before the first section: its settings (the user
// lock and its password among them) must not be lost behind it.
TEST(MainState, AByteOrderMarkDoesNotHideTheFirstSection)
{
    QTemporaryDir dir;
    const QString ruzIni = dir.filePath(QStringLiteral("ruz.ini"));
    // A hex escape runs on while hex digits follow; the bracket after BF ends it here.
    const QByteArray original = "\xEF\xBB\xBF[Status]\r\ncurrentMode=User Only\r\ntheThing=secret\r\n[Main]\r\nX=1\r\n";
    writeAll(ruzIni, original);

    MainState state;
    state.loadFromIni(ruzIni);
    EXPECT_EQ(state.userMode, QStringLiteral("User Only"));
    EXPECT_EQ(state.passWord, QStringLiteral("secret"));

    ASSERT_TRUE(IniFile::write(ruzIni, QStringLiteral("Status"), QStringLiteral("theThing"), QStringLiteral("new")));
    // Compared byte for byte: the mark, the CRLF line ends and the [Main] section must survive,
    // with only secret replaced by new.
    EXPECT_EQ(readAll(ruzIni),
              QByteArray("\xEF\xBB\xBF[Status]\r\ncurrentMode=User Only\r\ntheThing=new\r\n[Main]\r\nX=1\r\n"));
}

