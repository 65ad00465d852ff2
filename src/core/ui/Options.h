#pragma once
// "Preferences": the console's program-wide settings in eight sections, one shown at a time, chosen
// by the section buttons across the top: the password and user mode, the frame rate, the start-up
// show and preset embedding, the MIDI input, the video window's place, the USB-to-DMX interfaces and
// the switched outputs (Art-Net), dual view and one-console mode, and the web remote. Almost every setting is kept in ruz.ini
// and takes effect at once; the later subsystems are reached through OptionsPorts.
//
// The window holds nothing that matters after it closes but the chosen interface, which a new
// window forgets. Closing it (Done, the close box or opening it again) saves its place.
#include <QWidget>
#include <array>
#include <vector>

class Console;
class OptionsMidiPort;
class OptionsOutputPort;
class OptionsVideoPort;
class OptionsWebRemotePort;
class OutputSettings;
class QGridLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class QToolButton;

class Options : public QWidget
{
    Q_OBJECT
public:
    enum Section { Password, DmxRefresh, StartFile, Midi, VideoPlayback, Hardware, DualView, Remote, SectionCount };
    enum VideoQuantity { Width, Height, Left, Top, QuantityCount };

    static inline const QString Caption = QStringLiteral("Preferences");
    static constexpr unsigned SelectedColour = 0x008000;
    static constexpr unsigned ApplyPendingColour = 0xFF0000; // red, as RGB
    static inline const QString RemoteDisabled = QStringLiteral("REMOTE DISABLED");
    static inline const QString DisableMidiInput = QStringLiteral("Disable MIDI Input");
    // A setting that could not be written: the save routine's message follows.
    static inline const QString SettingNotSaved = QStringLiteral("Error saving settings: ");

    explicit Options(Console &console, QWidget *parent = nullptr);
    ~Options() override;

    // --- the window as a whole ------------------------------------------------------------------------
    void Form_Load();
    void showSection(Section section); // a click on the section's button
    Section visibleSection() const { return m_visible; }
    QPushButton *sectionButton(Section section) const { return m_buttons[section]; }
    QWidget *pane(Section section) const { return m_panes[section]; }
    QPushButton *cmdDone = nullptr;

    // --- Password ----------------------------------------------------------------------------------------
    QComboBox *cmbSelectMode = nullptr;
    QPushButton *cmdChangePassword = nullptr;
    void cmbSelectMode_Click(const QString &chosen);
    void cmdChangePassword_Click();

    // --- DMXRefresh and Hardware ----------------------------------------------------------------------
    QListWidget *List1 = nullptr;
    QComboBox *fixitcombo = nullptr;
    std::array<QPushButton *, 2> cmdSetDMXTiming{}; // 0 in Hardware, 1 in DMXRefresh
    QToolButton *cmdHardwareList = nullptr;
    QLineEdit *txtSerialNumber = nullptr;
    QLineEdit *txtUniverse = nullptr;
    QScrollBar *UdUniverse = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdReDetectHardware = nullptr;
    int selectedInterfaceIndex = 0;

    void fillHardwareList();
    void chooseInterface(int n);
    void cmdApply_Click();
    void cmdReDetectHardware_Click();
    void cmdSetDMXTiming_Click();
    void applyRefreshRate(); // a mouse release over the rate list
    void fixitcombo_Click(int index);
    bool applyPending() const { return m_applyPending; }

    // --- MIDI Settings and Web Server -----------------------------------------------------------------
    QToolButton *cmdSelectMidi = nullptr;
    QCheckBox *chkEnableWebServer = nullptr;
    QLineEdit *txtPortNumber = nullptr;
    QLineEdit *lblWebAdress = nullptr;
    void fillMidiDeviceList();
    void cmdSelectMidi_Click(const QString &entry);
    void chkEnableWebServer_MouseUp(); // the box was clicked: it is already ticked or cleared

    // --- Video Playback and Dual View -----------------------------------------------------------------
    std::array<QSlider *, QuantityCount> videoSliders{}; // sldrHSize, sldrVSize, sldrHPosition, sldrVposition
    std::array<QLineEdit *, QuantityCount> videoBoxes{};  // txtWidth, txtHeight, txtLeft, txtTop
    QPushButton *cmdPickScreen = nullptr;
    QCheckBox *chkConsoleOne = nullptr;
    QCheckBox *chkDualView = nullptr;
    void applyVideoWindowPosition();
    void videoBox_Enter(VideoQuantity quantity); // Enter pressed in one of the four boxes
    // The screen's twips per pixel across and down (the window's screen unless set).
    void setTwipsPerPixelForTest(double x, double y);

    // --- Advanced ------------------------------------------------------------------------------------------
    QLineEdit *Text2 = nullptr;
    QPushButton *SelectStartup = nullptr;
    std::array<QRadioButton *, 2> optEmbedPresets{};
    void SelectStartup_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSections();
    QWidget *buildPasswordPane();
    QWidget *buildRefreshPane();
    QWidget *buildStartupPane();
    QWidget *buildMidiPane();
    QWidget *buildVideoPane();
    QWidget *buildHardwarePane();
    QWidget *buildDualViewPane();
    QWidget *buildRemotePane();
    QPushButton *makeTimingButton(int index, QWidget *pane);
    void hideAllSections();
    void refreshSection(Section section);

    void fillRateList();
    void List1_ItemCheck(QListWidgetItem *item);
    void showHardwareSection();
    void refreshHardwareChoice();
    // A row of boxes for each switched output (its tick box, its destination), made again when the
    // outputs are not those the rows were made for.
    void buildOutputRows();
    void showOutputRows();
    // The output of row n while it is still one of the outputs, else none.
    OutputSettings *outputOfRow(size_t n) const;
    void chkEnableOutput_Click(size_t n, bool ticked);
    // The typed destination, when the box is left or Enter pressed: taken at once and kept in
    // ruz.ini, or refused with a message and the box showing the destination in force.
    void txtOutputDestination_Change(size_t n);
    void setApplyPending(bool pending);
    bool applyUniverse(QString *error);

    void showWebServerSection();
    void txtPortNumber_Change();
    void showWebAddress();

    void showDualViewSection();
    void saveDualViewSetting(bool ticked);
    void chkConsoleOne_Click(bool ticked);
    void showVideoSection();
    void setVideoSliderRanges();
    void showVideoWindowPosition();
    double twipsPerPixel(VideoQuantity quantity) const;
    double screenPixels(VideoQuantity quantity) const;

    void showStartupSection();
    void optEmbedPresets_Click(int index);
    void applyUserMode(const QString &mode);

    // Writes one setting to ruz.ini; a failure is shown with the save routine's message.
    void writeSetting(const QString &section, const QString &key, const QString &value) const;
    QString readSetting(const QString &section, const QString &key, const QString &def) const;
    void message(const QString &text) const;
    OptionsOutputPort &output() const;
    OptionsWebRemotePort &webRemote() const;
    OptionsMidiPort &midi() const;
    OptionsVideoPort &video() const;

    struct OutputRow {
        OutputSettings *output = nullptr;
        QCheckBox *enable = nullptr;
        QLabel *label = nullptr;
        QLineEdit *destination = nullptr; // none for an output without one
    };

    Console &m_console;
    QGridLayout *m_hardwareGrid = nullptr;
    std::vector<OutputRow> m_outputRows;
    std::array<QPushButton *, SectionCount> m_buttons{};
    std::array<QWidget *, SectionCount> m_panes{};
    Section m_visible = Password;
    bool m_applyPending = false;
    bool m_fillingRates = false;
    bool m_listTakingRelease = false; // the rate list is handed the release its filter holds
    bool m_showingVideo = false;
    double m_twipsX = 0, m_twipsY = 0; // 0: ask the screen
};
