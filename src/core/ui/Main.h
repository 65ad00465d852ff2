#pragma once
// The main window of the console. Subsystems add their menu entries through menuNamed() from their
// own install functions, so this class never needs to know the later subsystems. Its caption is the
// running edition's title and the version; the state the windows share lives in the Console's
// MainState and ShowModel, not here.
#include <QMainWindow>

class Console;
class QMenu;

class Main : public QMainWindow
{
    Q_OBJECT
public:
    explicit Main(Console &console, QWidget *parent = nullptr);

    Console &console() const { return m_console; }
    // The top-level menu with this title, created (in call order) when missing.
    QMenu *menuNamed(const QString &title);

private:
    Console &m_console;
};
