#include "sim/scenario/vehicle_fields.h"

#include <cstdio>
#include <cstdlib>

namespace sim {

namespace {

std::string flag(bool value) { return value ? "1" : "0"; }

std::string twoDecimals(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    const std::string written = text;
    return written == "-0.00" ? "0.00" : written;
}

// A whole decimal number, or nothing: so "1e3" and "nan" are no numbers here.
bool readNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    for (const char c : text) {
        if ((c < '0' || c > '9') && c != '-' && c != '+' && c != '.') return false;
    }
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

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
        {"engine-health", [](V v, std::int32_t) { return twoDecimals(v.engineHealth); }, true},
        {"driveable", [](V v, std::int32_t) { return flag(v.driveable()); }},
    };
    return fields;
}

bool VehicleField::matches(const std::string& actual, const std::string& expected) const {
    if (!numeric) return actual == expected;
    double want = 0, have = 0;
    // Two decimals on both sides: the value read is written with two.
    return readNumber(expected, want) && readNumber(actual, have) &&
           twoDecimals(static_cast<float>(want)) == twoDecimals(static_cast<float>(have));
}

const VehicleField* findVehicleField(const std::string& name) {
    for (const VehicleField& field : vehicleFields()) {
        if (name == field.name) return &field;
    }
    return nullptr;
}

}  // namespace sim
