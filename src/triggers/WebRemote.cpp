#include "triggers/WebRemote.h"
#include "core/MainState.h"
#include "core/NumberText.h"
#include "pages/SequencePages.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "triggers/ButtonPresses.h"
#include "triggers/clsWebServer.h"
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QtDebug>
#include <cmath>
#include <exception>
#include <iterator>
#include <sys/stat.h>
#include <time.h>

namespace {
// How long each remote press held this thread (the frame clock's too): off by default, for measuring.
Q_LOGGING_CATEGORY(lcWebPress, "calvero.triggers.webpress", QtWarningMsg)
const QString Section = QStringLiteral("Webserver");
constexpr int LeftButton = 1;

// The number the remote knows each kind of button by, read both ways; anything else is a sequence.
struct KindType {
    PageStore::Kind kind;
    int type;
};
constexpr KindType KindTypes[] = {
    {PageStore::Kind::Sequence, clsButtonInfo::Sequence},
    {PageStore::Kind::AutoPilot, clsButtonInfo::AutoPilot},
    {PageStore::Kind::Multi, clsButtonInfo::Multi},
    {PageStore::Kind::Timeline, clsButtonInfo::Timeline},
};
static_assert(std::size(KindTypes) == std::size(PageStore::Kinds), "a kind of button the remote cannot show");

int buttonTypeOf(PageStore::Kind kind)
{
    for (const KindType &k : KindTypes)
        if (k.kind == kind)
            return k.type;
    return clsButtonInfo::Sequence;
}

PageStore::Kind kindOfType(int type)
{
    for (const KindType &k : KindTypes)
        if (k.type == type)
            return k.kind;
    return PageStore::Kind::Sequence;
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

bool WebRemote::listening() const
{
    const QString enabled = IniFile::read(m_ruzIni, Section, QStringLiteral("Enabled"), QStringLiteral("False"));
    return m_server && MainState::flagValue(enabled).value_or(false);
}

void WebRemote::updateWebInterface()
{
    if (!listening())
        return;
    try {
        rebuild();
    } catch (const std::exception &e) {
        // Also run from the hold timer's restore: logged, never a box.
        qWarning().noquote() << "Error in updateWebInterface:" << e.what();
    }
}

void WebRemote::pagesShown()
{
    if (!listening())
        return;
    try {
        const QStringList folders = m_pages.store().listPages();
        if (!holds(folders)) {
            rebuild(folders);
            return;
        }
        for (int i = 1; i <= int(folders.size()); ++i)
            if (!m_listed[size_t(i - 1)] || *m_listed[size_t(i - 1)] != stampOf(m_pages.store().pageFolder(folders[i - 1])))
                listButtons(i, folders[i - 1]);
        refreshStates();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Error in updateWebInterface:" << e.what();
    }
}

void WebRemote::rebuild()
{
    rebuild(m_pages.store().listPages());
}

void WebRemote::rebuild(const QStringList &folders)
{
    m_server->ClearPages();
    m_listed.clear();
    m_server->setPageTitle(m_pages.store().showName());
    for (int i = 1; i <= int(folders.size()); ++i) {
        m_server->AddPage(QString::number(i))->setName(folders[i - 1]);
        m_listed.emplace_back();
        listButtons(i, folders[i - 1]);
    }
    refreshStates();
}

// The model's pages are the show's page folders, in their order.
bool WebRemote::holds(const QStringList &folders) const
{
    if (m_server->PageTitle() != m_pages.store().showName() || m_server->pageCount() != int(folders.size())
        || m_listed.size() != size_t(folders.size()))
        return false;
    for (int i = 1; i <= int(folders.size()); ++i) {
        const clsPageInfo *page = m_server->Pages(QString::number(i));
        if (!page || page->Name() != folders[i - 1])
            return false;
    }
    return true;
}

// Button numbers follow the page build's order (sequences, AutoPilots, multis, timelines, each by
// file name), so a number the remote sends back names the button the window shows under it. The
// folder's stamp is taken before the listing: a file arriving meanwhile changes it again.
void WebRemote::listButtons(int pageNumber, const QString &page)
{
    m_listed[size_t(pageNumber - 1)] = stampOf(m_pages.store().pageFolder(page));
    clsPageInfo *info = m_server->Pages(QString::number(pageNumber));
    info->ClearButtons();
    int j = 0;
    for (const PageStore::Kind kind : PageStore::Kinds)
        for (const QString &name : m_pages.store().listButtons(page, kind)) {
            clsButtonInfo *button = info->AddButton(QString::number(++j));
            button->setCaption(name);
            button->setButtonType(buttonTypeOf(kind));
        }
}

// What a folder's listing depends on: the folder itself and when its entries last changed. None for a
// folder that is not there, or that changed so lately that another change may still come within the
// same tick of the file system's clock and leave the stamp as it is.
std::optional<WebRemote::FolderStamp> WebRemote::stampOf(const QString &folder)
{
    constexpr qint64 SettledNs = 50'000'000;
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return std::nullopt;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 age = (qint64(now.tv_sec) - info.st_mtim.tv_sec) * 1'000'000'000 + (now.tv_nsec - info.st_mtim.tv_nsec);
    if (age < SettledNs)
        return std::nullopt;
    return FolderStamp{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec)};
}

void WebRemote::refreshStates()
{
    for (int i = 1; i <= m_server->pageCount(); ++i) {
        const clsPageInfo *page = m_server->Pages(QString::number(i));
        for (int j = 1; page && j <= page->buttonCount(); ++j)
            if (clsButtonInfo *button = page->Buttons(QString::number(j)))
                button->setIsOn(runsNow(page->Name(), button->Caption(), kindOfType(button->ButtonType())));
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
