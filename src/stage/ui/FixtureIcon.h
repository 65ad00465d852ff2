#pragma once
// The fixture icon control on the layout window: draws its FixtureIconModel (name strip, picture,
// colour swatch, gobo, intensity readout, frame) and takes presses on its name strip itself.
// Every other press is left to the layout window, which finds the icon by its own hit test.
#include <QPixmap>
#include <QString>
#include <QWidget>

class FixtureIconModel;

class FixtureIcon : public QWidget
{
    Q_OBJECT
public:
    explicit FixtureIcon(FixtureIconModel &model, QWidget *parent = nullptr);

    FixtureIconModel &model() const { return m_model; }
    // Takes the model's place, size, visibility and tool tip (twips to pixels).
    void syncGeometry();

    static QColor colour(int32_t value);
    // Black or white, whichever reads on the background.
    static QColor readableOn(const QColor &back);
    // The text a label of that width shows: whole when it fits, else without its middle.
    static QString fittedText(const QString &text, const QFont &font, double width);
    static int toPixels(double twips);
    // The console's mouse codes: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
    static int mouseButtonCode(Qt::MouseButton button);
    static int modifierCode(Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    FixtureIconModel &m_model;
    QString m_iconPath, m_goboPath;
    QPixmap m_icon, m_gobo;
    bool m_namePressed = false;

    QRectF partRect(int part) const;
    void refreshPictures();
};
