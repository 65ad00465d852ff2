/*
 * Keeps the matrix editor window together with the playback and desk objects it works on, and
 * passes calls from the view port and palette hooks to it, answering with an empty value or doing
 * nothing once the window is gone.
 */
#include "matrix/ui/MatrixEditorWindows.h"
#include "core/Console.h"
#include "matrix/MatrixEditorDesk.h"
#include "matrix/MatrixPlaybacks.h"
#include "matrix/ui/frmCalveroMatrix.h"

// The members are built in the order the header declares them: the window takes references to the
// playbacks and the desk, so both must exist before it, and the hooks come last, when there is a
// window to answer for.
MatrixEditorWindows::MatrixEditorWindows(Console &console, std::unique_ptr<MatrixPlaybacks> playbacks,
                                         std::unique_ptr<MatrixEditorDesk> desk, QWidget *windowParent)
    : QObject(&console), m_playbacks(std::move(playbacks)), m_desk(std::move(desk)),
      m_window(new frmCalveroMatrix(console, *m_playbacks, *m_desk, windowParent)),
      m_view(console.hooks().install<MatrixViewPort>(*this)),
      m_palette(console.hooks().install<PaletteMatrixPanel>(*this))
{
    setObjectName(QStringLiteral("matrixEditorWindows"));
}

// The window goes first: it works on the playback and desk answers kept here.
MatrixEditorWindows::~MatrixEditorWindows()
{
    delete m_window;
}

void MatrixEditorWindows::showEditor()
{
    if (m_window)
        m_window->showOnTop();
}

bool MatrixEditorWindows::isVisible() const
{
    return m_window && m_window->isVisible();
}

QString MatrixEditorWindows::myMatrixName() const
{
    return m_window ? m_window->model().myMatrixName : QString();
}

// The span only borrows the pixels from the window's model, so it must not be kept beyond the
// window.
std::span<const MatrixViewPort::Pixel> MatrixEditorWindows::viewPixels() const
{
    if (!m_window)
        return {};
    return m_window->model().viewPixels().viewPixels();
}

void MatrixEditorWindows::drawMatrix(int theX, int theY, int theColor, int theStep)
{
    if (m_window)
        m_window->drawMatrix(theX, theY, theColor, theStep);
}

void MatrixEditorWindows::openMatrixEditor(const QString &layer)
{
    if (!m_window)
        return;
    m_window->pickFirstMatrix(layer);
    m_window->showOnTop();
}

void MatrixEditorWindows::hideMatrixEditor()
{
    if (m_window)
        m_window->hide();
}
