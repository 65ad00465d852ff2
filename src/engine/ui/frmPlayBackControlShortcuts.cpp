// The shortcut panel of the playback window: one button per sequence file meant for this playback
// (the programming half finds them), placed row by row from the template's place, orange while
// stopped and blue while running. A left release loads the button's sequence; the right button
// opens the button's menu and loads nothing.
#include "core/ui/FormControls.h"
#include "core/libParsePath.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackManager.h"
#include "engine/ui/frmPlayBackControl.h"
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cmath>

namespace {
// The template button's place and size in the frame (pixels).
constexpr int TemplateTop = 4, TemplateLeft = 5, ButtonWidth = 96, ButtonHeight = 24;
const char *const StoppedStyle = "background-color: rgb(255, 128, 0);";
const char *const RunningStyle = "background-color: rgb(0, 0, 255); color: white;";
const char *const MovingStyle = "background-color: rgb(255, 0, 0);";
} // namespace

void frmPlayBackControl::loadShortcutsOnFrame()
{
    m_playback.manager().editing().loadShortcutsOnFrame(m_playback);
}

void frmPlayBackControl::showShortcutButtons()
{
    // Only the running button changed: the buttons stay, their colours follow.
    QStringList shown;
    for (size_t k = 1; k < m_shortcutButtons.size(); ++k)
        shown << m_shortcutButtons[k]->toolTip();
    if (shown == m_playback.shortcutFiles && !shown.isEmpty()) {
        colourShortcutButtons();
        return;
    }
    for (size_t k = 1; k < m_shortcutButtons.size(); ++k)
        delete m_shortcutButtons[k];
    m_shortcutButtons.resize(1);
    const QStringList &files = m_playback.shortcutFiles;
    for (int k = 1; k <= int(files.size()); ++k) {
        const QString &relative = files[k - 1];
        auto *button = new QPushButton(libParsePath::parsePath(relative, 4), m_shortcuts);
        button->setObjectName(QStringLiteral("cmdShortcut"));
        FormControls::setTag(button, QStringLiteral("Shortcut"));
        button->setToolTip(relative); // the button's identity
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(this);
        button->show();
        m_shortcutButtons.push_back(button);
    }
    colourShortcutButtons();
    placeShortcutButtons();
}

// Rows of as many buttons as the frame is wide for, from the template's place; each row one button
// height below the last. Placed again whenever the frame changes its size.
void frmPlayBackControl::placeShortcutButtons()
{
    const int perRow = std::max(1, int(std::lround(double(m_shortcuts->width()) / ButtonWidth)));
    {
        const QSignalBlocker block(m_vScroll);
        m_vScroll->setValue(0);
    }
    for (int k = 1; k < int(m_shortcutButtons.size()); ++k) {
        const int row = (k - 1) / perRow;
        const int column = (k - 1) % perRow;
        m_shortcutButtons[size_t(k)]->setGeometry(TemplateLeft + column * ButtonWidth, TemplateTop + row * ButtonHeight,
                                                  ButtonWidth, ButtonHeight);
    }
    fitShortcutScroll();
}

void frmPlayBackControl::colourShortcutButtons()
{
    bool blueGiven = false;
    for (size_t k = 1; k < m_shortcutButtons.size(); ++k) {
        QPushButton *button = m_shortcutButtons[k];
        // Only the first button of the running file turns blue.
        const bool running = !blueGiven && !m_playback.runningShortcut.isEmpty() &&
                             button->toolTip() == m_playback.runningShortcut;
        blueGiven = blueGiven || running;
        button->setStyleSheet(QString::fromLatin1(running ? RunningStyle : StoppedStyle));
    }
}

bool frmPlayBackControl::shortcutEvent(QPushButton *button, QEvent *event)
{
    const auto at = std::find(m_shortcutButtons.begin() + 1, m_shortcutButtons.end(), button);
    if (at == m_shortcutButtons.end())
        return false;
    const int index = int(at - m_shortcutButtons.begin());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        cmdShortcut_MouseDown(index, static_cast<QMouseEvent *>(event)->button());
        return false;
    case QEvent::MouseButtonRelease:
        // Released outside the button is no press.
        if (button->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
            cmdShortcut_MouseUp(index, static_cast<QMouseEvent *>(event)->button());
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        QFont font = button->font();
        font.setBold(event->type() == QEvent::FocusIn);
        button->setFont(font);
        return false;
    }
    default:
        return false;
    }
}

void frmPlayBackControl::cmdShortcut_MouseDown(int index, Qt::MouseButton button)
{
    if (button != Qt::RightButton || index < 1 || index >= int(m_shortcutButtons.size()))
        return;
    m_rightClickedShortcut = index;
    m_buttonMenu->popup(QCursor::pos());
}

// Only the left button loads: the right one opened the button's menu, and choosing "Delete" there
// must not first start the sequence on stage.
void frmPlayBackControl::cmdShortcut_MouseUp(int index, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || index < 1 || index >= int(m_shortcutButtons.size()))
        return;
    const QString relative = m_shortcutButtons[size_t(index)]->toolTip();
    m_playback.manager().editing().cmdShortcut_MouseUp(m_playback, relative);
}

void frmPlayBackControl::clkDeleteSequenceFile_Click()
{
    if (m_rightClickedShortcut < 1 || m_rightClickedShortcut >= int(m_shortcutButtons.size()))
        return;
    const QString relative = m_shortcutButtons[size_t(m_rightClickedShortcut)]->toolTip();
    m_playback.manager().editing().clkDeleteSequenceFile_Click(m_playback, relative);
}

void frmPlayBackControl::clkRenameSequenceFile_Click()
{
    if (m_rightClickedShortcut >= 1 && m_rightClickedShortcut < int(m_shortcutButtons.size()))
        m_links.renameSequenceFile(m_shortcutButtons[size_t(m_rightClickedShortcut)]->toolTip());
}

// The button is marked for moving; no window takes it anywhere yet, so it stays where it is.
void frmPlayBackControl::clkMoveShortcut_Click()
{
    if (m_rightClickedShortcut >= 1 && m_rightClickedShortcut < int(m_shortcutButtons.size()))
        m_shortcutButtons[size_t(m_rightClickedShortcut)]->setStyleSheet(QString::fromLatin1(MovingStyle));
}
