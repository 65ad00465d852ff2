/*
 * Compares what each hook interface says about its owner with what is installed on the registry,
 * and logs the result. take() makes one snapshot, and waitingByOwner() and faults() work from it
 * alone, so both describe the same moment. log() belongs after the installs: an interface answered
 * later would still be listed as waiting.
 */
#include "app/HookCensus.h"
#include "BuiltFolders.h"
#include "app/HookInterfaces.h"
#include "core/HookRegistry.h"
#include <QLoggingCategory>
#include <algorithm>
#include <iterator>
#include <map>

Q_LOGGING_CATEGORY(lcHooks, "calvero.hooks", QtInfoMsg)

namespace {
std::string_view folderOf(std::string_view owner)
{
    // Without a slash, find() gives npos and substr() keeps the whole text: "engine/ui" gives
    // "engine", and "engine" stays as it is.
    return owner.substr(0, owner.find('/'));
}

// The owner's folder in layer order; unknown folders go last.
std::size_t layerRank(std::string_view owner)
{
    // A folder that is not found ranks as the size of the list, which ownerKnown() relies on to
    // detect it.
    const auto *found = std::find(std::begin(BuiltFolders::all), std::end(BuiltFolders::all), folderOf(owner));
    return std::size_t(found - std::begin(BuiltFolders::all));
}

QString text(std::string_view s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}
} // namespace

std::vector<HookCensus::Entry> HookCensus::take(HookRegistry &hooks)
{
    std::vector<Entry> census;
#define CALVERO_HOOK_CENSUS_ENTRY(T)                                                                             \
    census.push_back({#T, T::answeredBy, ownerBuilt(T::answeredBy), hooks.isInstalled<T>()});
    CALVERO_HOOK_INTERFACES(CALVERO_HOOK_CENSUS_ENTRY)
#undef CALVERO_HOOK_CENSUS_ENTRY
    return census;
}

bool HookCensus::ownerBuilt(std::string_view owner)
{
    // An owner naming a part, with a slash, never counts as built, even when its folder is. Until
    // answered it is only waiting, not a fault.
    return owner.find('/') == std::string_view::npos &&
           std::find(std::begin(BuiltFolders::built), std::end(BuiltFolders::built), owner) !=
               std::end(BuiltFolders::built);
}

bool HookCensus::ownerKnown(std::string_view owner)
{
    const std::string_view folder = folderOf(owner);
    const bool partNamed = folder.size() < owner.size();
    // A slash must be followed by something: for a listed folder "core", "core/" fails (5 > 5) and
    // "core/x" passes (6 > 5).
    return layerRank(owner) < std::size(BuiltFolders::all) && (!partNamed || owner.size() > folder.size() + 1);
}

QStringList HookCensus::waitingByOwner(const std::vector<Entry> &census)
{
    auto before = [](std::string_view a, std::string_view b) {
        // The full owner breaks ties in rank; otherwise two unknown folders, or two parts of one
        // folder, would share a map key and merge their lists.
        return std::pair(layerRank(a), a) < std::pair(layerRank(b), b);
    };
    std::map<std::string_view, QStringList, decltype(before)> waiting(before);
    for (const Entry &e : census)
        if (!e.installed)
            waiting[e.owner].append(text(e.name));
    QStringList lines;
    for (const auto &[owner, names] : waiting)
        lines.append(text(owner) + QStringLiteral(": ") + names.join(QStringLiteral(", ")));
    return lines;
}

QStringList HookCensus::faults(const std::vector<Entry> &census)
{
    QStringList found;
    for (const Entry &e : census) {
        // An unknown owner is reported first and alone, since the checks on its being built would
        // mean nothing.
        if (!ownerKnown(e.owner))
            found.append(text(e.name) + QStringLiteral(" names no folder of the layers: ") + text(e.owner));
        else if (e.ownerBuilt && !e.installed)
            found.append(text(e.name) + QStringLiteral(" is answered by nothing, although ") + text(e.owner) +
                         QStringLiteral(" is built"));
        else if (!e.ownerBuilt && e.installed)
            found.append(text(e.name) + QStringLiteral(" is answered, although its owner ") + text(e.owner) +
                         QStringLiteral(" is not built: its answeredBy tag names the folder that answers it"));
    }
    return found;
}

void HookCensus::log(HookRegistry &hooks)
{
    const std::vector<Entry> census = take(hooks);
    const auto answered = std::count_if(census.begin(), census.end(), [](const Entry &e) { return e.installed; });
    qCDebug(lcHooks).noquote() << QStringLiteral("hook interfaces: %1, answered %2, waiting %3")
                                      .arg(census.size())
                                      .arg(answered)
                                      .arg(qsizetype(census.size()) - answered);
    for (const QString &line : waitingByOwner(census))
        qCDebug(lcHooks).noquote() << QStringLiteral("  waiting for ") + line;
    for (const QString &fault : faults(census))
        qCWarning(lcHooks).noquote() << fault;
}
