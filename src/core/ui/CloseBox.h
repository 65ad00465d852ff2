#pragma once
// A tool window's own close control. The console runs without a window manager as well (the
// README's xvfb-run), and then a window has no title bar to be closed by: the small button in its
// top-right corner and the Escape key close it as the title bar's close box would. The window's
// close handler decides (a question, a refusal, hiding instead).
//
// Escape is the window's shortcut while it is the active window, so it never reaches the button
// pages' keys or the keyboard commands; Shift+Escape (clear all) still does.
#include <QToolButton>

class CloseBox : public QToolButton
{
    Q_OBJECT
public:
    // The control on `window` (a top-level window), kept in its top-right corner above its other
    // controls.
    static CloseBox *add(QWidget *window);
    // What the control and Escape do: closes the window.
    void closeWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CloseBox(QWidget *window);
    void keepInCorner();
};
