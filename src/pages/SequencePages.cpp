#include "pages/SequencePages.h"
#include "core/MainState.h"
#include "core/MidiLamps.h"
#include "core/miscGlobalFunctions.h"
#include "platform/EngineLock.h"
#include "platform/Prompter.h"
#include <stdexcept>

SequencePages::SequencePages(QString dataRoot, Prompter &prompter, MainState &state, MidiLamps &lamps,
                             HookRegistry &hooks, QObject *parent)
    : QObject(parent), m_store(dataRoot), m_prompter(prompter), m_state(state), m_lamps(lamps), m_ports(hooks),
      m_textWidth(ButtonFaceLayout::defaultTextWidth()), m_trash(std::move(dataRoot))
{
    setObjectName(QStringLiteral("sequencePages"));
    // Element 0: the size template and release-all button, moved out of sight by the window's load.
    PageButtonState &templateButton = m_buttons[0];
    templateButton.left = -templateButton.width;
    templateButton.top = 585;
    templateButton.tag = QStringLiteral("off");
    m_pages.push_back({AddNewPage, AddNewPage, PageColour, PageBackColour});
    m_groups = std::make_unique<ButtonGroups>(*this, prompter);
    m_mouse = std::make_unique<PageMouse>(*this, *m_groups, state);
}

SequencePages::~SequencePages() = default;

void SequencePages::placeButtonAt(int index, double left, double top)
{
    if (index < 1 || index > ButtonSlots)
        return;
    PageButtonState &b = m_buttons[size_t(index)];
    if (b.left == left && b.top == top)
        return;
    b.left = left;
    b.top = top;
    emit buttonMoved(index);
}

void SequencePages::setShowName(const QString &showName)
{
    m_store.setShowName(showName);
    m_status.setPath(showName.isEmpty() ? QString() : m_store.statusFile());
}

void SequencePages::message(const QString &text)
{
    m_prompter.message(text);
}

// --- the row of page buttons ---------------------------------------------------------------------------

void SequencePages::loadPageButtons()
{
    // The running records are forgotten, not ended: their playbacks go on, and shortcutsStatus.ini
    // keeps them "on" for the next start. The page build registers them again.
    shortcutCollection.clear();
    m_pages.resize(1);
    if (!m_store.showName().isEmpty()) {
        QString error;
        if (!m_store.ensureFirstPage(&error)) {
            emit pagesChanged();
            throw std::runtime_error(error.toStdString());
        }
        m_status.setPath(m_store.statusFile());
        for (const QString &page : m_store.listPages()) {
            const QString caption = page + QLatin1Char('(') + m_store.returnIfPageShortcutIsAssigned(page) + QLatin1Char(')');
            m_pages.push_back({page, caption, PageColour, PageBackColour});
        }
    }
    emit pagesChanged();
}

void SequencePages::cmdPages_Click(int index)
{
    // A page lives in a show's folder: without a show nothing is asked, and "Add New Page" says why.
    if (!m_store.hasShowFolder()) {
        if (index < 1)
            message(NoShowForPage);
        return;
    }
    // A page is built and shown as window work: its folder read, its buttons laid out and the window
    // following them with the engine let go; what the build asks of the playbacks is an engine part.
    const EngineLock::WindowWork building;
    try {
        if (index < 1 || pageCount() == 0)
            createPage();
        else if (index <= pageCount())
            showPage(index);
        else
            return;
        commonEnd(index);
    } catch (const std::exception &e) {
        message(QStringLiteral("CmdPAges:") + QString::fromStdString(e.what()));
    }
}

void SequencePages::createPage()
{
    const std::optional<QString> typed =
        m_prompter.input(QStringLiteral("Please Enter Name for New Page"), QStringLiteral("New Page"), QString());
    const QString name = PageStore::pageFolderName(typed.value_or(QString()));
    if (!name.isEmpty()) {
        QString error;
        if (!m_store.createPage(name, &error))
            throw std::runtime_error(error.toStdString());
        loadPageButtons();
    }
    m_ports.web().updateWebInterface();
}

void SequencePages::showPage(int index)
{
    // The column lamps go dark before the build, which lights those of the page's running groups.
    turnOffWingIndicators();
    m_groups->unloadPageGroups();
    currentPage = m_pages[size_t(index)].name;
    buildPage(currentPage);
}

void SequencePages::commonEnd(int index)
{
    for (size_t j = 1; j < m_pages.size(); ++j)
        m_pages[j].themeColour = PageColour;
    if (index > 0 && index <= pageCount()) {
        m_pages[size_t(index)].themeColour = CurrentPageColour;
        currentPage = m_pages[size_t(index)].name;
        currentPageIndex = index;
    }
    if (m_ports.scheduler().visible())
        m_ports.scheduler().listButtonsForCurrentPage();
    setWingPageLed(index + 97);
    emit pagesChanged();
}

void SequencePages::deleteAllPages()
{
    m_store.deleteAll();
    try {
        loadPageButtons();
    } catch (const std::exception &e) {
        message(QStringLiteral("Error deleting pages: ") + QString::fromStdString(e.what()));
        return;
    }
    cmdPages_Click(1);
}

// --- page changes on behalf of other windows ----------------------------------------------------------

void SequencePages::refreshCurrentPage()
{
    if (!windowVisible)
        return;
    for (int i = 1; i <= pageCount(); ++i)
        if (m_pages[size_t(i)].name == currentPage) {
            cmdPages_Click(i);
            return;
        }
}

void SequencePages::showPageReleaseMode()
{
    const QString mode = m_store.releaseMode(currentPage);
    // Anything else (a page without a stored mode reads "Default Mode") keeps the mode in force.
    for (const char *value : {"Release", "Stack", "Default"})
        if (mode == QLatin1String(value)) {
            pageReleaseMode = mode;
            const QString caption = mode + QStringLiteral(" Mode");
            m_ports.topBar().setButtonModeCaption(caption);
            emit releaseModeChanged(caption);
            return;
        }
}

void SequencePages::getPageDataForCurrentPage()
{
    m_groups->unloadPageGroups();
    if (!currentPage.isEmpty())
        buildPage(currentPage);
}

void SequencePages::pressActivePageButton()
{
    for (int i = 1; i <= pageCount(); ++i)
        if (m_pages[size_t(i)].themeColour == CurrentPageColour)
            cmdPages_Click(i);
}

void SequencePages::pressPageButton(const QString &thePage)
{
    for (int i = 1; i <= pageCount(); ++i)
        if (m_pages[size_t(i)].caption.startsWith(thePage)) {
            cmdPages_Click(i);
            return;
        }
}
