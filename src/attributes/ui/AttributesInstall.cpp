#include "attributes/ui/AttributesInstall.h"
#include "attributes/ui/ChannelFaderPanel.h"
#include "core/ui/Main.h"
#include "palette/ui/frmPalettes.h"

void installAttributes(Console &console, Main &main)
{
    if (auto *window = main.findChild<frmPalettes *>())
        new ChannelFaderPanel(console, *window);
}
