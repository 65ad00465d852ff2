/*
 * Lists a form's controls by walking its child widgets depth first, and keeps each control's tag
 * as a dynamic property.
 */
#include "core/ui/FormControls.h"

#include <QVariant>
#include <QWidget>

namespace {

bool isContainer(const QWidget *w)
{
    if (w->property("isContainer").toBool())
        return true;
    // The exact class name is compared because a cast would also accept subclasses: a QLabel is a
    // QFrame, but its children are not wanted.
    const char *cls = w->metaObject()->className();
    return qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0 || qstrcmp(cls, "QGroupBox") == 0;
}

void collect(const QWidget *parent, QList<QWidget *> &out)
{
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        out.append(w);
        if (isContainer(w))
            collect(w, out);
    }
}

} // namespace

namespace FormControls {

QList<QWidget *> controlsOf(const QWidget *form)
{
    QList<QWidget *> out;
    // A null form gives an empty list.
    if (form)
        collect(form, out);
    return out;
}

QString tagOf(const QWidget *control)
{
    return control->property("Tag").toString();
}

void setTag(QWidget *control, const QString &tag)
{
    control->setProperty("Tag", tag);
}

} // namespace FormControls
