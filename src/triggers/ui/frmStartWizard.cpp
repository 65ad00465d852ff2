/*
 * Builds a three-option chooser window and reports the picked option's number when Start is
 * pressed. One index ties it together: option i, its explanation and grid row i share it, and
 * choice() hands the same number to cmdStart_Click, which sends it out through startChosen. The
 * window closes itself on Start, so the signal is its last act.
 */
#include "triggers/ui/frmStartWizard.h"
#include "core/ui/ButtonPlus.h"
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

frmStartWizard::frmStartWizard(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmStartWizard"));
    // The window deletes itself when closed, so it must be created with new and no pointer to it
    // kept past close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Task"));
    // The order must match the header's Choice values, because the array index becomes the number
    // startChosen carries.
    static const char *const options[] = {"Sequence Button", "Multi Button", "Auto Pilot Button"};
    static const char *const explains[] = {
        "This option will allow the user to create a look or sequence of looks and create a button on the current "
        "page.",
        "This option will allow the user to create a button that activates multiple Sequence buttons at one time. ",
        "This option will allow the user to create a list of buttons that will automatically be pressed in order, "
        "automatically pressing the buttons every 32 or 64 beats."};
    auto *layout = new QGridLayout(this);
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optWizardType[size_t(i)] = new QRadioButton(QString::fromLatin1(options[i]), this);
        optWizardType[size_t(i)]->setObjectName(QStringLiteral("optWizardType%1").arg(i));
        group->addButton(optWizardType[size_t(i)], i);
        lblExplain[size_t(i)] = new QLabel(QString::fromLatin1(explains[i]), this);
        lblExplain[size_t(i)]->setObjectName(QStringLiteral("lblExplain%1").arg(i));
        lblExplain[size_t(i)]->setWordWrap(true);
        // A click on the text beside an option chooses it, as a click on its picture would.
        lblExplain[size_t(i)]->installEventFilter(this);
        layout->addWidget(optWizardType[size_t(i)], i, 0, Qt::AlignTop);
        layout->addWidget(lblExplain[size_t(i)], i, 1);
    }
    optWizardType[0]->setChecked(true);
    cmdStart = new ButtonPlus(this);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setText(QStringLiteral("Start"));
    cmdStart->setMinimumSize(90, 30);
    layout->addWidget(cmdStart, 3, 1, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    connect(cmdStart, &ButtonPlus::Click, this, &frmStartWizard::cmdStart_Click);
    resize(520, 260);
}

int frmStartWizard::choice() const
{
    for (int i = 0; i < 3; ++i)
        if (optWizardType[size_t(i)]->isChecked())
            return i;
    return -1;
}

// A number outside 0 to 2 leaves the selection as it was, so choice()'s -1 can be passed in
// harmlessly.
void frmStartWizard::choose(int option)
{
    if (option >= 0 && option < 3)
        optWizardType[size_t(option)]->setChecked(true);
}

// The chooser goes first, then the chosen wizard opens (the opener listens to startChosen).
void frmStartWizard::cmdStart_Click()
{
    const int option = choice();
    if (option < 0)
        return;
    // Deletion on close is deferred to the event loop, so the object still exists for the emit
    // below.
    close();
    emit startChosen(option);
}

bool frmStartWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 3; ++i)
            if (watched == lblExplain[size_t(i)])
                choose(i);
    // The release is passed on, not swallowed; whichever mouse button was released, the option is
    // chosen.
    return QWidget::eventFilter(watched, event);
}
