#include "automation/ui/AutomationInstall.h"
#include "automation/ui/Scheduler.h"
#include "core/Console.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "pages/PagePorts.h"
#include "platform/MediaDurationReader.h"
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace
{
// Owns the media reader and the Scheduler window (made when first opened, gone when closed, as it
// holds nothing once its edits are saved or given up), and answers the pages' questions about it.
class SchedulerWindows : public QObject, public PageSchedulerPort
{
public:
    SchedulerWindows(Console &console, Main &main, std::unique_ptr<MediaDurationReader> media)
        : QObject(&console), m_console(console), m_main(main), m_media(std::move(media)),
          m_port(console.hooks().install<PageSchedulerPort>(*this))
    {
        setObjectName(QStringLiteral("schedulerWindows"));
    }

    void schedulerclick()
    {
        if (!m_window) {
            m_window = new Scheduler(m_console, *m_media, &m_main);
            m_window->setAttribute(Qt::WA_DeleteOnClose);
            m_main.keyRouter().registerWindow(m_window, KeyRouter::Route::Direct);
            placeNew(*m_window);
        }
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }

    QString currentScheduleFile() const override { return m_window ? m_window->currentScheduleFile() : QString(); }
    bool visible() const override { return m_window && m_window->isVisible(); }
    void listButtonsForCurrentPage() override
    {
        if (m_window)
            m_window->listButtonsForCurrentPage();
    }

private:
    // Two thirds of the screen's free area, in its middle; the window placement keeps it clear of
    // the main window's strip.
    void placeNew(QWidget &window) const
    {
        const QScreen *screen = m_main.screen() ? m_main.screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect free = screen->availableGeometry();
        const QSize size(free.width() * 2 / 3, free.height() * 2 / 3);
        window.resize(size);
        window.move(free.center() - QPoint(size.width() / 2, size.height() / 2));
    }

    Console &m_console;
    Main &m_main;
    std::unique_ptr<MediaDurationReader> m_media;
    QPointer<Scheduler> m_window;
    HookRegistration m_port;
};
} // namespace

void installAutomation(Console &console, Main &main, std::unique_ptr<MediaDurationReader> media)
{
    if (!media)
        media = std::make_unique<QtMediaDurationReader>();
    auto *windows = new SchedulerWindows(console, main, std::move(media));
    main.setMenuCommand(QStringLiteral("schedulerclick"), [windows] { windows->schedulerclick(); });
}
