/*
 * Keeps the blackout state in the label itself: a filled background means on, and each click reads
 * it, flips it and sends the result to the playbacks. The text colour is separate from that state,
 * so hovering can change it without touching the blackout.
 */
#include "programming/ui/GrandBlackout.h"
#include "core/Console.h"
#include "engine/PlaybackCommands.h"
#include "platform/BgrColour.h"
#include "programming/MainDeskPorts.h"
#include <QLabel>
#include <exception>

GrandBlackout::GrandBlackout(Console &console, PlaybackCommands &commands, QLabel &label, QObject *parent)
    : QObject(parent), m_console(console), m_commands(commands), m_label(label)
{
    setObjectName(QStringLiteral("GrandBlackout"));
    setLook(false, White);
}

void GrandBlackout::setLook(bool opaque, int textColour)
{
    // Remembered so that lblBlackout_MouseMove can tell whether the text is already blue.
    m_textColour = textColour;
    QPalette look = m_label.palette();
    look.setColor(QPalette::Window, BgrColour::toColor(DarkRed));
    look.setColor(QPalette::WindowText, BgrColour::toColor(textColour));
    m_label.setPalette(look);
    m_label.setAutoFillBackground(opaque);
    m_label.update();
}

bool GrandBlackout::returnGrandBlackoutState() const
{
    // Since the fill flag is the state, other code that sets it on this label changes the answer
    // here.
    return m_label.autoFillBackground();
}

// The label changes first, so a playback that asks while it blacks out already hears "on".
void GrandBlackout::lblBlackout_Click()
{
    const bool on = !returnGrandBlackoutState();
    // This also replaces the hover blue, so the next mouse move turns the text blue again.
    setLook(on, on ? Orange : White);
    try {
        m_commands.blackOutPlaybacks(1, on, true, 0, 0);
    } catch (const std::exception &) {
        // The label keeps the look it reached.
    }
}

void GrandBlackout::lblBlackout_MouseMove()
{
    // Mouse moves come in quick succession: only the first after a colour change restyles the
    // label, and passing the present state back keeps its background.
    if (m_textColour != Blue)
        setLook(returnGrandBlackoutState(), Blue);
}

void GrandBlackout::lblMaster_Click()
{
    m_console.hooks().get<DeskLivePort>().showMasterFader();
}
