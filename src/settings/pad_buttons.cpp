#include "settings/pad_buttons.h"

#include "settings/name_match.h"

bool padButtonFromName(const char* text, std::int32_t* control) {
    const NameText wanted = trimmedName(text);
    for (const PadButtonName& button : padButtonNames) {
        if (sameName(button.name, wanted)) {
            *control = button.control;
            return true;
        }
    }
    return false;
}

const char* padButtonNameOf(std::uint32_t control) {
    if (!isGameControl(static_cast<std::int32_t>(control))) return "off";
    for (const PadButtonName& button : padButtonNames) {
        if (static_cast<std::uint32_t>(button.control) == control) return button.name;
    }
    return nullptr;
}
