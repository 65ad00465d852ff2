// The names on the demo page's buttons in the running console, measured in the font the buttons
// print them in: each line lies whole within its button. They were placed by a fixed width a
// character, narrower than the console's font, so "Rainbow Pars" and "Spot Sweep" ran off the right
// edge of their buttons.
#include "PageButtonRig.h"
#include "pages/ButtonFaceLayout.h"

namespace
{

class PageButtonFacesStartupTest : public PageButtonRig
{
};

TEST_F(PageButtonFacesStartupTest, EveryNameLineLiesWithinItsButton)
{
    const ButtonFaceLayout::TextWidth measure = ButtonFaceLayout::defaultTextWidth();
    int lines = 0;
    for (const PageButtonState &b : pages().buttons()) {
        if (!b.visible)
            continue;
        for (int l = 0; l < b.face.nameLineCount; ++l) {
            const FaceText &line = b.face.nameLines[l];
            const double width = measure(line.text, line.size);
            EXPECT_GE(line.x, 0) << line.text.toStdString();
            EXPECT_LE(line.x + width, b.width) << line.text.toStdString() << " runs off its button";
            // Centred: as much room on its left as on its right.
            EXPECT_NEAR(line.x, b.width - (line.x + width), 1.0) << line.text.toStdString();
            ++lines;
        }
    }
    EXPECT_GE(lines, 3) << "the demo page shows three buttons";
}

} // namespace
