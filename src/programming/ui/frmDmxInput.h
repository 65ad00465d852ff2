#pragma once
// The DMX-input window ("Dmx Input"): the interfaces to read, "Start DMX Input", and the trigger
// table with its cell editors and its profile files (.ADI). While input runs, a 33 ms poll reads the
// selected interfaces and the table (DmxInputTriggers) acts on every change of the input frame.
#include "engine/InterfaceModeSwitch.h"
#include "programming/DmxInputTriggers.h"
#include "programming/clsEventEngine.h"
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

class FrameSender;
class Prompter;
class ShowModel;
class EventEngineTargets;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QTableWidget;
class clsCarrowDongle;

class frmDmxInput : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Dmx Input");
    static inline const QString NumberRefused = QStringLiteral("Please enter numberical value above 0 or below 512");
    static inline const QString FirstRowRefused = QStringLiteral(" First Row cannot be removed");
    static constexpr int PollMs = 33;
    static constexpr int RunningColour = 255;    // BGR red
    static constexpr int StoppedColour = 0xE0E0E0;

    // What the window asks of the console around it; the bodies here do nothing.
    class Services
    {
    public:
        virtual ~Services() = default;
        virtual void enumerate() {}                      // finds and opens the interfaces
        virtual void clockSwitch(bool /*on*/) {}         // the frame clock's nested pause
        virtual void status(const QString & /*text*/) {} // the status line
    };

    struct Links {
        ShowModel &show;
        Prompter &prompter;
        EventEngineTargets &targets;
        QString programFolder;
        FrameSender *sender = nullptr;       // the interfaces; none without DMX output
        std::shared_ptr<Services> services = nullptr; // none: nothing answers
    };

    explicit frmDmxInput(Links links, QWidget *parent = nullptr);

    DmxInputTriggers &triggers() { return m_triggers; }
    InterfaceModeSwitch &modeSwitch() { return m_switch; }
    QTimer &tmrDmxInput() { return m_poll; }
    int buttonColour() const { return m_running ? RunningColour : StoppedColour; }

    void listInputInterfaces();
    void setGridHeadings(bool patch);
    void loadDmxInputProfile(const QString &theFilename);

    // --- handlers ---------------------------------------------------------------------------------------
    void cmdActivate_Click();
    void tmrDmxInput_Timer();
    void flxgrdScheduleGrid_Click(int row, int col); // row from 1
    void Combo1_Click(const QString &picked);
    void Text1_Change();
    void Text1_Enter();
    void clkOpenDmxInputProfile() { loadDmxInputProfile(QString()); }
    void clkSaveDmxInputProfile();
    void clkInsertEvent();
    void clkAddEvent();
    void clkRemoveEvent();
    void clkClearAll();
    void clkCloseMe() { close(); }

    QListWidget *lstDmxDevices = nullptr;
    QPushButton *cmdActivate = nullptr;
    QTableWidget *flxgrdScheduleGrid = nullptr;
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *lblInstuctions = nullptr;
    QMenuBar *menuBar = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void paintButton();
    void startDmxInput();
    void stopDmxInput();
    std::vector<InterfaceModeSwitch::Item> selectedInterfaces() const;
    std::shared_ptr<clsCarrowDongle> interfaceAt(int line) const;
    QString lineText(int line, bool input) const;
    void showCellComboBox(int row, int col);
    void showCellTextBox(int row, int col);
    void placeEditor(QWidget *editor, int row, int col);
    void fillColumnOneList(int row);
    void chooseFileForCell(int row, const QString &title, const QString &filter, bool tip);
    void setCell(int row, int col, const QString &text);
    QString cell(int row, int col) const;
    void refreshGrid();
    void hideEditors();

    Links m_links;
    clsEventEngine m_engine;
    DmxInputTriggers m_triggers;
    InterfaceModeSwitch m_switch;
    QTimer m_poll;
    bool m_running = false;
    int m_editRow = 1, m_editCol = 0;
    std::vector<std::shared_ptr<clsCarrowDongle>> m_reading; // reused by every poll
};
