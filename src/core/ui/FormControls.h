#pragma once
// A window's controls as the shared window helpers see them, and the marker text each control
// carries for them ("Size", "nomove", "Shortcut"), kept in the widget's "Tag" property.
#include <QList>
#include <QString>

class QWidget;

namespace FormControls {

// Every control of the window in creation order: its child widgets, and the children of plain
// containers (a QWidget, QFrame or QGroupBox as such, or a widget with the property "isContainer")
// after each container. Composite widgets such as spin boxes count as one control; child windows
// (dialogs parented to the window) are not controls.
QList<QWidget *> controlsOf(const QWidget *form);

QString tagOf(const QWidget *control);
void setTag(QWidget *control, const QString &tag);

} // namespace FormControls
