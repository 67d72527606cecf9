#include "natives/control_bindings.h"

std::uint8_t padButtonOfControl(std::int32_t control) {
    for (std::size_t i = 0; i < controlBindingCount; ++i) {
        if (controlBindings[i].control == control) return controlBindings[i].padButton;
    }
    return 0;
}
