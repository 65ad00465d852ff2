// The arrow keys on a focused page button, in the running console: right steps its running
// playback forward, left back. A key held down steps once: its repeat is passed over, as a held key
// acts once everywhere on the console; the next press steps again.
#include "PageButtonRig.h"
#include "engine/Playback.h"
#include "pages/ui/SequenceButtonFace.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include <QKeyEvent>

namespace
{

class PageButtonKeysTest : public PageButtonRig
{
};

TEST_F(PageButtonKeysTest, AHeldArrowStepsOnce)
{
    auto *window = main->findChild<frmSequenceShortcuts *>(QStringLiteral("frmSequenceShortcuts"));
    ASSERT_NE(window, nullptr);
    window->show();
    const QString name = QStringLiteral("Rainbow Pars"); // a chase of six steps
    press(name);
    frames(5);
    Playback *p = manager().registry().findPlayback(pages().getButtonPlayback(name));
    ASSERT_NE(p, nullptr);
    SequenceButtonFace *face = window->cmdSequence(pages().returnButtonIndexByName(name));
    ASSERT_NE(face, nullptr);
    face->setFocus();

    for (const Qt::Key arrow : {Qt::Key_Right, Qt::Key_Left}) {
        SCOPED_TRACE(arrow == Qt::Key_Right ? "right" : "left");
        const auto key = [face, arrow](QEvent::Type type, bool repeat) {
            QKeyEvent event(type, arrow, Qt::NoModifier, QString(), repeat);
            QCoreApplication::sendEvent(face, &event);
        };
        const int before = p->currentStep;
        key(QEvent::KeyPress, false);
        const int stepped = p->currentStep;
        ASSERT_NE(stepped, before);
        for (int r = 0; r < 10; ++r) { // held: the system repeats the key
            key(QEvent::KeyRelease, true);
            key(QEvent::KeyPress, true);
        }
        EXPECT_EQ(p->currentStep, stepped);
        key(QEvent::KeyRelease, false);
        key(QEvent::KeyPress, false);
        EXPECT_NE(p->currentStep, stepped) << "pressed again, it steps again";
        key(QEvent::KeyRelease, false);
    }
}

} // namespace
