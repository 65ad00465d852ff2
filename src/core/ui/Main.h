#pragma once
// The main window of the console. Subsystems add their menu entries through menuNamed() from their
// own install functions, so this class never needs to know the later subsystems. Its caption is the
// running edition's title and the version; the state the windows share lives in the Console's
// MainState and ShowModel, not here.
#include <QMainWindow>
#include <functional>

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

    // Asked whenever the window is about to close; false keeps it open. The program's shut-down
    // sets it; unset, the window simply closes.
    std::function<bool()> queryUnload;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Console &m_console;
};
