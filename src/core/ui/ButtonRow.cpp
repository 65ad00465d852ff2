/*
 * A leading stretch takes the spare width; the caller must add the parentless row to a layout.
 */
#include "core/ui/ButtonRow.h"
#include <QHBoxLayout>
#include <QWidget>

QHBoxLayout *buttonRowAtRight(std::initializer_list<QWidget *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget *button : buttons)
        row->addWidget(button);
    return row;
}
