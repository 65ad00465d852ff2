#pragma once
// The state and rules of one fixture icon of the layout window (the FixtureIcon control draws it):
// its inner parts and their scaling, the colour swatch, gobo picture, shutter display and intensity
// readout, the matrix pixel look, and its place on the plan. The selection flags are kept by the
// console-wide FixtureSelection under the icon's fixture number; the members here pass them through.
//
// Geometry is in twips. Colours are 24-bit with red in the low byte.
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class FixtureSelection;
class IconChangeSink;

class FixtureIconModel : public QObject
{
    Q_OBJECT
public:
    enum Part { Shape1, imgFixtureIcon, lblColor, imgGobo, lblIntensity, lblFixtureName, PartCount };
    struct PartState {
        QString name;
        double left = 0, top = 0, width = 0, height = 0;
        double fontSize = 0; // text labels only
        bool isLabel = false;
        bool visible = true;
        QString tag = QStringLiteral("Size");
    };
    struct LayoutRecord {
        QString name;
        int16_t left = 0, top = 0, width = 0, height = 0;
        double fontSize = 0;
    };

    static constexpr double DesignWidth = 1305;
    static constexpr double DesignHeight = 990;

    // index: the fixture number the icon stands for (0 for the template).
    FixtureIconModel(FixtureSelection &selection, int index, QObject *parent = nullptr);

    int index() const { return m_index; }
    // Changes go to the sink first (the layout's list during a simulation step); nullptr: signal only.
    void setChangeSink(IconChangeSink *sink) { m_sink = sink; }
    // Asks the processor for what a simulation step compares, a few fixtures ahead of the step:
    // the icons are separate objects, and waiting for each one's memory was most of the step.
    void prefetchLook() const
    {
        __builtin_prefetch(&m_colour);
        __builtin_prefetch(&m_parts[lblIntensity].visible);
        __builtin_prefetch(&m_parts[imgGobo].visible);
    }

    // --- public variables ---------------------------------------------------------------------------
    QString myFixtureName;
    bool hasDimmer = false;
    bool isMoving = false;
    int32_t mySize = 0;
    double x_size = 1.0, y_size = 1.0;
    int32_t theWidth = 0, theHeigth = 0;
    // Screen height ÷ screen width (twips): the control's margin around its frame grows with it.
    double screenRatio = 1080.0 / 1920.0;

    // --- the control's place on the plan (twips) ------------------------------------------------
    double Left = 0, Top = 0, Width = DesignWidth, Height = DesignHeight;
    bool Visible = false;
    QString ToolTipText;

    // --- members ------------------------------------------------------------------------------------
    bool isWingHighLight() const;
    void setWingHighLight(bool on);
    bool isSelected() const;
    void setSelected(bool selected);
    bool isNewSelected() const;
    void setIsAnyHighLight(bool on);
    void setBackcolor(int32_t colour);
    void setShutterState(int16_t state);
    void changeColor(int32_t colour);
    int32_t GetColor() const { return m_swatchBackColour; }
    void changeGobo(const QString &path);
    void changeDimmerValue(int16_t level);
    void setFixtureName(const QString &name);
    // Empty when the picture was taken (or the file is missing, which keeps the old one); the
    // reason when the file is there but is no picture.
    QString setFixtureIcon(const QString &path);
    // What setFixtureIcon looks up on the disk: the file as it sits there (empty when missing) and the
    // reason when it is there but is no picture. A rebuild of the layout asks once per file.
    static QString checkPicture(const QString &path, QString &file);
    // Takes a picture already checked by checkPicture (an empty file keeps the old one).
    void takeFixturePicture(const QString &file);
    void changesize(float fx, float fy);
    void setSoloMode(bool on);
    bool soloMode() const;
    void setHighlightMode(bool state);
    bool getHighLight() const;
    void placeInMatrixPixelMode();
    void ResizeControlsOnFixtureIcon(float fx, float fy);
    void GetLocationFixtureIcon();
    int16_t SetFontSizeNew(double size) const;
    int16_t SetFontSize() const;
    int32_t BackColor() const;
    void setBackColorVariable(int32_t colour);

    // The name strip's own press and release.
    void lblFixtureName_MouseDown(int button, int shift);
    void lblFixtureName_MouseUp(int button);
    void lblIntensity_Click();

    // --- what the control draws ----------------------------------------------------------------------
    const PartState &part(Part p) const { return m_parts[p]; }
    const std::vector<LayoutRecord> &layoutRecords() const { return m_records; }
    int32_t swatchColour() const { return m_colour; }
    int32_t frameColour() const;
    int32_t nameColour() const;
    int32_t controlBackColour() const;
    // "37%": the level as a rounded percentage, formatted only when asked.
    QString intensityCaption() const;
    static int percentOf(int level);
    int32_t intensityBackColour() const { return m_intensityBack; }
    QString goboPath() const { return m_goboPath; }
    QString goboPicture() const { return m_goboPicture; }
    QString iconPicture() const { return m_iconPicture; }
    int16_t shutterState() const { return m_shutterState; }
    int16_t level() const { return m_level; }
    bool levelShown() const { return m_levelShown; }
    bool matrixPixelMode() const { return m_matrixPixelMode; }

signals:
    void changed();
    void fixtureMouseDown(int button, int shift);
    void fixtureMouseUp(int button);

private:
    void announce(); // the look changed: to the sink, or as changed()
    FixtureSelection &m_selection;
    IconChangeSink *m_sink = nullptr;
    int m_index;
    // What the simulation compares on every step, side by side so that one cache line holds it.
    int32_t m_colour = 0;
    int16_t m_shutterState = 0;
    int16_t m_level = 0;
    bool m_matrixPixelMode = false;
    bool m_levelShown = false; // the readout shows "0" until the first level
    int32_t m_intensityBack = 0x808080;
    std::array<PartState, PartCount> m_parts;
    std::vector<LayoutRecord> m_records;
    int32_t m_swatchBackColour = 0;
    QString m_goboPath;
    QString m_goboPicture;
    QString m_iconPicture;
};
