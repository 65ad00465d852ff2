#include "pages/PagesSequencePort.h"
#include "pages/SequencePages.h"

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
    m_pages.refreshCurrentPage();
}

void PagesSequencePort::saveNewButtonPosition(const QString &name)
{
    m_pages.mouse().saveNewButtonPosition(name, false);
}

void PagesSequencePort::setFlashButton(bool flash)
{
    if (flash)
        m_pages.mouse().setFlashButton();
}
