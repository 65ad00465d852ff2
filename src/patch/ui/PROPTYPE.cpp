/*
 * Shows one channel's properties in a tool window and sends the operator's changes to a
 * ChannelProperties model. Clicks and Enter call the model directly, while showFor() and
 * updatePropWindow() bring its values back. Both read the model inside an EngineLock::EnginePart
 * and release it before they start their own EngineLock::WindowWork to fill the widgets. The
 * model's caption tells which channel to read again when the window is activated.
 */
#include "patch/ui/PROPTYPE.h"
#include "core/ui/FormPosition.h"
#include "platform/EngineLock.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Nothing here asks for deletion on close, so closing hides the window and showFor() can bring the
// same one back for another channel. The stored position is therefore read in showFor() and not
// here.
PROPTYPE::PROPTYPE(ShowModel &show, HookRegistry &hooks, std::function<int()> largestStepCount,
                   WindowPositionStore *positions, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_model(show, hooks, std::move(largestStepCount)), m_positions(positions)
{
    setObjectName(QStringLiteral("PROPTYPE"));
    build();
    connectHandlers();
}

void PROPTYPE::build()
{
    auto *grid = new QGridLayout(this);
    fade = new QCheckBox(QStringLiteral("Fade Channel"), this);
    INVALL = new QCheckBox(QStringLiteral("Invert Channel Output"), this);
    sync = new QCheckBox(QStringLiteral("Sync"), this);
    synccombo = new QComboBox(this);
    autoBox = new QCheckBox(QStringLiteral("DMX Pilot"), this);
    // "auto" is a C++ keyword, so the member needs another name than the object.
    autoBox->setObjectName(QStringLiteral("auto"));
    Text5 = new QLineEdit(this);
    Text5->setReadOnly(true);
    // The limits keep these starting texts until a channel whose view has showLimits set is shown.
    Text6 = new QLineEdit(QStringLiteral("0"), this);
    Text7 = new QLineEdit(QStringLiteral("255"), this);
    apsteptext = new QLineEdit(QStringLiteral("1"), this);
    for (QLineEdit *box : {Text6, Text7, apsteptext})
        box->setToolTip(ChannelProperties::EnterToolTip);
    chkIsFadeOutChannel = new QCheckBox(QStringLiteral("Fade Out Channel"), this);
    syncList = new QListWidget(this);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    grid->addWidget(Text5, 0, 0, 1, 2);
    grid->addWidget(fade, 1, 0, 1, 2);
    grid->addWidget(INVALL, 2, 0, 1, 2);
    grid->addWidget(sync, 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("to channel"), this), 3, 1);
    grid->addWidget(synccombo, 3, 2);
    grid->addWidget(autoBox, 4, 0);
    grid->addWidget(Text6, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), this), 4, 2);
    grid->addWidget(Text7, 4, 3);
    grid->addWidget(new QLabel(QStringLiteral("Scene Interval"), this), 5, 0);
    grid->addWidget(apsteptext, 5, 1);
    grid->addWidget(chkIsFadeOutChannel, 6, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("This channel is Synced with"), this), 7, 0, 1, 2);
    grid->addWidget(syncList, 8, 0, 1, 4);
    grid->addWidget(cmdClose, 9, 3);
}

void PROPTYPE::connectHandlers()
{
    // Refers to a member of this window, so the handlers that capture it stay valid as long as the
    // window does.
    ChannelProperties &m = m_model;
    // clicked, not toggled: filling the window writes nothing back.
    connect(fade, &QCheckBox::clicked, this, [&m](bool on) { m.fade_Click(on); });
    connect(INVALL, &QCheckBox::clicked, this, [&m](bool on) { m.INVALL_Click(on); });
    connect(sync, &QCheckBox::clicked, this, [&m](bool on) { m.sync_Click(on); });
    connect(autoBox, &QCheckBox::clicked, this, [&m](bool on) { m.auto_Click(on); });
    connect(chkIsFadeOutChannel, &QCheckBox::clicked, this, [&m](bool on) { m.chkIsFadeOutChannel_Click(on); });
    // The partner is passed by its text and not its position, matching updatePropWindow(), which
    // selects it by text.
    connect(synccombo, &QComboBox::activated, this, [this](int i) { m_model.synccombo_Click(synccombo->itemText(i)); });
    autoBox->installEventFilter(this);
    // Enter stores the box (when its value is allowed) and moves on in any case.
    connect(Text6, &QLineEdit::returnPressed, this, [this] {
        m_model.Text6_Enter(Text6->text());
        Text7->setFocus();
    });
    connect(Text7, &QLineEdit::returnPressed, this, [this] {
        m_model.Text7_Enter(Text7->text());
        apsteptext->setFocus();
    });
    // Last of the three boxes: Enter stores the step and the focus stays.
    connect(apsteptext, &QLineEdit::returnPressed, this, [this] { m_model.apsteptext_Enter(apsteptext->text()); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void PROPTYPE::showFor(int channel)
{
    // What the window shows is read from the show holding the engine; the boxes are filled and the
    // window shown as window work (the sync partners are every channel of the show).
    QString pilot;
    QStringList partners;
    {
        // The inner braces end the engine part before the window work below begins. Only copies of
        // the results leave the block.
        const EngineLock::EnginePart engine;
        pilot = m_model.Form_Load();
        partners = m_model.syncPartners();
    }
    const EngineLock::WindowWork filling;
    setWindowTitle(QString::number(channel));
    autoBox->setText(pilot);
    if (synccombo->count() != partners.size()) {
        synccombo->clear();
        synccombo->addItems(partners);
    }
    // Must follow the filling of synccombo: setCurrentText() on a list that cannot be edited
    // selects an existing entry and adds none. The call does its own engine read inside this
    // window work.
    updatePropWindow(channel);
    // Where the operator last left it; with no place kept, the window placement finds it one.
    if (!isVisible())
        saveOrRestoreFormPosition(this, QStringLiteral("GET"), {}, m_positions);
    // For a window already open behind others show() changes nothing; the next two calls bring it
    // forward and give it the focus.
    show();
    raise();
    activateWindow();
}

// The boxes only answer the operator's clicks (clicked, activated), not the values set here: filling
// them is window work.
void PROPTYPE::updatePropWindow(int index)
{
    // The lambda is called on the spot, so the engine part ends with its return, before a widget
    // is touched.
    const ChannelProperties::View v = [&] {
        const EngineLock::EnginePart engine;
        return m_model.updatePropWindow(index);
    }();
    const EngineLock::WindowWork filling;
    setWindowTitle(v.caption);
    sync->setChecked(v.sync);
    INVALL->setChecked(v.invert);
    fade->setChecked(v.fade);
    chkIsFadeOutChannel->setChecked(v.fadeOut);
    autoBox->setChecked(v.pilotAuto);
    synccombo->setCurrentText(v.syncSource);
    apsteptext->setText(v.step);
    Text5->setText(v.caption);
    // Without limits to show, both boxes keep the text they have.
    if (v.showLimits) {
        Text6->setText(v.minimum);
        Text7->setText(v.maximum);
    }
    syncList->clear();
    syncList->addItems(v.followers);
}

// Activation reads the channel again, so changes made elsewhere meanwhile appear. The caption must
// be the plain channel number, as toInt() gives 0 for other text; an empty one skips the update.
bool PROPTYPE::event(QEvent *event)
{
    // Form_Activate: the current values whenever the window comes to the front.
    if (event->type() == QEvent::WindowActivate && !m_model.caption.isEmpty())
        updatePropWindow(m_model.caption.toInt());
    return QWidget::event(event);
}

bool PROPTYPE::eventFilter(QObject *watched, QEvent *event)
{
    // The press arrives before the check box emits clicked(), so the model has both limit texts,
    // even if Enter was not pressed, before auto_Click() runs.
    if (watched == autoBox && event->type() == QEvent::MouseButtonPress)
        m_model.auto_MouseDown(Text6->text(), Text7->text());
    return QWidget::eventFilter(watched, event);
}

void PROPTYPE::closeEvent(QCloseEvent *event)
{
    // Stored at each close, for showFor() to read when it next opens the hidden window.
    saveOrRestoreFormPosition(this, QStringLiteral("SET"), {}, m_positions);
    QWidget::closeEvent(event);
}
