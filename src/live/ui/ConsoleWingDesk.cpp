#include "live/ui/ConsoleWingDesk.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/ui/Main.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "pages/SequencePages.h"
#include "programming/ui/MainSequenceCommands.h"
#include "programming/ui/sequenceProperties.h"
#include <QAction>
#include <QLineEdit>

ConsoleWingDesk::ConsoleWingDesk(Console &console, Main &main, PlaybackManager &manager)
    : m_console(console), m_main(main), m_manager(manager)
{
}

int ConsoleWingDesk::current() const
{
    return m_console.showModel().currentPlayback;
}

MainSequenceCommands *ConsoleWingDesk::commands() const
{
    return m_console.find<MainSequenceCommands>();
}

// The desk acts on the mouse-down of OFF and on the mouse-up of ON.
void ConsoleWingDesk::mouseDown(Button button)
{
    if (button == Button::BT_OFf)
        m_manager.stopLoadedSequence(current());
}

void ConsoleWingDesk::mouseUp(Button button)
{
    if (button == Button::BTON)
        m_manager.playLoadedSequence(current(), false, false, false);
}

void ConsoleWingDesk::click(Button button)
{
    const int pb = current();
    switch (button) {
    case Button::cmdPause: m_manager.setPause(pb, false); break;
    case Button::StepPrevious: m_manager.stepBackWards(pb); break;
    case Button::StepFoward: m_manager.StepFoward(pb); break;
    case Button::cmdRecordAndAddScene:
        if (MainSequenceCommands *c = commands())
            c->cmdStore_Click();
        break;
    case Button::cmdCreateNew1: m_manager.fadeOutSequence(pb); break;
    case Button::cmdCreateNew2:
        for (int i = 1; i <= m_manager.DocumentCount(); ++i)
            if (const Playback *p = m_manager.playbackAt(i); p && m_manager.reportPlayBackPriority(p->myPlaybackNumber) < 10)
                m_manager.clearSequenceInChaser(p->myPlaybackNumber);
        break;
    case Button::cmdCreateNew0: m_manager.clearSequenceInChaser(pb); break;
    default: break;
    }
}

void ConsoleWingDesk::removescene_Click()
{
    m_manager.deleteScene(current());
}

bool ConsoleWingDesk::saveSequenceEnabled() const
{
    const QAction *save = m_main.findChild<QAction *>(QStringLiteral("SaveSeq"));
    return save && save->isEnabled();
}

void ConsoleWingDesk::cmdUpdateCurrentSequence_Click()
{
    if (MainSequenceCommands *c = commands())
        c->clkSaveChangesToSequence_Click();
}

bool ConsoleWingDesk::propertiesShown() const
{
    const MainSequenceCommands *c = commands();
    return c && c->propertiesDialog() && c->propertiesDialog()->isVisible();
}

void ConsoleWingDesk::setPropertiesButtonName(const QString &name)
{
    if (MainSequenceCommands *c = commands(); c && c->propertiesDialog())
        c->propertiesDialog()->txtButtonName->setText(name);
}

void ConsoleWingDesk::saveProperties()
{
    if (MainSequenceCommands *c = commands(); c && c->propertiesDialog())
        c->propertiesDialog()->saveButton_Click();
}

void ConsoleWingDesk::SaveSeq_Click()
{
    if (MainSequenceCommands *c = commands())
        c->SaveSeq_Click();
}

int ConsoleWingDesk::fadeTimeSlider() const
{
    const Playback *p = m_manager.findPlayback(current());
    return p ? p->fadeTimeSliderValue : 0;
}

void ConsoleWingDesk::moveFadeTimeSlider(int value)
{
    m_manager.setFadeTimeSliderValue(current(), value);
}

void ConsoleWingDesk::selectCurrentChaserActiveFixtures()
{
}

int ConsoleWingDesk::currentPageButtonCount() const
{
    const SequencePages *pages = m_console.find<SequencePages>();
    return pages ? pages->currentPageButtonCount : 0;
}
