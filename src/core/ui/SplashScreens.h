#pragma once
// The running edition's splash window, created whenever someone writes its load-status line while
// it is closed: start-up while it works, and the show loader while it reads fixture types, so the
// splash doubles as the progress window of every later show load.
#include "core/Edition.h"
#include "core/ui/SplashWindow.h"
#include <QObject>
#include <QPointer>

class SplashScreens : public QObject
{
    Q_OBJECT
public:
    // edition is asked each time a splash is created.
    SplashScreens(const MainState &state, QObject *parent = nullptr);
    ~SplashScreens() override;

    // Creates and shows the edition's splash when it is closed, then writes the line.
    void setLoadStatus(const QString &text);
    // Closes the splash, if one is open.
    void unload();
    // The open splash, or nullptr.
    SplashWindow *current() const { return m_window; }

private:
    SplashWindow *create() const;

    const MainState &m_state;
    QPointer<SplashWindow> m_window;
};
