#pragma once
// The state and rules of one fixture icon of the layout window (the FixtureIcon control draws it):
// its inner parts and their scaling, the colour swatch, gobo picture, shutter display and intensity
// readout, the matrix pixel look, and its place on the plan. The selection flags are kept by the
// console-wide FixtureSelection under the icon's fixture number; the members here pass them through.
//
// What the simulation changes on every step (level, readout grey, colour swatch) lives in the
// layout's IconLiveState, one array per value, under the icon's fixture number; an icon made on
// its own keeps a state of its own.
//
// Geometry is in twips. Colours are 24-bit with red in the low byte.
#include "stage/IconLiveState.h"
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class FixtureSelection;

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
        QString toolTip; // shown over the part; empty: the icon's ToolTipText

        QString tag = QStringLiteral("Size");
    };
    struct LayoutRecord {
        QString name;
        int16_t left = 0, top = 0, width = 0, height = 0;
        double fontSize = 0;
    };

    static constexpr double DesignWidth = 1305;
    static constexpr double DesignHeight = 990;

    // index: the fixture number the icon stands for (0 for the template). Its live look is element
    // `index` of `live` (given the look of a new icon here), or of a state of its own.
    FixtureIconModel(FixtureSelection &selection, int index, QObject *parent = nullptr);
    FixtureIconModel(FixtureSelection &selection, IconLiveState &live, int index, QObject *parent = nullptr);
    ~FixtureIconModel() override;

    int index() const { return m_index; }
    // The look changed: into the step's list while the layout's simulation steps, else changed().
    void lookChanged();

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
    // The gobo picture at `path`; `file` is the picture as it sits on the disk (empty: missing), found
    // beforehand by goboFile, so a change of gobo on the frame looks nothing up on the disk.
    void changeGobo(const QString &path, const QString &file);
    static QString goboFile(const QString &path);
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

    // The name strip's own press and release.
    void lblFixtureName_MouseDown(int button, int shift);
    void lblFixtureName_MouseUp(int button);
    void lblIntensity_Click();

    // --- what the control draws ----------------------------------------------------------------------
    const PartState &part(Part p) const { return m_parts[p]; }
    int32_t swatchColour() const { return m_live.colour(m_index); }
    int32_t frameColour() const;
    int32_t nameColour() const;
    // "37%": the level as a rounded percentage, formatted only when asked.
    QString intensityCaption() const;
    static int percentOf(int level);
    int32_t intensityBackColour() const { return m_live.intensityBack(m_index); }
    QString goboPath() const { return m_goboPath; }
    QString goboPicture() const { return m_goboPicture; }
    QString iconPicture() const { return m_iconPicture; }
    int16_t shutterState() const { return m_shutterState; }
    int16_t level() const { return m_live.level(m_index); }
    bool levelShown() const { return m_live.levelShown(m_index); }
    bool matrixPixelMode() const { return m_live.matrixPixel(m_index); }

signals:
    void changed();
    void fixtureMouseDown(int button, int shift);
    void fixtureMouseUp(int button);

private:
    FixtureIconModel(FixtureSelection &selection, std::unique_ptr<IconLiveState> own, IconLiveState *live, int index,
                     QObject *parent);
    void shapeChanged(); // a part, picture or the name changed: the painter works it out again
    FixtureSelection &m_selection;
    std::unique_ptr<IconLiveState> m_ownLive; // an icon made without a layout's state
    IconLiveState &m_live;
    int m_index;
    int16_t m_shutterState = 0;
    std::array<PartState, PartCount> m_parts;
    std::vector<LayoutRecord> m_records;
    int32_t m_swatchBackColour = 0;
    QString m_goboPath;
    QString m_goboPicture;
    QString m_iconPicture;
};
