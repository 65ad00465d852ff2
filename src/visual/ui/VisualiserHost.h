#pragma once
// The 3D visualiser's answer to the rest of the console: it keeps what the window remembers between
// its loads (VisualiserState, the levels tables), opens the window anew at View › "3D Visualizer"
// (quillonVisualizer_Click), and unloads it when the rig or the show changes.
#include "core/HookRegistry.h"
#include "core/ShowHooks.h"
#include "visual/VisualiserLevels.h"
#include "visual/VisualiserState.h"
#include <QObject>
#include <QPointer>

class Console;
class Main;
class quillonVisualizerForm;

class VisualiserHost : public QObject, public ShowVisualiserHooks
{
    Q_OBJECT
public:
    VisualiserHost(Console &console, Main &main);
    ~VisualiserHost() override;

    void unloadVisualiser() override;
    bool visualiserLoaded() const override;
    void quillonVisualizer_Click() override;

    quillonVisualizerForm *form() const;
    VisualiserState &state() { return m_state; }

private:
    Console &m_console;
    Main &m_main;
    VisualiserState m_state;
    VisualiserLevels m_levels;
    QPointer<quillonVisualizerForm> m_form;
    HookRegistration m_registration;
};
