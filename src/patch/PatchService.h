#pragma once
// The patch subsystem's root, a child of the console: the channel-class analysis, the icon rebuild
// that runs it, and what the patch window and the show files ask of the patch. It answers the
// show-file flows' patch questions (a show load analyses every fixture through it).
#include "core/FixtureSelection.h"
#include "core/ShowHooks.h"
#include "patch/ChannelAnalysis.h"
#include "patch/PatchHooks.h"
#include <QObject>

class Console;
class Prompter;
class ShowFileFlows;
class ShowModel;

class PatchService : public QObject, public ShowPatchHooks
{
    Q_OBJECT
public:
    explicit PatchService(Console &console);

    // The console's patch subsystem, nullptr when it is not installed.
    static PatchService *of(Console &console);

    Console &console() const { return m_console; }
    ShowModel &show() const;
    Prompter &prompter() const;
    ChannelAnalysis &analysis() { return m_analysis; }
    ShowFileFlows *flows() const;
    FixtureSelection::LayoutWindow *layoutWindow() const;

    PatchWindowSide &windowSide() const { return m_side ? *m_side : m_defaultSide; }
    void setWindowSide(PatchWindowSide *side) { m_side = side; }

    // --- ShowPatchHooks -------------------------------------------------------------------------------
    // Main.fixture_layout: fixtureLayoutCount fixtures from fromFixture on are analysed, then the
    // layout window builds their icons (pictures from the types the analysis found).
    void fixture_layout(int fromFixture) override;
    void analyseFixture(int fixture) override;
    void getFixtureDimmersandFoggers() override;
    void findSyncChannels() override;
    void refreshLoadedFixtureTypes() override;

private:
    Console &m_console;
    ChannelAnalysis m_analysis;
    PatchWindowSide *m_side = nullptr;
    mutable PatchWindowSide m_defaultSide;
};
