/*
 * Registers one object under eight hook interfaces and turns the calls that arrive there into
 * calls on a single window, held by reference. It keeps no playback state of its own, so questions
 * about a player are answered by asking that player at that moment. Most methods only pass their
 * arguments on. The exceptions convert the window's place between pixels and twips, check and
 * prepare a scheduled file before it starts, and load the window before a wheel's value reaches
 * its layers.
 */
#include "visual/ui/VideoOutputHooks.h"
#include "core/Console.h"
#include "platform/ScreenTwips.h"
#include "core/Rounding.h"
#include "visual/ui/MediaPlayerWindow.h"
#include "visual/ui/frmMediaPlayer.h"
#include "visual/ui/frmMonitor.h"
#include <QFileInfo>

// The window must outlive this object. installVideoOutput passes the window as parent too, so Qt's
// ownership ties the two lifetimes together.
VideoOutputHooks::VideoOutputHooks(Console &console, frmMediaPlayer &window, QObject *parent)
    : QObject(parent), m_console(console), m_window(window)
{
    // Each install offers the same object under one more interface. A new interface needs its line
    // here as well as its base class, or its callers never reach this object.
    HookRegistry &hooks = console.hooks();
    m_registrations.push_back(hooks.install<VideoLayerHooks>(*this));
    m_registrations.push_back(hooks.install<StepMediaPort>(*this));
    m_registrations.push_back(hooks.install<DeskVideoPort>(*this));
    m_registrations.push_back(hooks.install<OptionsVideoPort>(*this));
    m_registrations.push_back(hooks.install<MonitorChooser>(*this));
    m_registrations.push_back(hooks.install<ScheduleMediaPlayers>(*this));
    m_registrations.push_back(hooks.install<VideoStopPort>(*this));
    m_registrations.push_back(hooks.install<MediaWheelPort>(*this));
}

void VideoOutputHooks::updateTransperancy(const QString &sequence, int value)
{
    m_window.updateTransperancy(sequence, value);
}

void VideoOutputHooks::mediaDoneWithFade(const QString &sequence)
{
    m_window.doneWithFade(sequence);
}

void VideoOutputHooks::setFileName(const QString &fileName, const QString &theSequence, int theFadeTime,
                                   const QString &notes)
{
    m_window.setFileName(fileName, theSequence, theFadeTime, notes);
}

void VideoOutputHooks::clearall()
{
    m_window.clearall();
}

void VideoOutputHooks::load()
{
    m_window.load(false);
}

OptionsVideoPort::Rect VideoOutputHooks::place() const
{
    // Horizontal and vertical factors are kept apart, and both come from the screen the window is
    // on now. With 15 twips to the pixel, a left edge at 100 pixels is given out as 1500.
    const double sx = Twips::perPixelX(m_window.screen()), sy = Twips::perPixelY(m_window.screen());
    const QRect g = m_window.geometry();
    return {int32_t(roundHalfEven(g.left() * sx)), int32_t(roundHalfEven(g.top() * sy)),
            int32_t(roundHalfEven(g.width() * sx)), int32_t(roundHalfEven(g.height() * sy))};
}

void VideoOutputHooks::setPlace(const Rect &place)
{
    const double sx = Twips::perPixelX(m_window.screen()), sy = Twips::perPixelY(m_window.screen());
    // The inverse of place(): at 15 twips to the pixel, 1500 becomes 100. Sizes are held to at
    // least one pixel, since a width of 7 twips would round to 0.
    m_window.setGeometry(int(roundHalfEven(place.left / sx)), int(roundHalfEven(place.top / sy)),
                         std::max(1, int(roundHalfEven(place.width / sx))),
                         std::max(1, int(roundHalfEven(place.height / sy))));
}

void VideoOutputHooks::savePosition()
{
    m_window.savePosition();
}

void VideoOutputHooks::clkVideoOptions_Click()
{
    m_window.clkVideoOptions_Click();
}

int VideoOutputHooks::chooseMonitor(clsMonitors &monitors, const QString &prompt, const QString &caption,
                                    QWidget *owner)
{
    // A static call that takes its owner from the caller, so the output window is not involved.
    return frmMonitor::chooseMonitor(monitors, prompt, caption, owner);
}

bool VideoOutputHooks::play(int player, const QString &file)
{
    // Checked before the number is used to fetch a player window; nothing is reported for a wrong
    // number.
    if (player != 1 && player != 2)
        return false;
    // A folder fails this test as well as a missing file. The report signal carries the text to
    // the main window's status bar, and the player keeps what it had.
    if (!QFileInfo(file).isFile()) {
        emit m_window.report(QStringLiteral("Media player %1: %2 is not there").arg(player).arg(file));
        return false;
    }
    MediaPlayerWindow &window = m_window.mediaPlayer(player);
    // The schedule plays a file once, from its start, and gives the play command itself.
    window.setPlayCount(1);
    // True means that the play command was given, not that the clip is running; playing() tells
    // that.
    window.setURL(file);
    window.play();
    return true;
}

void VideoOutputHooks::pause(int player)
{
    m_window.mediaPlayer(player).pause();
}

void VideoOutputHooks::resume(int player)
{
    // The same command that play() ends with, but the file and the play count stay as they were
    // set.
    m_window.mediaPlayer(player).play();
}

void VideoOutputHooks::stop(int player)
{
    m_window.mediaPlayer(player).stop();
}

bool VideoOutputHooks::playing(int player) const
{
    // Any state other than Playing gives false, so false alone does not mean that the file came to
    // its end; ended() answers that separately.
    return m_window.mediaPlayer(player).playState() == MediaPlayerWindow::Playing;
}

bool VideoOutputHooks::ended(int player) const
{
    return m_window.mediaPlayer(player).ended();
}

double VideoOutputHooks::position(int player) const
{
    return m_window.mediaPlayer(player).currentPosition();
}

void VideoOutputHooks::setPosition(int player, double seconds)
{
    m_window.mediaPlayer(player).setCurrentPosition(seconds);
}

void VideoOutputHooks::checkIfINeedToStopVideo(const QString &sequenceName)
{
    m_window.checkIfINeedToStopVideo(sequenceName);
}

void VideoOutputHooks::setBrightness(int value)
{
    // The window is loaded on first use, and a wheel may be that first use, so load() comes before
    // layers() here and in the setters below. The 0 picks the preset layer.
    m_window.load();
    m_window.layers().setBrightness(value, 0);
}

void VideoOutputHooks::setContrast(int value)
{
    m_window.load();
    m_window.layers().setContrast(value, 0);
}

void VideoOutputHooks::setHue(int value)
{
    m_window.load();
    m_window.layers().setHue(value, 0);
}

void VideoOutputHooks::setSaturation(int value)
{
    m_window.load();
    m_window.layers().setSaturation(value, 0);
}

void VideoOutputHooks::setRate(double value)
{
    m_window.load();
    m_window.layers().setRate(value, 0);
}

void VideoOutputHooks::moveLayer(int left, int top, int width, int height, int alpha)
{
    m_window.load();
    // Here the layer number stands before alpha, not last as in the setters above. Both are
    // integers, so swapping them would still compile.
    m_window.layers().moveLayer(left, top, width, height, 0, alpha);
}
