/*
 * Lets the operator pick one monitor from a small map of the desktop and say whether playback
 * fills it. chooseMonitor runs the whole exchange: ShowDialog first has drawVirtualDesktop lay out
 * the map from the monitor list, a click on a monitor's button marks it, and OK turns the mark
 * into the choice. Choices are numbered from 1, and 0 stands for a cancel. The full-screen tick
 * travels separately, through the fullScreen field of the monitor list.
 */
#include "visual/ui/frmMonitor.h"
#include "core/ui/Formontop.h"
#include "core/ui/clsMonitors.h"
#include "platform/ScreenTwips.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace {
const QString DarkGrey = QStringLiteral("rgb(64, 64, 64)");
const QString Blue = QStringLiteral("rgb(0, 0, 255)");

// Replaces the button's whole style sheet, so repainting it never piles up earlier colours.
void paintButton(QPushButton *button, const QString &colour)
{
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-family: Arial; }").arg(colour));
}
} // namespace

frmMonitor::frmMonitor(clsMonitors &monitors, QWidget *parent) : QDialog(parent), m_monitors(monitors)
{
    setObjectName(QStringLiteral("frmMonitor"));
    setStyleSheet(QStringLiteral("QDialog { background: rgb(64, 64, 64); }"));
    m_picDesktop = new QLabel(this);
    m_picDesktop->setObjectName(QStringLiteral("picDesktop"));
    m_picDesktop->setStyleSheet(QStringLiteral("background: black;"));
    m_lblPrompt = new QLabel(this);
    m_lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    m_lblPrompt->setStyleSheet(QStringLiteral("color: white; background: rgb(64, 64, 64);"));
    m_chkFullScreen = new QCheckBox(QStringLiteral("Playback Fullscreen"), this);
    m_chkFullScreen->setObjectName(QStringLiteral("chkFullScreen"));
    m_chkFullScreen->setStyleSheet(QStringLiteral("color: white;"));
    m_chkFullScreen->setChecked(monitors.fullScreen);
    connect(m_chkFullScreen, &QCheckBox::clicked, this, [this] { chkFullScreen_Click(); });
    const QString captions[2] = {QStringLiteral("OK"), QStringLiteral("Cancel")};
    for (int i = 0; i < 2; ++i) {
        m_cmdAction[i] = new QPushButton(captions[i], this);
        m_cmdAction[i]->setObjectName(QStringLiteral("cmdAction%1").arg(i));
        m_cmdAction[i]->setStyleSheet(QStringLiteral("QPushButton { background: rgb(0, 128, 0); color: white; }"));
        connect(m_cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    // OK stays disabled until cmdMonitor_Click has marked a monitor, so it cannot confirm an empty
    // choice.
    m_cmdAction[0]->setEnabled(false);
    // The first button is made hidden; drawVirtualDesktop shows it once there is a monitor to
    // place and adds further buttons as the list needs them.
    m_cmdMonitor.push_back(monitorButton(0));
    m_cmdMonitor[0]->hide();
    // Form_Load: on top of the others.
    Formontop::setFormOnTop(this, true);
}

// The button is a child of the picture, so its geometry counts from the picture's corner and
// m_picDesktop must exist first. The captured index is the monitor's place in the list, from 0.
QPushButton *frmMonitor::monitorButton(int index)
{
    auto *button = new QPushButton(QStringLiteral("Monitor"), m_picDesktop);
    button->setObjectName(QStringLiteral("cmdMonitor%1").arg(index));
    paintButton(button, DarkGrey);
    connect(button, &QPushButton::clicked, this, [this, index] { cmdMonitor_Click(index); });
    return button;
}

int frmMonitor::chooseMonitor(clsMonitors &monitors, const QString &prompt, const QString &caption, QWidget *owner)
{
    frmMonitor dialog(monitors, owner);
    dialog.setOwner(owner);
    dialog.setDialogCaption(caption);
    dialog.setPrompt(prompt);
    // The prompt must be set by now: the layout takes the check box's place from the prompt's
    // height.
    dialog.ShowDialog();
    return dialog.DialogResult();
}

void frmMonitor::setPrompt(const QString &prompt)
{
    m_lblPrompt->setText(prompt);
}

QSize frmMonitor::pictureSize() const
{
    const int desktopWidth = m_monitors.DesktopWidth();
    const int desktopHeight = m_monitors.DesktopHeight();
    const int handle = m_monitors.GetMonitorFromWindow(this, 1);
    // Stays the full desktop width when no listed monitor has the dialog's handle.
    int width = desktopWidth;
    for (const clsMonitor &m : m_monitors.Monitors) {
        if (m.handle == handle) {
            width = m.Width;
            break;
        }
    }
    const double pictureWidth = width * 0.25;
    // At least 1, because the desktop width is divided by it below.
    const int twips = std::max(1, int(Twips::perPixelX(screen())));
    const double factor = desktopWidth > desktopHeight ? 0.5 : 0.75;
    // On a single 1920 x 1080 monitor with 15 twips per pixel the width is 480, and the height is
    // 1920 / 15 = 128, / 480 * 1080 * 0.5 = 144. The first division is a whole-number one.
    const double pictureHeight =
        pictureWidth > 0 ? double(desktopWidth / twips) / pictureWidth * desktopHeight * factor : 0.0;
    return {int(pictureWidth), int(pictureHeight)};
}

void frmMonitor::drawVirtualDesktop()
{
    const QSize picture = pictureSize();
    const int left = m_monitors.DesktopLeft(), top = m_monitors.DesktopTop();
    // At least 1 each, since the scales below divide by them.
    const int width = std::max(1, m_monitors.DesktopWidth()), height = std::max(1, m_monitors.DesktopHeight());
    m_picDesktop->setGeometry(8, 8, picture.width(), picture.height());
    const int buttonHeight = m_cmdAction[0]->sizeHint().height();
    const int below = m_picDesktop->geometry().bottom() + 1 + 8;
    resize(picture.width() + 16 + 4, buttonHeight + 24 + picture.height() + 8 + m_chkFullScreen->sizeHint().height());
    m_lblPrompt->move(8, below);
    m_lblPrompt->adjustSize();
    m_chkFullScreen->move(8, below + m_lblPrompt->height());
    const int cancelRight = this->width() - 8;
    const int buttonWidth = 60;
    m_cmdAction[1]->setGeometry(cancelRight - buttonWidth, below, buttonWidth, buttonHeight);
    m_cmdAction[0]->setGeometry(cancelRight - buttonWidth - 8 - buttonWidth, below, buttonWidth, buttonHeight);
    // Ends the prompt at OK's left edge: a 480 wide picture makes the dialog 500 wide, OK starts
    // at 364 and the prompt, from 8, gets 356.
    m_lblPrompt->resize(std::max(0, m_cmdAction[0]->x() - 8), m_lblPrompt->height());
    m_chkFullScreen->resize(std::max(m_lblPrompt->width(), m_chkFullScreen->sizeHint().width()),
                            m_chkFullScreen->sizeHint().height());
    // Centred only after the resize above, as the place depends on the final size.
    m_monitors.CenterFormOnMonitor(this, m_ownerWindow);
    // One button per monitor, over its place in the picture's desktop coordinates.
    const double sx = double(picture.width()) / width, sy = double(picture.height()) / height;
    for (size_t i = 0; i < m_monitors.Monitors.size(); ++i) {
        if (i >= m_cmdMonitor.size())
            m_cmdMonitor.push_back(monitorButton(int(i)));
        const clsMonitor &m = m_monitors.Monitors[i];
        QPushButton *button = m_cmdMonitor[i];
        // The desktop's own corner is subtracted because a monitor left of the primary one has a
        // negative Left. With desktop left -1920, width 3840 and a 480 wide picture, sx is 0.125:
        // the monitor at -1920 lands at 0, the one at 0 lands at 240.
        button->setGeometry(int((m.Left - left) * sx), int((m.Top - top) * sy), std::max(1, int(m.Width * sx)),
                            std::max(1, int(m.Height * sy)));
        button->setText(QStringLiteral("Monitor %1").arg(i + 1));
        button->show();
    }
}

void frmMonitor::ShowDialog(bool modal)
{
    drawVirtualDesktop();
    if (modal)
        exec();
    else
        show();
}

// Every button is repainted so that just the clicked one is blue. The mark is kept apart from
// m_chosenMonitor, which takes it only on OK.
void frmMonitor::cmdMonitor_Click(int index)
{
    m_cmdAction[0]->setEnabled(true);
    for (size_t i = 0; i < m_cmdMonitor.size(); ++i)
        paintButton(m_cmdMonitor[i], int(i) == index ? Blue : DarkGrey);
    // Shifted by one to leave 0 free for a cancel.
    m_selectedMonitor = index + 1;
    m_cmdAction[0]->setFocus();
}

void frmMonitor::cmdAction_Click(int index)
{
    if (index == 0) {
        m_chosenMonitor = m_selectedMonitor;
        m_monitors.fullScreen = m_chkFullScreen->isChecked();
        accept();
    } else {
        m_chosenMonitor = 0;
        reject();
    }
    hide();
}

// The tick is stored at once, not on OK, so a later Cancel does not take it back.
void frmMonitor::chkFullScreen_Click()
{
    m_monitors.fullScreen = m_chkFullScreen->isChecked();
}

void frmMonitor::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Only the prompt follows a resize; the picture and buttons keep the places drawVirtualDesktop
    // gave them. The lower bound of 0 covers OK still standing at x 0 before the first layout.
    m_lblPrompt->resize(std::max(0, m_cmdAction[0]->x() - 8), m_lblPrompt->height());
}

void frmMonitor::closeEvent(QCloseEvent *event)
{
    // Closed through its title bar: a cancel.
    m_chosenMonitor = 0;
    QDialog::closeEvent(event);
}
