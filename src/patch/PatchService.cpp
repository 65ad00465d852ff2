/*
 * Ties channel analysis and the layout window to one console. Most calls are passed straight to
 * the shared ChannelAnalysis member or looked up on the console at the time of the call;
 * fixture_layout alone combines the two, analysing first and building icons second.
 */
#include "patch/PatchService.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include <algorithm>

PatchService::PatchService(Console &console)
    : QObject(&console), m_console(console), m_analysis(console.showModel(), console.prompter())
{
    setObjectName(QStringLiteral("PatchService"));
}

PatchService *PatchService::of(Console &console)
{
    return console.find<PatchService>();
}

ShowModel &PatchService::show() const
{
    return m_console.showModel();
}

Prompter &PatchService::prompter() const
{
    return m_console.prompter();
}

ShowFileFlows *PatchService::flows() const
{
    return m_console.find<ShowFileFlows>();
}

FixtureSelection::LayoutWindow *PatchService::layoutWindow() const
{
    return FixtureSelection::of(m_console).layoutWindow();
}

void PatchService::fixture_layout(int fromFixture)
{
    ShowModel::PatchEdit edit(show());
    ShowModel &s = edit.tables();
    // With fromFixture 5 and a count of 3 the last fixture is 7, cut to the end of the name table;
    // a count of 0 leaves nothing to analyse.
    const int last = std::min<int>(fromFixture + s.fixtureLayoutCount - 1, int(s.fixtureName.size()) - 1);
    m_analysis.analyseRebuiltFixtures(std::max(fromFixture, 1), last);
    if (auto *layout = layoutWindow())
        layout->fixture_layout(fromFixture);
}

void PatchService::analyseFixture(int fixture)
{
    m_analysis.analyseLoadedFixture(fixture);
}

void PatchService::getFixtureDimmersandFoggers()
{
    m_analysis.getFixtureDimmersandFoggers();
}

void PatchService::findSyncChannels()
{
    m_analysis.findSyncChannels();
}

void PatchService::refreshLoadedFixtureTypes()
{
    m_analysis.refreshLoadedFixtureTypes();
}
