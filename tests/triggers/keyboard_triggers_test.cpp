#include "core/VirtualKeys.h"
#include "triggers/ShortcutNames.h"
#include "triggers/ShortcutRig.h"
#include <gtest/gtest.h>

namespace {
constexpr int KeyS = 83, KeyC = 67, KeyF4 = 115;
const QString Page1 = QStringLiteral("Page 1");
const QString Strobe = QStringLiteral("Strobe");
} // namespace

TEST(KeyNames, QtKeysNameTheirVirtualKeyCharacter)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        const char *name;
    };
    // F4 is "s" and keypad 7 is "g": stored shows share these sections with S and G. Keys whose
    // character would break the file (Enter, Tab, Esc, Backspace, the menu key's "]") have no name.
    const Case cases[] = {
        {Qt::Key_Space, {}, "spaceBar"},     {Qt::Key_K, {}, "K"},
        {Qt::Key_K, Qt::ShiftModifier, "K"}, {Qt::Key_7, {}, "7"},
        {Qt::Key_F4, {}, "s"},               {Qt::Key_7, Qt::KeypadModifier, "g"},
        {Qt::Key_F1, {}, "p"},               {Qt::Key_1, Qt::KeypadModifier, "a"},
        {Qt::Key_Return, {}, ""},            {Qt::Key_Enter, Qt::KeypadModifier, ""},
        {Qt::Key_Tab, {}, ""},               {Qt::Key_Escape, {}, ""},
        {Qt::Key_Menu, {}, ""},              {Qt::Key_Backspace, {}, ""},
        {Qt::Key_NumLock, {}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShortcutNames::keyName(VirtualKeys::fromQtKey(c.qtKey, c.modifiers)), QString::fromLatin1(c.name))
            << c.qtKey;
    for (int code : {0, 9, 13, 27, 127, 256, int('['), int('='), int(';')})
        EXPECT_TRUE(ShortcutNames::keyName(code).isEmpty()) << code;
}

TEST(KeyboardTriggers, AnUnassignableKeyIsNeverLookedUpAndGoesToTheKeyboardCommands)
{
    ShortcutRig rig;
    // Even a file that holds such a section (written by hand) does not make Enter press anything.
    IniFile::write(rig.keys(), QStringLiteral("\r"), Page1, Strobe);
    EXPECT_FALSE(rig.keyDown(13));
    EXPECT_FALSE(rig.keyUp(13));
    EXPECT_EQ(rig.tag(Strobe), QStringLiteral("off"));
}

TEST(KeyboardTriggers, F4AndSShareOneSection)
{
    ShortcutRig rig;
    writeAll(rig.keys(), "[s]\r\nPage 1=Strobe\r\n");
    EXPECT_TRUE(rig.keyDown(KeyF4));
    EXPECT_EQ(rig.tag(Strobe), QStringLiteral("on"));
    EXPECT_TRUE(rig.keyDown(KeyS));
    EXPECT_EQ(rig.settled(Strobe), QStringLiteral("off"));
}

TEST(KeyboardTriggers, ButtonsWinOverPagesAndOnlyUnboundKeysReachTheCommands)
{
    ShortcutRig rig;
    EXPECT_FALSE(rig.keyDown(KeyC));
    EXPECT_FALSE(rig.keyUp(KeyC));

    // C opens "Chase" from any page; on Page 1 it also presses Wash, which wins there.
    IniFile::write(rig.keys(), QStringLiteral("C"), QStringLiteral("PageName"), QStringLiteral("Chase"));
    rig.bindKey(QStringLiteral("C"), Page1, QStringLiteral("Wash"));
    EXPECT_TRUE(rig.keyDown(KeyC));
    EXPECT_EQ(rig.pages->currentPage, Page1);
    EXPECT_EQ(rig.tag(QStringLiteral("Wash")), QStringLiteral("on"));
    EXPECT_TRUE(rig.keyUp(KeyC));

    rig.open(QStringLiteral("Page 2"));
    EXPECT_TRUE(rig.keyDown(KeyC));
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("Chase"));
    // A page key's release is not a keyboard command either.
    EXPECT_TRUE(rig.keyUp(KeyC));

    // A key bound to a page that is gone takes the key and does nothing.
    IniFile::write(rig.keys(), QStringLiteral("C"), QStringLiteral("PageName"), QStringLiteral("Gone"));
    EXPECT_TRUE(rig.keyDown(KeyC));
    EXPECT_EQ(rig.pages->currentPage, QStringLiteral("Chase"));
}

TEST(KeyboardTriggers, LatchKeyTogglesAndStacksWithAModifier)
{
    ShortcutRig rig;
    rig.bindKey(QStringLiteral("S"), Page1, Strobe, QStringLiteral("1"));
    for (int shift : {0, VirtualKeys::ShiftMask, VirtualKeys::CtrlMask, VirtualKeys::AltMask}) {
        rig.presses->holdTickCount = 7;
        EXPECT_TRUE(rig.keyDown(KeyS, shift));
        EXPECT_EQ(rig.tag(Strobe), QStringLiteral("on")) << shift;
        EXPECT_DOUBLE_EQ(rig.presses->theCurrentY, shift ? 1200 : 0) << shift;
        EXPECT_EQ(rig.presses->holdTickCount, 0);
        EXPECT_FALSE(rig.presses->buttonHeld);
        // The key-up of a latch key does nothing; the next key-down toggles it off.
        EXPECT_TRUE(rig.keyUp(KeyS, shift));
        EXPECT_EQ(rig.tag(Strobe), QStringLiteral("on"));
        rig.keyDown(KeyS, shift);
        EXPECT_EQ(rig.settled(Strobe), QStringLiteral("off"));
    }
}

TEST(KeyboardTriggers, BumpKeyPlaysWhileHeld)
{
    ShortcutRig rig;
    rig.bindKey(QStringLiteral("S"), Page1, Strobe, QStringLiteral("0"));
    rig.keyDown(KeyS, VirtualKeys::ShiftMask);
    EXPECT_EQ(rig.tag(Strobe), QStringLiteral("on"));
    // Another key-down while it runs does not stop it; the key-up releases it whatever the modifiers.
    rig.keyDown(KeyS);
    EXPECT_EQ(rig.settled(Strobe), QStringLiteral("on"));
    rig.keyUp(KeyS, VirtualKeys::ShiftMask);
    EXPECT_EQ(rig.settled(Strobe), QStringLiteral("off"));
    EXPECT_DOUBLE_EQ(rig.presses->theCurrentY, 1600);

    // Clicked off while the key was held: the key-up changes nothing.
    rig.keyDown(KeyS);
    rig.click(Strobe, 0, 0);
    ASSERT_EQ(rig.settled(Strobe), QStringLiteral("off"));
    const size_t loads = rig.playbacks.loads.size();
    EXPECT_TRUE(rig.keyUp(KeyS));
    EXPECT_EQ(rig.settled(Strobe), QStringLiteral("off"));
    EXPECT_EQ(rig.playbacks.loads.size(), loads);
}

TEST(KeyboardTriggers, AnyOtherLatchFlagMakesTheKeyDoNothing)
{
    ShortcutRig rig;
    rig.bindKey(QStringLiteral("S"), Page1, Strobe, QStringLiteral("2"));
    EXPECT_TRUE(rig.keyDown(KeyS));
    EXPECT_EQ(rig.tag(Strobe), QStringLiteral("off"));
}

TEST(KeyboardTriggers, WithoutAShowNothingIsBoundOrWritten)
{
    ShortcutRig rig;
    rig.bindKey(QStringLiteral("S"), Page1, Strobe);
    rig.pages->setShowName(QStringLiteral(".."));
    EXPECT_FALSE(rig.keyDown(KeyS));
    rig.shortcuts.bindings().assignKey(QStringLiteral("T"), Strobe, true);
    EXPECT_FALSE(QFile::exists(rig.dir.filePath(QStringLiteral("keyboardShortcuts.ini"))));
    EXPECT_FALSE(QFile::exists(rig.dir.filePath(QStringLiteral("Sequences/keyboardShortcuts.ini"))));
}
