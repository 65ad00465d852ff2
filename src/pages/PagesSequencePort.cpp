/*
 * Passes calls on to the pages model, its mouse and its ports, holding only a reference that must
 * outlive this object; just the file listing is assembled here.
 */
#include "pages/PagesSequencePort.h"
#include "pages/SequencePages.h"
#include <QDir>

QString PagesSequencePort::currentPage() const
{
    return m_pages.currentPage;
}

int PagesSequencePort::buttonCountOnCurrentPage() const
{
    return m_pages.currentPageButtonCount;
}

void PagesSequencePort::refreshCurrentPage()
{
    // Has no effect while the window is hidden or no page button bears the current page's name.
    m_pages.refreshCurrentPage();
}

void PagesSequencePort::saveNewButtonPosition(const QString &name)
{
    m_pages.mouse().saveNewButtonPosition(name, false);
}

void PagesSequencePort::setFlashButton(bool flash)
{
    // False changes nothing; it does not clear an earlier flash.
    if (flash)
        m_pages.mouse().setFlashButton();
}

QStringList PagesSequencePort::pageSequenceFiles() const
{
    const PageStore &store = m_pages.store();
    if (!store.hasShowFolder())
        return {};
    // Entries are relative to Sequences, joined by backslashes: ShowA\Page 1\x.asq.
    const QString show = QDir(store.sequencesFolder()).relativeFilePath(store.showFolder());
    QStringList files;
    for (const QString &page : store.listPages())
        for (const QString &file : store.sequenceFiles(page))
            files << show + QLatin1Char('\\') + page + QLatin1Char('\\') + file;
    return files;
}

void PagesSequencePort::assignBrionneWing(const QString &name)
{
    m_pages.ports().wing().assignBrionneWing(name);
}
