/*
 * Checks how a window's place is written to a position store and read back as
 * "left,top,width,height" in twips, keyed by a section and the window's object name. One function
 * does both, chosen by the mode text "SET" or "GET". Saving and restoring each have their own
 * limits for positions beyond the left or top edge, and text that cannot be used leads to a
 * fallback place. An in-memory store keeps the tests off real settings.
 */
#include "core/ui/FormPosition.h"

#include "platform/Twips.h"
#include "platform/WindowPositionStore.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The section used when the caller passes an empty one.
const QString startup = QStringLiteral("Startup");

class FormPositionTest : public ::testing::Test
{
protected:
    FormPositionTest()
    {
        // The object name is the key in the store, so it must be set before the first save.
        window.setObjectName(QStringLiteral("frmPalettes"));
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(200, 100);
    }
    // Conversions use the window's own dpi, separately for each axis, so the expectations are not
    // tied to 96 dpi.
    int px(double twips) const { return Twips::toPixels(twips, window.logicalDpiX()); }
    int py(double twips) const { return Twips::toPixels(twips, window.logicalDpiY()); }
    double tx(int pixels) const { return Twips::fromPixels(pixels, window.logicalDpiX()); }
    double ty(int pixels) const { return Twips::fromPixels(pixels, window.logicalDpiY()); }

    QWidget window;
    MemoryWindowPositionStore store;
};

} // namespace

TEST_F(FormPositionTest, SavesOnlyWithinThresholds)
{
    struct Case {
        int x, y;
        bool saved;
    };
    // Left must be above -47 twips, top above -150 (about -3 and -10 pixels at 96 dpi).
    const Case cases[] = {{80, 60, true}, {-3, 0, true}, {-4, 0, false}, {0, -9, true}, {0, -10, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // A marker that tells a refused save, which leaves "old" in place, from one that wrote
        // something. At 96 dpi a pixel is 15 twips: -3 is -45 and passes, while a top of -10 is
        // exactly -150 and is refused.
        store.setValue(startup, window.objectName(), QStringLiteral("old"));
        window.move(c.x, c.y);
        EXPECT_EQ(QString(), saveOrRestoreFormPosition(&window, QStringLiteral("SET"), {}, &store));
        const QString expected = QStringLiteral("%1,%2,%3,%4")
                                     .arg(tx(window.x())).arg(ty(window.y()))
                                     .arg(tx(window.width())).arg(ty(window.height()));
        EXPECT_EQ(c.saved ? expected : QStringLiteral("old"), store.value(startup, window.objectName()));
    }
}

TEST_F(FormPositionTest, RestoresOnlyWithinThresholds)
{
    struct Case {
        const char *stored;
        int left, top, width, height; // twips expected after restoring
    };
    // The top limit is tighter here than for saving. A refused place keeps the window at 600, 450,
    // while missing or unreadable numbers send it to 100, 100 with its size unchanged.
    const Case cases[] = {
        {"1200,900,9600,7200", 1200, 900, 9600, 7200},
        {"-45,0,3000,1500", -45, 0, 3000, 1500},
        {"-46,0,3000,1500", 600, 450, 3000, 1500},  // refused: stays where it was
        {"0,-100,3000,1500", 600, 450, 3000, 1500}, // saved, but never restored
        {"100,200", 100, 100, 3000, 1500},          // the width is missing: falls back to 100, 100
        {"", 100, 100, 3000, 1500},
        {"abc,200,3000,1500", 100, 100, 3000, 1500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // A start that differs from both the stored places and the fallback, so each outcome can
        // be told apart.
        window.move(px(600), py(450));
        window.resize(px(3000), py(1500));
        store.setValue(startup, window.objectName(), QString::fromLatin1(c.stored));
        // The stored text is returned even when it is not applied, and the mode is accepted in
        // lower case.
        EXPECT_EQ(QString::fromLatin1(c.stored), saveOrRestoreFormPosition(&window, QStringLiteral("get"), {}, &store));
        // Compared in pixels, because 100 twips is no whole number of pixels at 96 dpi and would
        // not convert back exactly.
        EXPECT_EQ(px(c.left), window.x());
        EXPECT_EQ(py(c.top), window.y());
        EXPECT_EQ(px(c.width), window.width());
        EXPECT_EQ(py(c.height), window.height());
    }
}

TEST_F(FormPositionTest, RoundTripInOwnSection)
{
    window.move(px(1200), py(900));
    window.resize(px(9600), py(7200));
    saveOrRestoreFormPosition(&window, QStringLiteral("SET"), QStringLiteral("Other"), &store);
    EXPECT_EQ(QStringLiteral("1200,900,9600,7200"), store.value(QStringLiteral("Other"), window.objectName()));
    // A save to a named section must leave the default one untouched.
    EXPECT_EQ(QString(), store.value(startup, window.objectName()));

    // Moved and shrunk first, so that the final match can only come from the restore.
    window.move(0, 0);
    window.resize(10, 10);
    saveOrRestoreFormPosition(&window, QStringLiteral("GET"), QStringLiteral("Other"), &store);
    EXPECT_EQ(QRect(px(1200), py(900), px(9600), py(7200)), QRect(window.pos(), window.size()));
}
