#pragma once
// The census of the hook interfaces after the program installed its subsystems: for every interface
// of HookInterfaces.h, the folder that answers it (its answeredBy tag), whether that folder is part
// of this build, and whether an answer is installed. An interface is answered exactly when its owner
// is built; the others wait for their owner, and the program logs them at start-up (debug level,
// category calvero.hooks).
#include <QStringList>
#include <string_view>
#include <vector>

class HookRegistry;

class HookCensus
{
public:
    struct Entry {
        std::string_view name;
        std::string_view owner;
        bool ownerBuilt = false;
        bool installed = false;
    };

    // Every interface of the list, in its order.
    static std::vector<Entry> take(HookRegistry &hooks);

    // An owner is built when it names a folder of this build without a part ("live", not
    // "live/topbar": a named part is one still to be built).
    static bool ownerBuilt(std::string_view owner);
    // Its folder is one of the layers (built or not): "live/topbar" is known, "lvie" is not.
    static bool ownerKnown(std::string_view owner);

    // "live/topbar: PageTopBarPort, PaletteTopBar", one line per owner, owners in layer order.
    static QStringList waitingByOwner(const std::vector<Entry> &census);
    // What is wrong: an unknown owner, an interface of a built owner that nothing answers, or an
    // answer installed for an owner not built (its tag is out of date).
    static QStringList faults(const std::vector<Entry> &census);

    // Logs the census once: the counts and the waiting list at debug level, faults as warnings.
    static void log(HookRegistry &hooks);
};
