#pragma once
// What every edition's splash window has: the version, the legal copyright and a load-status line
// that start-up and the show loader write while they work.
#include <QWidget>

class QLabel;

class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWindow(QWidget *parent = nullptr);

    // The load-status line (loadlable or lblLoadStatus, by window).
    virtual QLabel *loadStatusLabel() const = 0;
    virtual QLabel *versionLabel() const = 0;
    virtual QLabel *copyrightLabel() const = 0;

    // Fills the version and copyright and shows the window without blocking.
    void Form_Load();
    // Sets the status line and repaints it at once: the writer keeps the thread busy.
    void setLoadStatus(const QString &text);

protected:
    // A label placed at x, y on the splash picture.
    QLabel *addLabel(const QString &name, const QString &text, const QColor &colour, int x, int y, int width);
};
