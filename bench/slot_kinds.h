// Which argument slots of the natives in the steady frames are not plain
// values: text addresses (the same address must go out on both sides) and
// addresses of the caller's own variables (each side passes its own).
#pragma once

#include <cstdint>

#include "natives/hashes.h"

namespace bench_slots {

enum class SlotKind { value, text, variable };

inline SlotKind slotKind(std::uint64_t hash, std::uint32_t index) {
    switch (hash) {
        case nativeHashes::beginDisplayText:
        case nativeHashes::addTextComponentString:
        case nativeHashes::beginLineCount:
        case nativeHashes::beginNotificationText:
        case nativeHashes::hashKey:
            return index == 0 ? SlotKind::text : SlotKind::value;
        case nativeHashes::setVehiclePlateText:
            return index == 1 ? SlotKind::text : SlotKind::value;
        case nativeHashes::playSoundFrontend:
            return index == 1 || index == 2 ? SlotKind::text : SlotKind::value;
        case nativeHashes::screenResolution:
            return SlotKind::variable;
        case nativeHashes::releaseVehicle:
            return index == 0 ? SlotKind::variable : SlotKind::value;
        default:
            return SlotKind::value;
    }
}

}  // namespace bench_slots
