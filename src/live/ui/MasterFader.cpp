/*
 * Puts a GrandMaster on the screen and sends the operator's input back to it. Slider, time box and
 * button signals go to the master; its changed signal calls showMaster, which copies the fader
 * value, fade time and button caption into the controls. showMaster and the change handlers share
 * m_showing, which keeps that copy from returning to the master as input. Closing goes through a
 * question, and the master hears of it only once the answer is Yes.
 */
#include "live/ui/MasterFader.h"
#include "core/Console.h"
#include "core/ProgramExit.h"
#include "core/ui/CloseBox.h"
#include "core/ui/FormPosition.h"
#include "core/ui/VSlider.h"
#include "live/GrandMaster.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

MasterFader::MasterFader(const Console &console, GrandMaster &master, Prompter &prompter,
                         WindowPositionStore &positions, QMenu *groups, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_console(console), m_master(master), m_prompter(prompter), m_positions(positions), m_groups(groups),
      m_fader(new VSlider(this)), m_function(new QComboBox(this)), m_seconds(new QSpinBox(this)),
      m_hundredths(new QSpinBox(this)), m_button(new QPushButton(this)),
      m_useGroups(new QCheckBox(QStringLiteral("   Selected Fixtures Only"), this))
{
    setObjectName(QStringLiteral("MasterFader"));
    setWindowTitle(Caption);
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    back.setColor(QPalette::WindowText, Qt::white);
    setPalette(back);
    m_fader->setObjectName(QStringLiteral("sldrDimmer"));
    m_fader->setRange(0, 100);
    // Set before the signals are connected, so this starting value does not reach the master;
    // showMaster replaces it at the end of the constructor.
    m_fader->setValue(100);
    m_fader->setMinimumSize(Twips::toPixels(500), Twips::toPixels(2400));
    m_function->setObjectName(QStringLiteral("Combo1"));
    m_function->addItems({QStringLiteral("intensity"), QStringLiteral("dimmer"), QStringLiteral("shutter"),
                          QStringLiteral("color"), QStringLiteral("gobo"), QStringLiteral("focus")});
    m_function->setCurrentText(QStringLiteral("dimmer"));
    m_seconds->setObjectName(QStringLiteral("dtTimepickerSeconds"));
    m_seconds->setRange(0, 59);
    m_hundredths->setObjectName(QStringLiteral("dtTimepickerHundredths"));
    m_hundredths->setRange(0, 99);
    m_hundredths->setDisplayIntegerBase(10);
    m_button->setObjectName(QStringLiteral("cmdFadeOut"));
    m_useGroups->setObjectName(QStringLiteral("chkUseGroups"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_fader, 0, 0, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("channel function"), this), 0, 1, 1, 2);
    grid->addWidget(m_function, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("ss:ms"), this), 2, 1, 1, 2);
    grid->addWidget(m_seconds, 3, 1);
    grid->addWidget(m_hundredths, 3, 2);
    grid->addWidget(m_button, 4, 1, 1, 2);
    grid->addWidget(m_useGroups, 5, 1, 1, 2);

    // showMaster moves the slider too. Without the flag, showing the master's value would count as
    // a move by the operator.
    connect(m_fader, &Fader::Change, this, [this](int value) {
        if (!m_showing)
            m_master.sldrDimmer_Change(value);
    });
    connect(m_fader, &Fader::MouseDown, &m_master, &GrandMaster::sldrDimmer_MouseDown);
    connect(m_fader, &Fader::MouseUp, &m_master, &GrandMaster::sldrDimmer_MouseUp);
    connect(m_function, &QComboBox::currentTextChanged, this, [this](const QString &text) { m_master.function = text; });
    // Both boxes share this handler, since the master takes the two values together. showMaster
    // sets one box after the other: going from 2:50 to 3:00, the seconds' signal would send 3:50
    // to the master if the flag did not stop it.
    const auto timeChanged = [this] {
        if (!m_showing)
            m_master.setFadeTime(m_seconds->value(), m_hundredths->value());
    };
    connect(m_seconds, &QSpinBox::valueChanged, this, timeChanged);
    connect(m_hundredths, &QSpinBox::valueChanged, this, timeChanged);
    connect(m_button, &QPushButton::clicked, &m_master, &GrandMaster::cmdFadeOut_Click);
    connect(&m_master, &GrandMaster::changed, this, &MasterFader::showMaster);
    // The list got its "dimmer" before its signal was connected, so the first function is handed
    // over by hand.
    m_master.function = m_function->currentText();
    CloseBox::add(this);
    showMaster();
    saveOrRestoreFormPosition(this, QStringLiteral("GET"), QString(), &m_positions);
}

void MasterFader::showMaster()
{
    // Qt delivers these signals inside setValue, so the flag has to stay up until the last setter
    // has returned.
    m_showing = true;
    m_fader->setValue(m_master.faderValue());
    m_button->setText(m_master.buttonCaption());
    m_seconds->setValue(m_master.fadeSeconds());
    m_hundredths->setValue(m_master.fadeHundredths());
    m_showing = false;
}

// Only the pair of coordinates marks a parked window: at 45000 twips across and 0 down the
// position is still saved.
void MasterFader::savePosition()
{
    // A window parked out of sight keeps no place.
    if (Twips::fromPixels(x()) != 45000 || Twips::fromPixels(y()) != 45000)
        saveOrRestoreFormPosition(this, QStringLiteral("SET"), QString(), &m_positions);
}

void MasterFader::closeEvent(QCloseEvent *event)
{
    // The console's exit unloads every window once the operator said Yes to quitting: a question
    // now would keep the program waiting, and a No would keep it alive.
    const bool ending = ProgramExit::underWay(m_console);
    // While the console is ending, the prompter is not called at all.
    const Prompter::Answer answer =
        ending ? Prompter::Answer::Yes : m_prompter.message(CloseQuestion, Prompter::Buttons::YesNo);
    // Saved before the answer is looked at, so the position is kept after a No as well.
    savePosition();
    // An answer other than Yes keeps the window open: ignoring the event makes Qt drop the close,
    // and the master is not told.
    if (answer != Prompter::Answer::Yes) {
        event->ignore();
        return;
    }
    m_master.closeConfirmed();
    QWidget::closeEvent(event);
}

void MasterFader::changeEvent(QEvent *event)
{
    // Qt sends ActivationChange both when a window gains the focus and when it loses it;
    // isActiveWindow picks out the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_master.Form_Activate();
    QWidget::changeEvent(event);
}

void MasterFader::mousePressEvent(QMouseEvent *event)
{
    // A right click with Shift, Ctrl or Alt held opens nothing, and neither does a window made
    // without a groups menu.
    if (event->button() == Qt::RightButton && event->modifiers() == Qt::NoModifier && m_groups)
        m_groups->popup(event->globalPosition().toPoint());
    QWidget::mousePressEvent(event);
}
