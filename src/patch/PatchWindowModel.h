#pragma once
// The state of the patch window (NewWhat): the universe shown as 512 channel boxes, the start and
// count boxes, the view to patch into, the matrix and fade options, and the two modes (patch mode
// opened by the profile editor; the configuration view that only shows where fixtures sit). The
// window shows these members and turns clicks into the calls below.
#include "patch/FixturePatcher.h"
#include "patch/PatchInputs.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class PatchService;
class ProfileEditorModel;
class ShowModel;

class PatchWindowModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int Boxes = 512;
    static inline const QString PatchCaption = QStringLiteral("Load Fixture");
    static inline const QString ConfigurationCaption = QStringLiteral("Dmx Configuration");
    static inline const QString PastEndMessage =
        QStringLiteral("Please add More Universes to Patch This Amount Of Fixtures:");

    enum class BoxState { Free, Occupied, Start, Marked };
    struct Box {
        BoxState state = BoxState::Free;
        QString toolTip;
    };

    // editor: the profile editor whose type is patched (nullptr: none, nothing can be patched).
    PatchWindowModel(PatchService &service, ProfileEditorModel *editor, QObject *parent = nullptr);

    // --- the window's state ---------------------------------------------------------------------------
    int16_t myState = 0; // 0 patch mode, 1 or more the configuration view
    QString myView;
    bool comboDropped = false;
    int32_t shownUniverse = 1;
    int32_t highlightStart = 0, highlightEnd = 0; // boxes marked on the next redraw, end excluded
    QStringList universeList;
    int universeIndex = 0; // list position of the universe shown
    QString startText = QStringLiteral("1");
    QString countText = QStringLiteral("1");
    QString countLabel;
    QStringList viewMenu;
    QString viewCaption;
    bool matrix = false;
    QString widthText = QStringLiteral("1"), heightText = QStringLiteral("1");
    QString matrixName = PatchInputs::MatrixNamePlaceholder;
    PatchOptions options;
    bool changeStartVisible = false;
    // Beside "Change Start Channel!" when a fixture would sit across a universe's end: which one,
    // and a start in the universe shown from which the whole patch fits ("" when no reason to add).
    QString changeStartReason;
    bool patchEnabled = false;
    std::array<Box, Boxes + 1> boxes; // 1 .. 512
    QString caption() const { return myState >= 1 ? ConfigurationCaption : PatchCaption; }
    bool configurationView() const { return myState >= 1; }

    // --- handlers ---------------------------------------------------------------------------------------
    void Form_Load();
    void displayChannelBoxes();
    // The operator typed into the start or the count box.
    void setStartText(const QString &text);
    void setCountText(const QString &text);
    void Text1_Change();
    bool patchRangeIsFree();
    void channel_Click(int box);
    // Drag and drop between boxes: a fixture's start box dropped on another box moves the fixture
    // there (a box that starts no fixture acts as a click on the target).
    int32_t dragFixture = 0;
    int32_t dragStartChannel = 0;
    void channel_DragDrop(int index, int sourceBox);
    // A press of a box; shift 1 (Shift alone) offers to reset that channel to unpatched.
    void channel_MouseDown(int index, int shift);
    // Over a taken box the pointer shows that nothing may be dropped.
    bool dropRefusedOver(int box) const { return box >= 1 && box <= Boxes && boxes[size_t(box)].state == BoxState::Occupied; }
    void setStartEnd(int32_t theStart, int32_t theEnd, int32_t theUniverse);
    static QString decimaltobinary(int channel);
    void fillUniverseList();
    void universeDropDown() { comboDropped = true; }
    void universeClick(int index);
    // False when the universe was refused (the show holds 63 at most).
    bool cmdAddUniverse_Click();
    void populateView();
    void pickView(const QString &view);
    void chkMatrix_Click(bool ticked);
    void setMatrixSize(const QString &width, const QString &height);
    void txtMatrixName_Click();
    void upDown(QString &box, int step);

    PatchInputs inputs() const;
    FixturePatcher::Outcome newOKbutton_Click();

signals:
    void changed();

private:
    int base() const { return universeIndex * Boxes; }
    QString acrossUniverseReason() const;
    bool rangeFits(int start, int channels, int count) const;
    void fillBox(int n);
    void searchStart();

    PatchService &m_service;
    ProfileEditorModel *m_editor;
    bool m_pastEndReported = false;
};
