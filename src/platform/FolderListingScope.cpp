#include "platform/FolderListingScope.h"
#include "platform/EngineLock.h"
#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace
{

thread_local FolderListingScope *current = nullptr;
thread_local long long listings = 0;

QStringList listNow(const QString &folder)
{
    ++listings;
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// Scopes nest: an inner one leaves the outer one's listings in charge.
FolderListingScope::FolderListingScope() : m_outer(current)
{
    if (!m_outer)
        current = this;
}

FolderListingScope::~FolderListingScope()
{
    if (current == this)
        current = m_outer;
}

QStringList FolderListingScope::entries(const QString &folder)
{
    // A folder read, or looked at for a change, waits for the disk: the engine lock is let go meanwhile.
    const EngineLock::SlowWork waitForTheDisk;
    return current ? current->kept(folder) : listNow(folder);
}

long long FolderListingScope::listingsMade()
{
    return listings;
}

// A folder's time of change moves with every name added, removed or renamed in it: a listing is kept
// only while that time stands.
QStringList FolderListingScope::kept(const QString &folder)
{
    struct stat now {};
    if (::stat(QFile::encodeName(folder).constData(), &now) != 0)
        return listNow(folder);
    for (Listing &l : m_listings) {
        if (l.folder != folder)
            continue;
        if (l.changed.tv_sec != now.st_mtim.tv_sec || l.changed.tv_nsec != now.st_mtim.tv_nsec) {
            l.entries = listNow(folder);
            l.changed = now.st_mtim;
        }
        return l.entries;
    }
    m_listings.push_back({folder, now.st_mtim, listNow(folder)});
    return m_listings.back().entries;
}
