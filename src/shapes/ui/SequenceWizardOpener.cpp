#include "shapes/ui/SequenceWizardOpener.h"
#include "core/Console.h"
#include "core/ui/Formontop.h"
#include "core/ui/Main.h"
#include "core/ui/WindowPlacement.h"
#include "engine/PlaybackManager.h"
#include "palette/ui/frmPalettes.h"
#include "shapes/ui/frmSequenceWizard.h"
#include <QGuiApplication>
#include <QScreen>

SequenceWizardOpener::SequenceWizardOpener(Console &console, Main &main)
    : QObject(&console), m_console(console), m_main(main),
      m_registration(console.hooks().install<SequenceWizardPort>(*this))
{
    setObjectName(QStringLiteral("sequenceWizardOpener"));
}

SequenceWizardOpener::~SequenceWizardOpener() = default;

frmSequenceWizard *SequenceWizardOpener::wizard() const
{
    return m_wizard.data();
}

// A run still open is dropped: every opening starts at the welcome step. The wizard opens to the
// right of the palette, moved back onto the screen where that would leave it; there, it would lie
// over the fixture layout docked beside the palette, where the operator picks the fixtures it asks
// for: as a tool window it keeps clear of both where the screen has room.
void SequenceWizardOpener::openSequenceWizard()
{
    auto *manager = m_console.find<PlaybackManager>();
    if (!manager)
        return;
    delete m_wizard.data();
    auto *palette = m_main.findChild<frmPalettes *>();
    m_wizard = new frmSequenceWizard(
        m_console, manager->queries(), manager->commands(),
        [manager] { return manager->HiResTimer1().interval(); }, palette, &m_main);
    m_main.windowPlacement().addToolWindow(m_wizard, {palette, m_main.findChild<QWidget *>(QStringLiteral("fixture"))});
    QScreen *screen = m_main.screen() ? m_main.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        const QPoint at = m_wizard->pos();
        const int left = std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - m_wizard->width()));
        const int top = std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - m_wizard->height()));
        m_wizard->move(left, top);
    }
    m_wizard->show();
    Formontop::setFormOnTop(m_wizard.data(), true);
    m_wizard->raise();
}

void SequenceWizardOpener::paletteEffectPicked()
{
    if (m_wizard && m_wizard->wizardActive)
        m_wizard->recieveStateChange(8);
}
