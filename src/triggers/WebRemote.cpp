#include "triggers/WebRemote.h"
#include "core/MainState.h"
#include "core/NumberText.h"
#include "pages/SequencePages.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "triggers/ButtonPresses.h"
#include "triggers/clsWebServer.h"
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QtDebug>
#include <cmath>
#include <exception>

namespace {
// How long each remote press held this thread (the frame clock's too): off by default, for measuring.
Q_LOGGING_CATEGORY(lcWebPress, "calvero.triggers.webpress", QtWarningMsg)
const QString Section = QStringLiteral("Webserver");
constexpr int LeftButton = 1;

int buttonTypeOf(PageStore::Kind kind)
{
    switch (kind) {
    case PageStore::Kind::Sequence: return clsButtonInfo::Sequence;
    case PageStore::Kind::AutoPilot: return clsButtonInfo::AutoPilot;
    case PageStore::Kind::Multi: return clsButtonInfo::Multi;
    case PageStore::Kind::Timeline: return clsButtonInfo::Timeline;
    }
    return clsButtonInfo::Sequence;
}

// The whole number a remote sent (its integer part toward minus infinity), nothing when it is no
// number or no 16-bit whole number.
std::optional<int> remoteNumber(const QString &text)
{
    const std::optional<double> number = NumberText::wholeNumber(text);
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    const double whole = std::floor(*number);
    if (whole < -32768 || whole > 32767)
        return std::nullopt;
    return int(whole);
}
} // namespace

WebRemote::WebRemote(SequencePages &pages, ButtonPresses &presses, Prompter &prompter, const ConsoleClock &clock,
                     QString ruzIni, QString webRoot)
    : m_pages(pages), m_presses(presses), m_prompter(prompter), m_clock(clock), m_ruzIni(std::move(ruzIni)), m_webRoot(std::move(webRoot))
{
}

WebRemote::~WebRemote() = default;

// --- the server ----------------------------------------------------------------------------------------------

int WebRemote::getWebServerMode() const
{
    const bool enabled =
        MainState::flagValue(IniFile::read(m_ruzIni, Section, QStringLiteral("Enabled"), QStringLiteral("False")))
            .value_or(false);
    return enabled ? storedPort() : 0;
}

int WebRemote::storedPort() const
{
    const QString text = IniFile::read(m_ruzIni, Section, QStringLiteral("Port"), QString::number(DefaultPort));
    return NumberText::wholeNumberRounded<int>(text).value_or(DefaultPort);
}

void WebRemote::StartServer(int theport)
{
    const QString failure = start(theport);
    if (failure.isEmpty() || failure == m_failureShown)
        return;
    m_failureShown = failure;
    m_prompter.message(failure, Prompter::Buttons::Ok, Prompter::Icon::Critical);
}

QString WebRemote::startQuietly(int theport)
{
    return start(theport ? theport : storedPort());
}

QString WebRemote::start(int theport)
{
    if (theport == 0)
        theport = getWebServerMode();
    if (theport == 0)
        return {};
    // A second listener would keep the first one's port until the console ends.
    StopServer();
    auto server = std::make_unique<clsWebServer>(m_clock);
    server->setListenAddress(m_address);
    server->setButtonPressed([this](const QString &page, const QString &button, const QString &action) {
        return theWebServer_ButtonPressed(page, button, action);
    });
    QString why;
    if (theport < 1 || theport > 65535)
        why = QStringLiteral("the port %1 is not a TCP port (1 to 65535)").arg(theport);
    else
        server->StartServer(m_webRoot, theport, &why);
    if (!why.isEmpty())
        return StartError + why;
    m_server = std::move(server);
    m_failureShown.clear();
    updateWebInterface();
    return {};
}

void WebRemote::StopServer()
{
    if (!m_server)
        return;
    m_server->StopServer();
    m_server.reset();
}

int WebRemote::getPort() const
{
    return m_server ? m_server->getThePort() : 0;
}

QString WebRemote::getIP() const
{
    return m_server ? m_server->getTheIP() : QString();
}

// --- the page model ------------------------------------------------------------------------------------------

bool WebRemote::isOnState(const QString &state)
{
    return state == QLatin1String("on") || state == QLatin1String("multi on") || state == QLatin1String("auto on")
           || state == QLatin1String("timeline on");
}

void WebRemote::updateWebInterface()
{
    const QString enabled = IniFile::read(m_ruzIni, Section, QStringLiteral("Enabled"), QStringLiteral("False"));
    if (!m_server || !MainState::flagValue(enabled).value_or(false))
        return;
    try {
        rebuild();
    } catch (const std::exception &e) {
        // Also run from the hold timer's restore: logged, never a box.
        qWarning().noquote() << "Error in updateWebInterface:" << e.what();
    }
}

void WebRemote::rebuild()
{
    m_server->ClearPages();
    m_server->setPageTitle(m_pages.store().showName());
    const QStringList folders = m_pages.store().listPages();
    for (int i = 0; i < folders.size(); ++i)
        addPage(i + 1, folders[i]);
}

// Page numbers follow the page folders and button numbers the page build's order, so a number the
// remote sends back names the button the window shows under it.
void WebRemote::addPage(int pageNumber, const QString &page)
{
    clsPageInfo *info = m_server->AddPage(QString::number(pageNumber));
    info->setName(page);
    int j = 0;
    for (const PageStore::Kind kind : PageStore::Kinds)
        for (const QString &name : m_pages.store().listButtons(page, kind)) {
            clsButtonInfo *button = info->AddButton(QString::number(++j));
            button->setCaption(name);
            button->setButtonType(buttonTypeOf(kind));
            button->setIsOn(runsNow(page, name, kind));
        }
}

// The page shown answers from its buttons' states; another page from what plays, by the rules of
// the page build.
bool WebRemote::runsNow(const QString &page, const QString &name, PageStore::Kind kind) const
{
    if (page == m_pages.currentPage)
        for (int i = 1; i <= m_pages.currentPageButtonCount; ++i) {
            const PageButtonState &b = m_pages.button(i);
            if (b.name == name && PageStore::kindOfState(b.tag) == kind)
                return isOnState(b.tag);
        }
    switch (kind) {
    case PageStore::Kind::Sequence:
        return m_pages.ports().playbacks().runningPlayback(m_pages.store().pageFolder(page) + QLatin1Char('/') + name) != 0;
    case PageStore::Kind::AutoPilot: return name == m_pages.runningAutoPilot;
    case PageStore::Kind::Multi: return m_pages.multiRuns(name);
    case PageStore::Kind::Timeline: return m_pages.timelineRuns(name);
    }
    return false;
}

void WebRemote::updateButtonState(int index, int pageIndex, const QString &state)
{
    updateWebButtonState(QString::number(index), QString::number(pageIndex), state);
}

void WebRemote::updateWebButtonState(const QString &buttonIndex, const QString &pageIndex, const QString &state)
{
    if (!m_server)
        return;
    if (clsPageInfo *page = m_server->Pages(pageIndex))
        if (clsButtonInfo *button = page->Buttons(buttonIndex))
            button->setIsOn(isOnState(state));
}

// --- remote presses ------------------------------------------------------------------------------------------

QString WebRemote::theWebServer_ButtonPressed(const QString &sPageID, const QString &sButtonID, const QString &)
{
    const std::optional<int> page = remoteNumber(sPageID);
    const std::optional<int> button = remoteNumber(sButtonID);
    if (!page)
        return QStringLiteral("PageID is not a page number: ") + sPageID;
    if (!button)
        return QStringLiteral("ButtonID is not a button number: ") + sButtonID;
    QElapsedTimer held;
    held.start();
    QString failure = executeWebCommand(*button, *page);
    qCInfo(lcWebPress).noquote() << "press of page" << *page << "button" << *button << "held the thread"
                                 << held.nsecsElapsed() / 100000 / 10.0 << "ms";
    return failure;
}

QString WebRemote::executeWebCommand(int button, int page)
{
    const QString failure = QStringLiteral("Error, web commands cannot be executed: button:") + QString::number(button)
                            + QStringLiteral("Page:") + QString::number(page);
    // Checked before anything moves: page 0 would create a page and button 0 release everything.
    const clsPageInfo *known = m_server ? m_server->Pages(QString::number(page)) : nullptr;
    if (page < 1 || page > m_pages.pageCount() || button < 1 || (m_server && (!known || button > known->buttonCount())))
        return failure;
    const Prompter::QuietScope quiet(m_prompter);
    if (page != m_pages.currentPageIndex)
        m_pages.cmdPages_Click(page);
    if (page != m_pages.currentPageIndex || button > m_pages.currentPageButtonCount)
        return failure;
    m_presses.cmdSequence_MouseDown(button, LeftButton, 0, 0, 0);
    m_presses.cmdSequence_MouseUp(button, LeftButton, 0, 0, 0);
    return {};
}
