#pragma once
// The small box that says work is going on (the full backup, the restore, and later the palette
// window and the fixture removal). Its text is repainted at once, since the work that changes it
// runs without giving the event loop a turn.
#include <QWidget>

class QLabel;

class frmWorkingDialog : public QWidget
{
    Q_OBJECT
public:
    static inline const QString InitialText = QStringLiteral("Working....... Please Wait.");

    explicit frmWorkingDialog(QWidget *parent = nullptr);

    QLabel *Label1;

public slots:
    void setCaption(const QString &theCaption);
    // Shown without blocking, kept on top and painted.
    void showWorking();
};
