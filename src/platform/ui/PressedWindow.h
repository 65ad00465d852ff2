#pragma once
// The window the operator last pressed a mouse button in, while no key was pressed since. Without a
// window manager a click does not make a window the active one, so the active window alone does not
// tell which window a click raised a prompt from.
#include <QObject>
#include <QPointer>

class QWidget;

class PressedWindow : public QObject
{
public:
    explicit PressedWindow(QObject *parent = nullptr);
    ~PressedWindow() override;

    // The top-level window of the last press, when it is still shown and no key was pressed since;
    // else null.
    QWidget *window() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
};
