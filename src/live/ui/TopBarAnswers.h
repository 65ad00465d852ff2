#pragma once
// What the top bar answers for the subsystems before it: the mode switches (ShowTopBarHooks), dual
// view (StartupDualModeHooks), the palette's place below the bar (PaletteTopBar), the pages' release
// mode caption and button wizard (PageTopBarPort), the wing's view keys (TopBarMidiPort), the patch's
// "show the current view again" (PatchLaterHooks) and the button pages' place (PagesWindowPlace).
// A child of the console; the bar itself is a window of the main window and may go first.
#include "core/HookRegistry.h"
#include "core/ShowHooks.h"
#include "core/StartupHooks.h"
#include "live/MidiChainPorts.h"
#include "pages/PagePorts.h"
#include "palette/PaletteHooks.h"
#include "patch/PatchHooks.h"
#include <QObject>
#include <QPointer>

class Console;
class Main;
class frmTop;

class TopBarAnswers : public QObject,
                      public ShowTopBarHooks,
                      public StartupDualModeHooks,
                      public PaletteTopBar,
                      public PageTopBarPort,
                      public TopBarMidiPort,
                      public PatchLaterHooks
{
    Q_OBJECT
public:
    TopBarAnswers(Console &console, frmTop &bar);

    void switchSoftwareMode() override;
    void cmdProgramingMode_Click() override;
    void cmdPlaybackMode_Click() override;
    bool programingMode() const override;
    bool getDualMode() override;
    double topBarBottom() const override;
    void setButtonModeCaption(const QString &caption) override;
    void cmdButtonWizard_Click() override;
    bool recieveMidiNote(int channel, int note, int velocity) override;
    void refreshCurrentLayer() override;

private:
    QPointer<frmTop> m_bar;
    HookRegistration m_modes, m_dual, m_palette, m_pages, m_midi, m_patch;
};
