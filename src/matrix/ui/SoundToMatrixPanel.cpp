/*
 * Puts two buttons in a row, one to pick a display mode and one to preview it, and passes both
 * actions on to m_step, which holds the mode. A pick refreshes the caption and decides whether the
 * preview is enabled; a preview takes both swatch colours as they stand at that moment. The panel
 * keeps references to the editor and the swatches, so these must outlive it. Its visibility
 * follows the editor's effect mode.
 */
#include "matrix/ui/SoundToMatrixPanel.h"
#include "core/Console.h"
#include "core/ui/ButtonPlus.h"
#include "matrix/MatrixEditor.h"
#include "matrix/MatrixEffects.h"
#include "matrix/ui/MatrixEffectControls.h"
#include "matrix/ui/MatrixSwatch.h"
#include <QHBoxLayout>

SoundToMatrixPanel::SoundToMatrixPanel(Console &console, MatrixEditor &editor, MatrixEffectControls &effects,
                                       MatrixPlaybacks &playbacks, const MatrixSwatch &front, const MatrixSwatch &back,
                                       QWidget *parent)
    : QWidget(parent), m_editor(editor), m_front(front), m_back(back),
      m_step(console.showModel(), editor, playbacks, console.prompter())
{
    setObjectName(QStringLiteral("frmSoundToMatrix"));
    setToolTip(QStringLiteral("Sound To Matrix"));
    cmdPickSoundToMatrix = new ButtonPlus(this);
    cmdPickSoundToMatrix->setObjectName(QStringLiteral("cmdPickSoundToMatrix"));
    cmdPickSoundToMatrix->setText(m_step.caption());
    cmdPreviewSoundToMatrix = new ButtonPlus(this);
    cmdPreviewSoundToMatrix->setObjectName(QStringLiteral("cmdPreviewSoundToMatrix"));
    cmdPreviewSoundToMatrix->setText(QStringLiteral("Preview Audio Matrix"));
    // No mode, no command: the preview waits for the first pick.
    cmdPreviewSoundToMatrix->setEnabled(false);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->addWidget(cmdPickSoundToMatrix, 1);
    row->addWidget(cmdPreviewSoundToMatrix, 1);
    for (ButtonPlus *b : {cmdPickSoundToMatrix, cmdPreviewSoundToMatrix})
        b->setMinimumHeight(24);
    fillSoundModeMenu();
    connect(cmdPickSoundToMatrix, &ButtonPlus::ItemClick, this,
            [this](const ButtonPlus::Item &item) { cmdPickSoundToMatrix_ItemClick(item.value); });
    connect(cmdPreviewSoundToMatrix, &ButtonPlus::Click, this, &SoundToMatrixPanel::cmdPreviewSoundToMatrix_Click);
    // The effects' own preview, in audio mode, is this one.
    connect(effects.cmdPreview, &ButtonPlus::Click, this, [this] {
        if (m_editor.effectMode == MatrixEditor::EffectMode::Audio)
            cmdPreviewSoundToMatrix_Click();
    });
    connect(&effects.effects(), &MatrixEffects::stateChanged, this,
            [this] { setVisible(m_editor.effectMode == MatrixEditor::EffectMode::Audio); });
    // stateChanged reports later changes only, so the starting visibility is set by hand.
    setVisible(m_editor.effectMode == MatrixEditor::EffectMode::Audio);
}

void SoundToMatrixPanel::fillSoundModeMenu()
{
    const auto &entries = SoundToMatrixStep::modeEntries();
    // Each item carries its index from 0, which ItemClick hands back as item.value; menu and
    // handler must read the same list in the same order.
    for (size_t i = 0; i < entries.size(); ++i)
        cmdPickSoundToMatrix->addItem(entries[i].text, int(i));
}

void SoundToMatrixPanel::cmdPickSoundToMatrix_ItemClick(int index)
{
    const auto &entries = SoundToMatrixStep::modeEntries();
    // The sign is tested before the cast, as -1 would turn into a huge size_t. An index outside
    // the list leaves the mode as it was.
    if (index < 0 || size_t(index) >= entries.size())
        return;
    m_step.pickMode(entries[size_t(index)].key);
    cmdPickSoundToMatrix->setText(m_step.caption());
    // Mode 0 stands for nothing picked yet.
    cmdPreviewSoundToMatrix->setEnabled(m_step.mode() != 0);
}

void SoundToMatrixPanel::cmdPreviewSoundToMatrix_Click()
{
    m_step.cmdPreviewSoundToMatrix_Click(m_front.backColor(), m_back.backColor());
}

void SoundToMatrixPanel::soundColoursChanged()
{
    // Without a mode a colour change has nothing to play and is passed over.
    if (m_step.mode() != 0)
        cmdPreviewSoundToMatrix_Click();
}
