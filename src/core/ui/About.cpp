/*
 * Builds the about box in one go and fits it to one edition. The constructor makes the labels, the
 * four logos and the button, stacks them in one column and then calls Form_Load, which fills in
 * the texts and hands the edition on to applyEditionStyle. There the matching logo is shown and
 * the colours are set through the widgets' palettes. The logos exist from the start, so styling
 * only switches visibility and creates nothing. Closing the window deletes it, so a pointer kept
 * to it must not be used afterwards.
 */
#include "core/ui/About.h"
#include "core/LegalCopyright.h"
#include "core/MainState.h"
#include "core/ui/BrandLogo.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

const QColor DarkGrey(64, 64, 64);
const QColor Blue(0, 0, 255);

// Changes one role on a copy of the palette and sets it back, so roles set earlier stay as they
// are; the two calls on cmdOK rely on this.
void setColour(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

QString creditsText()
{
    return QStringLiteral("Thanks to the lighting operators, club technicians and testers who tried every "
                          "release on their own rigs, sent their fixture profiles and told us what broke.");
}

} // namespace

About::About(Edition edition, QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("About"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    setColour(this, QPalette::Window, DarkGrey);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    copyright = new QLabel(this);
    copyright->setObjectName(QStringLiteral("copyright"));
    lblCredits = new QLabel(creditsText(), this);
    lblCredits->setObjectName(QStringLiteral("lblCredits"));
    lblCredits->setWordWrap(true);
    imgCalvero = logo(QStringLiteral("imgCalvero"), QStringLiteral("Calvero"), QColor(255, 190, 60));
    imgBrionne = logo(QStringLiteral("imgBrionne"), QStringLiteral("BRIONNE"), QColor(0, 0, 160));
    imgMorvell = logo(QStringLiteral("imgMorvell"), QStringLiteral("MORVELL"), QColor(120, 0, 0));
    imgTavishDMX = logo(QStringLiteral("imgTavishDMX"), QStringLiteral("TavishDMX"), QColor(120, 220, 120));
    cmdOK = new QPushButton(QStringLiteral("Close"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    // The casts give the braced list a single element type, which labels and a button together
    // would not deduce to.
    for (QWidget *w : {static_cast<QWidget *>(imgCalvero), static_cast<QWidget *>(imgBrionne),
                       static_cast<QWidget *>(imgMorvell), static_cast<QWidget *>(imgTavishDMX),
                       static_cast<QWidget *>(lblTitle), static_cast<QWidget *>(lblVersion),
                       static_cast<QWidget *>(copyright), static_cast<QWidget *>(lblCredits),
                       static_cast<QWidget *>(cmdOK)})
        layout->addWidget(w);
    setMinimumWidth(420);
    connect(cmdOK, &QPushButton::clicked, this, &About::cmdOK_Click);
    // Comes last because it writes to the labels, logos and button made above.
    Form_Load(edition);
}

QLabel *About::logo(const QString &name, const QString &text, const QColor &colour)
{
    QLabel *image = brandLogo(this, name, text, colour, 22);
    // Stays hidden until applyEditionStyle picks one; a layout gives a hidden widget no room, so
    // the other logos leave no gap.
    image->hide();
    return image;
}

void About::Form_Load(Edition edition)
{
    setWindowTitle(QStringLiteral("About ") + MainState::programTitle());
    lblVersion->setText(MainState::versionText());
    lblTitle->setText(MainState::programTitle());
    copyright->setText(legalCopyright());
    applyEditionStyle(edition);
}

void About::applyEditionStyle(Edition edition)
{
    // Brionne and Morvell take a white window, black text and a blue button caption; Tavish, for
    // example, takes dark grey, white and black.
    const bool light = edition == Edition::Brionne || edition == Edition::Morvell;
    imgBrionne->setVisible(edition == Edition::Brionne);
    imgMorvell->setVisible(edition == Edition::Morvell);
    imgCalvero->setVisible(edition == Edition::Calvero);
    imgTavishDMX->setVisible(edition == Edition::Tavish);
    setColour(this, QPalette::Window, light ? QColor(Qt::white) : DarkGrey);
    for (QLabel *label : {lblTitle, lblVersion, copyright})
        setColour(label, QPalette::WindowText, light ? QColor(Qt::black) : QColor(Qt::white));
    // Only Calvero sets the credits' colour: Brionne and Morvell keep the label's inherited text
    // colour, and Tavish hides the credits.
    if (edition == Edition::Calvero)
        setColour(lblCredits, QPalette::WindowText, Qt::white);
    lblCredits->setVisible(edition != Edition::Tavish);
    setColour(cmdOK, QPalette::ButtonText, light ? Blue : QColor(Qt::black));
    setColour(cmdOK, QPalette::Button, light ? QColor(Qt::white) : DarkGrey);
}

void About::cmdOK_Click()
{
    // With WA_DeleteOnClose an accepted close also schedules the deletion, which runs after this
    // slot has returned.
    close();
}
