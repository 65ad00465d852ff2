/*
 * Shows and changes how a playback's sequence fades and starts, and saves the sequence under a
 * button name. The controls are built first and then filled from the query router. Crossfade edits
 * go to the command router as they are made, while the name, start method and save option wait for
 * Save Sequence. Settings go to whichever playback is current at that moment; the number given at
 * construction serves to find the sequence path and to fill the chaser box. A compact form shows
 * the crossfade part alone, and closing and destruction share one unload step that runs once.
 */
#include "programming/ui/sequenceProperties.h"
#include "core/NumberText.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "core/ui/ScrollPage.h"
#include "core/ui/WindowPlacement.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackQueryRouter.h"
#include "platform/Twips.h"
#include "programming/PlaybackProgramming.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace
{

const char *const GreyText = "color: rgb(128, 128, 128);";

// "00.00": at least two digits before the point and two after; a negative value keeps its sign.
QString twoByTwo(double value)
{
    // The width 5 counts the point and both decimals: 1.5 gives "01.50" and 100 gives "100.00".
    // The sign is left out here and put back below, since it would take one of the padded places.
    const QString digits = QString::asprintf("%05.2f", std::fabs(value));
    // A tiny negative such as -0.001 rounds to "00.00" and gets no minus sign.
    return value < 0 && digits != QLatin1String("00.00") ? QLatin1Char('-') + digits : digits;
}

// The plain text of a single: "1", "0.5".
QString singleText(float value)
{
    // Seven significant digits hide the noise of widening a float: 0.1f is about 0.10000000149 as
    // a double, yet shows as "0.1".
    return QString::number(double(value), 'g', 7);
}

} // namespace

sequenceProperties::sequenceProperties(PlaybackCommandRouter &commands, const PlaybackQueryRouter &queries,
                                       ShowModel &show, PlaybackProgramming &programming,
                                       ShowFileFlows *flows, HookRegistry &hooks, int playbackNumber,
                                       QWidget *parent)
    : QDialog(parent), playback(playbackNumber), m_commands(commands), m_queries(queries),
      m_programming(programming), m_flows(flows), m_topBar(hooks.slot<ShowTopBarHooks>()), m_show(show)
{
    setObjectName(QStringLiteral("sequenceProperties"));
    setWindowTitle(QStringLiteral("Sequence Properties"));
    setModal(false);
    // Form_Load writes into the controls, so they must exist before it runs.
    buildControls();
    Form_Load();
}

sequenceProperties::~sequenceProperties()
{
    // Covers a dialog destroyed without a close event, for example with its parent or after Save
    // has only hidden it. After a normal close the guard in Form_Unload makes this call do
    // nothing.
    Form_Unload();
}

bool sequenceProperties::managerMaximised() const
{
    // The manager window is looked up by object name among the parent's descendants, so renaming
    // that window breaks the link without a compile error. With no parent, or no such window, a
    // null pointer is passed on.
    const QWidget *window = parentWidget() ? parentWidget()->findChild<QWidget *>(QStringLiteral("frmPlayBackManager")) : nullptr;
    return WindowPlacement::isMaximised(window);
}

// --- controls --------------------------------------------------------------------------------------------

void sequenceProperties::buildControls()
{
    // The parts scroll on a small screen; the Save Sequence / Cancel row stays in sight under them.
    auto *body = new ScrollPage(*this);
    auto *layout = new QVBoxLayout(body->page());
    lblTitle = new QLabel(QStringLiteral("~Save Sequence Button~"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblTitle);
    txtButtonName = new QLineEdit(NameHint, this);
    txtButtonName->setObjectName(QStringLiteral("txtButtonName"));
    txtButtonName->setToolTip(QStringLiteral("Enter the Button Name Here"));
    // Without this filter the hint would not clear on a click or key, and Enter in the box would
    // not save on key release.
    txtButtonName->installEventFilter(this);
    layout->addWidget(txtButtonName);
    layout->addWidget(buildCrossfadePart());
    layout->addWidget(buildStartPart());
    layout->addWidget(buildSavePart());

    auto *buttons = new QHBoxLayout;
    saveButton = new QPushButton(QStringLiteral("Save Sequence"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Enter saves wherever the focus stands (a radio button just touched, a time box), as it does
    // from the name box.
    saveButton->setDefault(true);
    // Push buttons in a dialog are auto-default, so a focused Cancel would otherwise take Enter
    // away from Save Sequence.
    CancelButton->setAutoDefault(false);
    connect(saveButton, &QPushButton::clicked, this, &sequenceProperties::saveButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &sequenceProperties::CancelButton_Click);
    buttons->addWidget(saveButton);
    buttons->addWidget(CancelButton);
    buttons->setContentsMargins(9, 0, 9, 9);
    body->addBelow(buttons);
}

QWidget *sequenceProperties::buildCrossfadePart()
{
    auto *part = new QGroupBox(this);
    auto *grid = new QGridLayout(part);
    fadeInCheck = new QCheckBox(QStringLiteral("Cross Fade In/Out "), part);
    fadeInCheck->setObjectName(QStringLiteral("fadeInCheck"));
    // The signal is clicked, not toggled: setChecked calls from the code do not run the handler.
    // With toggled, Form_Load showing a stored state would send commands back, and an unticked
    // state would zero the stored times.
    connect(fadeInCheck, &QCheckBox::clicked, this, &sequenceProperties::fadeInCheck_MouseUp);
    grid->addWidget(fadeInCheck, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Crossfade Time"), part), 0, 2, 1, 3);

    // Adds an up and down pair of arrow buttons in one grid cell, both calling the same handler
    // with true or false. The inner lambda copies handler and up because it outlives this
    // function; capturing them by reference would leave it with dangling references.
    auto upDown = [&](int row, int column, const char *name, void (sequenceProperties::*handler)(bool)) {
        auto *box = new QVBoxLayout;
        for (bool up : {true, false}) {
            auto *b = new QToolButton(part);
            b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
            b->setObjectName(QString::fromLatin1(name) + (up ? QStringLiteral("Up") : QStringLiteral("Down")));
            connect(b, &QToolButton::clicked, this, [this, handler, up] { (this->*handler)(up); });
            box->addWidget(b);
        }
        grid->addLayout(box, row, column);
    };
    auto timeBox = [&](int row, const char *name, const QString &label) {
        auto *edit = new QLineEdit(QStringLiteral("01.00"), part);
        edit->setObjectName(QString::fromLatin1(name));
        grid->addWidget(new QLabel(label, part), row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    txtFadeInTimeValue = timeBox(1, "txtFadeInTimeValue", QStringLiteral("In"));
    upDown(1, 2, "upDnSec", &sequenceProperties::upDnSec_Click);
    upDown(1, 3, "upDnMilSec", &sequenceProperties::upDnMilSec_Click);
    txtFadeOutTime = timeBox(2, "txtFadeOutTime", QStringLiteral("Out"));
    upDown(2, 2, "udFadeOutSecond", &sequenceProperties::udFadeOutSecond_Click);
    upDown(2, 3, "upFadeoutFrame", &sequenceProperties::upFadeoutFrame_Click);
    grid->addWidget(new QLabel(QStringLiteral("ss"), part), 3, 2, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("mm"), part), 3, 3, Qt::AlignHCenter);
    // textChanged also fires when code sets the text, which is how the arrow buttons and Form_Load
    // reach applyCrossfadeTimes. The connections come after the boxes get their initial "01.00",
    // so that placeholder is not sent on creation.
    connect(txtFadeInTimeValue, &QLineEdit::textChanged, this, &sequenceProperties::txtFadeInTimeValue_Change);
    connect(txtFadeOutTime, &QLineEdit::textChanged, this, &sequenceProperties::txtFadeOutTime_Change);

    chkUseSeqqFadetime = new QCheckBox(QStringLiteral("Use Sequence Fadetime"), part);
    chkUseSeqqFadetime->setObjectName(QStringLiteral("chkUseSeqqFadetime"));
    chkUseMotionfade = new QCheckBox(QStringLiteral("Use Fade Scenes Setting"), part);
    chkUseMotionfade->setObjectName(QStringLiteral("chkUseMotionfade"));
    connect(chkUseMotionfade, &QCheckBox::clicked, this, &sequenceProperties::chkUseMotionfade_Click);
    grid->addWidget(chkUseSeqqFadetime, 4, 0, 1, 4);
    grid->addWidget(chkUseMotionfade, 5, 0, 1, 4);
    return part;
}

QWidget *sequenceProperties::buildStartPart()
{
    auto *part = new QGroupBox(this);
    auto *box = new QVBoxLayout(part);
    auto *label = new QLabel(QStringLiteral("Select the method that will start and control tempo for the Sequence "
                                            "when loaded from a Sequence Shortcut"),
                             part);
    label->setWordWrap(true);
    box->addWidget(label);
    auto *row = new QHBoxLayout;
    const QString names[] = {QStringLiteral("Auto Start"), QStringLiteral("Audio"), QStringLiteral("Manual Start")};
    // Index 0 is Auto Start, 1 Audio and 2 Manual Start; startCode and Form_Load rely on this
    // order. Radio buttons exclude each other within one parent, so this group and the save
    // options each keep a choice of their own.
    for (int i = 0; i < 3; ++i) {
        optPlayStart[i] = new QRadioButton(names[i], part);
        optPlayStart[i]->setObjectName(QStringLiteral("optPlayStart%1").arg(i));
        row->addWidget(optPlayStart[i]);
    }
    box->addLayout(row);
    return part;
}

QWidget *sequenceProperties::buildSavePart()
{
    auto *part = new QGroupBox(QStringLiteral("Save"), this);
    auto *grid = new QGridLayout(part);
    // The index of the chosen option is the mode number passed to saveSequence, so the order of
    // these names matters.
    const QString names[] = {QStringLiteral("Default"), QStringLiteral("Pan/Tilt Only"),
                             QStringLiteral("Color/Gobo Only")};
    for (int i = 0; i < 3; ++i) {
        optSaveOption[i] = new QRadioButton(names[i], part);
        optSaveOption[i]->setObjectName(QStringLiteral("optSaveOption%1").arg(i));
        grid->addWidget(optSaveOption[i], 0, i);
    }
    // Shown as they always were; nothing reads them.
    grid->addWidget(new QCheckBox(QStringLiteral("Use Inverse Setting"), part), 1, 0, 1, 2);
    grid->addWidget(new QCheckBox(QStringLiteral("Save With Current Chaser as Default"), part), 2, 0, 1, 2);
    txtDefaultChaser = new QLineEdit(QStringLiteral("1"), part);
    txtDefaultChaser->setObjectName(QStringLiteral("txtDefaultChaser"));
    txtDefaultChaser->setMaximumWidth(60);
    grid->addWidget(txtDefaultChaser, 1, 2);
    return part;
}

// --- loading and unloading ---------------------------------------------------------------------------------

int sequenceProperties::currentPlayback() const
{
    // Read afresh on each call, not kept: if another playback becomes current while this non-modal
    // dialog is open, later edits and the save go to that one.
    return m_show.currentPlayback;
}

void sequenceProperties::Form_Load()
{
    const int current = currentPlayback();
    fadeInCheck->setChecked(m_queries.getFadeInStatus(current));
    chkUseMotionfade->setChecked(m_queries.getUseMotionfade(current));
    chkUseSeqqFadetime->setChecked(true);
    // Passing false ticks nothing, so when the playback is not in go mode no start method is
    // selected until the operator picks one.
    optPlayStart[2]->setChecked(m_queries.returnGoMode(current));
    optSaveOption[0]->setChecked(true);
    txtDefaultChaser->setText(QString::number(playback));
    m_sequencePath = m_queries.getCurrentSequence(playback);
    if (m_sequencePath.isEmpty()) {
        txtButtonName->setText(NameHint);
        txtButtonName->setStyleSheet(QString::fromLatin1(GreyText));
    } else {
        txtButtonName->setText(libParsePath::parsePath(m_sequencePath, 4));
        // Remembers that a sequence was already loaded, which makes the first save skip
        // setFlashButton.
        m_alreadySaved = true;
    }
    // Both times are read before either box is filled, because filling a box can write back. With
    // the fade on and stored times 2 and 3, setting the In box sends 2 with the Out box's old 1,
    // then setting the Out box sends 2 and 3. Reading the second time after the first setText
    // would pick up the wrong value.
    float up = 0, down = 0;
    m_queries.getfadeInStatusfadeTimes(up, down, current);
    txtFadeInTimeValue->setText(singleText(up));
    txtFadeOutTime->setText(singleText(down));
}

void sequenceProperties::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before the commands below, so a second call, such as the destructor after closeEvent,
    // sends nothing twice.
    m_unloaded = true;
    // The compact form stores the fade-time use of the current playback on leaving; the full
    // dialog triggers the top bar's playback mode handler instead.
    if (FadeChangeMode && m_compact)
        m_commands.saveUseFadetime(currentPlayback());
    else if (!FadeChangeMode)
        m_topBar->cmdPlaybackMode_Click();
}

void sequenceProperties::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QDialog::closeEvent(event);
    // The dialog deletes itself once control returns to the event loop, so it must be created with
    // new, and its opener must not use the pointer after a close.
    deleteLater();
}

void sequenceProperties::showCompactForm()
{
    show();
    FadeChangeMode = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Changing a window flag hides a visible widget in Qt, so it has to be shown again.
    show();
    lblTitle->setText(QStringLiteral("Adjust Fade In/Fade Out times"));
    m_compact = true;
    // The group box that holds fadeInCheck stays; the start and save parts are hidden. The name
    // box and buttons are not inside a group box and are hidden one by one below.
    for (QWidget *w : findChildren<QGroupBox *>())
        w->setVisible(w == fadeInCheck->parentWidget());
    txtButtonName->hide();
    saveButton->hide();
    CancelButton->hide();
    resize(width(), Twips::toPixels(CompactHeightTwips));
}

// --- saving --------------------------------------------------------------------------------------------------

QString sequenceProperties::startCode() const
{
    // The codes do not follow the button order: Auto Start is "1", Manual Start "0" and Audio "2".
    // With none selected the result is an empty string.
    if (optPlayStart[0]->isChecked())
        return QStringLiteral("1");
    if (optPlayStart[2]->isChecked())
        return QStringLiteral("0");
    if (optPlayStart[1]->isChecked())
        return QStringLiteral("2");
    return {};
}

int sequenceProperties::saveMode() const
{
    for (int i = 0; i < 3; ++i)
        if (optSaveOption[i]->isChecked())
            return i;
    return 0;
}

// The typed name ("/" shows as "&" on a button), or for the hint "Sequence " and the number of the
// next button on the page, with a blank before it.

QString sequenceProperties::sequenceName() const
{
    // A typed "Wash/Spot" becomes "Wash&Spot". If the hint is still there and the page holds 4
    // buttons, the name is "Sequence  5", with two blanks because both pieces add one.
    const QString typed = txtButtonName->text().trimmed();
    if (typed != NameHint)
        return QString(typed).replace(QLatin1Char('/'), QLatin1Char('&'));
    return QStringLiteral("Sequence ") + QLatin1Char(' ') +
           QString::number(m_programming.pages().buttonCountOnCurrentPage() + 1);
}

// Gathers the choices, sends them to the playback commands, then updates the button page and the
// configuration. The dialog is hidden, not closed, so its controls can still be read below and the
// unload step waits for a later close or the destructor.
void sequenceProperties::saveButton_Click()
{
    const QString start = startCode();
    const int mode = saveMode();
    hide();
    // Taken once, before saving: a default name depends on the page's button count, which a save
    // may change, and the same name must go to both saveSequence and assignBrionneWing.
    const QString name = sequenceName();
    // A chaser number that is not a whole number stores no preferred playback.
    bool ok = false;
    const int target = txtDefaultChaser->text().trimmed().toInt(&ok);
    // "Use Sequence Fadetime" is what the file keeps: whether the sequence plays its recorded step
    // times when it is loaded again (a button press, a load) or runs on the fade-time slider.
    m_commands.setUseSequenceFadetime(currentPlayback(), chkUseSeqqFadetime->isChecked());
    m_commands.saveSequence(currentPlayback(), ok ? target : 0, start, mode, name);
    if (managerMaximised())
        m_topBar->cmdPlaybackMode_Click();
    // The flag is used up by one save: a sequence loaded with the dialog skips the flash the first
    // time, and a further save from the same dialog sets it.
    if (m_alreadySaved)
        m_alreadySaved = false;
    else
        m_programming.pages().setFlashButton(true);
    m_programming.pages().refreshCurrentPage();
    m_programming.pages().assignBrionneWing(name);
    // The flows pointer is optional; without it the sequence is saved but no configuration is
    // written.
    if (m_flows)
        m_flows->saveConfiguration(false, false, false);
}

void sequenceProperties::CancelButton_Click()
{
    // Goes through closeEvent and so through the unload step. Crossfade and motion-fade changes
    // were sent when they were made, and nothing here takes them back.
    close();
}

// --- the name box -----------------------------------------------------------------------------------------------

void sequenceProperties::txtButtonName_Touched()
{
    txtButtonName->setStyleSheet(QString());
    // Only the exact hint is removed, so clicking into a box with a real name keeps that name for
    // editing. The style is reset either way, ending the grey of the hint.
    if (txtButtonName->text() == NameHint)
        txtButtonName->clear();
}

bool sequenceProperties::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtButtonName) {
        // The filter runs before the line edit gets the event, so the hint is gone by the time the
        // first typed character is inserted.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            txtButtonName_Touched();
        // The name box saves as the key comes up; its press must not reach the default button too.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Handled here and not passed on; together with the swallowed press this makes one
                // Enter stroke in the name box save once.
                saveButton_Click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- crossfade --------------------------------------------------------------------------------------------------

void sequenceProperties::fadeInCheck_MouseUp()
{
    const int current = currentPlayback();
    if (fadeInCheck->isChecked()) {
        m_commands.setFadeInStatus(current, true);
        chkUseSeqqFadetime->setChecked(true);
    } else {
        m_commands.setFadeInStatus(current, false);
        // Switching off also sends 0 for both times and unticks "Use Sequence Fadetime"; the text
        // in the two time boxes stays as it was.
        m_commands.setfadeInStatusfadeTimes(0, 0, current);
        chkUseSeqqFadetime->setChecked(false);
    }
}

void sequenceProperties::chkUseMotionfade_Click()
{
    // Takes effect at once, unlike "Use Sequence Fadetime", which is read only when the sequence
    // is saved.
    m_commands.setUseMotionfade(currentPlayback(), chkUseMotionfade->isChecked());
}

// Both boxes ask the fade-in box: a fade-in time of 0 (or 5 minutes and more) applies nothing.
void sequenceProperties::applyCrossfadeTimes()
{
    const double in = NumberText::leadingNumber(txtFadeInTimeValue->text());
    // The limits are exclusive: 0.5 and 299.99 pass, 0 and 300 do not. While the fade box is
    // unticked, typing a time sends nothing.
    if (!(in > 0 && in < 300) || !fadeInCheck->isChecked())
        return;
    const int current = currentPlayback();
    // Both times travel together, so a change in one box also sends the other box's present value.
    m_commands.setfadeInStatusfadeTimes(float(in), float(NumberText::leadingNumber(txtFadeOutTime->text())),
                                        current);
    m_commands.setFadeInStatus(current, true);
    fadeInCheck->setChecked(true);
}

void sequenceProperties::txtFadeInTimeValue_Change()
{
    applyCrossfadeTimes();
}

void sequenceProperties::txtFadeOutTime_Change()
{
    applyCrossfadeTimes();
}

// s, the seconds in the first two characters, limits the step: seconds down only from 1 second,
// hundredths only below a minute.
void sequenceProperties::stepBox(QLineEdit *box, bool up, double amount, bool secondsStep)
{
    // For "01.50" this is 1, so a seconds step down is allowed and gives "00.50"; there it is 0
    // and another step down is ignored. Seconds up has no upper limit here.
    const double seconds = NumberText::leadingNumber(box->text().left(2));
    const bool acts = secondsStep ? (up || seconds >= 1) : seconds < 60;
    if (!acts)
        return;
    // The amount is added to the whole value, so hundredths carry over: "01.95" plus 0.05 becomes
    // "02.00". Setting the text fires textChanged, which sends the new time while the fade box is
    // ticked.
    box->setText(twoByTwo(NumberText::leadingNumber(box->text()) + (up ? amount : -amount)));
    fadeInCheck->setChecked(true);
}

void sequenceProperties::upDnSec_Click(bool up)
{
    stepBox(txtFadeInTimeValue, up, 1, true);
}

void sequenceProperties::upDnMilSec_Click(bool up)
{
    // One click moves five hundredths of a second, so twenty clicks make a full second.
    stepBox(txtFadeInTimeValue, up, 0.05, false);
}

void sequenceProperties::udFadeOutSecond_Click(bool up)
{
    // The same step rules as for the In box, but the new Out time is sent only while the In time
    // lies within its own limits.
    stepBox(txtFadeOutTime, up, 1, true);
}

void sequenceProperties::upFadeoutFrame_Click(bool up)
{
    stepBox(txtFadeOutTime, up, 0.05, false);
}
