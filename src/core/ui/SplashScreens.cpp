/*
 * Holds at most one splash through a QPointer, which turns null when the window deletes itself, so
 * the next status line builds a new one.
 */
#include "core/ui/SplashScreens.h"
#include "core/ui/frmBrionneSplash.h"
#include "core/ui/frmSplash.h"
#include "core/ui/frmTavishSplash.h"

SplashScreens::SplashScreens(const MainState &state, QObject *parent) : QObject(parent), m_state(state)
{
    setObjectName(QStringLiteral("SplashScreens"));
}

SplashScreens::~SplashScreens()
{
    // create() passes no parent, so an open splash is deleted here; after a close the pointer is
    // null and this does nothing.
    delete m_window.data();
}

SplashWindow *SplashScreens::create() const
{
    switch (editionOf(m_state)) {
    case Edition::Calvero:
        return new frmSplash;
    case Edition::Brionne:
        return new frmBrionneSplash(false);
    case Edition::Morvell:
        return new frmBrionneSplash(true);
    case Edition::Tavish:
        break;
    }
    return new frmTavishSplash;
}

void SplashScreens::setLoadStatus(const QString &text)
{
    if (!m_window) {
        m_window = create();
        m_window->Form_Load();
    }
    m_window->setLoadStatus(text);
}

void SplashScreens::unload()
{
    if (m_window)
        m_window->close(); // deletes itself
}
