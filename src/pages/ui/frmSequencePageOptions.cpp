/*
 * Asks for a destination page and a name, and hands both to ButtonCopy together with the page the
 * window was opened on. The opener fills the page list, the name and the source page, so it has to
 * run before the copy button is of use. The caption of the list button doubles as the stored
 * choice: a menu entry writes it and the copy reads it.
 */
#include "pages/ui/frmSequencePageOptions.h"
#include "pages/ButtonCopy.h"
#include "pages/SequencePages.h"
#include "pages/ui/PageButton.h"
#include "platform/Twips.h"
#include "core/ui/WindowPlacement.h"
#include <QAction>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>

frmSequencePageOptions::frmSequencePageOptions(SequencePages &pages, const WindowPlacement &placement, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_pages(pages), m_placement(placement)
{
    setObjectName(QStringLiteral("frmSequencePageOptions"));
    setWindowTitle(Caption);
    txtSequenceName = new QLineEdit(QStringLiteral("Sequence Name"), this);
    txtSequenceName->setObjectName(QStringLiteral("txtSequenceName"));
    cmdPageList = new PageButton(QStringLiteral("Page List"), this);
    cmdPageList->setObjectName(QStringLiteral("cmdPageList"));
    pageMenu = new QMenu(this);
    // With a menu set, QPushButton pops it up on a press, so this button needs no click slot.
    cmdPageList->setMenu(pageMenu);
    cmdMove = new PageButton(QStringLiteral("Copy / Move Button"), this);
    cmdMove->setObjectName(QStringLiteral("cmdMove"));
    cmdCancel = new PageButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(txtSequenceName, 0, 0, 1, 2);
    grid->addWidget(cmdPageList, 1, 0, 1, 2);
    grid->addWidget(cmdMove, 2, 0);
    grid->addWidget(cmdCancel, 2, 1);
    connect(cmdMove, &QPushButton::clicked, this, &frmSequencePageOptions::cmdMove_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSequencePageOptions::cmdCancel_Click);
}

void frmSequencePageOptions::AddPage(const QString &pagename)
{
    // Page names may hold "&" (a typed "/"): in a menu entry it must not become a mnemonic.
    QAction *entry = pageMenu->addAction(QString(pagename).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // The data keeps the raw name: a page "A&B" has the entry text "A&&B", which would match no
    // page.
    entry->setData(pagename);
    connect(entry, &QAction::triggered, this, [this, pagename] { cmdPageList_Click(pagename); });
    cmdPageList->setText(pageMenu->actions().constFirst()->data().toString());
}

void frmSequencePageOptions::cmdPageList_Click(const QString &page)
{
    cmdPageList->setText(page);
}

void frmSequencePageOptions::clkMoveShortcutPage_Click(QWidget *pagesWindow)
{
    // Without the clear, each opening would add the pages again. The list is refilled even when no
    // valid button is selected and the window then stays as it was.
    pageMenu->clear();
    for (const QString &page : m_pages.store().listPages())
        AddPage(page);
    const int index = m_pages.selectedButtonIndex;
    if (index < 1 || index > SequencePages::ButtonSlots)
        return;
    txtSequenceName->setText(m_pages.selectedButtonName);
    currentPageName = m_pages.currentPage;
    // The height is used just below, so the layout has to settle first: a top of 3000 twips and a
    // height of 120 pixels give 200 + 120 = 320.
    adjustSize();
    const PageButtonState &b = m_pages.button(index);
    const double perPixel = Twips::PerPixelAt96Dpi;
    QPoint at(int(b.left / perPixel), int(b.top / perPixel) + height());
    if (pagesWindow)
        at = pagesWindow->mapToGlobal(at);
    // Below the button, at its left; a button near the screen's edge moves it in as far as it takes
    // to show whole, frame and all (the frame a window manager puts around it at its first opening too).
    move(m_placement.wholeOnScreenAt(this, at).topLeft());
    show();
    raise();
    activateWindow();
}

void frmSequencePageOptions::cmdMove_Click()
{
    // A copy that reports failure leaves the window open with the operator's entries.
    ButtonCopy copy(m_pages);
    if (copy.copy(currentPageName, cmdPageList->text(), txtSequenceName->text()))
        close();
}

void frmSequencePageOptions::cmdCancel_Click()
{
    close();
}
