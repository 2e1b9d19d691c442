#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"

using namespace Qt::StringLiterals;

namespace velmoras::catalog {

namespace {

const QString keyboard = u"org.gnome.desktop.peripherals.keyboard"_s;

}  // namespace

std::vector<LinuxSide> inputLinuxSides() {
    return spokenSides({
        // 1.
        {.steps = {{{u"Répétition rapide des touches"_s, u"Fast key repeat"_s},
                    u"gsettings set "_s + keyboard + u" repeat-interval 15 && gsettings set "_s + keyboard + u" delay 200"_s}},
         .toggle = ToggleRow{
             .checkCommand = gsettingsCheck(keyboard, u"repeat-interval"_s, u"uint32 15"_s),
             .disableCommand = u"gsettings reset "_s + keyboard + u" repeat-interval && gsettings reset "_s + keyboard + u" delay"_s,
         },
         .conditions = {needs(Requirement::gnome)}},
        // 2.-7.
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
        macOSOnly(),
    });
}

}  // namespace velmoras::catalog
