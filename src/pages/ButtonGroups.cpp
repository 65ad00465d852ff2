/*
 * Keeps the button groups of the shown page, each a rectangle with a colour, a name, a fader and a
 * highlighted button that GO acts on. The page's setting file holds the lasting state: edits are
 * written there, and unloadPageGroups followed by loadPageGroups brings them back into rects,
 * groupState and the control surfaces. Groups are numbered from 1 without gaps, and the number is
 * also the section name. groupButton holds the index of the highlighted button per group, 0 for
 * none; stepping moves it and pressGoFromSubmaster reads it. Fader moves go to the playbacks of
 * the group's buttons and are then stored.
 */
#include "pages/ButtonGroups.h"
#include "core/NumberText.h"
#include "pages/PagePorts.h"
#include "pages/PageStore.h"
#include "pages/ShownPage.h"
#include "platform/BgrColour.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"

namespace {
// saveButtonGroup pairs these by position with its array of values, so the order here and there
// must stay the same.
const QString Keys[] = {QStringLiteral("top"), QStringLiteral("left"), QStringLiteral("width"), QStringLiteral("height")};
const QString FaderKeys[] = {QStringLiteral("Mode"), QStringLiteral("SubMaster"), QStringLiteral("SubSpeed")};

// Reads a stored number written with either decimal sign: "1,5" and "1.5" both give 1.5. Text that
// is no decimal number is tried as a whole number, and what still fails counts as 0.
double number(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : NumberText::wholeNumber(t).value_or(0);
}

QString text(double v)
{
    // Up to 15 significant digits with a point as the decimal sign whatever the locale, and no
    // trailing zeros: 2400.0 is written as "2400".
    return QString::number(v, 'g', 15);
}

QString section(int k)
{
    return QString::number(k);
}
} // namespace

ButtonGroups::ButtonGroups(ShownPage &pages, Prompter &prompter, QObject *parent)
    : QObject(parent), m_pages(pages), m_prompter(prompter)
{
}

QString ButtonGroups::settingFile() const
{
    return m_pages.store().pageSettingFile(m_pages.currentPage);
}

void ButtonGroups::message(const QString &text)
{
    m_prompter.message(text);
}

// Saves the file and shows the error after the context text. On false the file did not take the
// change, so callers must not carry on as if it had.
bool ButtonGroups::saveIni(IniFile &ini, const QString &context)
{
    QString error;
    if (ini.save(&error))
        return true;
    message(context + error);
    return false;
}

// The button index highlighted in the group, or 0 for a group number out of range or a group with
// no highlight.
int ButtonGroups::highlighted(int group) const
{
    return group > 0 && group < int(groupButton.size()) ? groupButton[size_t(group)] : 0;
}

QString ButtonGroups::buttonName(int index) const
{
    return m_pages.button(index).name;
}

// --- loading and hiding ------------------------------------------------------------------------------

// The rectangle of group k as stored; false when the group is absent (its four numbers sum to 0 or less).
bool ButtonGroups::readSlot(const IniFile &ini, int k)
{
    // Filled in a local first, so an absent group leaves the rectangle and state already held for
    // this number untouched.
    GroupRect r;
    r.top = number(ini.value(section(k), Keys[0], QStringLiteral("0")));
    r.left = number(ini.value(section(k), Keys[1], QStringLiteral("0")));
    r.width = number(ini.value(section(k), Keys[2], QStringLiteral("0")));
    r.height = number(ini.value(section(k), Keys[3], QStringLiteral("0")));
    if (r.top + r.left + r.height + r.width <= 0)
        return false;
    rects[size_t(k)] = r;
    Slot &s = groupState[size_t(k)];
    // A group stored without a colour (a cancelled colour dialog) shows a visible grey, not black.
    s.colour = ini.contains(section(k), QStringLiteral("color"))
                   ? int(number(ini.value(section(k), QStringLiteral("color"))))
                   : DefaultColour;
    s.name = ini.value(section(k), QStringLiteral("name"));
    return true;
}

// Reads the groups from the page's file and shows them. It does not reset groupCount, so
// unloadPageGroups has to run first; otherwise a page without groups would keep the previous
// count. The tell flag silences the message alone: a file that cannot be read ends the loading
// either way.
void ButtonGroups::loadPageGroups(bool tell)
{
    if (m_pages.restoringStartup)
        return;
    IniFile ini(settingFile());
    QString error;
    if (!ini.load(&error)) {
        if (tell)
            message(QStringLiteral("Error in Load Page Groups, Press the Reset Positon Button to clear all groups ") + error);
        return;
    }
    for (int k = 1; k <= MaxGroups; ++k) {
        // The first absent number ends the list, so a group stored after a gap would not be
        // loaded. renumberGroupsAfterDelete closes the gap for this reason.
        if (!readSlot(ini, k))
            break;
        m_pages.ports().surfaces().loadNewSubmaster(k, groupState[size_t(k)].colour, groupState[size_t(k)].name);
        groupCount = k;
        // Counts loads over all pages and is not set back on unloading. Above 0 it means that
        // groups have been loaded at least once, which is what resizeGroupButton and
        // unloadPageGroups ask.
        ++groupLoadTally;
    }
    for (int k = 1; k <= groupCount; ++k) {
        // A second pass, since this sends the level to the surface, whose submaster was created in
        // the loop above.
        getGroupSubMaster(k);
        rects[size_t(k)].visible = true;
    }
    if (groupCount == 0)
        m_pages.ports().surfaces().clearPageSubmasters();
    m_pages.ports().surfaces().showAllSubmasters();
    emit groupsChanged();
}

// Takes the groups off the surfaces and clears the highlights, leaving the file alone. groupCount
// is 0 afterwards, so a caller that still needs the number must copy it first.
void ButtonGroups::unloadPageGroups()
{
    for (int k = 1; k <= groupCount; ++k) {
        rects[size_t(k)].visible = false;
        groupState[size_t(k)].highlightVisible = false;
        m_pages.ports().surfaces().unloadNewSubmaster(k);
    }
    groupCount = 0;
    if (groupLoadTally > 0)
        std::fill(groupButton.begin(), groupButton.end(), 0);
    emit groupsChanged();
}

// --- saving, creating, deleting ------------------------------------------------------------------------

void ButtonGroups::saveButtonGroup(int group, bool askColor, bool askName)
{
    if (group <= 0 || group > MaxGroups)
        return;
    // The file is read in full before it is changed, so that the other groups and the buttons' own
    // sections survive the save.
    IniFile ini(settingFile());
    QString error;
    if (!ini.load(&error)) {
        message(QStringLiteral("error in Save ButtonGroup: ") + error);
        return;
    }
    const GroupRect &r = rects[size_t(group)];
    const double values[] = {r.top, r.left, r.width, r.height};
    for (int i = 0; i < 4; ++i)
        ini.setValue(section(group), Keys[i], text(values[i]));
    if (askColor) {
        // Cancel keeps the stored colour; a group without one is shown in the default grey.
        const QColor current = BgrColour::toColor(groupState[size_t(group)].colour);
        if (const std::optional<QColor> colour = m_prompter.chooseColour(ColourDialogTitle, current); colour && colour->isValid())
            ini.setValue(section(group), QStringLiteral("color"), QString::number(BgrColour::fromColor(*colour)));
    }
    if (askName) {
        const QString proposal = groupState[size_t(group)].name;
        const std::optional<QString> typed =
            m_prompter.input(QStringLiteral("Please Enter Button Group Name"), QStringLiteral("Group Name"), proposal);
        // An accepted proposal is written too when the group has no name of its own yet.
        const bool stored = ini.contains(section(group), QStringLiteral("name"));
        // An unchanged name that is already stored is not written again, and an empty or cancelled
        // answer leaves the stored name alone.
        if (typed && !typed->isEmpty() && (*typed != proposal || !stored))
            ini.setValue(section(group), QStringLiteral("name"), *typed);
    }
    if (!saveIni(ini, QStringLiteral("error in Save ButtonGroup: ")))
        return;
    // The rectangle may cover other buttons than before, so membership is worked out again, but
    // not when the save failed.
    assignButtonsToGroups();
}

// Toggles the creation mode, or ends it whatever its state when off is true. The mode flag and the
// text on the group button change together here.
void ButtonGroups::setGroupCreate(bool off)
{
    if (off || groupCreateMode) {
        groupCreateMode = false;
        drawingGroup = false;
        m_pages.ports().surfaces().setGroupButtonText(QStringLiteral("Create Group"));
    } else {
        groupCreateMode = true;
        m_pages.ports().surfaces().setGroupButtonText(QStringLiteral("Click on Page"));
    }
}

void ButtonGroups::addButtonGroup()
{
    groupCreateMode = true;
    if (groupCount >= MaxGroups) {
        // Creation ends with the message: the next release must not ask the last group's colour again.
        message(LimitMessage);
        setGroupCreate(true);
        return;
    }
    const int n = ++groupCount;
    const GroupSurfacePort &surfaces = m_pages.ports().surfaces();
    // Each group starts one fader width further right, clear of the grand master. With a grand
    // master of 1000 and faders of 600 twips, the third group starts at 1000 + 400 + 2 * 600 =
    // 2600, before snapping to the grid.
    const double x = surfaces.grandMasterWidth() + 400 + (n - 1) * surfaces.returnFaderWidth();
    const double y = 500;
    const QPointF snapped = PageGeometry::snapToGrid(x, y, 0);
    GroupRect &r = rects[size_t(n)];
    // Down to the window's bottom tools, so that the fader and the name below it can be reached; a
    // rectangle as tall as the window less 750 twips would put them under the tools or off the window.
    const double floor = m_pages.groupFloor > 0 ? m_pages.groupFloor : m_pages.windowHeight - 850;
    r = {snapped.x(), snapped.y(), 2400, PageGeometry::newGroupHeight(snapped.y(), floor), true};
    drawingGroup = true;
    groupAnchorX = x;
    groupAnchorY = y;
    // Painting is held until finishCreation sends false; the two signals have to stay paired or
    // the window would remain frozen.
    emit redrawSuspended(true);
    emit groupsChanged();
    finishCreation();
}

void ButtonGroups::finishCreation()
{
    // Copied because unloadPageGroups sets groupCount to 0 before the highlight is placed below.
    const int group = groupCount;
    // The window paints again before the colour and name prompts open: held off while they are up,
    // it would keep the picture of whatever lay over it until the last one is answered.
    emit redrawSuspended(false);
    saveButtonGroup(group, true, true);
    setGroupCreate(true);
    // Reloading brings in the colour and name just entered. A group whose save failed is not in
    // the file and so disappears again here.
    unloadPageGroups();
    loadPageGroups();
    HighlightFirstButtonGroup(group, 0);
}

void ButtonGroups::deleteGroup()
{
    if (menuGroup <= 0)
        return;
    // The file is renumbered first, the groups are then read back under their new numbers, and
    // last the buttons are assigned again, because their stored group numbers still follow the old
    // count.
    renumberGroupsAfterDelete(menuGroup);
    unloadPageGroups();
    loadPageGroups();
    assignButtonsToGroups();
}

// The later groups move down one number with their rectangles, colours, names and fader settings.
void ButtonGroups::renumberGroupsAfterDelete(int deletedGroup)
{
    IniFile ini(settingFile());
    QString error;
    if (!ini.load(&error)) {
        message(QStringLiteral(" error in deleteGroup: ") + error);
        return;
    }
    // The section left over once the others have moved down. Deleting group 2 of 4 copies 3 to 2
    // and 4 to 3, finds 5 absent and removes 4; deleting the last group copies nothing and removes
    // that group itself.
    int last = 11;
    for (int i = deletedGroup + 1; i <= 11; ++i) {
        const QString from = section(i), to = section(i - 1);
        auto num = [&](const QString &key) { return number(ini.value(from, key, QStringLiteral("0"))); };
        if (num(Keys[0]) + num(Keys[1]) + num(Keys[2]) <= 0) {
            last = i - 1;
            break;
        }
        for (const QString &key : Keys)
            ini.setValue(to, key, ini.value(from, key, QStringLiteral("0")));
        ini.setValue(to, QStringLiteral("color"), ini.value(from, QStringLiteral("color"), QStringLiteral("0")));
        ini.setValue(to, QStringLiteral("name"), ini.value(from, QStringLiteral("name"), QStringLiteral("none")));
        for (const QString &key : FaderKeys) {
            // A key the moved group lacks is removed from the target, or the group would inherit
            // the fader setting of the one that had the number before.
            if (ini.contains(from, key))
                ini.setValue(to, key, ini.value(from, key));
            else
                ini.removeKey(to, key);
        }
    }
    ini.removeSection(section(last));
    saveIni(ini, QStringLiteral(" error in deleteGroup: "));
}

// Stores the group number of each button on the shown page under the button's name. The members
// function and the saved page rely on this key, so it must run after a rectangle or a group number
// changes.
void ButtonGroups::assignButtonsToGroups()
{
    IniFile ini(settingFile());
    QString error;
    if (!ini.load(&error)) {
        message(QStringLiteral("Error in assignButtonsToGroups: ") + error);
        return;
    }
    for (int i = 1; i <= m_pages.currentPageButtonCount; ++i) {
        const PageButtonState &b = m_pages.button(i);
        // Membership is decided by one point, 10 twips inside the button's top left corner, and
        // not by how much of the button the rectangle covers.
        ini.setValue(b.name, QStringLiteral("group"), QString::number(returnGroupAtPoint(b.left + 10, b.top + 10)));
    }
    saveIni(ini, QStringLiteral("Error in assignButtonsToGroups: "));
}

void ButtonGroups::clkEditGroupColor_Click()
{
    // Save, unload and load in this order: the chosen colour reaches groupState and the surfaces
    // only by being read back from the file.
    saveButtonGroup(menuGroup, true, false);
    unloadPageGroups();
    loadPageGroups();
}

void ButtonGroups::clkEditGroupName_Click()
{
    saveButtonGroup(menuGroup, false, true);
    unloadPageGroups();
    loadPageGroups();
}

// --- membership and the first button ------------------------------------------------------------------

double ButtonGroups::returnGroupTop(int group) const
{
    // The screen height is the answer for a group without buttons. The flag lets the first match
    // replace it even when that button lies below the screen's edge.
    double top = screenHeightTwips;
    bool any = false;
    for (int i = 1; i <= m_pages.currentPageButtonCount; ++i) {
        const PageButtonState &b = m_pages.button(i);
        if (returnGroupAtPoint(b.left, b.top) == group && (!any || b.top < top)) {
            top = b.top;
            any = true;
        }
    }
    return top;
}

double ButtonGroups::returnGroupLeft(int group) const
{
    double left = screenWidthTwips;
    bool any = false;
    for (int i = 1; i <= m_pages.currentPageButtonCount; ++i) {
        const PageButtonState &b = m_pages.button(i);
        if (returnGroupAtPoint(b.left, b.top) == group && (!any || b.left < left)) {
            left = b.left;
            any = true;
        }
    }
    return left;
}

// The members by their stored group key on the shown page, in index order (one read of the file).
std::vector<int> ButtonGroups::members(int group) const
{
    IniFile ini(settingFile());
    ini.load();
    std::vector<int> out;
    for (int i = 1; i <= m_pages.currentPageButtonCount; ++i) {
        const int g = PageStore::storedGroup(ini, m_pages.button(i).name);
        // Group 0 is the value for no group, so asking for it gives an empty list and not the
        // ungrouped buttons.
        if (g >= 1 && g == group)
            out.push_back(i);
    }
    return out;
}

double ButtonGroups::returnGroupRight(int group) const
{
    // This is the left edge of the rightmost member, not its right edge, because findSteppedButton
    // compares it with the left edges of buttons. An empty group gives 0.
    double right = 0;
    for (int i : members(group))
        right = std::max(right, m_pages.button(i).left);
    return right;
}

// Brings groupButton to one entry per group plus the unused entry 0, with new entries
// unhighlighted. Before the first load it does nothing, so callers still have to check the group
// against the size.
void ButtonGroups::resizeGroupButton()
{
    if (groupLoadTally > 0 && int(groupButton.size()) != groupCount + 1)
        groupButton.resize(size_t(groupCount + 1), 0);
}

// Moves the group's highlight and records the target as the button GO will act on. Both indexes
// are used unchecked, so the caller has to validate them.
void ButtonGroups::moveHighlight(int group, int target, double offset)
{
    const PageButtonState &b = m_pages.button(target);
    Slot &s = groupState[size_t(group)];
    s.highlightAt = QPointF(b.left + offset, b.top + offset);
    s.highlightVisible = true;
    groupButton[size_t(group)] = target;
    emit highlightChanged(group);
}

void ButtonGroups::HighlightFirstButtonGroup(int group, int buttonIndex)
{
    const double top = returnGroupTop(group), left = returnGroupLeft(group);
    resizeGroupButton();
    if (group <= 0 || group >= int(groupButton.size()))
        return;
    // A button index given by the caller is taken as it is; 0 asks for the member at the group's
    // top left.
    int target = buttonIndex;
    if (target == 0)
        for (int i : members(group))
            if (m_pages.button(i).top == top && m_pages.button(i).left == left) {
                target = i;
                break;
            }
    if (target <= 0)
        return;
    moveHighlight(group, target, 0);
    m_pages.ports().surfaces().updateNextSequence(group, buttonName(target));
}

void ButtonGroups::highlightUnmarkedGroups()
{
    if (groupCount < 1)
        return;
    // Sized here directly, without the condition in resizeGroupButton, so the loop below can index
    // each group up to groupCount.
    groupButton.resize(size_t(groupCount + 1), 0);
    for (int g = 1; g <= groupCount; ++g)
        if (groupButton[size_t(g)] == 0)
            HighlightFirstButtonGroup(g, 0);
}

// --- faders ------------------------------------------------------------------------------------------------

int ButtonGroups::getGroupSubMaster(int group)
{
    if (group < 1 || group > MaxGroups)
        return 0;
    IniFile ini(settingFile());
    ini.load();
    Slot &s = groupState[size_t(group)];
    s.mode = ini.value(section(group), QStringLiteral("Mode"), Dimmer);
    const QString key = s.mode == Speed ? QStringLiteral("SubSpeed") : QStringLiteral("SubMaster");
    s.fader = std::clamp(int(number(ini.value(section(group), key, QStringLiteral("100")))), 0, 100);
    m_pages.ports().surfaces().setGroupSubMaster(group, s.fader);
    emit faderChanged(group);
    return s.fader;
}

void ButtonGroups::saveGroupSubMaster(int group)
{
    // The group number is not checked here; sldrDimmer_Scroll has done so before calling.
    const Slot &s = groupState[size_t(group)];
    const QString key = s.mode == Speed ? QStringLiteral("SubSpeed") : QStringLiteral("SubMaster");
    QString error;
    if (!IniFile::write(settingFile(), section(group), key, QString::number(s.fader), &error))
        message(QStringLiteral("error in dimming group:") + error);
}

void ButtonGroups::cmdFaderMode_Click(int group)
{
    if (group < 1 || group > MaxGroups)
        return;
    Slot &s = groupState[size_t(group)];
    if (s.mode == Dimmer)
        s.mode = Speed;
    else if (s.mode == Speed)
        s.mode = Dimmer;
    QString error;
    // The mode must be in the file before getGroupSubMaster runs, since that reads it back from
    // there to pick the level to show. If the write fails, the fader returns to the stored mode.
    if (!IniFile::write(settingFile(), section(group), QStringLiteral("Mode"), s.mode, &error))
        message(QStringLiteral("error in dimming group:") + error);
    getGroupSubMaster(group);
}

void ButtonGroups::sldrDimmer_Scroll(int group, int level)
{
    if (group < 1 || group > MaxGroups)
        return;
    Slot &s = groupState[size_t(group)];
    s.fader = std::clamp(level, 0, 100);
    PagePlaybackView &playbacks = m_pages.ports().playbacks();
    for (const auto &record : m_pages.shortcutCollection.entries()) {
        // Records are matched on the page as well as on the group, because group numbers repeat
        // from page to page.
        if (int(number(record->myButtonGroup)) != group || record->myPage != m_pages.currentPage)
            continue;
        const int p = record->myPlayback;
        // In speed mode the playback is first told not to use the sequence's own fade time, then
        // given the value derived from the fader. In the other case the level goes to the dimmer
        // unchanged.
        if (s.mode == Speed) {
            playbacks.setUseSequenceFadetime(p, false);
            playbacks.setFadeTimeSliderValue(p, PageGeometry::speedFadeValue(s.fader));
        } else {
            playbacks.setDimmerValue(s.fader, p, false);
        }
    }
    saveGroupSubMaster(group);
    emit faderChanged(group);
}

void ButtonGroups::adjustCurrentPageGroup(const QString &theGroup, int theValue)
{
    // Text that is not a number becomes group 0, which sldrDimmer_Scroll ignores.
    sldrDimmer_Scroll(int(number(theGroup)), theValue);
}

int ButtonGroups::getGroupSubMasterLevel(const clsSequence &button)
{
    // Asks the store by the button's own page, so it also answers for a button whose page is not
    // the one shown.
    return m_pages.store().groupSubMaster(button.myPage, int(number(button.myButtonGroup)));
}

void ButtonGroups::sldrGrandMaster_Scroll(int value)
{
    grandMaster = std::clamp(value, 0, 100);
    m_pages.ports().surfaces().setGrandMaster(grandMaster);
    emit grandMasterChanged(grandMaster);
}

// --- stepping and GO ---------------------------------------------------------------------------------------

// The button the group's highlight steps to from the highlighted one: the next (or previous) in its
// row, else the first of the row below (or the last of the row above); 0 when there is none. A group
// with nothing highlighted takes its first member.
int ButtonGroups::findSteppedButton(int group, bool forward)
{
    const std::vector<int> list = members(group);
    int found = 0;
    for (int i : list) {
        const int c = groupButton[size_t(group)];
        if (c == 0) {
            groupButton[size_t(group)] = lastSteppedButton[size_t(group)] = found = i;
        } else if (i != c && (forward ? PageGeometry::nextInRow(m_pages.button(c), m_pages.button(i))
                                      : PageGeometry::previousInRow(m_pages.button(c), m_pages.button(i)))) {
            lastSteppedButton[size_t(group)] = found = i;
            break;
        }
    }
    // Reached when the row offers no further button. Forward looks for a button in a row below at
    // the group's left edge, backward for one in a row above at the left position of its rightmost
    // member. With columns at 0, 1000 and 2000, stepping on from 2000 lands on the button at 0 one
    // row down.
    if (found == 0 && groupButton[size_t(group)] > 0) {
        const PageButtonState &c = m_pages.button(groupButton[size_t(group)]);
        const double edge = forward ? returnGroupLeft(group) : returnGroupRight(group);
        for (int j : list)
            if ((forward ? PageGeometry::rowBelow(c, m_pages.button(j)) : PageGeometry::rowAbove(c, m_pages.button(j)))
                && m_pages.button(j).left == edge) {
                lastSteppedButton[size_t(group)] = found = j;
                break;
            }
    }
    return found;
}

// Steps the highlight forward and returns the name of the button it lands on. Past the last button
// it wraps to the group's first one; an empty string means that the number is out of range or
// there is nothing to step to.
QString ButtonGroups::highlightNextButtonInGroup(int group)
{
    resizeGroupButton();
    if (group < 1 || group >= int(groupButton.size()))
        return {};
    if (const int found = findSteppedButton(group, true); found > 0) {
        moveHighlight(group, found, 5);
        return buttonName(found);
    }
    // Nothing has been stepped to in this group so far, so there is no end to wrap from.
    if (lastSteppedButton[size_t(group)] == 0)
        return {};
    HighlightFirstButtonGroup(group, 0);
    return groupButton[size_t(group)] > 0 ? buttonName(groupButton[size_t(group)]) : QString();
}

QString ButtonGroups::highlightPreviousButtonInGroup(int group)
{
    resizeGroupButton();
    if (group < 1 || group >= int(groupButton.size()))
        return {};
    if (const int found = findSteppedButton(group, false); found > 0) {
        moveHighlight(group, found, 5);
        return buttonName(found);
    }
    // Unlike the forward step this does not wrap: at the start of the group the highlight stays
    // put and the name of the button last stepped to is returned.
    const int last = lastSteppedButton[size_t(group)];
    return last == 0 ? QString() : buttonName(last);
}

// GO on a group acts on its highlighted button: one that is off is started as if clicked, while
// one already running with several steps fades on to its next step. Without a highlight nothing
// happens.
void ButtonGroups::pressGoFromSubmaster(int group, int crossFade, float overRideTime)
{
    const int b = highlighted(group);
    if (b <= 0)
        return;
    const QString name = buttonName(b);
    const QString tag = m_pages.button(b).tag;
    PagePlaybackView &playbacks = m_pages.ports().playbacks();
    if (tag == QLatin1String("off") || tag == QLatin1String("auto off") || tag == QLatin1String("multi off")) {
        m_pages.ports().triggers().cmdSequence_MouseUp(b, 1, crossFade, 0, 0);
        // Asked for after the press and not before, since the button was off until then. The
        // override time is applied when both it and crossFade are above 0; otherwise the override
        // is switched off for this playback.
        const int p = m_pages.getButtonPlayback(name);
        if (overRideTime > 0 && crossFade > 0)
            playbacks.setCurrentCrossfadeTime(p, overRideTime);
        else
            playbacks.setoverRideCrossFadeTimes(p, false);
        return;
    }
    const int p = m_pages.getButtonPlayback(name);
    // A button with no playback, or with a single step, has no next step to fade to and is left
    // alone.
    if (p > 0 && playbacks.getMaxSteps(p) > 1) {
        playbacks.fadeFromCurrentOverride(p, playbacks.theNextStep(p), overRideTime);
        playbacks.setoverRideCrossFadeTimes(p, overRideTime > 0);
    }
}
