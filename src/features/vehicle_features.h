#pragma once

// The per-frame pass: loads the settings on its first call, then, while the
// player sits in a vehicle with drift mode on, applies drift grip and the
// car god mode settings to that vehicle.
void updateVehicleFeatures();
