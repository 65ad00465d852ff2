// Button files as the running console finds them in a page folder: list files that are none of
// ours, and files dropped in without a stored place.
#include "StartupRig.h"
#include "pages/PagePorts.h"
#include "pages/SequencePages.h"
#include "triggers/AutoPilot.h"
#include "triggers/MultiSequenceFile.h"
#include <QRectF>

namespace
{

class PageButtonFilesTest : public StartupRig
{
protected:
    QString pageFolder() const { return clubPageFolder(); }

    void SetUp() override
    {
        StartupRig::SetUp();
        ASSERT_NO_FATAL_FAILURE(prepareClubShow());
        for (const char *look : {"Look A", "Look C", "Look E"})
            addLook(QLatin1String(look));
        manualTime = fixedTime();
        start();
        startup->continueAfterPause();
        ASSERT_EQ(startup->state(), MainStartup::State::Running) << prompter.lastMessage().toStdString();
        pages().ports().triggers().buttonTimer_Timer(); // the page's first hold tick: its restore
    }

    void addLook(const QString &name) { writeBlankLook(pageFolder(), name); }
    SequencePages &pages() const { return *console->find<SequencePages>(); }
    int index(const QString &name) const { return pages().returnButtonIndexByName(name); }
    void press(const QString &name) { pages().ports().triggers().cmdSequence_MouseUp(index(name), 1, 0, 500, 300); }
    QString tag(const QString &name) const { return pages().button(index(name)).tag; }
    QRectF place(const QString &name) const
    {
        const PageButtonState &b = pages().button(index(name));
        return {b.left, b.top, b.width, b.height};
    }
};

// A multi or AutoPilot button whose file is noise is refused with its file named: nothing starts,
// and what ran before runs on.
TEST_F(PageButtonFilesTest, AListFileOfNoiseIsRefusedAndWhatRunsRunsOn)
{
    QByteArray noise(3 * MultiSequenceFile::RecordLength, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 131 + 7) % 251);
    for (const char *file : {"Noise.MUL", "Static.ATO"})
        writeAll(pageFolder() + QLatin1String(file), noise);
    pages().cmdPages_Click(1);
    press(QStringLiteral("Look A"));
    ASSERT_EQ(tag(QStringLiteral("Look A")), QStringLiteral("on"));
    const std::vector<int> playbacks = playbackNumbers();

    struct Case {
        const char *file, *kind, *offTag;
    };
    for (const Case &c : {Case{"Noise.MUL", "multi button", "multi off"}, Case{"Static.ATO", "AutoPilot button", "auto off"}}) {
        const QString file = QLatin1String(c.file);
        const int button = index(file.chopped(4));
        ASSERT_GE(button, 1) << c.file;
        prompter.shown.clear();
        pages().ports().triggers().cmdSequence_MouseUp(button, 1, 0, 500, 300);
        EXPECT_EQ(prompter.lastMessage(), QStringLiteral("\"") + file + QStringLiteral("\" is not a ") + QLatin1String(c.kind) +
                                              QStringLiteral(" file (record 1 of 3 is no list entry): nothing was loaded from it."));
        EXPECT_EQ(pages().button(button).tag, QLatin1String(c.offTag));
        EXPECT_EQ(tag(QStringLiteral("Look A")), QStringLiteral("on")) << c.file;
        EXPECT_EQ(playbackNumbers(), playbacks) << c.file;
    }
    EXPECT_TRUE(pages().runningAutoPilot.isEmpty());
    EXPECT_TRUE(pages().runningMultiNames.isEmpty());
}

// Files dropped into the page folder take the free places of the page, whatever their names' order.
TEST_F(PageButtonFilesTest, ButtonFilesDroppedWithoutAPlaceStepAsideFromTheStoredOnes)
{
    const QRectF a = place(QStringLiteral("Look A")), c = place(QStringLiteral("Look C")), e = place(QStringLiteral("Look E"));
    for (const char *look : {"Look B", "Look D", "Look 0"})
        addLook(QLatin1String(look));
    pages().cmdPages_Click(1);
    EXPECT_EQ(place(QStringLiteral("Look A")), a);
    EXPECT_EQ(place(QStringLiteral("Look C")), c);
    EXPECT_EQ(place(QStringLiteral("Look E")), e);
    const QStringList names = {QStringLiteral("Look 0"), QStringLiteral("Look A"), QStringLiteral("Look B"),
                               QStringLiteral("Look C"), QStringLiteral("Look D"), QStringLiteral("Look E")};
    for (int i = 0; i < names.size(); ++i)
        for (int j = i + 1; j < names.size(); ++j)
            EXPECT_FALSE(place(names[i]).intersects(place(names[j])))
                << names[i].toStdString() << " on " << names[j].toStdString();
    // The places taken are kept: the next build puts every button where this one did.
    const QRectF b = place(QStringLiteral("Look B"));
    pages().cmdPages_Click(1);
    EXPECT_EQ(place(QStringLiteral("Look B")), b);
}

} // namespace
