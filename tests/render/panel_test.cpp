// The panel beside the screen shows the world as `expect vehicle` reads it:
// viewWorld takes every value from the same table of vehicle fields.
#include <gtest/gtest.h>

#include "sim/scenario/world_view.h"
#include "tests/support/game_fixture.h"

namespace {

using world_view = testing_support::GameTest;

TEST_F(world_view, ListsEveryVehicleFieldWithTheValueACheckCompares) {
    const std::int32_t handle = game.enterNewVehicle("FUTO");
    sim::Vehicle* futo = game.vehicle(handle);
    ASSERT_NE(futo, nullptr);
    futo->gripReduced = true;
    futo->proofs[0] = futo->proofs[7] = true;
    futo->primary = sim::Colour{100, 0, 255, 255};
    futo->plate = "Valtrane";

    const sim::WorldView view = sim::viewWorld(game, runtime);
    EXPECT_TRUE(view.inVehicle);
    ASSERT_EQ(view.vehicle.size(), sim::vehicleFields().size());
    for (std::size_t i = 0; i < view.vehicle.size(); ++i) {
        const std::string name = sim::vehicleFields()[i].name;
        EXPECT_EQ(view.vehicle[i].first, name);
        EXPECT_EQ(view.vehicle[i].second, sim::readVehicleField(*futo, game.player().handle, name)) << name;
    }
    // What a scenario would write for this Futo.
    const std::pair<const char*, const char*> expected[] = {
        {"model", "FUTO"},   {"colour", "100,0,255"}, {"plate", "Valtrane"},
        {"grip", "reduced"}, {"proofs", "10000001"},  {"driver", "player"},
    };
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(sim::readVehicleField(*futo, game.player().handle, name), value) << name;
    }
    EXPECT_EQ(view.colour.blue, 255);
    EXPECT_EQ(view.vehicles, 1u);
    EXPECT_EQ(view.frame, runtime.frame());
    EXPECT_EQ(view.tick, runtime.tick());
}

TEST_F(world_view, OnFootThereIsNoVehicleAndThePositionIsTheChecksText) {
    game.player().x = 832.0f;
    game.player().y = -3108.004f;
    game.player().z = 7.0f;
    const sim::WorldView view = sim::viewWorld(game, runtime);
    EXPECT_FALSE(view.inVehicle);
    EXPECT_TRUE(view.vehicle.empty());
    EXPECT_EQ(view.position, "832.00 -3108.00 7.00");
    EXPECT_EQ(sim::readVehicleField(sim::Vehicle{}, 0, "no-such-field"), "?");
}

}  // namespace
