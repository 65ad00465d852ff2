// Building a page from its folder and re-deriving the buttons' states from what plays.
#include "pages/PageGrid.h"
#include "pages/ButtonPlaces.h"
#include "pages/SequencePages.h"
#include "platform/FolderListingScope.h"
#include "core/MidiLamps.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QScopeGuard>
#include <stdexcept>

namespace {
// The picture of a stopped or running button of a kind other than a running sequence.
ButtonPicture pictureOf(PageStore::Kind kind, bool on)
{
    static constexpr ButtonPicture::Kind pictures[] = {ButtonPicture::Off, ButtonPicture::Auto, ButtonPicture::Multi,
                                                       ButtonPicture::Timeline};
    return {pictures[int(kind)], on ? 1 : 0};
}
} // namespace

QString SequencePages::buttonFile(const QString &name) const
{
    return m_store.pageFolder(currentPage) + QLatin1Char('/') + name;
}

int SequencePages::getButtonPlayback(const QString &name) const
{
    if (currentPage.isEmpty())
        return 0;
    return m_ports.playbacks().runningPlayback(buttonFile(name));
}

bool SequencePages::multiRuns(const QString &name) const
{
    for (const QString &entry : runningMultiNames)
        if (entry.trimmed() == name)
            return true;
    return false;
}

bool SequencePages::timelineRuns(const QString &name) const
{
    const PageSchedulerPort &scheduler = m_ports.scheduler();
    if (!scheduler.scheduleRunning())
        return false;
    QString file = scheduler.currentScheduleFile();
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString base = file.section(QLatin1Char('/'), -1);
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? base : base.left(dot)) == name;
}

// One pass over the folder: every slot is hidden, filled in build order (sequences, AutoPilots,
// multis, timelines, each by file name), placed, then drawn and shown. No event runs in between, and
// a build asked for while one runs is dropped (it would see half a page).
void SequencePages::buildPage(const QString &thePage)
{
    if (m_building)
        return;
    m_building = true;
    const auto done = qScopeGuard([this] { m_building = false; });
    const StatusHold hold(*this);
    try {
        for (int note = 0; note <= 15; ++note)
            m_lamps.sendNoteOff(1, note, 0);
        for (int i = 1; i <= ButtonSlots; ++i) {
            m_buttons[size_t(i)].visible = false;
            m_buttons[size_t(i)].picture = {ButtonPicture::Off, 0};
        }
        // The groups first: the running buttons take the group their corner stands in.
        m_groups->loadPageGroups(false);
        showPageReleaseMode();
        const int skipped = listButtons(thePage);
        if (!restoringStartup) {
            positionAndDraw();
            m_groups->highlightUnmarkedGroups();
        }
        emit layoutChanged();
        if (skipped > 0)
            message(QStringLiteral("Error IN Page: ") + QString::number(skipped) +
                    QStringLiteral(" button files of the page ") + thePage +
                    QStringLiteral(" are not shown: a page shows at most 300 buttons."));
    } catch (const std::exception &e) {
        message(QStringLiteral("Error IN Page Please Delete Page:  ") + QString::fromStdString(e.what()));
    }
}

// Fills the slots; returns how many button files found no slot. The page's settings are read once
// and the grid places of the buttons that had none are written back together.
int SequencePages::listButtons(const QString &thePage)
{
    const PageButtonState &first = m_buttons[0];
    PageGrid grid(PageGrid::columns(windowWidth, first.width), first.left, first.top, first.width, first.height);
    IniFile settings(m_store.pageSettingFile(thePage));
    settings.load();
    std::vector<std::pair<QString, PageStore::Kind>> files;
    QStringList names;
    for (PageStore::Kind kind : PageStore::Kinds)
        for (const QString &name : m_store.listButtons(thePage, kind)) {
            files.emplace_back(name, kind);
            names << name;
        }
    ButtonPlaces places(QSizeF(first.width, first.height));
    places.takeStored(settings, names);
    bool placed = false;
    int p = 0, skipped = 0;
    for (const auto &[name, kind] : files) {
        if (p == ButtonSlots) {
            ++skipped;
            continue;
        }
        ++p;
        m_buttons[size_t(p)].name = name;
        placed = placeButton(p, grid, settings, places) || placed;
        deriveBuildState(p, kind);
    }
    currentPageButtonCount = p;
    // The buttons stand where the grid put them even when their places cannot be kept.
    if (placed && !settings.save())
        message(QStringLiteral("Error in savePosition:") + QStringLiteral("cannot write ") + settings.path());
    return skipped;
}

// True when the button took a grid cell (its place goes into the settings). A file dropped into a
// page folder has no place: where its grid cell holds a stored button it steps aside.
bool SequencePages::placeButton(int p, PageGrid &grid, IniFile &settings, ButtonPlaces &places)
{
    PageButtonState &b = m_buttons[size_t(p)];
    selectedButtonName = b.name;
    selectedButtonIndex = p;
    double x = 0, y = 0;
    if (PageStore::storedPosition(settings, b.name, x, y)) {
        b.top = x;
        b.left = y;
        return false;
    }
    const PageButtonState &previous = m_buttons[size_t(p - 1)];
    QPointF cell = grid.place(p, previous.left, previous.width);
    if (!places.isFree(cell))
        cell = places.freeRightwards(cell, windowWidth);
    places.take(cell);
    b.left = cell.x();
    b.top = cell.y();
    PageStore::storePosition(settings, b.name, b.top, b.left, PageStore::storedGroup(settings, b.name));
    return true;
}

void SequencePages::deriveBuildState(int p, PageStore::Kind kind)
{
    PageButtonState &b = m_buttons[size_t(p)];
    bool on = false;
    switch (kind) {
    case PageStore::Kind::Sequence:
        if (getButtonPlayback(b.name) != 0) {
            setButtonOnPicture(p);
            b.tag = PageStore::onState(kind);
            registerRunningInGroup(p);
            return;
        }
        break;
    case PageStore::Kind::AutoPilot: on = b.name == runningAutoPilot; break;
    case PageStore::Kind::Multi: on = multiRuns(b.name); break;
    case PageStore::Kind::Timeline: on = timelineRuns(b.name); break;
    }
    b.tag = on ? PageStore::onState(kind) : PageStore::offState(kind);
    b.picture = pictureOf(kind, on);
}

void SequencePages::positionAndDraw()
{
    for (int f = 1; f <= currentPageButtonCount; ++f)
        drawButtonFace(f, false);
    for (int f = 1; f <= currentPageButtonCount; ++f)
        m_buttons[size_t(f)].visible = true;
}

// A record of its own for a running button of the page, kept unless its page and name are held.
// With a group (above 0) the record carries it before the wing lamp is set: the group's column lamp
// follows the record.
void SequencePages::registerRunning(int index, const QString &name, int group)
{
    auto record = std::make_shared<clsSequence>();
    record->myPage = currentPage;
    record->myIndex = index;
    record->theName = name;
    record->myPlayback = getButtonPlayback(name);
    if (group > 0)
        record->myButtonGroup = QString::number(group);
    updateWingGroupLed(record, name.trimmed());
}

// A running button of the build shows as its group's running sequence and lights its group's lamp. A
// button registered before keeps its first record, which takes the group it stands in now.
void SequencePages::registerRunningInGroup(int p)
{
    const PageButtonState &b = m_buttons[size_t(p)];
    const int group = m_groups->returnGroupAtPoint(b.left, b.top);
    if (group > 0)
        m_groups->HighlightFirstButtonGroup(group, p);
    registerRunning(p, b.name, group);
    if (group <= 0)
        return;
    if (const auto record = shortcutCollection.find(currentPage, b.name.trimmed()))
        record->myButtonGroup = QString::number(group);
}

// --- re-deriving states ----------------------------------------------------------------------------

void SequencePages::refreshPageOnly()
{
    if (m_building)
        return;
    const StatusHold hold(*this);
    // Each button's face looks for the show's key, MIDI and timer files, which are mostly not there:
    // the show's folder is listed once for the whole page.
    const FolderListingScope listings;
    try {
        for (int i = 1; i <= currentPageButtonCount; ++i) {
            const PageStore::Kind kind = PageStore::kindOfState(m_buttons[size_t(i)].tag);
            if (kind == PageStore::Kind::Sequence)
                refreshSequenceButton(i);
            else
                refreshOtherButton(i, kind);
        }
    } catch (const std::exception &e) {
        message(QStringLiteral("Error IN RefreshPage:  ") + QString::fromStdString(e.what()));
    }
}

void SequencePages::refreshSequenceButton(int i)
{
    PageButtonState &b = m_buttons[size_t(i)];
    if (getButtonPlayback(b.name) != 0) {
        setButtonOnPicture(i);
        saveButtonStatus(i, QStringLiteral("on"));
        registerRunning(i, b.name);
        drawButtonFace(i, false);
    } else if (b.tag == QLatin1String("on")) {
        b.tag = QStringLiteral("off");
        b.picture = {ButtonPicture::Off, 0};
        drawButtonFace(i, false);
        saveButtonStatus(i, QStringLiteral("off"));
        // Its sequence no longer runs: the record goes too, so the page colours tell the truth.
        removeRunningButton(currentPage, b.name);
    }
}

void SequencePages::refreshOtherButton(int i, PageStore::Kind kind)
{
    PageButtonState &b = m_buttons[size_t(i)];
    bool on = false;
    switch (kind) {
    case PageStore::Kind::AutoPilot: on = b.name == runningAutoPilot; break;
    case PageStore::Kind::Multi:
        // An empty list tells nothing: the multi buttons stay as they are.
        if (runningMultiNames.isEmpty())
            return;
        on = multiRuns(b.name);
        break;
    case PageStore::Kind::Timeline: on = timelineRuns(b.name); break;
    case PageStore::Kind::Sequence: return;
    }
    const QString state = on ? PageStore::onState(kind) : PageStore::offState(kind);
    if (!on && b.tag != PageStore::onState(kind) && kind != PageStore::Kind::Timeline)
        return;
    b.tag = state;
    b.picture = pictureOf(kind, on);
    drawButtonFace(i, false);
}

void SequencePages::updateCurrentPage()
{
    const StatusHold hold(*this);
    for (int i = 1; i <= currentPageButtonCount; ++i) {
        PageButtonState &b = m_buttons[size_t(i)];
        switch (PageStore::kindOfState(b.tag)) {
        case PageStore::Kind::Sequence: updateSequenceButton(i); break;
        case PageStore::Kind::AutoPilot:
            b.picture = {ButtonPicture::Auto, b.name == runningAutoPilot && b.tag == QLatin1String("auto on") ? 1 : 0};
            drawButtonFace(i, false);
            break;
        case PageStore::Kind::Multi: {
            // This can switch a multi off but never on.
            if (runningMultiNames.isEmpty())
                break;
            const bool on = b.tag == QLatin1String("multi on") && multiRuns(b.name);
            saveButtonStatus(i, on ? QStringLiteral("multi on") : QStringLiteral("multi off"));
            b.picture = {ButtonPicture::Multi, on ? 1 : 0};
            drawButtonFace(i, false);
            break;
        }
        case PageStore::Kind::Timeline: break;
        }
    }
}

void SequencePages::updateSequenceButton(int i)
{
    PageButtonState &b = m_buttons[size_t(i)];
    const int pb = getButtonPlayback(b.name);
    if (pb > 0 && !m_ports.playbacks().fadingOut(pb)) {
        saveButtonStatus(i, QStringLiteral("on"));
        setButtonOnPicture(i);
        drawButtonFace(i, false);
        return;
    }
    saveButtonStatus(i, QStringLiteral("off"));
    b.picture = {ButtonPicture::Off, 0};
    drawButtonFace(i, pb > 0);
}
