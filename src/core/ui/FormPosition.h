#pragma once
// Keeps a window's place and size between runs, in twips, under the window's objectName() in
// section "Startup" of the per-user window settings.
#include <QString>

class QWidget;
class WindowPositionStore;

// mode "GET" (any case) restores, any other text saves. An empty section means "Startup". The store
// is the console's (Console::windowPositions()); without one nothing is read or kept. Returns the
// text read when restoring, an empty text when saving. A window with no place kept stands at 100, 100
// twips until the console's WindowPlacement gives it a place as it is shown.
QString saveOrRestoreFormPosition(QWidget *window, const QString &mode, const QString &section,
                                  WindowPositionStore *store);
