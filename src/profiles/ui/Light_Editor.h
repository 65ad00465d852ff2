#pragma once
// The profile editor window, "Fixture Editor": the channel grid with its function button, the
// count, name and type-wide fields, the fixture type button and icon, the value range editor
// beside the selected row, the File menu and the grid's pop-up menu. Its state and rules are
// ProfileEditorModel's; this class only shows them and forwards the operator's actions.
#include <QMainWindow>
#include <QPointer>

class QAction;
class PicturesBeside;
class QLabel;
class QLineEdit;
class QListWidget;
class ManufacturerFolderList;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;
class ProfileEditorModel;
class RangeEditorPanel;
class ScrollPage;
class WindowPositionStore;

class Light_Editor : public QMainWindow
{
    Q_OBJECT
public:
    // Creating the window is its load: the model's window-level values start afresh.
    Light_Editor(ProfileEditorModel &model, WindowPositionStore *positions = nullptr, QWidget *parent = nullptr);
    ~Light_Editor() override;

    ProfileEditorModel &model() const { return m_model; }
    void refresh();

    // Controls, by their names.
    QLineEdit *txtFields0 = nullptr; // "Channels used:"
    QLineEdit *txtFields1 = nullptr; // "Fixture Name:"
    QLineEdit *txtBeamAngle = nullptr;
    QLineEdit *txtPanRange = nullptr;
    QLineEdit *txtTiltRange = nullptr;
    QLineEdit *txtStartChannel = nullptr;
    QLineEdit *txtEnterDmxValue = nullptr;
    QLineEdit *txtChannelProperty = nullptr;
    QPushButton *comboFixtureType = nullptr;
    QPushButton *Combo1 = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *cmdTestProfile = nullptr;
    // The library browser.
    QToolButton *cmdSelectManufacturer = nullptr;
    ManufacturerFolderList *dirManufacturers = nullptr;
    QListWidget *fileFixture = nullptr;
    QPushButton *cmdLoadIT = nullptr;
    QTableWidget *LoadLightGrid = nullptr;
    RangeEditorPanel *rangeEditor = nullptr;
    QMenu *fileMenu = nullptr;
    QMenu *clkeditPropertyMenu = nullptr;
    QAction *clkCreateNewFixtureProfile = nullptr;
    QAction *clkLoadNewFixture = nullptr;
    QAction *clkSaveFixtureToFile = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void takePlaybackManagerIcon();
    void keepFieldsInSight(const ScrollPage &body);
    void buildFields();
    void buildGrid();
    void buildMenus();
    void buildDropDowns();
    void buildBrowser();
    void fillManufacturers();
    void refreshBrowser();
    void connectModel();
    void refreshGrid();
    void placeOverRow();
    bool numericKey(QObject *watched, QEvent *event);
    void setWidthTwips(int twips);

    ProfileEditorModel &m_model;
    WindowPositionStore *m_positions;
    QWidget *m_central = nullptr;
    // The fixture's picture and the maker's, read beside: the window shows the one before meanwhile.
    QString m_shownImage;
    QString m_shownLogo;
    PicturesBeside *m_imageReading;
    PicturesBeside *m_logoReading;
    void readPictures();
    QStringList m_shownFiles;
};
