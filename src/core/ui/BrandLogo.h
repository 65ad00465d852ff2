#pragma once
// An edition's logo drawn as its name in large bold letters of the edition's colour: what the about
// box and the splash windows show where the edition's picture stands.
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

inline QLabel *brandLogo(QWidget *parent, const QString &name, const QString &text, const QColor &colour,
                         int pointSize)
{
    auto *image = new QLabel(text, parent);
    image->setObjectName(name);
    image->setAlignment(Qt::AlignCenter);
    QFont font = image->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    image->setFont(font);
    QPalette p = image->palette();
    p.setColor(QPalette::WindowText, colour);
    image->setPalette(p);
    return image;
}
