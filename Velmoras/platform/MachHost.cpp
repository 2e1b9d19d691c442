#include "Velmoras/platform/MachHost.h"

namespace velmoras {

#if !defined(__APPLE__)
// No Mach kernel here (the macOS build has its own, MachHostDarwin.cpp): every reading falls
// back as it does when a call is refused.
std::shared_ptr<MachHost> MachHost::system() {
    static const std::shared_ptr<MachHost> host = std::make_shared<UnavailableMachHost>();
    return host;
}
#endif

}  // namespace velmoras
