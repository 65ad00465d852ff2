// The web remote's page model and its page document.
#include "platform/ConsoleClock.h"
#include "triggers/WebJson.h"
#include "triggers/clsWebServer.h"
#include <gtest/gtest.h>

namespace {
// Adds a button to the page and sets its texts and state afterwards, as AddButton() takes only the
// identifier. The page keeps the button, so the caller must not delete the result.
clsButtonInfo *button(clsPageInfo *page, const QString &id, const QString &caption, int type, bool on = false)
{
    clsButtonInfo *b = page->AddButton(id);
    b->setCaption(caption);
    b->setButtonType(type);
    b->setIsOn(on);
    return b;
}
} // namespace

// Compares the whole text, because its layout is part of what the page receives: two spaces after
// the first brace, CR LF after each entry line, and commas between entries but not after the last.
// The keys stand without quotes, so it is a script literal and not strict JSON.
TEST(WebPageModel, DocumentIsLaidOutLineByLine)
{
    ConsoleClock clock;
    // Holds a reference to the clock, which is why the clock is declared first and outlives it.
    clsWebServer server{clock};
    server.setPageTitle(QStringLiteral("Friday Club"));
    clsPageInfo *warm = server.AddPage(QStringLiteral("1"));
    warm->setName(QStringLiteral("Warm Up"));
    button(warm, QStringLiteral("1"), QStringLiteral("Blue Wash"), clsButtonInfo::Sequence, true);
    // The kinds reach the page as numbers: Sequence is 0, Multi is 1 and AutoPilot is 2. Changing
    // those constants would change this document.
    button(warm, QStringLiteral("2"), QStringLiteral("Slow Chase"), clsButtonInfo::AutoPilot);
    server.AddPage(QStringLiteral("2"))->setName(QStringLiteral("Empty"));
    clsPageInfo *peak = server.AddPage(QStringLiteral("3"));
    peak->setName(QStringLiteral("Peak Hour"));
    button(peak, QStringLiteral("1"), QStringLiteral("Strobe Mix"), clsButtonInfo::Multi);

    // A page without buttons is listed but adds nothing, not even a separator, to the buttons.
    EXPECT_EQ(server.pageDocument(),
              QStringLiteral("{  bSuccess: true, aPages: [\r\n"
                             "{sID: \"1\", sName: \"Warm Up\"},\r\n"
                             "{sID: \"2\", sName: \"Empty\"},\r\n"
                             "{sID: \"3\", sName: \"Peak Hour\"}\r\n"
                             "], aButtons: [\r\n"
                             "{sPageID: \"1\", sButtonID: \"1\", sCaption: \"Blue Wash\", bIsOn: true, bIsLocked: false, nButtonType: 0},\r\n"
                             "{sPageID: \"1\", sButtonID: \"2\", sCaption: \"Slow Chase\", bIsOn: false, bIsLocked: false, nButtonType: 2},\r\n"
                             "{sPageID: \"3\", sButtonID: \"1\", sCaption: \"Strobe Mix\", bIsOn: false, bIsLocked: false, nButtonType: 1}\r\n"
                             "], sPageTitle: \"Friday Club\" }"));
}

TEST(WebPageModel, EmptyModelAndReplacedEntries)
{
    ConsoleClock clock;
    clsWebServer server{clock};
    // Both arrays stay in the text when there is nothing to list, each with an empty line between
    // its brackets, and a default title fills in for the one not set.
    EXPECT_EQ(server.pageDocument(),
              QStringLiteral("{  bSuccess: true, aPages: [\r\n\r\n], aButtons: [\r\n\r\n], sPageTitle: \"Brionne\" }"));

    clsPageInfo *first = server.AddPage(QStringLiteral("1"));
    first->setName(QStringLiteral("Old"));
    button(first, QStringLiteral("1"), QStringLiteral("Gone"), 0);
    server.AddPage(QStringLiteral("2"))->setName(QStringLiteral("Two"));
    // The same identifier again: a fresh empty page at the end of the order.
    clsPageInfo *again = server.AddPage(QStringLiteral("1"));
    // AddPage() has replaced the page that `first` points to, and the button "Gone" went with it,
    // so `first` must not be used from here on. The new page is also listed after "Two", not in
    // the old place.
    EXPECT_EQ(again->buttonCount(), 0);
    EXPECT_EQ(server.Pages(QStringLiteral("1")), again);
    again->setName(QStringLiteral("New"));
    EXPECT_TRUE(server.pageDocument().contains(QStringLiteral("{sID: \"2\", sName: \"Two\"},\r\n{sID: \"1\", sName: \"New\"}")));
    EXPECT_EQ(server.Pages(QStringLiteral("9")), nullptr);
    // Removing an unknown identifier changes nothing, so a caller need not look it up first.
    server.RemovePage(QStringLiteral("9"));
    EXPECT_EQ(server.pageCount(), 2);
    server.ClearPages();
    EXPECT_EQ(server.pageCount(), 0);
}

// Reads each text once before changing the value behind it, since a stale cached copy can show
// only on a second read. A new setter that affects these texts has to drop the copy as well.
TEST(WebPageModel, CachedTextsFollowChanges)
{
    // Stands alone without a server: a page does not know its own identifier and is given it with
    // each call.
    clsPageInfo page;
    clsButtonInfo *b = button(&page, QStringLiteral("1"), QStringLiteral("Blue"), 0);
    EXPECT_TRUE(page.GetJSButtonArray(QStringLiteral("1")).contains(QStringLiteral("bIsOn: false")));
    b->setIsOn(true);
    EXPECT_TRUE(page.GetJSButtonArray(QStringLiteral("1")).contains(QStringLiteral("bIsOn: true")));
    // The same button identifier on two pages: the texts differ by their page.
    EXPECT_TRUE(page.GetJSButtonArray(QStringLiteral("2")).startsWith(QStringLiteral("{sPageID: \"2\"")));
    page.setName(QStringLiteral("A"));
    EXPECT_EQ(page.EncodeJSON(QStringLiteral("1")), QStringLiteral("{sID: \"1\", sName: \"A\"}"));
    page.setName(QStringLiteral("B"));
    EXPECT_EQ(page.EncodeJSON(QStringLiteral("1")), QStringLiteral("{sID: \"1\", sName: \"B\"}"));
}

TEST(WebPageModel, TextsAreEscapedForAScriptParser)
{
    // The expected texts include the surrounding quotes. A quote, a backslash, line ends, tabs and
    // control characters are escaped, and so is U+2028, which older script parsers take as the end
    // of a line. Accented letters and the apostrophe pass unchanged.
    const struct {
        QString text, quoted;
    } cases[] = {
        {QStringLiteral("Say \"Hi\""), QStringLiteral("\"Say \\\"Hi\\\"\"")},
        {QStringLiteral("Back\\"), QStringLiteral("\"Back\\\\\"")},
        {QStringLiteral("Two\r\nLines\tTab"), QStringLiteral("\"Two\\r\\nLines\\tTab\"")},
        {QString(QChar(1)) + QChar(0x2028), QStringLiteral("\"\\u0001\\u2028\"")},
        {QStringLiteral("Café it's"), QStringLiteral("\"Café it's\"")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WebJson::quoted(c.text), c.quoted) << c.text.toStdString();
    // Only the quote character in use is escaped: the apostrophe left alone in the table gets a
    // backslash once it also encloses the text.
    EXPECT_EQ(WebJson::quoted(QStringLiteral("it's"), QLatin1Char('\'')), QStringLiteral("'it\\'s'"));
}
