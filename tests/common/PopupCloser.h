#pragma once
// Closes every pop-up menu as soon as it shows, so that a command that opens one and waits for it
// (QMenu::exec) returns in a test; records the menus that were opened and the captions they held.
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QStringList>
#include <QTimer>

class PopupCloser : public QObject
{
public:
    QStringList opened;         // object names, in order
    QStringList lastCaptions;   // the visible entries of the menu opened last

    PopupCloser() { qApp->installEventFilter(this); }
    ~PopupCloser() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *menu = qobject_cast<QMenu *>(watched);
        if (menu && event->type() == QEvent::Show) {
            opened << menu->objectName();
            lastCaptions.clear();
            for (const QAction *a : menu->actions())
                if (a->isVisible())
                    lastCaptions << a->text();
            QTimer::singleShot(0, menu, &QMenu::close);
        }
        return QObject::eventFilter(watched, event);
    }
};
