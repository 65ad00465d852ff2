/*
 * Holds what the assignment dialog shows and turns it into calls on ShortcutBindings.
 * setParamaters must come first, then Form_Load, which derives labels, boxes and captions from the
 * texts handed over. Keys and MIDI messages then change only the labels, except that a
 * control-wing message is saved at once. Save and Delete work from the labels for the new binding
 * and from m_current for the one the dialog opened with.
 */
#include "triggers/ShortcutAssignment.h"
#include "platform/Prompter.h"
#include "triggers/ShortcutBindings.h"

bool ShortcutAssignment::controlWing() const
{
    return m_bindings.controlWing();
}

void ShortcutAssignment::setParamaters(const QString &theShortcutName, const QString &theCurrentPage,
                                       const QString &theCurrentShortcut, const QString &theMyMode,
                                       const QString &latch, const QString &proportional)
{
    m_name = theShortcutName;
    m_page = theCurrentPage;
    m_current = theCurrentShortcut;
    m_mode = theMyMode;
    m_latch = latch;
    m_proportional = proportional;
}

void ShortcutAssignment::Form_Load()
{
    // A shift still held, or an overwrite agreed to in an earlier showing, must not carry over
    // into this one.
    m_shift = {};
    m_overwrite.clear();
    latchChecked = true;
    bumpChecked = false;
    proportionalChecked = false;
    keyFontSize = 0;
    lblNote = lblChannel = QString();
    lblSequenceName = m_name.isEmpty() ? m_page : m_name;
    if (midiMode())
        layoutMidi();
    else
        layoutKeyboard();
    // This has to follow the layout call, which sets the caption for the mode.
    instructions = caption;
}

void ShortcutAssignment::setBoxesFromLatch()
{
    // A target without a stored flag keeps the state Form_Load set: Latch on, Bump off.
    if (m_latch.isEmpty())
        return;
    latchChecked = m_latch == QLatin1String("1");
    bumpChecked = !latchChecked;
}

void ShortcutAssignment::layoutKeyboard()
{
    proportionalVisible = false;
    keyVisible = true;
    noteVisible = false;
    boxesVisible = true;
    lblKey = m_current;
    setBoxesFromLatch();
    caption = QStringLiteral("Press The Key");
    saveCaption = QStringLiteral("Save Keyboard Shortcut");
    deleteCaption = QStringLiteral("Delete Keyboard Shortcut");
}

void ShortcutAssignment::layoutMidi()
{
    proportionalVisible = true;
    // An empty or non-numeric text converts to 0 and leaves the box clear.
    proportionalChecked = m_proportional.trimmed().toInt() != 0;
    keyVisible = false;
    lblNote = ShortcutNames::midiField(m_current, 1);
    lblChannel = ShortcutNames::midiField(m_current, 2);
    if (!controlWing()) {
        boxesVisible = false;
        noteVisible = true;
        caption = QStringLiteral("Press The MIDI Note");
        saveCaption = QStringLiteral("Save MIDI Shortcut");
        deleteCaption = QStringLiteral("Delete MIDI Shortcut");
        return;
    }
    const QString shown = lblNote + QLatin1Char(',') + lblChannel;
    const QString wingName = ShortcutNames::wingKeyName(shown);
    // Latch and Bump are offered only for a named wing key with a note below 16 and a stored flag:
    // note 15 can show them, note 16 cannot.
    boxesVisible = lblNote.toInt() < 16 && !wingName.isEmpty() && !m_latch.isEmpty();
    if (boxesVisible)
        setBoxesFromLatch();
    noteVisible = false;
    keyVisible = true;
    lblKey = wingName;
    caption = QStringLiteral("Press The Assignable Button or Move the Fader On the Control Wing");
    saveCaption = QStringLiteral("Save Assignment");
    deleteCaption = QStringLiteral("Delete Assignment");
}

bool ShortcutAssignment::keyDown(int keyCode)
{
    if (midiMode())
        return false;
    const QString key = ShortcutNames::keyName(keyCode);
    if (key.isEmpty())
        return false;
    // The lookup covers the current page only, so a key used by a button on another page raises no
    // question.
    const QString holder = m_bindings.returnIfShortcutIsAssigned(key);
    if (!holder.isEmpty() && holder != m_name) {
        emit beforeQuestion();
        const auto answer = m_prompter.message(QStringLiteral(" Would you like to overwrite, ") + key +
                                                   QStringLiteral(" is assigned to ") + holder,
                                               Prompter::Buttons::YesNo, Prompter::Icon::Question);
        if (answer != Prompter::Answer::Yes)
            return false;
    }
    // Set anew for each key taken. If the operator agrees to take F1 from another button and then
    // presses a free F2, this becomes empty and the other button keeps F1 at Save. The target
    // itself is never noted here, as saveKeyboard removes its old key anyway.
    m_overwrite = holder == m_name ? QString() : holder;
    keyFontSize = 22;
    lblKey = key;
    return true;
}

bool ShortcutAssignment::recieveMidi(int note, int channel, int velocity)
{
    // This runs before the mode check so that m_shift sees every message, even those a keyboard
    // assignment then ignores.
    channel = m_shift.normalise(note, channel, velocity);
    if (!midiMode())
        return false;
    showMidi(note, channel);
    if (!controlWing())
        return false;
    // The labels already show the refused message at this point, but nothing has been written.
    if (!ShortcutNames::isAssignableWingKey(note, channel) && !ShortcutNames::isWingFaderRange(note, channel)) {
        instructions = CannotAssign;
        return false;
    }
    // On the wing, learning and saving are one step. A failed save answers false, and then no
    // button is positioned either.
    if (!cmdSaveShortcut_Click())
        return false;
    emit autoAssignPosition(m_name);
    m_shift.held = false;
    return true;
}

void ShortcutAssignment::showMidi(int note, int channel)
{
    lblNote = QString::number(note);
    lblChannel = QString::number(channel);
    if (!controlWing())
        return;
    // A message without a wing name still sets the note and channel labels; lblKey keeps its
    // earlier text.
    const QString wingName = ShortcutNames::wingKeyName(ShortcutNames::midiName(note, channel));
    if (wingName.isEmpty())
        return;
    lblKey = wingName;
    keyVisible = true;
    noteVisible = false;
}

bool ShortcutAssignment::written()
{
    // Taking the failure also clears it, so the same error is not reported again after the next
    // press.
    const QString failure = m_bindings.takeFailure();
    if (failure.isEmpty())
        return true;
    m_prompter.message(NotSaved + failure);
    return false;
}

bool ShortcutAssignment::cmdSaveShortcut_Click()
{
    m_bindings.takeFailure(); // what went wrong before this press is not its failure
    if (!midiMode()) {
        saveKeyboard();
        return written();
    }
    // midiAssign takes this text by reference and may replace it with the stored binding. The copy
    // keeps m_current as the dialog was opened.
    QString current = m_current;
    m_bindings.midiAssign(current, m_name, lblChannel, lblNote, proportionalChecked ? 1 : 0, latchChecked ? 1 : 0);
    return written();
}

void ShortcutAssignment::saveKeyboard()
{
    // With no key shown nothing is written, and Save still answers true because no failure was
    // recorded.
    const QString key = lblKey.trimmed();
    if (key.isEmpty())
        return;
    // The removals come before assignKey, which writes the new entries; run afterwards, they could
    // delete what was just saved when the target keeps its key.
    if (!m_overwrite.isEmpty())
        m_bindings.deleteKeyboardShortcut(m_overwrite);
    // The target's own old key goes only now that the new one is saved.
    if (!m_name.isEmpty())
        m_bindings.deleteKeyboardShortcut(m_name);
    else if (ShortcutNames::isKeyName(m_current) && m_current.compare(key, Qt::CaseInsensitive) != 0)
        m_bindings.deleteKey(m_current, {});
    m_bindings.assignKey(key, m_name, latchChecked);
}

bool ShortcutAssignment::cmdDeleteShortcut_Click()
{
    m_bindings.takeFailure();
    if (!midiMode()) {
        deleteKeyboard();
        return written();
    }
    // Opened with "20,1" and then taught "21,1", the dialog removes both for this target. When the
    // two texts match, the single call below does it.
    const QString shown = lblNote + QLatin1Char(',') + lblChannel;
    if (m_current != shown && !m_current.isEmpty())
        m_bindings.deleteMidi(m_current, m_name);
    m_bindings.deleteMidi(shown, m_name);
    return written();
}

// The key shown goes; so does the target's stored key when another one was learnt meanwhile. Only
// entries that belong to the target are removed.
void ShortcutAssignment::deleteKeyboard()
{
    const QString shown = lblKey.trimmed();
    if (ShortcutNames::isKeyName(m_current) && m_current.compare(shown, Qt::CaseInsensitive) != 0)
        m_bindings.deleteKey(m_current, m_name);
    m_bindings.deleteKey(shown, m_name);
}

void ShortcutAssignment::chkBumpLatch_Click(int index, bool checked)
{
    if (index == 0)
        latchChecked = checked;
    else
        bumpChecked = checked;
    // Both boxes can end up clear. Save then stores latch 0, because it reads latchChecked alone.
    if (checked && index == 0)
        bumpChecked = false;
    else if (checked)
        latchChecked = false;
}
