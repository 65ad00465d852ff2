#pragma once
// What the patch asks of the subsystems built after it, and of its own windows. The ports with an
// owner are asked on the console's hooks, the others are registered on the PatchService; until
// then the defaults answer, which do nothing, as if those windows were not open.
#include <QString>
#include <string_view>

// The palette window, asked on the console's hooks after a patch.
class PatchPalettePort
{
public:
    static constexpr std::string_view answeredBy = "palette";
    virtual ~PatchPalettePort() = default;
    // The palette window rebuilds the tab it shows for the current selection.
    virtual void refreshButtons() {}
};

// The matrix addressing window, asked on the console's hooks after a new matrix is patched.
class PatchMatrixAddressingPort
{
public:
    static constexpr std::string_view answeredBy = "matrix";
    virtual ~PatchMatrixAddressingPort() = default;
    // The window on the new matrix, shown and made top-most.
    virtual void showMatrixAddressing(const QString & /*matrixName*/) {}
};

// The top bar, asked on the console's hooks after a patch or a fixture menu command.
class PatchLaterHooks
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~PatchLaterHooks() = default;
    // The top bar shows the current view again, so new fixtures on it appear.
    virtual void refreshCurrentLayer() {}
};

// The windows around a patch run: its progress window, the profile editor and the patch window.
class PatchWindowSide
{
public:
    virtual ~PatchWindowSide() = default;
    virtual void showProgress(const QString & /*label*/, int /*maximum*/) {}
    virtual void setProgress(int /*value*/) {}
    virtual void hideProgress() {}
    virtual void unloadProfileEditor() {}
    virtual void unloadPatchWindow() {}
};
