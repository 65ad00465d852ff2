// The Advanced section: the show loaded at start-up and how embedded presets are played.
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "core/miscGlobalFunctions.h"
#include "core/ui/Options.h"
#include "platform/Prompter.h"
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

QWidget *Options::buildStartupPane()
{
    auto *pane = new QWidget(this);
    auto *layout = new QGridLayout(pane);
    layout->addWidget(new QLabel(QStringLiteral("Startup Show File"), pane), 0, 0, 1, 2);
    Text2 = new QLineEdit(pane);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Text2->installEventFilter(this);
    layout->addWidget(Text2, 1, 0);
    SelectStartup = new QPushButton(QStringLiteral("Select Start File"), pane);
    SelectStartup->setObjectName(QStringLiteral("SelectStartup"));
    layout->addWidget(SelectStartup, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Enable Embeded Presets"), pane), 2, 0, 1, 2);
    auto *group = new QButtonGroup(pane);
    const QString captions[] = {QStringLiteral("Embed Only Position Presets"),
                                QStringLiteral("Embed ALL Presets (Advanced)")};
    // The index serves as group id, object name suffix and stored mode, so the captions must keep
    // their order.
    for (int i = 0; i < 2; ++i) {
        optEmbedPresets[i] = new QRadioButton(captions[i], pane);
        optEmbedPresets[i]->setObjectName(QStringLiteral("optEmbedPresets_%1").arg(i));
        group->addButton(optEmbedPresets[i], i);
        layout->addWidget(optEmbedPresets[i], 3 + i, 0, 1, 2);
        connect(optEmbedPresets[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled also comes from the button that goes off; without this check its index would
            // be stored as well.
            if (on)
                optEmbedPresets_Click(i);
        });
    }
    layout->setRowStretch(5, 1);
    connect(SelectStartup, &QPushButton::clicked, this, &Options::SelectStartup_Click);
    return pane;
}

void Options::showStartupSection()
{
    // A stored mode that names no option leaves the options as they are.
    const int32_t mode = miscGlobalFunctions::getPresetEmbedMode(m_console.dataRoot().ruzIni());
    // The test also keeps a stored number from indexing past the two buttons. Ticking one that was
    // off emits toggled, so the mode just read is written back unchanged.
    if (mode == 0 || mode == 1)
        optEmbedPresets[mode]->setChecked(true);
}

void Options::optEmbedPresets_Click(int index)
{
    miscGlobalFunctions::setPresetEmbedMode(m_console.dataRoot().ruzIni(), index);
}

// The chosen file only becomes the start-up show: the running show keeps its name and its file, and
// start-up looks for the name in Configurations only.
void Options::SelectStartup_Click()
{
    ShowFileFlows *flows = m_console.find<ShowFileFlows>();
    const QString folder = flows ? flows->configurationsFolder() : QString();
    // A cancelled dialog gives no value and the pattern takes its place, so cancelling goes
    // through the same test as a chosen file.
    const QString path = m_console.prompter()
                             .openFileName(QString(), folder, QStringLiteral("*.ACF"))
                             .value_or(QStringLiteral("*.ACF"));
    // flows is tested before it is used, so without show file flows every choice is refused. A
    // refused choice leaves both the box and the stored setting as they were.
    if (!ShowModel::FileExists(path) || !flows || !flows->inConfigurations(path)) {
        message(QStringLiteral(" File Not Valid"));
        return;
    }
    Text2->setText(path);
    // The box shows the whole path; the setting gets only the part that parsePath returns for 6.
    writeSetting(QStringLiteral("StartupConfig"), QStringLiteral("File"), libParsePath::parsePath(path, 6));
}
