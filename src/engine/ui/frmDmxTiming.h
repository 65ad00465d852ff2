#pragma once
// "DMX512 Timing ": reads and changes the DMX signal timing of one USB-to-DMX interface. Every change
// goes to the interface at once as a timing record; the interface object holds the values, the device
// what was last sent. Each box steps within what the interface can encode.
#include <QWidget>
#include <array>
#include <memory>

class DmxUsbDriver;
class QCheckBox;
class QLabel;
class QSpinBox;
class clsCarrowDongle;

class frmDmxTiming : public QWidget
{
    Q_OBJECT
public:
    enum Box { StartCode, BreakToBreak, BreakTime, MarkAfterBreak, InterByteDelay, BoxCount };

    // The interface at position myActivePort (from 1) of the collection, or, when none is given, a
    // new, closed interface over the driver.
    frmDmxTiming(DmxUsbDriver &driver, int myActivePort, std::shared_ptr<clsCarrowDongle> myInterfaceCls,
                 QWidget *parent = nullptr);
    ~frmDmxTiming() override;

    int myActivePort = 0;
    std::shared_ptr<clsCarrowDongle> myInterfaceCls;

    QSpinBox *txt(Box box) const { return m_boxes[box]; }
    QCheckBox *chkUseDefaults() const { return m_useDefaults; }
    QCheckBox *chkSetNewDefauts() const { return m_setNewDefaults; }

    void Form_Load();
    void chkUseDefaults_MouseUp();
    void chkSetNewDefauts_Click();
    // The Change event of a box's up-down.
    void upDownChange(Box box);

private:
    void buildControls();
    void showValue(Box box, int value);
    void applyStandardTiming();
    void applyFactoryTiming();
    void leaveStandardTiming();
    int32_t &property(Box box) const;

    std::array<QSpinBox *, BoxCount> m_boxes{};
    std::array<QLabel *, BoxCount> m_labels{};
    QCheckBox *m_useDefaults = nullptr;
    QCheckBox *m_setNewDefaults = nullptr;
};
