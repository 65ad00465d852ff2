#pragma once
// What saving a sequence asks of the button pages (SequencePagesPort), answered from the pages
// model: the page shown and its buttons, and the page's rebuild after a save.
#include "programming/SequencePagesPort.h"

class SequencePages;

class PagesSequencePort : public SequencePagesPort
{
public:
    explicit PagesSequencePort(SequencePages &pages) : m_pages(pages) {}

    QString currentPage() const override;
    int buttonCountOnCurrentPage() const override;
    void refreshCurrentPage() override;
    void saveNewButtonPosition(const QString &name) override;
    void setFlashButton(bool flash) override;
    QStringList pageSequenceFiles() const override;
    void assignBrionneWing(const QString &name) override;

private:
    SequencePages &m_pages;
};
