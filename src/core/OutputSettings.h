#pragma once
// The settings face of one output of the frame (Art-Net, or any other the engine is given): what the
// preferences window shows of it, the ruz.ini keys it owns, its switch, and what the main window's
// caption says while it runs. Everything that treats the outputs alike (the preferences' boxes, the
// buttons' restore at start-up, the stop at exit, the caption) loops over these faces, so that an
// output carries its settings and lifecycle with it and none of them names one.
//
// Everything here runs on the user-interface thread.
#include <QString>
#include <functional>

class OutputSettings
{
public:
    // The ruz.ini keys the output owns, in a section of its own. destination is empty for an output
    // that has none.
    struct IniKeys {
        QString section;
        QString enabled = QStringLiteral("Enabled");
        QString destination;
    };
    // The texts of its boxes in the preferences' hardware pane, with the names the boxes go by.
    struct PaneTexts {
        QString enableBox;          // the tick box's text
        QString enableBoxName;      // its object name
        QString destinationLabel;   // the destination box's label
        QString destinationBoxName; // its object name
        QString destinationTip;     // its tool tip
        QString destinationError;   // put before why a typed destination was refused
    };

    virtual ~OutputSettings() = default;

    // Its name in the log.
    virtual QString name() const = 0;
    virtual IniKeys iniKeys() const = 0;
    virtual PaneTexts paneTexts() const = 0;

    // Where it sends (an address text), and a new destination, taken at once by a running output: an
    // empty text when it is taken, else why not (nothing changes then).
    virtual QString destination() const { return {}; }
    virtual QString setDestination(const QString &) { return QStringLiteral("this output has no destination"); }

    // The operator's switch: what the start comes to is told in a box.
    virtual void start() = 0;
    virtual void stop() = 0;
    // Stored as on, at start-up: started without a box, so that an unattended restart sends light at
    // once; a fault goes to the status line and the log.
    virtual void resume() = 0;
    // At exit: lets its device go, leaving what is stored and shown as it is.
    virtual void end() = 0;
    virtual bool running() const = 0;
    // What the main window's caption says in place of "No DMX Output " while it runs.
    virtual QString captionText() const = 0;

    // Who hears that it started or stopped (the one who added the output; empty: nobody).
    void whenRunningChanges(std::function<void()> listener) { m_runningChanged = std::move(listener); }

protected:
    void tellRunningChanged() const
    {
        if (m_runningChanged)
            m_runningChanged();
    }

private:
    std::function<void()> m_runningChanged;
};
