// What the plugin does to the player's vehicle every frame: drift grip and the
// damage settings of car god mode. The main loop calls updateVehicleFeatures
// once in every frame the menu is not open (right after the menu closes too);
// the menu calls restoreVehicleDamage when car god mode is switched off.
#pragma once

// The per-frame pass: while the player sits in a vehicle, applies drift grip (drift mode on; the drift key or the pad's drift button
// held) and the damage settings (drift mode or car
// god mode on: the invulnerable set with god mode, the normal set without).
void updateVehicleFeatures();

// Sends the normal damage set to the vehicle the player is in, at once; does
// nothing on foot. For switching car god mode off, which must hold at once
// whatever drift mode says.
void restoreVehicleDamage();
