#include <gtest/gtest.h>
#include "host/keyboard.h"
#include "sim/host/sim_runtime.h"
TEST(Keyboard, Smoke) {
  sim::Runtime rt;
  rt.setTick(1000);
  onKeyboardEvent(114, 1, 0, 0, 0, 0, 1);
  EXPECT_TRUE(isKeyJustReleased(114));
}
