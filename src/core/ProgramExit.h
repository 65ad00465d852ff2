#pragma once
// The exit command of the console (Main.closeProgram), for the windows that offer it: the top bar's
// close button and the update window. The program registers the one implementation as a child of
// the Console; find it with console.find<ProgramExit>().
#include <QObject>
#include <QString>

class ProgramExit : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // click: chosen by the operator (every caller passes true). startNew: empty for a plain exit, or
    // the path of a downloaded update installer to start. Returns when the console keeps running.
    virtual void closeProgram(bool click, const QString &startNew) = 0;
    // Asked whenever the main window is about to close; false keeps it open.
    virtual bool mainCloseRequested() { return true; }
    // True once the exit is under way: the windows are being unloaded and the program ends. A window
    // closed then asks nothing and refuses nothing.
    virtual bool exiting() const { return false; }
    // The exit of `console` (the Console, whose child it is) is under way.
    static bool underWay(const QObject &console)
    {
        const auto *exit = console.findChild<const ProgramExit *>(QString(), Qt::FindDirectChildrenOnly);
        return exit && exit->exiting();
    }
};
