#pragma once
// The one matrix editor, made hidden at start-up, as the others see it: the frame tick asks it
// whether it is shown and draws the running step of its matrix into it (MatrixViewPort), the
// palette's Matrix tab opens it on the layout's matrix and every other tab hides it
// (PaletteMatrixPanel), the main menu shows it. It keeps the editor's playback and desk answers.
#include "core/HookRegistry.h"
#include "engine/MatrixViewPort.h"
#include "palette/PaletteHooks.h"
#include <QObject>
#include <QPointer>
#include <memory>

class Console;
class MatrixEditorDesk;
class MatrixPlaybacks;
class QWidget;
class frmCalveroMatrix;

class MatrixEditorWindows : public QObject, public MatrixViewPort, public PaletteMatrixPanel
{
    Q_OBJECT
public:
    // The window is made at once, hidden, as a child of windowParent.
    MatrixEditorWindows(Console &console, std::unique_ptr<MatrixPlaybacks> playbacks,
                        std::unique_ptr<MatrixEditorDesk> desk, QWidget *windowParent);
    ~MatrixEditorWindows() override;

    frmCalveroMatrix *window() const { return m_window; }
    void showEditor();

    bool isVisible() const override;
    QString myMatrixName() const override;
    std::span<const Pixel> viewPixels() const override;
    void drawMatrix(int theX, int theY, int theColor, int theStep) override;

    void openMatrixEditor(const QString &layer) override;
    void hideMatrixEditor() override;

private:
    std::unique_ptr<MatrixPlaybacks> m_playbacks;
    std::unique_ptr<MatrixEditorDesk> m_desk;
    QPointer<frmCalveroMatrix> m_window;
    HookRegistration m_view, m_palette;
};
