#include "sim/game/text_labels.h"

namespace sim {

const char* englishTextOf(const std::string& label) {
    for (const TextLabel& known : textLabels) {
        if (label == known.label) return known.english;
    }
    return nullptr;
}

std::string knownLabels() {
    std::string list;
    for (const TextLabel& known : textLabels) list += (list.empty() ? "" : ", ") + std::string(known.label);
    return list;
}

}  // namespace sim
