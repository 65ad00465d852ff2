/*
 * Edits one step's command as a type number, two parameters and a note, and writes it back as one
 * string. The constructor settles which playback and step are meant, builds the controls, then
 * fills them from the stored string through StepCommandFields::split. Choosing a type only changes
 * labels and file dialog settings; nothing reaches the playback until cmdSave_Click composes the
 * fields and closes the window. Closing, with or without a save, refreshes the playback's display.
 */
#include "programming/ui/frmCommandViewer.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "engine/PlaybackCommandRouter.h"
#include "platform/DialogFilter.h"
#include "platform/Prompter.h"
#include "programming/MediaFileFilter.h"
#include "programming/StepCommandFields.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace
{
const QString NotApplicable = QStringLiteral("Not Aplicable");
const QString Volume = QStringLiteral("Volume");
// Both constants are positions in commandTypes(), so they must move with the list: 3 is
// "Load/Start Sequence" and 9 is "None".
constexpr int LoadStartSequence = 3;
constexpr int ClearsParameters = 9;
} // namespace

// A type's position in this list is the number stored in the step, so the order is part of the
// stored format. An entry put in the middle would change the meaning of steps already stored; a
// new one belongs at the end, with the array size raised in the header as well.
const std::array<QString, 18> &frmCommandViewer::commandTypes()
{
    static const std::array<QString, 18> types = {
        QStringLiteral("Stop Sequence"),     QStringLiteral("Start Sequence"),     QStringLiteral("Pause Sequence"),
        QStringLiteral("Load/Start Sequence"), QStringLiteral("Go to Step"),       QStringLiteral("Start Schedule"),
        QStringLiteral("Load Media"),        QStringLiteral("Start Media"),        QStringLiteral("Load and Start Media"),
        QStringLiteral("None"),              QStringLiteral("Multi Color EQ"),     QStringLiteral("Normal EQ"),
        QStringLiteral("Upside Down EQ"),    QStringLiteral("Random Frequency"),   QStringLiteral("Color Frequency"),
        QStringLiteral("Color Flash"),       QStringLiteral("Random Color Flash"), QStringLiteral("Level Meter")};
    return types;
}

frmCommandViewer::frmCommandViewer(PlaybackCommandRouter &commands, const PlaybackQueries &queries,
                                   const ShowModel &show, Prompter &prompter,
                                   std::function<QString()> sequenceFolder, QString programFolder,
                                   QWidget *parent, Target target)
    : QWidget(parent, Qt::Window), m_commands(commands), m_queries(queries), m_prompter(prompter),
      m_sequenceFolder(std::move(sequenceFolder)), m_programFolder(std::move(programFolder)), m_target(target)
{
    // The playback is settled before the step, because the step query below needs the real
    // playback number.
    if (m_target.playback <= 0)
        m_target.playback = show.currentPlayback;
    // Step 0 would mean "the current step" again at save time; an empty playback keeps 0 and so
    // records its first step.
    if (m_target.step <= 0)
        m_target.step = std::max(m_queries.thecurrentStep(m_target.playback), 0);
    setObjectName(QStringLiteral("frmCommandViewer"));
    setWindowTitle(Caption);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    Form_Load();
}

void frmCommandViewer::buildControls()
{
    auto *grid = new QGridLayout(this);
    // The step is taken when the editor opens and a running chase moves on meanwhile: the editor
    // says which step its save goes to.
    lblStep = new QLabel(this);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    lblCommnadtype = new QLabel(QStringLiteral("Command"), this);
    cmboCommandType = new QComboBox(this);
    cmboCommandType->setPlaceholderText(QStringLiteral("Select Event Type"));
    lblParam1 = new QLabel(QStringLiteral("Parameter One"), this);
    txtParamOne = new QLineEdit(this);
    cmdOpenFile = new QPushButton(QStringLiteral("..."), this);
    lblParam2 = new QLabel(QStringLiteral("Parameter Two"), this);
    txtParam2 = new QLineEdit(this);
    Label2 = new QLabel(QStringLiteral("Scene Notes"), this);
    txtNotes = new QLineEdit(this);
    cmdSave = new QPushButton(QStringLiteral("Save Settings"), this);
    grid->addWidget(lblStep, 0, 0, 1, 3);
    grid->addWidget(lblCommnadtype, 1, 0);
    grid->addWidget(cmboCommandType, 1, 1, 1, 2);
    grid->addWidget(lblParam1, 2, 0);
    grid->addWidget(txtParamOne, 2, 1);
    grid->addWidget(cmdOpenFile, 2, 2);
    grid->addWidget(lblParam2, 3, 0);
    grid->addWidget(txtParam2, 3, 1, 1, 2);
    grid->addWidget(Label2, 4, 0);
    grid->addWidget(txtNotes, 4, 1, 1, 2);
    grid->addWidget(cmdSave, 5, 1, 1, 2);
    // textEdited reports only what the user types or pastes, not setText, so refuseComma can
    // rewrite the box without calling itself. Text set by the program passes this check by, which
    // is why cmdSave_Click looks for commas again.
    for (QLineEdit *box : {txtParamOne, txtParam2, txtNotes})
        connect(box, &QLineEdit::textEdited, this, [this, box] { refuseComma(box); });
    // activated comes only from a choice by the user, so filling the list in Form_Load does not
    // drop the unlisted type. Once the user picks an entry, that entry is what a save writes.
    connect(cmboCommandType, &QComboBox::activated, this, [this] {
        m_unlistedType.reset();
        setupForm();
    });
    connect(cmdOpenFile, &QPushButton::clicked, this, &frmCommandViewer::cmdOpenFile_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmCommandViewer::cmdSave_Click);
}

QString frmCommandViewer::stepText() const
{
    // Step 0 (a playback not started) saves into step 1, recording it when the playback is empty.
    return QStringLiteral("Playback %1, Step %2 of %3")
        .arg(playback())
        .arg(std::max(m_target.step, 1))
        .arg(std::max(m_queries.getMaxSteps(playback()), 1));
}

// Runs once, after buildControls, since it writes into the controls made there.
void frmCommandViewer::Form_Load()
{
    lblStep->setText(stepText());
    for (const QString &type : commandTypes())
        cmboCommandType->addItem(type);
    const StepCommandFields f =
        StepCommandFields::split(m_queries.getSceneStringLong(playback(), m_target.step));
    const int type = roundToIntClamped<int32_t>(NumberText::leadingNumber(f.type));
    // A number outside the list leaves the combo box empty and is kept aside: a stored 25 gives
    // index -1 and m_unlistedType 25. A stored -1 needs no keeping, as the empty combo box already
    // yields -1 when saving.
    if (type >= 0 && type < int(commandTypes().size())) {
        cmboCommandType->setCurrentIndex(type);
    } else {
        cmboCommandType->setCurrentIndex(-1);
        if (type != -1)
            m_unlistedType = type;
    }
    // The labels are set before the texts because setupForm empties both parameter boxes for
    // "None"; in the other order the stored parameters of such a step would be lost on opening.
    setupForm();
    txtParamOne->setText(f.parameter1);
    txtParam2->setText(f.parameter2);
    txtNotes->setText(f.notes);
}

// Works from the combo box index alone. With nothing selected (-1) the labels stay as they are,
// and the types from 10 to 17 share the two general labels.
void frmCommandViewer::setupForm()
{
    const int type = cmboCommandType->currentIndex();
    const auto labels = [this](const QString &one, const QString &two) {
        lblParam1->setText(one);
        lblParam2->setText(two);
    };
    switch (type) {
    case 0: labels(NotApplicable, QStringLiteral("Playback to Stop")); break;
    case 1: labels(NotApplicable, QStringLiteral("Playback Number To Start")); break;
    case 2: labels(NotApplicable, QStringLiteral("Playback Number To Pause")); break;
    case 3:
        labels(QStringLiteral("Sequence FileName"), QStringLiteral("Playback To Execute On"));
        dialogFileName = QStringLiteral("*.ASQ");
        dialogFilter = QStringLiteral("ASQ");
        break;
    case 4: labels(NotApplicable, QStringLiteral("Step Number to GO To")); break;
    case 5:
        labels(QStringLiteral("Schedule FileName"), Volume);
        dialogFileName = QStringLiteral("*.asc");
        dialogFilter = QStringLiteral("asc");
        break;
    case 6:
        labels(QStringLiteral("Load Media FileName"), Volume);
        dialogFilter = MediaFileFilter;
        break;
    case 7: labels(NotApplicable, Volume); break;
    case 8:
        labels(QStringLiteral("Media FileName"), Volume);
        dialogFilter = MediaFileFilter;
        break;
    case ClearsParameters:
        txtParamOne->clear();
        txtParam2->clear();
        break;
    default:
        if (type > ClearsParameters)
            labels(QStringLiteral("Parameter 1"), QStringLiteral("Parameter 2"));
        break;
    }
}

void frmCommandViewer::refuseComma(QLineEdit *box)
{
    QString text = box->text();
    if (!text.contains(QLatin1Char(',')))
        return;
    // The cursor moves back by the number of commas removed to its left, so typing goes on at the
    // same place. With "ab,c" and the cursor at 3, one comma lies before it and it lands at 2,
    // after the "b".
    const int cursor = box->cursorPosition() - int(text.left(box->cursorPosition()).count(QLatin1Char(',')));
    text.remove(QLatin1Char(','));
    box->setText(text);
    box->setCursorPosition(cursor);
    m_prompter.message(CommaRefused, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

void frmCommandViewer::cmdOpenFile_Click()
{
    QString folder = m_programFolder;
    if (cmboCommandType->currentIndex() == LoadStartSequence) {
        dialogFilter = QStringLiteral("*.ASQ");
        // The folder is asked for at each click, not kept from opening, so a later change of the
        // sequence folder is followed. Without a callback the program folder serves.
        folder = m_sequenceFolder ? m_sequenceFolder() : m_programFolder;
    }
    // Cancel keeps what the box holds.
    const std::optional<QString> chosen = m_prompter.openFileName(QString(), folder, DialogFilter::toQt(dialogFilter));
    if (!chosen)
        return;
    // A path is refused whole, not stripped as typed text is: without its comma it would name a
    // different file.
    if (chosen->contains(QLatin1Char(','))) {
        m_prompter.message(CommaRefused, Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return;
    }
    txtParamOne->setText(*chosen);
}

void frmCommandViewer::cmdSave_Click()
{
    for (QLineEdit *box : {txtParamOne, txtParam2, txtNotes})
        if (box->text().contains(QLatin1Char(','))) {
            m_prompter.message(CommaRefused, Prompter::Buttons::Ok, Prompter::Icon::Warning);
            return;
        }
    // The kept number goes before the combo box index, so a step with a type of 25 can have its
    // note changed and still be stored as 25.
    const int type = m_unlistedType.value_or(cmboCommandType->currentIndex());
    const QString command = StepCommandFields::compose(type, txtParamOne->text(), txtParam2->text(), txtNotes->text());
    // The step fixed at opening is passed along, so a chase that has moved on does not redirect
    // the save. Storing comes before close(), whose closeEvent then refreshes the display with the
    // new command.
    m_commands.setSceneStringLong(playback(), command, m_target.step);
    close();
}

void frmCommandViewer::closeEvent(QCloseEvent *event)
{
    m_commands.updateDisplayData(playback());
    event->accept();
}
