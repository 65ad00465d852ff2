#pragma once
// The fixture pop-up menu ("Edit Current Fixture") as far as the patch answers it: what the menu
// shows when it opens (the spotlight tick, the list of views to move the fixture to) and moving the
// selected fixtures to another view. A view that is a pixel matrix takes no fixture.
#include <QString>
#include <vector>

class Console;
class ShowModel;

class FixtureMenuCommands
{
public:
    static inline const QString FirstView = QStringLiteral("View 1");
    static inline const QString MatrixViewMessage = QStringLiteral("Cannot Place on Matrix View");

    struct LayerEntry {
        int index = 0; // the layer's number (element 0 is always "View 1")
        QString caption;
        bool ticked = false;
    };
    struct MenuState {
        bool prepared = false; // false: no fixture selected yet, the menu opens as it was
        bool spotlightTicked = false;
        std::vector<LayerEntry> layers; // "View 1" first, then every named layer in order
    };

    explicit FixtureMenuCommands(Console &console) : m_console(console) {}

    // Main.editfixture_Click: what the menu shows for the selected fixture.
    MenuState editfixture_Click() const;
    // Main.clkLayerList_Click: the selected fixtures go to the view of that caption, unless it is a
    // pixel matrix (then nothing moves, and the operator is told once). The shown view is refreshed
    // either way. True when fixtures moved.
    bool clkLayerList_Click(const QString &caption);
    // True when some fixture belongs to a pixel matrix of that name.
    bool isMatrixLayer(const QString &layerName) const;

private:
    Console &m_console;
};
