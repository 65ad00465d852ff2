#pragma once
// A colour chase built as the operator builds one: the RGB editor opened from its menu entry, one colour
// added for each the colour dialog answers, then Create Chase. The chase goes onto the current
// playback, for the fixtures selected.
#include "platform/Prompter.h"
#include "shapes/ui/frmRGBEditor.h"
#include <QAction>
#include <QColor>
#include <QPushButton>
#include <gtest/gtest.h>
#include <initializer_list>

inline void buildColourChase(QWidget *main, ScriptedPrompter &prompter, std::initializer_list<QColor> colours)
{
    main->findChild<QAction *>(QStringLiteral("clkRGBEditor"))->trigger();
    auto *editor = main->findChild<frmRGBEditor *>();
    ASSERT_NE(editor, nullptr);
    prompter.colours.assign(colours.begin(), colours.end());
    for (size_t i = 0; i < colours.size(); ++i)
        editor->cmdAddColor->click();
    editor->cmdCreateChase->click();
}
