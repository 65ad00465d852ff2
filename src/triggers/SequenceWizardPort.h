#pragma once
// The sequence wizard, reached from the start wizard and the top bar's wizard button. It steers the
// palette, so it lives with the shapes; until they answer, nothing opens.
#include <string_view>

class SequenceWizardPort
{
public:
    static constexpr std::string_view answeredBy = "shapes";
    virtual ~SequenceWizardPort() = default;
    // Opens the wizard afresh (a half-finished run is dropped), modeless and on top.
    virtual void openSequenceWizard() {}
};
