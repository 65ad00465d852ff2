#include "programming/ui/MainDeskDisplay.h"
#include "core/Console.h"
#include "core/NumberText.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/HSlider.h"
#include "core/ui/ProgressSlider.h"
#include "core/ui/Main.h"
#include "core/ui/PlaybackPanel.h"
#include "programming/MainDeskPorts.h"
#include "programming/ui/GrandBlackout.h"
#include "programming/ui/MainDeskModes.h"
#include "programming/ui/MainDeskPanel.h"
#include "programming/ui/MainDeskTransport.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

MainDeskDisplay::MainDeskDisplay(Console &console, Main &main, MainDeskPanel &panel, MainDeskTransport &transport,
                                 MainDeskModes &modes, GrandBlackout &blackout, QObject *parent)
    : QObject(parent), m_console(console), m_main(main), m_panel(panel), m_transport(transport), m_modes(modes),
      m_blackout(blackout), m_live(console.hooks().slot<DeskLivePort>()),
      m_progressDisplay([this] { showProgress(); }, console.clock(), this, DisplayThrottle::ProgressIntervalMs),
      m_deskRegistration(console.hooks().install<MainDeskHooks>(*this)),
      m_startupRegistration(console.hooks().install<StartupMainDeskHooks>(*this))
{
    setObjectName(QStringLiteral("MainDeskDisplay"));
    for (int bar = 0; bar < MainDeskPanel::ProgressBars; ++bar)
        m_progressMaximum[size_t(bar)] = m_panel.pBar(bar)->maximum();
}

bool MainDeskDisplay::grandBlackoutState()
{
    return m_blackout.returnGrandBlackoutState();
}

// A playback showing its motion fade is news for the box, not a new order for the current playback.
void MainDeskDisplay::setMainMotionFade(bool on)
{
    const QSignalBlocker quiet(m_panel.chkFade());
    m_panel.chkFade()->setChecked(on);
}

QString MainDeskDisplay::mainDeskTimeText(int box)
{
    if (box < 0 || box >= PlaybackPanel::FadeTimeBoxes)
        return QStringLiteral("0");
    return m_main.playbackPanel().txtfadeTime(box)->text();
}

// Every step of a running chase shows its times: a box whose text stays is not set again (a line
// edit lays its text out and repaints on every setText).
void MainDeskDisplay::setMainDeskTimeText(int box, const QString &text)
{
    if (box < 0 || box >= PlaybackPanel::FadeTimeBoxes)
        return;
    QLineEdit *edit = m_main.playbackPanel().txtfadeTime(box);
    if (edit->text() != text)
        edit->setText(text);
}

void MainDeskDisplay::setMainProgressValue(int bar, int value)
{
    if (bar < 0 || bar >= MainDeskPanel::ProgressBars)
        return;
    if (m_progress[size_t(bar)] == value)
        return;
    m_progress[size_t(bar)] = value;
    m_progressDisplay.request();
}

void MainDeskDisplay::showProgress()
{
    // Marked only, and only where the drawn share moved: painted with the rest of the window when
    // the event loop comes to it, never inside the frame clock's tick. A bar out of sight (below
    // the main window's view) keeps its value until it is painted.
    static_assert(std::tuple_size_v<decltype(m_progress)> == MainDeskPanel::ProgressBars);
    for (int bar = 0; bar < MainDeskPanel::ProgressBars; ++bar)
        m_panel.pBar(bar)->showProgress(m_progressMaximum[size_t(bar)], m_progress[size_t(bar)]);
}

void MainDeskDisplay::setMainProgressMaximum(int bar, int maximum)
{
    if (bar < 0 || bar >= MainDeskPanel::ProgressBars)
        return;
    m_progressMaximum[size_t(bar)] = std::max(0, maximum);
    // A bar clamped to a smaller range takes its value again within the new one.
    m_progressDisplay.request();
}

void MainDeskDisplay::showMainStepNumber(const QString &text, int colour)
{
    m_transport.setStepNumberColour(colour);
    setMainStepText(text);
}

void MainDeskDisplay::setMainPauseColour(int colour)
{
    // Held down, the button shows the press (white) and its release puts back the colour saved at
    // the press: the new colour goes there, so the release shows it. The control wing's key clicks
    // between its press and its release.
    ButtonPlus *pause = m_panel.cmdPause();
    if (pause->faceColor() == ButtonPlus::White)
        m_transport.savedButtonColor = colour;
    else
        pause->setFaceColor(colour);
}

void MainDeskDisplay::setMainDimmer(int position)
{
    m_panel.sldrDimmer()->setValue(position);
}

void MainDeskDisplay::setMainStepText(const QString &text)
{
    if (m_panel.stepNumber()->text() == text)
        return;
    m_panel.stepNumber()->setText(text);
    stepNumber_Change();
}

void MainDeskDisplay::stepNumber_Change()
{
    QLabel *label = m_panel.stepNumber();
    const int size = NumberText::leadingNumber(label->text()) > 999 ? 8 : 10;
    if (label->font().pointSize() == size)
        return; // a font set again is resolved anew, on every step of a running chase
    QFont font = label->font();
    font.setPointSize(size);
    label->setFont(font);
}

void MainDeskDisplay::setMainAutoFollow(bool followsOn)
{
    m_panel.cmdAutoFollow()->setFaceColor(followsOn ? MainDeskPanel::Red : MainDeskPanel::Black);
    m_live->switchWingButton(QStringLiteral("autogo"), followsOn);
}

// OFF's enabled state is the lock's: nothing is redrawn while the desk already stands as asked.
void MainDeskDisplay::setMainDeskLocked(bool locked)
{
    if (m_panel.BT_OFf()->isEnabled() != locked)
        return;
    for (QWidget *button : m_panel.playbackButtons())
        button->setEnabled(!locked);
    m_panel.lockedText()->setVisible(locked);
    if (locked)
        m_panel.lockedText()->raise();
}

void MainDeskDisplay::setMainCommandCaption(const QString &text)
{
    m_panel.cmdShowProperties()->setText(text);
}

void MainDeskDisplay::setMainSceneText(const QString &text)
{
    if (m_main.playbackPanel().txtSequenceDetails()->text() != text)
        m_main.updateSequenceDetails(text);
}

void MainDeskDisplay::setMainTempoCaption(const QString &text)
{
    m_panel.cmdBPM()->setText(text);
}

void MainDeskDisplay::showCurrentPlaybackName()
{
    setAllPlaybacksCaption(returnSequenceNameForCurrentChaser());
}

void MainDeskDisplay::prepareMainDesk()
{
    setMainStepText(QStringLiteral("0"));
    m_transport.BT_OFf_MouseDown(1, 0, 0, 0);
    m_transport.BT_OFf_MouseUp();
}

void MainDeskDisplay::cmdCreateNew_Click(int index)
{
    m_modes.cmdCreateNew_Click(index);
}

void MainDeskDisplay::clearSequenceDetails()
{
    m_main.playbackPanel().txtSequenceDetails()->clear();
}

QString MainDeskDisplay::returnSequenceNameForCurrentChaser()
{
    return m_modes.returnSequenceNameForCurrentChaser();
}

void MainDeskDisplay::setAllPlaybacksCaption(const QString &caption)
{
    m_modes.setAllPlaybacksCaption(caption);
}
