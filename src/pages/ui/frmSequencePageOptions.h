#pragma once
// "Move/Copy  Button": a destination page from the drop-down list, the name of the button to copy
// (the operator may edit it) and "Copy / Move Button". Not modal: the pages window stays usable
// while it is open, and the copy takes the page it was opened on (currentPageName).
#include <QWidget>

class PageButton;
class QLineEdit;
class QMenu;
class SequencePages;
class WindowPlacement;

class frmSequencePageOptions : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Move/Copy  Button");

    // placement: the console's, which knows the frame the window will have.
    frmSequencePageOptions(SequencePages &pages, const WindowPlacement &placement, QWidget *parent = nullptr);

    // The opener: every page in the list, the selected button's name, the page shown; the dialog
    // stands below the button (Top = the button's Top + the dialog's height, twips of the pages window).
    void clkMoveShortcutPage_Click(QWidget *pagesWindow);
    void AddPage(const QString &pagename);
    void cmdPageList_Click(const QString &page);
    void cmdMove_Click();
    void cmdCancel_Click();

    QString currentPageName;
    QLineEdit *txtSequenceName = nullptr;
    PageButton *cmdPageList = nullptr;
    PageButton *cmdMove = nullptr;
    PageButton *cmdCancel = nullptr;
    QMenu *pageMenu = nullptr;

private:
    SequencePages &m_pages;
    const WindowPlacement &m_placement;
};
