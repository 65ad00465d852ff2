/*
 * Puts a resizable page in a frameless scroll area and makes that area the body of a window. The
 * constructor decides how the window holds the area, and addBelow depends on that choice. sizeHint
 * is taken from the page, so fitPageToControls must run after the controls are placed.
 */
#include "core/ui/ScrollPage.h"
#include <QMainWindow>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

ScrollPage::ScrollPage(QWidget &window) : QScrollArea(&window)
{
    setObjectName(QStringLiteral("scrollPage"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("page"));
    setWidget(page);
    if (auto *main = qobject_cast<QMainWindow *>(&window)) {
        main->setCentralWidget(this);
        return;
    }
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this, 1);
}

void ScrollPage::addBelow(QLayout *row)
{
    if (auto *layout = qobject_cast<QVBoxLayout *>(parentWidget() ? parentWidget()->layout() : nullptr))
        layout->addLayout(row);
}

void ScrollPage::fitPageToControls()
{
    // right() is the last pixel inside, hence the 1; 8 more are left as a margin. Controls
    // reaching to pixel 109 give a width of 118.
    const QRect reach = page()->childrenRect();
    page()->setMinimumSize(std::max(0, reach.right() + 1 + 8), std::max(0, reach.bottom() + 1 + 8));
}

QSize ScrollPage::sizeHint() const
{
    if (!widget())
        return QScrollArea::sizeHint();
    const QSize content =
        widget()->sizeHint().expandedTo(widget()->minimumSizeHint()).expandedTo(widget()->minimumSize());
    return content + QSize(frameWidth() * 2, frameWidth() * 2);
}

QSize ScrollPage::minimumSizeHint() const
{
    // Small enough for any screen; the bars take over below the page's own size.
    const int bar = std::max(verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height());
    return {bar * 4, bar * 4};
}
