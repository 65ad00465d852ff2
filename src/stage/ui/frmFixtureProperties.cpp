/*
 * Builds and runs a small dark tool window around a FixtureProperties model. The model works out a
 * Details record, showDetails() copies it into the labels and keeps it in m_details, and
 * paintEvent() and stepNumber() later read that copy, so a change in the model shows only after
 * showDetails() has run again. Link labels report presses through eventFilter(), which turns them
 * into signals for other windows. A typed or stepped number is only marked as changed;
 * closeEvent() hands it to the model, after a question.
 */
#include "stage/ui/frmFixtureProperties.h"
#include "core/Console.h"
#include "core/HookRegistry.h"
#include "core/ShowHooks.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {
int px(double twips)
{
    return Twips::toPixels(twips);
}
constexpr int DipTop = 250; // twips below the controls where the switch frame starts
} // namespace

frmFixtureProperties::frmFixtureProperties(Console &console, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_console(console), m_model(console)
{
    setObjectName(QStringLiteral("frmFixtureProperties"));
    setWindowTitle(QStringLiteral("Fixture Properties"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    pal.setColor(QPalette::WindowText, QColor(220, 220, 220));
    setPalette(pal);
    build();
}

// Lays the controls out in a grid of four columns and connects them. Rows 0 to 5 hold widgets; row
// 6 stays empty for the switches that paintEvent() draws.
void frmFixtureProperties::build()
{
    auto *grid = new QGridLayout(this);
    const auto label = [this](const QString &text, const QString &tip) {
        auto *l = new QLabel(text, this);
        l->setToolTip(tip);
        // The filter is what makes a label a link: a QLabel has no click signal, so eventFilter()
        // sees its press. The number and channel count labels are made without this helper and
        // stay inert.
        l->installEventFilter(this);
        return l;
    };
    lblFixturealias = label(QStringLiteral("Fixture Alias"), QStringLiteral("Click here to rename Fixture"));
    lblFixtureName = label(QStringLiteral("Fixture Name"), QStringLiteral("Fixture Profile Definition"));
    lblStartChannel = label(QStringLiteral("Fixture Start Channel"), QStringLiteral("Click here to Change Starting Address"));
    lblFixtureNumber = new QLabel(QStringLiteral("Fixture Number:"), this);
    lblFixtureChannelsUsed = new QLabel(QStringLiteral("Channels Used:"), this);
    cmdStartChannel = new QPushButton(this);
    cmdStartChannel->setToolTip(lblStartChannel->toolTip());
    txtNewFixtureNumber = new QLineEdit(QStringLiteral("1"), this);
    const QString tip = QStringLiteral("Change the fixture number here, will effect presets and the order in which FX are "
                                       "executed. ADVANCED USERS ONLY.");
    udUp = new QToolButton(this);
    udUp->setArrowType(Qt::UpArrow);
    udDown = new QToolButton(this);
    udDown->setArrowType(Qt::DownArrow);
    for (QWidget *w : {static_cast<QWidget *>(udUp), static_cast<QWidget *>(udDown)})
        w->setToolTip(tip);
    grid->addWidget(lblFixturealias, 0, 0, 1, 4);
    grid->addWidget(lblFixtureName, 1, 0, 1, 4);
    grid->addWidget(lblStartChannel, 2, 0, 1, 4);
    grid->addWidget(cmdStartChannel, 3, 0, 1, 4);
    grid->addWidget(lblFixtureNumber, 4, 0);
    grid->addWidget(txtNewFixtureNumber, 4, 1);
    grid->addWidget(udUp, 4, 2);
    grid->addWidget(udDown, 4, 3);
    grid->addWidget(lblFixtureChannelsUsed, 5, 0, 1, 4);
    // Room for the picture: the switch numbers have their baseline at 250 + 645 + 180 = 1075 twips
    // below the last label, within the 1150 reserved here. Drawing lower needs a larger minimum.
    grid->setRowMinimumHeight(6, px(DipTop + 900));
    connect(cmdStartChannel, &QPushButton::clicked, this, &frmFixtureProperties::lblStartChannel_Click);
    connect(udUp, &QToolButton::clicked, this, [this] { stepNumber(1); });
    connect(udDown, &QToolButton::clicked, this, [this] { stepNumber(-1); });
    // textEdited comes from the operator's typing and not from setText(), so filling the box from
    // code leaves the flag alone, and stepNumber() has to set it itself.
    connect(txtNewFixtureNumber, &QLineEdit::textEdited, this, [this] { m_model.fixtureNumberChanged = true; });
}

void frmFixtureProperties::openFor(int f)
{
    m_model.openFor(f);
    show();
    raise();
    showDetails();
}

// Takes a fresh Details record from the model and shows it. The final update() is for the
// switches, which this widget paints itself and which no label's setText() would repaint.
void frmFixtureProperties::showDetails()
{
    m_details = m_model.showDetails();
    lblFixturealias->setText(m_details.alias);
    lblFixtureName->setText(m_details.profile);
    lblStartChannel->setText(m_details.startChannel);
    cmdStartChannel->setText(m_details.startChannel);
    lblFixtureNumber->setText(m_details.fixtureNumber);
    lblFixtureChannelsUsed->setText(m_details.channelsUsed);
    update();
}

void frmFixtureProperties::stepNumber(int step)
{
    // The up-down keeps the number within 1 .. fixtureCount.
    const int now = txtNewFixtureNumber->text().toInt();
    // Text that is no number reads as 0, so a step up gives 1 and a step down is raised to 1. With
    // a limit of 12, a step up from 12 stays at 12. The inner max keeps the upper bound at 1 or
    // more, since std::clamp needs its bounds in order.
    const int next = std::clamp(now + step, 1, std::max(m_details.upperLimit, 1));
    txtNewFixtureNumber->setText(QString::number(next));
    m_model.fixtureNumberChanged = true;
}

// Reached from the label and from the button alike. hide() is not a close, so closeEvent() and its
// question do not run on this way out; the window is off the screen before the signal goes out.
void frmFixtureProperties::lblStartChannel_Click()
{
    const FixtureProperties::PatchRange range = m_model.startChannelRange();
    hide();
    emit openPatchWindow(range);
}

// Acts on a press of any mouse button and then passes the event on, so the label still receives
// it.
bool frmFixtureProperties::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == lblFixturealias)
            emit renameFixture();
        else if (watched == lblFixtureName)
            emit editFixtureDefinition();
        else if (watched == lblStartChannel)
            lblStartChannel_Click();
    }
    return QWidget::eventFilter(watched, event);
}

void frmFixtureProperties::closeEvent(QCloseEvent *event)
{
    // Form_QueryUnload: the new number only with the operator's yes; closing is never refused.
    if (m_model.fixtureNumberChanged &&
        m_console.prompter().message(FixtureProperties::RenumberQuestion, Prompter::Buttons::YesNo,
                                     Prompter::Icon::Question) == Prompter::Answer::Yes)
        m_model.applyNewFixtureNumber(txtNewFixtureNumber->text());
    // Cleared whatever the answer was, so a refused number is not asked about again at the next
    // close.
    m_model.fixtureNumberChanged = false;
    m_console.hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    event->accept();
}

void frmFixtureProperties::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The nine switches: slots 240 x 510 twips, levers 225 x 240 up in "On" (125) or down (400).
    QPainter p(this);
    // The picture hangs from the last label's laid-out position, so it follows the controls when
    // the layout moves them.
    const int top = lblFixtureChannelsUsed->geometry().bottom() + px(DipTop);
    p.setPen(QColor(220, 220, 220));
    // drawText() takes the baseline, not the top, hence the second term added to each text's
    // height here and below.
    p.drawText(px(15), top + px(150 + 150), QStringLiteral("On"));
    p.drawText(px(15), top + px(420 + 150), QStringLiteral("Off"));
    for (int k = 1; k <= FixtureProperties::Switches; ++k) {
        // Switches count from 1, as switchOn is indexed. Switch 1 has its lever at 325 twips and
        // its slot at 315; slots are 240 wide but only 225 apart, so neighbours overlap by 15 and
        // form one strip.
        const int left = 225 * k + 100;
        p.fillRect(QRect(px(left - 10), top + px(120), px(240), px(510)), QColor(230, 230, 230));
        const int leverTop = m_details.switchOn[size_t(k)] ? 125 : 400;
        p.fillRect(QRect(px(left), top + px(leverTop), px(225), px(240)), Qt::black);
        p.drawText(px(left + 75), top + px(645 + 180), QString::number(k));
    }
}
