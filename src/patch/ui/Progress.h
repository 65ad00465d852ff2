#pragma once
// The small "Progress" window that long operations (patching, palette updates) show: one label and
// one bar. Callers set the label, the range and the value, show it and close it.
#include <QWidget>

class QLabel;
class QProgressBar;

class Progress : public QWidget
{
    Q_OBJECT
public:
    static inline const QString DefaultLabel =
        QStringLiteral("Writing Sequences, Please Wait. This Process Could take up to 5 Minutes.");

    explicit Progress(QWidget *parent = nullptr);

    QLabel *Label1;
    QProgressBar *ProgressBar1;
};
