#pragma once
// The step command editor ("Command Builder"): composes the command of the current step of the
// current playback from a type list, two parameters and a note, and stores it into the step. A new
// window for each use; "Save Settings" stores and closes, closing by the frame stores nothing.
// Commas separate the stored fields, so none is taken into a box.
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class PlaybackCommandRouter;
class PlaybackQueries;
class Prompter;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ShowModel;

// The step the editor works on, fixed when it opens: a playback of 0 means the current playback, a
// step of 0 the step that playback stands on. A save goes to that step even when the playback has
// moved on or another playback became current meanwhile.
struct StepCommandTarget {
    int playback = 0;
    int step = 0;
};

class frmCommandViewer : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Command Builder");
    static inline const QString CommaRefused =
        QStringLiteral("A step command cannot hold a comma: the comma separates its parts. Please leave it out.");
    static const std::array<QString, 18> &commandTypes();

    // sequenceFolder: where "..." starts for "Load/Start Sequence" (the page's sequence folder);
    // programFolder: where it starts for the other types. commands: the playbacks' by-number commands
    // (the playback's display refreshed after a save is beyond PlaybackCommands); show: its current
    // playback.
    using Target = StepCommandTarget;
    frmCommandViewer(PlaybackCommandRouter &commands, const PlaybackQueries &queries, const ShowModel &show,
                     Prompter &prompter, std::function<QString()> sequenceFolder, QString programFolder,
                     QWidget *parent = nullptr, Target target = {});

    // Applies the labels and the file dialog of the selected type.
    void setupForm();
    void cmdOpenFile_Click();
    void cmdSave_Click();

    QLabel *lblStep = nullptr; // the playback and the step a save goes to
    QLabel *lblCommnadtype = nullptr;
    QComboBox *cmboCommandType = nullptr;
    QLabel *lblParam1 = nullptr;
    QLineEdit *txtParamOne = nullptr;
    QPushButton *cmdOpenFile = nullptr;
    QLabel *lblParam2 = nullptr;
    QLineEdit *txtParam2 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtNotes = nullptr;
    QPushButton *cmdSave = nullptr;

    // The file dialog's settings as setupForm leaves them.
    QString dialogFilter;
    QString dialogFileName;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void Form_Load();
    void refuseComma(QLineEdit *box);
    QString stepText() const;
    int playback() const { return m_target.playback; }

    PlaybackCommandRouter &m_commands;
    const PlaybackQueries &m_queries;
    Prompter &m_prompter;
    std::function<QString()> m_sequenceFolder;
    QString m_programFolder;
    Target m_target;
    // A stored type the list cannot show: written back as it was unless another type is chosen.
    std::optional<int> m_unlistedType;
};
