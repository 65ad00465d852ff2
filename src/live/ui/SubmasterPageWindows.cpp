/*
 * Joins the SubmasterPage to its window and to the rest of the console, in both directions. The
 * button pages and MIDI reach the page through ports installed in the console's hooks, and the
 * page's own requests go out from here to the blackout, the main desk, the MIDI engine and the
 * shortcut triggers, each looked up when needed because it may be absent. The page exists from
 * construction, but the window only after pageWindowMade has run, so methods either call that or
 * test m_window first.
 */
#include "live/ui/SubmasterPageWindows.h"
#include "core/Console.h"
#include "core/KeyPadOpener.h"
#include "core/MidiLamps.h"
#include "core/ui/Formontop.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "core/ui/WindowPlacement.h"
#include "live/MIDIEngine.h"
#include "live/SubmasterPage.h"
#include "live/ui/frmPageSubmasters.h"
#include "live/ui/frmTop.h"
#include "pages/SequencePages.h"
#include "platform/Twips.h"
#include "programming/ui/GrandBlackout.h"
#include "programming/ui/MainDeskModes.h"
#include "triggers/ButtonPresses.h"
#include "triggers/ShortcutTriggers.h"
#include "triggers/ui/ShortcutCommands.h"
#include <QCursor>
#include <QMenu>

// The page has to be made before m_bindings and the grand master hooks, which both refer to it.
SubmasterPageWindows::SubmasterPageWindows(Console &console, Main &main, SequencePages &pages,
                                           PlaybackCommandRouter &playbacks)
    : QObject(&console), m_console(console), m_main(main), m_pages(pages),
      m_page(new SubmasterPage(pages, playbacks, MidiLamps::of(console), console.hooks(), *this, this)),
      m_bindings(*m_page), m_surfaces(console.hooks().install<GroupSurfacePort>(*this)),
      m_crossFade(console.hooks().install<CrossFadeTimePort>(*this)),
      m_targets(console.hooks().install<SubmasterTargets>(m_bindings)),
      m_midi(console.hooks().install<SubmasterMidiPort>(*this)),
      m_grandMaster(console.hooks().install<GrandMasterHooks>(*m_page))
{
    setObjectName(QStringLiteral("submasterPageWindows"));
    // The pages window loaded its groups before the page was there: they get their columns now.
    if (!pages.currentPage.isEmpty()) {
        ButtonGroups &groups = pages.groups();
        // Groups count from 1. Those beyond MaxColumns get no column here, even if the button
        // pages hold more.
        for (int g = 1; g <= groups.groupCount && g <= SubmasterPage::MaxColumns; ++g) {
            const ButtonGroups::Slot &s = groups.groupState[size_t(g)];
            // The column is loaded first, so that the fader value and sequence name set after it
            // have a column to go to.
            m_page->loadNewSubmaster(g, s.colour, s.name);
            m_page->setGroupSubMaster(g, s.fader);
            // Zero or less means that the group has no highlighted button, and then no sequence
            // name is set.
            const int button = groups.highlighted(g);
            if (button > 0)
                m_page->updateNextSequence(g, pages.button(button).name);
        }
        m_page->showAllSubmasters();
    }
}

// The window is a child of the main window but works on the page, which is a child of this object.
// It is deleted here, while the page still exists.
SubmasterPageWindows::~SubmasterPageWindows()
{
    delete m_window.data();
}

frmPageSubmasters *SubmasterPageWindows::pageWindow() const
{
    return m_window;
}

frmPageSubmasters &SubmasterPageWindows::showPage()
{
    frmPageSubmasters &window = pageWindowMade();
    window.show();
    // show changes nothing for a window that is already open; raise brings it in front of the
    // others.
    window.raise();
    return window;
}

// Makes the window if there is none yet, so a place can be given before the page is first shown.
// It does not call show itself.
void SubmasterPageWindows::placePage(const QRect &frame)
{
    m_main.windowPlacement().putFrame(&pageWindowMade(), frame);
}

frmPageSubmasters &SubmasterPageWindows::pageWindowMade()
{
    if (!m_window) {
        m_window = new frmPageSubmasters(*m_page, &m_main);
        // Its keys go to the button pages first, as the main window's do: a key bound to a button
        // presses it from here too.
        m_main.keyRouter().registerWindow(m_window, KeyRouter::Route::ThroughPages);
        // Connected where the window is made, so each request is handled once however often the
        // window is asked for.
        connect(m_window, &frmPageSubmasters::crossFadeTimeRequested, this, &SubmasterPageWindows::pctGroupName_MouseUp);
        connect(m_window, &frmPageSubmasters::assignMidiNoteRequested, this, &SubmasterPageWindows::clkAssignMidiNote_Click);
    }
    return *m_window;
}

void SubmasterPageWindows::clkAssignMidiNote_Click()
{
    auto *commands = m_console.find<ShortcutCommands>();
    // Without a chosen target there is nothing to bind, and the dialog does not open.
    if (!commands || m_page->assignTarget.isEmpty())
        return;
    const QString page = m_pages.currentPage;
    // Looked up for the same page and target the dialog is opened with, so it starts from the
    // binding in force.
    const QString current = m_pages.store().getMyKeyboardShortcut(page, m_page->assignTarget);
    commands->openAssignDialog(m_page->assignTarget, page, current, QStringLiteral("midi"), QString(), QString());
}

void SubmasterPageWindows::pctGroupName_MouseUp(int column)
{
    const SubmasterPage::Column *c = m_page->column(column);
    // A hidden column has no strip on the screen for the keypad to stand over.
    if (!c || !c->visible)
        return;
    QWidget *keypad = m_console.hooks().get<KeyPadOpener>().showKeyPad(QStringLiteral("crossFade"), column);
    if (!keypad || !m_window)
        return;
    // Over the strip, at the page's top: on whichever monitor the page stands.
    const QPoint at = m_window->mapToGlobal(QPoint(Twips::toPixels(c->name.left), 0));
    // Across, the keypad follows the strip; down, it follows the window's frame. The frame's top
    // includes the title bar, while at.y() would start below it.
    keypad->move(at.x(), m_window->frameGeometry().top());
}

// --- what the page asks ----------------------------------------------------------------------------------

void SubmasterPageWindows::toggleGrandBlackout()
{
    // Uses the blackout's own click handler, so the page's button takes the same path as a click
    // on the desk.
    if (auto *blackout = m_console.find<GrandBlackout>())
        blackout->lblBlackout_Click();
}

void SubmasterPageWindows::setMainFadeTime(int fade)
{
    if (auto *modes = m_console.find<MainDeskModes>())
        modes->setFadeTimeSlider(fade);
}

void SubmasterPageWindows::openAssignMenu()
{
    // The menu belongs to the window, so nothing opens until the window has been made.
    if (m_window)
        m_window->clkMenu().popup(QCursor::pos());
}

bool SubmasterPageWindows::skipRepeatedNote(int note)
{
    auto *engine = m_console.find<MIDIEngine>();
    // With no MIDI engine the answer is true, so the note counts as one to skip. The engine takes
    // the note as text: 60 goes in as "60".
    return !engine || engine->skipRepeatedNote(QString::number(note));
}

// True only when a button was found for the group and the release was carried out; without the
// triggers, or with an index of 0 or less, nothing is released.
bool SubmasterPageWindows::releaseGroup(int group)
{
    auto *triggers = m_console.find<ShortcutTriggers>();
    if (!triggers)
        return false;
    const int button = triggers->presses().returnButtonIndexForGroup(group);
    if (button <= 0)
        return false;
    triggers->presses().releaseAllOnPage(button);
    return true;
}

// --- the button pages' side ---------------------------------------------------------------------------------

void SubmasterPageWindows::loadNewSubmaster(int group, int colour, const QString &name)
{
    m_page->loadNewSubmaster(group, colour, name);
}

void SubmasterPageWindows::unloadNewSubmaster(int group)
{
    m_page->unloadNewSubmaster(group);
}

void SubmasterPageWindows::showAllSubmasters()
{
    m_page->showAllSubmasters();
}

void SubmasterPageWindows::clearPageSubmasters()
{
    // Only the count goes back to zero here; taking a column away is left to unloadNewSubmaster.
    m_page->pageSubmasterCount = 0;
}

double SubmasterPageWindows::returnFaderWidth() const
{
    // Asked of the class and not of the window, so the width is known before a window is made.
    return SubmasterPage::returnFaderWidth();
}

double SubmasterPageWindows::grandMasterWidth() const
{
    return SubmasterPage::GrandMasterBox.width;
}

void SubmasterPageWindows::updateNextSequence(int group, const QString &name)
{
    m_page->updateNextSequence(group, name);
}

void SubmasterPageWindows::setGroupsCurrrentSequence(int group, const QString &name)
{
    m_page->setGroupsCurrrentSequence(group, name);
}

void SubmasterPageWindows::setGroupSubMaster(int group, int value)
{
    m_page->setGroupSubMaster(group, value);
}

void SubmasterPageWindows::setGrandMaster(int value)
{
    m_page->setGrandMaster(value);
}

void SubmasterPageWindows::setTopBar(frmTop *bar)
{
    m_bar = bar;
}

void SubmasterPageWindows::setGroupButtonText(const QString &text)
{
    // A text that arrives before a top bar is set is dropped, not kept for later.
    if (m_bar)
        m_bar->setGroupButtonText(text);
}

void SubmasterPageWindows::updateCrossFadeTime(int group, float seconds)
{
    m_page->updateCrossFadeTime(group, seconds);
}

// --- MIDI bindings and the wing ---------------------------------------------------------------------------

void SubmasterPageWindows::BindingTargets::setGroupSubMaster(int group, int value)
{
    // A bound control goes through the scroll handler, as a move of the fader on the page. The
    // port's method of the same name calls the page's setter instead.
    m_page.sldrGroupSubMaster_Scroll(group, value);
}

void SubmasterPageWindows::BindingTargets::setGrandMaster(int value)
{
    m_page.sldrGrandMaster_Scroll(value);
}

void SubmasterPageWindows::BindingTargets::cmdBlackOut_Click()
{
    m_page.cmdBlackOut_Click();
}

void SubmasterPageWindows::BindingTargets::cmdGo(int group)
{
    // A binding arrives as one call, so press and release follow each other at once; the press
    // alone would leave the page without the release that ends a click. The two sequence steps
    // below work the same way.
    m_page.cmdGo_MouseDown(group, 1);
    m_page.cmdGo_MouseUp(group);
}

void SubmasterPageWindows::BindingTargets::cmdNextSequence(int group)
{
    m_page.cmdNextSequence_MouseDown(group, 1);
    m_page.cmdNextSequence_MouseUp(group);
}

void SubmasterPageWindows::BindingTargets::cmdPreviousSequence(int group)
{
    m_page.CmdPreviousSequence_MouseDown(group, 1);
    m_page.CmdPreviousSequence_MouseUp(group);
}

bool SubmasterPageWindows::recieveMidiNote(int note, int channel, int velocity)
{
    // The page's answer is handed back to the caller; recieveMidiGO has none to give.
    return m_page->recieveMidiNote(note, channel, velocity);
}

void SubmasterPageWindows::recieveMidiGO(int note, int channel, int velocity)
{
    m_page->recieveMidiGO(note, channel, velocity);
}

