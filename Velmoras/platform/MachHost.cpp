#include "Velmoras/platform/MachHost.h"

namespace velmoras {

std::shared_ptr<MachHost> MachHost::system() {
    // This build carries no Mach implementation: the macOS readers then find no kernel source
    // and fall back as they do when a call is refused.
    static const std::shared_ptr<MachHost> host = std::make_shared<UnavailableMachHost>();
    return host;
}

}  // namespace velmoras
