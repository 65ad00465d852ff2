#pragma once
// Where sequences are kept: Sequences/<show>/ (the show folder) and, for sequences saved as page
// buttons, Sequences/<show>/<page>/ (the page folder), below the data root.
#include <QString>

class SequenceFolders
{
public:
    SequenceFolders(const QString &dataRoot, const QString &showName, const QString &page)
        : m_dataRoot(dataRoot), m_showName(showName), m_page(page)
    {
    }

    QString sequenceRoot() const;
    QString showFolder() const;
    QString pageFolder() const; // the show folder when no page is shown
    // name is a file name already made safe (miscGlobalFunctions::makeSafeFileName).
    QString pageFile(const QString &name) const;
    QString showFile(const QString &name) const;

private:
    QString m_dataRoot, m_showName, m_page;
};
