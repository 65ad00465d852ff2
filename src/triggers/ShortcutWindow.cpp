/*
 * Runs a grid of sequence buttons whose captions, tool tips and colours are derived from the
 * show's table of sequence paths. Drops and arrangements change that table, mark the show as
 * changed and call Form_Load, which rebuilds the buttons from it. A left press resolves the
 * button's tool tip to a file, has the programming load it, recolours the grid and then passes the
 * sequence to the command router. Keypad digits collect in the caption until Enter or plus turns
 * the number into such a press.
 */
#include "triggers/ShortcutWindow.h"
#include "core/HookRegistry.h"
#include "core/MainState.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackQueryRouter.h"
#include "engine/SequenceFile.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "programming/PlaybackProgramming.h"
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <vector>

namespace {
const QString Windows = QStringLiteral("Windows");
const QString FontKey = QStringLiteral("ShortcutsFont");
const QString Shortcuts = QStringLiteral("Shortcuts");
const QString NumbersKey = QStringLiteral("ShowNumbers");
constexpr int SmallestFont = 1;
constexpr int LargestFont = 29;
constexpr int HighestChaserKey = 8;

// A stored size not above 0, or 30 and above, is taken as 10.
int fontFromText(const QString &text)
{
    // Text that is not a number converts to 0 and so gives 10 as well; 8.5 gives 8, as halves
    // round to even.
    const double f = text.trimmed().toDouble();
    return f <= 0 || f >= 30 ? 10 : int(roundHalfEven(f));
}

// The playback a file's first record names, as the arrangement by playback keys it (0 .. 8; other
// values and unreadable files 0).
int chaserKey(const QString &path)
{
    SequenceFile file;
    if (!QFileInfo(path).isFile() || !SequenceFile::read(path, file, nullptr))
        return 0;
    // Rounding comes before the range test: 8.4 counts as 8, but 8.6 becomes 9 and falls back to
    // 0.
    const double v = roundHalfEven(file.targetPlaybackValue());
    return v >= 0 && v <= HighestChaserKey ? int(v) : 0;
}
} // namespace

ShortcutWindow::ShortcutWindow(ShowModel &show, MainState &state, const PlaybackQueryRouter &queries,
                               PlaybackCommandRouter &commands, Prompter &prompter, HookRegistry &hooks,
                               QString dataRoot, QObject *parent)
    : QObject(parent), m_show(show), m_state(state), m_queries(queries), m_commands(commands), m_prompter(prompter),
      m_hooks(hooks), m_dataRoot(std::move(dataRoot))
{
    setObjectName(QStringLiteral("shortcutWindow"));
}

QString ShortcutWindow::sequencesFolder() const
{
    return Paths::resolveIn(m_dataRoot, QStringLiteral("Sequences"));
}

void ShortcutWindow::sequenceFolderNotShown(const QString &folder, const QString &reason)
{
    m_prompter.message(QStringLiteral("The Sequence Folder could not be shown: ") + reason +
                           QStringLiteral(". The sequence files to drag are in ") + folder + QLatin1Char('.'),
                       Prompter::Buttons::Ok, Prompter::Icon::Information);
}

// --- the table -----------------------------------------------------------------------------------------------

int ShortcutWindow::tableEntries() const
{
    return int(m_show.sequenceShortcutFiles.size());
}

// The table is shifted by one against the button numbers: button 1 reads entry 2, and index 0
// reaches the template's entry 1. An index outside the table reads as empty, so a short table
// leaves the later buttons unbound.
QString ShortcutWindow::binding(int index) const
{
    const int entry = index + 1;
    return entry >= 0 && entry < tableEntries() ? m_show.sequenceShortcutFiles[size_t(entry)].trimmed() : QString();
}

// The table keeps its size: a value for an index outside it is not stored.
void ShortcutWindow::setBinding(int index, const QString &value)
{
    const int entry = index + 1;
    if (entry >= 0 && entry < tableEntries())
        m_show.sequenceShortcutFiles[size_t(entry)] = value;
}

// --- load --------------------------------------------------------------------------------------------------

void ShortcutWindow::Form_Load()
{
    const QString ruz = Paths::resolveIn(m_dataRoot, QStringLiteral("ruz.ini"));
    // A missing entry gives size 8, while an unusable one gives 10.
    m_fontSize = fontFromText(IniFile::read(ruz, Windows, FontKey, QStringLiteral("8")));
    m_showNumbers = IniFile::read(ruz, Shortcuts, NumbersKey, QStringLiteral("0")).trimmed() == QLatin1String("1");
    for (int i = 1; i <= ButtonCount; ++i) {
        // Reset first, because refreshButton sets a colour just for bound buttons; an unbound one
        // would otherwise keep its earlier colour. Running marks go too, until
        // checkActivePlaybacks sets them again.
        m_buttons[size_t(i)].colour = TemplateColour;
        refreshButton(i);
    }
    emit fontSizeChanged(m_fontSize);
    emit reloaded();
}

// Caption and tool tip from the binding; a bound button turns orange.
void ShortcutWindow::refreshButton(int index)
{
    Button &b = m_buttons[size_t(index)];
    b.toolTip = binding(index);
    b.caption = QStringLiteral("Sequence ") + QString::number(index);
    if (b.toolTip.isEmpty())
        return;
    b.colour = BoundColour;
    // "Acts\Intro.v2.asq" becomes "Intro.v2": either slash ends the folder part and only the last
    // dot cuts. A name whose sole dot comes first stays whole. With numbers shown, button 5 reads
    // "5-Intro.v2".
    QString base = QString(b.toolTip).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        base.truncate(dot);
    b.caption = m_showNumbers ? QString::number(index) + QLatin1Char('-') + base : base;
}

// --- press -------------------------------------------------------------------------------------------------

void ShortcutWindow::ShortcutCommand_MouseDown(int index, int button, int shift, double x, double)
{
    // The code below indexes m_buttons without a further check, so this test has to come first.
    if (index < 1 || index > ButtonCount)
        return;
    // Button 2 without a modifier just selects the shortcut; with a modifier held it does nothing.
    if (button == 2 && shift == 0) {
        m_state.selectedShortcut = index;
        m_show.setShowChanged(true);
        return;
    }
    if (button == 1)
        pressLeft(index, x);
}

void ShortcutWindow::pressLeft(int index, double x)
{
    // The x position doubles as a marker: a press sent with NotFromMouse neither stops a running
    // schedule nor is recorded as an event.
    const bool fromMouse = x != NotFromMouse;
    SchedulerHooks &scheduler = m_hooks.get<SchedulerHooks>();
    if (m_show.currentPlayback > 0 && scheduler.scheduleRunning() && fromMouse)
        scheduler.stopSchedule();
    const QString toolTip = m_buttons[size_t(index)].toolTip;
    if (scheduler.myRecordMode() && fromMouse)
        scheduler.recordEvent(toolTip, QStringLiteral("Sequence"));
    const QString root = sequencesFolder();
    const QString path = Paths::resolveIn(root, toolTip);
    // A binding that leads outside the Sequences folder names no sequence of this console.
    if (toolTip.isEmpty() || !Paths::isInside(root, path) || !QFileInfo(path).isFile()) {
        m_prompter.message(MissingFile);
        m_state.selectedShortcut = index;
        // Without a programming object the table entry is emptied directly.
        if (m_programming)
            m_programming->removepath_Click(index);
        else
            setBinding(index, QString());
        // The button is reset by hand, since Form_Load would replace RemovedColour with the
        // template colour.
        m_buttons[size_t(index)].toolTip.clear();
        m_buttons[size_t(index)].caption = QStringLiteral("Sequence ") + QString::number(index);
        m_buttons[size_t(index)].colour = RemovedColour;
        emit buttonChanged(index);
        return;
    }
    // A result of 0 ends the press here, with the colours unchanged and the command router not
    // called.
    if (!m_programming || m_programming->loadSequenceFromShortcut(path) == 0)
        return;
    checkActivePlaybacks(toolTip);
    m_commands.checkForActivePlaybacks(m_show.currentPlayback, toolTip);
}

// Marks the buttons bound to theSequence while it runs. Among the others, one whose own sequence
// is still running keeps its colour, so several sequences can stay marked at once, and
// RemovedColour also stays.
void ShortcutWindow::checkActivePlaybacks(const QString &theSequence)
{
    const QString root = sequencesFolder();
    const auto running = [&](const QString &relative) {
        int playback = 0;
        const QString path = Paths::resolveIn(root, relative);
        return !relative.isEmpty() && m_queries.returnIfFilenameIsRunning(path, playback);
    };
    const bool sequenceRuns = running(theSequence);
    for (int i = 1; i <= ButtonCount; ++i) {
        Button &b = m_buttons[size_t(i)];
        const int before = b.colour;
        if (sequenceRuns && b.toolTip == theSequence)
            b.colour = RunningColour;
        else if (b.colour != RemovedColour && !running(b.toolTip))
            b.colour = BoundColour;
        // Signals just the buttons whose colour really changed, to spare needless redraws.
        if (b.colour != before)
            emit buttonChanged(i);
    }
}

// --- drop ----------------------------------------------------------------------------------------------------

QString ShortcutWindow::extractFolderAndSequence(const QString &fullPath, QString *error) const
{
    // Both paths are cleaned so that the prefix test compares like with like. The slash added to
    // the root keeps a neighbouring folder such as "Sequences2" from matching.
    const QString root = QDir::cleanPath(sequencesFolder());
    const QString path = QDir::cleanPath(Paths::normalise(fullPath));
    if (!path.startsWith(root + QLatin1Char('/')) || !Paths::isInside(root, path)) {
        if (error)
            *error = QStringLiteral("the file does not lie in the Sequences folder ") + root + QStringLiteral(": ") + fullPath;
        return {};
    }
    // A file "Acts/Intro.asq" below the root is stored as "Acts\Intro.asq"; the + 1 skips the
    // slash after the root.
    return path.mid(root.size() + 1).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

void ShortcutWindow::ShortcutCommand_OLEDragDrop(int index, const QStringList &paths)
{
    for (int k = 0; k < paths.size(); ++k) {
        // Files fill consecutive entries from the target button on: two dropped on button 4 go to
        // entries 5 and 6, which are buttons 4 and 5.
        const int entry = index + k + 1;
        if (entry >= tableEntries()) {
            m_prompter.message(QStringLiteral("Error in dropping file ") +
                               QStringLiteral("Subscript out of range: no shortcut entry ") + QString::number(entry));
            return;
        }
        // bindDropped indexes the table unchecked and relies on the range test above.
        bindDropped(entry, paths[k]);
    }
    m_show.setShowChanged(true);
    Form_Load();
}

void ShortcutWindow::bindDropped(int entry, const QString &path)
{
    // The suffix is compared in upper case, so ".asq" and ".Asq" pass too. A refused file leaves
    // its entry as it was, and the rest of the drop goes on.
    if (QLatin1Char('.') + QFileInfo(path).suffix().toUpper() != QLatin1String(".ASQ")) {
        m_prompter.message(WrongType);
        return;
    }
    QString error;
    const QString relative = extractFolderAndSequence(path, &error);
    if (relative.isEmpty()) {
        m_prompter.message(QStringLiteral("Error in dropping file ") + error);
        return;
    }
    m_show.sequenceShortcutFiles[size_t(entry)] = relative;
}

// --- arrangements --------------------------------------------------------------------------------------------

void ShortcutWindow::writeBack(const QStringList &bindings)
{
    // Closes gaps: a list of three fills buttons 1 to 3 and empties the others.
    for (int i = 1; i <= ButtonCount; ++i)
        setBinding(i, i <= bindings.size() ? bindings[i - 1] : QString());
    m_show.setShowChanged(true);
    Form_Load();
}

void ShortcutWindow::arrangeAlpha_Click()
{
    QStringList list;
    for (int entry = 1; entry < tableEntries(); ++entry) {
        const QString &value = m_show.sequenceShortcutFiles[size_t(entry)];
        if (!value.trimmed().isEmpty())
            list << value;
    }
    // Whole paths are compared, folder included, so "A\z.asq" comes before "B\a.asq". Paths that
    // differ just in case keep their present order.
    std::stable_sort(list.begin(), list.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The template's own entry goes with the others: entry 1 is left empty.
    setBinding(0, QString());
    writeBack(list);
}

void ShortcutWindow::arrangeChaser_Click()
{
    // One list per key, joined in key order, with button order kept inside each. Buttons 1 to 4
    // with keys 2, 0, 2, 1 end up in the order 2, 4, 1, 3.
    std::array<QStringList, HighestChaserKey + 1> byKey;
    const QString root = sequencesFolder();
    for (int i = 1; i <= ButtonCount; ++i) {
        const QString value = binding(i);
        if (value.isEmpty())
            continue;
        const QString path = Paths::resolveIn(root, value);
        // A binding outside the Sequences folder gets key 0 without its file being opened. The
        // unchecked table access holds because a non-empty binding proves that entry i + 1 exists.
        byKey[size_t(Paths::isInside(root, path) ? chaserKey(path) : 0)] << m_show.sequenceShortcutFiles[size_t(i + 1)];
    }
    QStringList ordered;
    for (const QStringList &group : byKey)
        ordered << group;
    writeBack(ordered);
}

// --- font and numbers ------------------------------------------------------------------------------------------

void ShortcutWindow::saveFontSize()
{
    IniFile::write(Paths::resolveIn(m_dataRoot, QStringLiteral("ruz.ini")), Windows, FontKey, QString::number(m_fontSize));
    emit fontSizeChanged(m_fontSize);
}

void ShortcutWindow::increseFont_Click()
{
    // Capped at 29, because a stored 30 would be read back as 10 at the next load.
    m_fontSize = std::min(m_fontSize + 1, LargestFont);
    saveFontSize();
}

void ShortcutWindow::reduceFont_Click()
{
    // Stops at 1 for the same reason: a stored 0 would also come back as 10.
    m_fontSize = std::max(m_fontSize - 1, SmallestFont);
    saveFontSize();
}

void ShortcutWindow::showSeqeuenceNumberClick_Click()
{
    m_showNumbers = !m_showNumbers;
    // Must be written before Form_Load, which reads the flag back from the file and would
    // otherwise undo the switch.
    IniFile::write(Paths::resolveIn(m_dataRoot, QStringLiteral("ruz.ini")), Shortcuts, NumbersKey,
                   m_showNumbers ? QStringLiteral("1") : QStringLiteral("0"));
    Form_Load();
}

// --- keypad entry ------------------------------------------------------------------------------------------------

void ShortcutWindow::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    emit captionChanged(m_caption);
}

int ShortcutWindow::captionNumber(bool *ok) const
{
    // An empty caption, like any other text that is no number, sets ok to false and gives 0.
    return m_caption.toInt(ok);
}

bool ShortcutWindow::keyGoesToCommands(int keyCode) const
{
    // Digits of both rows, Enter (13) and keypad plus (107) are held back from the commands.
    if ((keyCode >= 48 && keyCode <= 57) || (keyCode >= 96 && keyCode <= 105) || keyCode == 13 || keyCode == 107)
        return false;
    bool ok = false;
    const int number = captionNumber(&ok);
    // Other keys go to the commands unless the entry exceeds the channel count: with 512 channels
    // and 600 entered, the key comes to Form_KeyDown instead, which clears the entry.
    return !(ok && number > m_show.channelCount);
}

void ShortcutWindow::Form_KeyDown(int keyCode, int)
{
    // The resting title has to go first, or a digit would be appended to the word and the caption
    // would never be a number.
    if (m_caption == Shortcuts)
        setCaption(QString());
    bool ok = false;
    // The number as it stood before this key; a digit added below is counted from the next key on.
    const int number = captionNumber(&ok);
    if (keyCode >= 96 && keyCode <= 105) {
        // Keypad 7 has code 103, so 103 - 96 appends "7", and an entry of "1" becomes "17".
        setCaption(m_caption + QString::number(keyCode - 96));
    } else if (keyCode == 13 || (keyCode == 107 && (!ok || number < m_show.channelCount))) {
        // A caption that is not a number, or names no button, only clears the entry.
        setCaption(QString());
        // Uses the number read earlier, as the caption is already empty by now; the press then
        // runs as a plain left press.
        if (ok && number >= 1 && number <= ButtonCount)
            ShortcutCommand_MouseDown(number, 1, 0, 0, 0);
    } else if (ok && number > m_show.channelCount) {
        setCaption(QString());
    }
}
