/*
 * Passes calls that arrive through six console hooks on to the top bar window. The object belongs
 * to the console and can outlive the bar, so each method tests the QPointer first. With the bar
 * gone, commands do nothing and queries answer false or 0. A new method here needs the same test.
 */
#include "live/ui/TopBarAnswers.h"
#include "core/Console.h"
#include "live/ui/frmTop.h"

TopBarAnswers::TopBarAnswers(Console &console, frmTop &bar)
    : QObject(&console), m_bar(&bar), m_modes(console.hooks().install<ShowTopBarHooks>(*this)),
      m_dual(console.hooks().install<StartupDualModeHooks>(*this)),
      m_palette(console.hooks().install<PaletteTopBar>(*this)), m_pages(console.hooks().install<PageTopBarPort>(*this)),
      m_midi(console.hooks().install<TopBarMidiPort>(*this)), m_patch(console.hooks().install<PatchLaterHooks>(*this))
{
    setObjectName(QStringLiteral("topBarAnswers"));
}

void TopBarAnswers::switchSoftwareMode()
{
    if (m_bar)
        m_bar->switchSoftwareMode();
}

void TopBarAnswers::cmdProgramingMode_Click()
{
    if (m_bar)
        m_bar->cmdProgramingMode_Click();
}

void TopBarAnswers::cmdPlaybackMode_Click()
{
    if (m_bar)
        m_bar->cmdPlaybackMode_Click();
}

bool TopBarAnswers::programingMode() const
{
    return m_bar && m_bar->programingMode();
}

bool TopBarAnswers::getDualMode()
{
    return m_bar && m_bar->getDualMode();
}

double TopBarAnswers::topBarBottom() const
{
    // Twips, measured by the bar itself; 0 stands for no bar, leaving no room for one.
    return m_bar ? m_bar->bottomTwips() : 0;
}

void TopBarAnswers::setButtonModeCaption(const QString &caption)
{
    if (m_bar)
        m_bar->setButtonModeCaption(caption);
}

void TopBarAnswers::cmdButtonWizard_Click()
{
    if (m_bar)
        m_bar->cmdButtonWizard_Click();
}

bool TopBarAnswers::recieveMidiNote(int channel, int note, int velocity)
{
    // Note keys belong to the bar's views object, reached only through a living bar.
    return m_bar && m_bar->views().recieveMidiNote(channel, note, velocity);
}

void TopBarAnswers::refreshCurrentLayer()
{
    if (m_bar)
        m_bar->views().refreshCurrentLayer();
}
