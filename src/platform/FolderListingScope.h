#pragma once
// While one lives on the calling thread, the names that Paths::resolve and Paths::resolveIn look up
// without regard to case come from one listing of each folder (listed again only when the folder
// changed since). A refresh that resolves many names in the same folders takes one: the fade-done
// refresh reads every running button's sequence again, and each looks in the page's folder for an
// events file that is usually not there. A scope lives for one refresh only: a name that appears in
// the very moment after a listing, in another letter case than asked for, is found by the next one.
#include <QString>
#include <QStringList>
#include <ctime>
#include <vector>

class FolderListingScope
{
public:
    FolderListingScope();
    ~FolderListingScope();
    FolderListingScope(const FolderListingScope &) = delete;
    FolderListingScope &operator=(const FolderListingScope &) = delete;

    // The entries of folder (hidden ones too, no "." and ".."), sorted by name: from the listing kept
    // by this thread's scope when one lives, else listed now.
    static QStringList entries(const QString &folder);
    // How many folders were listed by this thread so far (with or without a scope).
    static long long listingsMade();

private:
    struct Listing {
        QString folder;
        timespec changed{};
        QStringList entries;
    };
    QStringList kept(const QString &folder);

    FolderListingScope *m_outer;
    std::vector<Listing> m_listings;
};
