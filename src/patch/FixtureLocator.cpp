/*
 * Connects the locate highlight to the show's and the selection's signals, so that a replaced show
 * or a removed fixture drops the located fixture and a highlight request lights one.
 */
#include "patch/FixtureLocator.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"

// m_locate must stay declared before m_list in the class, because m_list's constructor is handed
// it.
FixtureLocator::FixtureLocator(Console &console)
    : QObject(&console), m_locate(console.showModel()),
      m_list(console.showModel(), FixtureSelection::of(console), console.hooks(), m_locate)
{
    setObjectName(QStringLiteral("fixtureLocator"));
    ShowModel &show = console.showModel();
    connect(&show, &ShowModel::showReplaced, this, [this] { m_locate.forget(); });
    connect(&show, &ShowModel::fixtureRemoved, this, [this] { m_locate.forget(); });
    // The layout window lights each fixture it selects while locate mode is on.
    connect(&FixtureSelection::of(console), &FixtureSelection::highLightFixtureRequested, this,
            [this](int f) { m_locate.highLightFixture(f, false); });
}

FixtureLocator *FixtureLocator::of(Console &console)
{
    return console.find<FixtureLocator>();
}
