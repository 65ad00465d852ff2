/*
 * Passes the profile editor's requests on to the patch window host and the layout window.
 */
#include "patch/ui/PatchProfileLink.h"
#include "patch/PatchService.h"
#include "patch/PatchWindowModel.h"
#include "patch/ui/NewWhat.h"
#include "patch/ui/PatchWindowHost.h"

void PatchProfileLink::openPatchWindow(Opening how)
{
    m_host.openPatchMode(how == Opening::TopMost);
}

void PatchProfileLink::unloadPatchWindow()
{
    m_host.unloadPatchWindow();
}

void PatchProfileLink::updateShowProfile()
{
    // load() creates the window without showing it, so the update works with no patch window open.
    PatchWindowModel &model = m_host.load().model();
    model.setCountText(QStringLiteral("0"));
    model.newOKbutton_Click();
}

void PatchProfileLink::refreshFixtureIcons()
{
    if (auto *layout = m_service.layoutWindow())
        layout->refreshIcons();
}
