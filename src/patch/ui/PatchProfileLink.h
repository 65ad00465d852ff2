#pragma once
// What the profile editor asks of the patch window: open it for the type in the editor, close it,
// update the show's type of that name from the editor, and redraw the layout icons.
#include "profiles/ProfilePatchLink.h"

class PatchService;
class PatchWindowHost;

class PatchProfileLink : public ProfilePatchLink
{
public:
    PatchProfileLink(PatchService &service, PatchWindowHost &host) : m_service(service), m_host(host) {}

    void openPatchWindow(Opening how) override;
    void unloadPatchWindow() override;
    void updateShowProfile() override;
    void refreshFixtureIcons() override;

private:
    PatchService &m_service;
    PatchWindowHost &m_host;
};
