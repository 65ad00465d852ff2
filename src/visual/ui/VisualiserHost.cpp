#include "visual/ui/VisualiserHost.h"
#include "core/Console.h"
#include "core/ui/Formontop.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "core/ui/WindowPlacement.h"
#include "visual/ui/quillonVisualizerForm.h"
#include "platform/EngineLock.h"
#include <QWindow>

VisualiserHost::VisualiserHost(Console &console, Main &main)
    : QObject(&console), m_console(console), m_main(main), m_levels(console.showModel(), m_state),
      m_registration(console.hooks().install<ShowVisualiserHooks>(*this))
{
    setObjectName(QStringLiteral("VisualiserHost"));
}

VisualiserHost::~VisualiserHost()
{
    delete m_form.data();
}

bool VisualiserHost::visualiserLoaded() const
{
    return m_form && m_form->isLoaded();
}

quillonVisualizerForm *VisualiserHost::form() const
{
    return m_form.data();
}

// The window goes at the next turn of the event loop: an unload may come from one of its own
// handlers (a key the keyboard commands turn into loading a show).
void VisualiserHost::unloadVisualiser()
{
    quillonVisualizerForm *form = m_form.data();
    m_form = nullptr;
    if (!form)
        return;
    form->Form_Unload();
    form->hide();
    EngineLock::deleteLaterAsWindowWork(form);
}

void VisualiserHost::quillonVisualizer_Click()
{
    // Built and shown with the engine lock let go: its GL context, scene and models take about a
    // second on a software renderer, and the light does not wait for them (the view takes the lock
    // for what it reads of the engine).
    const EngineLock::WindowWork opening;
    unloadVisualiser();
    m_form = new quillonVisualizerForm(m_console, m_state, m_levels, &m_main);
    // Every key runs the keyboard commands, except those the view walks and turns with.
    m_main.keyRouter().registerWindow(m_form, KeyRouter::Route::Direct, [](int keyCode, int) {
        constexpr int Space = 32, LeftArrow = 37, DownArrow = 40; // the arrows lie between these two
        return keyCode != Space && (keyCode < LeftArrow || keyCode > DownArrow);
    });
    m_form->Form_Load();
    // On top from its first showing (a flag changed on a shown window makes its window again), and
    // not tied to the main window on the screen: an OpenGL window kept on top and made the main
    // window's transient stops the main window from being drawn again where a closing menu (the
    // View menu this was picked from) or a moved window uncovers it, under X with or without a
    // window manager. The main window still owns it.
    Formontop::setFormOnTop(m_form, true);
    m_form->winId();
    if (QWindow *window = m_form->windowHandle())
        window->setTransientParent(nullptr);
    m_form->show();
    m_main.windowPlacement().keepReachable(m_form, true);
    m_form->raise();
    m_form->activateWindow();
}
