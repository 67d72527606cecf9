#include "sim/scenario/vehicle_fields.h"

namespace sim {

namespace {

std::string flag(bool value) { return value ? "1" : "0"; }

}  // namespace

const std::vector<VehicleField>& vehicleFields() {
    using V = const Vehicle&;
    static const std::vector<VehicleField> fields = {
        {"model", [](V v, std::int32_t) { return v.modelName; }},
        {"plate", [](V v, std::int32_t) { return v.plate; }},
        {"colour",
         [](V v, std::int32_t) {
             return std::to_string(v.primary.red) + "," + std::to_string(v.primary.green) + "," +
                    std::to_string(v.primary.blue);
         }},
        {"grip", [](V v, std::int32_t) { return std::string(v.gripReduced ? "reduced" : "normal"); }},
        {"invincible", [](V v, std::int32_t) { return flag(v.invincible); }},
        {"proofs",
         [](V v, std::int32_t) {
             std::string digits;
             for (const bool proof : v.proofs) digits += proof ? '1' : '0';
             return digits;
         }},
        {"tyres-can-burst", [](V v, std::int32_t) { return flag(v.tyresCanBurst); }},
        {"wheels-can-break", [](V v, std::int32_t) { return flag(v.wheelsCanBreak); }},
        {"can-be-visibly-damaged", [](V v, std::int32_t) { return flag(v.canBeVisiblyDamaged); }},
        {"damaged", [](V v, std::int32_t) { return flag(v.damaged); }},
        {"driver",
         [](V v, std::int32_t player) {
             if (v.driver == 0) return std::string("none");
             return v.driver == player ? std::string("player") : std::to_string(v.driver);
         }},
        {"on-ground", [](V v, std::int32_t) { return flag(v.onGround); }},
    };
    return fields;
}

const VehicleField* findVehicleField(const std::string& name) {
    for (const VehicleField& field : vehicleFields()) {
        if (name == field.name) return &field;
    }
    return nullptr;
}

}  // namespace sim
