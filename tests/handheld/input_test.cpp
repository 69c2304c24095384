/*
 * Checks how simulated buttons, stick, pen and clock end up in the event that read_input fills,
 * and how the wait, repeat and level helpers act on such events. A test first changes the
 * simulated hardware and then polls. One poll takes one queued event, so a stick move that queues
 * several changes needs as many polls before it is fully reported. Button and stick state lasts
 * from poll to poll, which is why the stick tables call reset_input_state before each case. The
 * clock is set in milliseconds, while events carry 32-bit ticks of a thousand per millisecond, so
 * time differences have to hold across the wrap.
 */
#include <vector>

#include "handheld_fixture.h"

namespace {

using InputTest = HandheldTest;

// Makes exactly one poll and drops the touch and tick fields, so the number of calls in a test is
// also the number of queued events it can consume.
uint32_t poll_buttons() {
  input_event event;
  read_input(&event);
  return event.buttons;
}

// The diagonal buttons 15 to 18 have bits of their own here; turning them into two directions
// happens later, in read_input. Numbers without a meaning, such as 6, 7, 19 and 255, must give 0.
TEST_F(InputTest, JoystickButtonsSetTheirBits) {
  const struct {
    int button;
    uint32_t bit;
  } cases[] = {
      {0, PAD_BACK},     {1, PAD_X},      {2, PAD_A},         {3, PAD_FORWARD},      {4, PAD_REWIND},
      {5, PAD_TO_END},   {6, 0},          {7, 0},             {8, PAD_MENU},         {9, PAD_PANEL},
      {10, PAD_SPARE},   {11, PAD_UP},    {12, PAD_DOWN},     {13, PAD_LEFT},        {14, PAD_RIGHT},
      {15, PAD_UP_LEFT}, {16, PAD_UP_RIGHT}, {17, PAD_DOWN_LEFT}, {18, PAD_DOWN_RIGHT}, {19, 0},
      {255, 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(joystick_button_bit(c.button), c.bit) << "button " << c.button;
}

TEST_F(InputTest, DiagonalButtonsAreReportedAsTheirTwoDirections) {
  const struct {
    int button;
    uint32_t reported;
  } cases[] = {
      {15, PAD_UP | PAD_LEFT}, {16, PAD_UP | PAD_RIGHT}, {17, PAD_DOWN | PAD_LEFT}, {18, PAD_DOWN | PAD_RIGHT},
  };
  for (const auto &c : cases) {
    test_platform_button(c.button, true);
    EXPECT_EQ(poll_buttons(), c.reported);
    test_platform_button(c.button, false);
    EXPECT_EQ(poll_buttons(), 0u);
  }
}

TEST_F(InputTest, HeldButtonIsReportedAtEveryPollWithoutFurtherEvents) {
  test_platform_button(1, true);
  input_event event;
  EXPECT_EQ(read_input(&event), 1);
  for (int k = 0; k < 5; k++) {
    test_platform_advance_ms(1000);
    EXPECT_EQ(read_input(&event), 1);
    EXPECT_EQ(event.buttons, PAD_X);
  }
  // A second press joins the held set, and releasing the first button must take away its own bit
  // alone.
  test_platform_button(2, true);
  EXPECT_EQ(poll_buttons(), PAD_X | PAD_A);
  test_platform_button(1, false);
  EXPECT_EQ(poll_buttons(), PAD_A);
}

TEST_F(InputTest, StickUpRightPushesItsComponentsInOrderOnePerPoll) {
  test_platform_stick(32767, -32768);
  // Right, up, then up-right arrive one per poll.
  EXPECT_EQ(poll_buttons(), PAD_RIGHT);
  EXPECT_EQ(poll_buttons(), PAD_UP | PAD_RIGHT);
  // The third poll takes the diagonal's own event. The reported set stays the same because right
  // and up are already held, so the empty queue checked next is what shows that the event was
  // consumed.
  EXPECT_EQ(poll_buttons(), PAD_UP | PAD_RIGHT);
  EXPECT_EQ(test_platform_seen().pending_events, 0);
  test_platform_stick(0, 0);
  // Released in the same order: the diagonal still reports both until its own event.
  EXPECT_EQ(poll_buttons(), PAD_UP | PAD_RIGHT);
  EXPECT_EQ(poll_buttons(), PAD_UP | PAD_RIGHT);
  EXPECT_EQ(poll_buttons(), 0u);
}

// The empty set between the two directions is the point: if right were pushed before left was
// released, one poll would report both at once.
TEST_F(InputTest, StickSwingFromLeftToRightReleasesLeftFirst) {
  test_platform_stick(-32768, 0);
  EXPECT_EQ(poll_buttons(), PAD_LEFT);
  test_platform_stick(32767, 0);
  EXPECT_EQ(poll_buttons(), 0u);
  EXPECT_EQ(poll_buttons(), PAD_RIGHT);
}

TEST_F(InputTest, StickPushesItsChangesInTheFixedComponentOrder) {
  // Components are pushed left, right, up, down, then the diagonals up-right,
  // down-right, down-left, up-left; each poll takes one event, so the sets reported
  // one poll after another show the order.
  const Sint16 lo = -32768, hi = 32767;
  // The stick goes from the first position to the second, and polls lists the set expected after
  // each single event. A diagonal counts as both its directions until its own release. In
  // "up-right to down-right", up is released first, yet the first poll still shows up and right;
  // down then joins them, and up disappears when up-right is released at the third poll.
  const struct {
    const char *move;
    Sint16 from_x, from_y, to_x, to_y;
    std::vector<uint32_t> polls;
  } cases[] = {
      {"centre to down-left", 0, 0, lo, hi, {PAD_LEFT, PAD_LEFT | PAD_DOWN, PAD_LEFT | PAD_DOWN, PAD_LEFT | PAD_DOWN}},
      {"centre to up-left", 0, 0, lo, lo, {PAD_LEFT, PAD_LEFT | PAD_UP, PAD_LEFT | PAD_UP}},
      {"centre to down-right", 0, 0, hi, hi, {PAD_RIGHT, PAD_RIGHT | PAD_DOWN, PAD_RIGHT | PAD_DOWN}},
      // Left off, right on, up-right on, up-left off.
      {"up-left to up-right", lo, lo, hi, lo,
       {PAD_UP | PAD_LEFT, PAD_UP | PAD_LEFT | PAD_RIGHT, PAD_UP | PAD_LEFT | PAD_RIGHT, PAD_UP | PAD_RIGHT,
        PAD_UP | PAD_RIGHT}},
      // Left off, right on, down-right on, down-left off.
      {"down-left to down-right", lo, hi, hi, hi,
       {PAD_DOWN | PAD_LEFT, PAD_DOWN | PAD_LEFT | PAD_RIGHT, PAD_DOWN | PAD_LEFT | PAD_RIGHT, PAD_DOWN | PAD_RIGHT}},
      // Up off, down on, up-right off, down-right on.
      {"up-right to down-right", hi, lo, hi, hi,
       {PAD_RIGHT | PAD_UP, PAD_RIGHT | PAD_UP | PAD_DOWN, PAD_RIGHT | PAD_DOWN, PAD_RIGHT | PAD_DOWN}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.move);
    reset_input_state();
    test_platform_stick(c.from_x, c.from_y);
    // A position queues at most three events, two directions and a diagonal, so four polls settle
    // the stick. Leftover events would otherwise shift the sequence recorded below.
    for (int k = 0; k < 4; k++)
      poll_buttons();
    ASSERT_EQ(test_platform_seen().pending_events, 0);
    test_platform_stick(c.to_x, c.to_y);
    std::vector<uint32_t> polls;
    for (size_t k = 0; k < c.polls.size(); k++)
      polls.push_back(poll_buttons());
    EXPECT_EQ(polls, c.polls);
  }
}

// An axis must go beyond 16384 to count: 16384 alone gives nothing, 16385 gives a direction.
// Diagonals have a lower limit that needs both axes: 11585 on each gives nothing, 11586 gives both
// directions. That is why 16384,16384 reports down and right although neither axis passes by
// itself.
TEST_F(InputTest, StickThresholds) {
  const struct {
    Sint16 x, y;
    uint32_t buttons;
  } cases[] = {
      {-16384, 0, 0},
      {-16385, 0, PAD_LEFT},
      {16385, 0, PAD_RIGHT},
      {0, -16385, PAD_UP},
      {0, 16385, PAD_DOWN},
      {16384, 0, 0},
      {16384, 16384, PAD_DOWN | PAD_RIGHT},
      // Past the diagonal threshold only: the diagonal alone.
      {11586, -11586, PAD_UP | PAD_RIGHT},
      {11585, -11585, 0},
      {-12000, 12000, PAD_DOWN | PAD_LEFT},
      {-12000, -12000, PAD_UP | PAD_LEFT},
      {12000, 12000, PAD_DOWN | PAD_RIGHT},
      {20000, 20000, PAD_DOWN | PAD_RIGHT},
  };
  for (const auto &c : cases) {
    reset_input_state();
    test_platform_stick(c.x, c.y);
    uint32_t buttons = 0;
    // Only the set left after the last poll is compared, so the order of the events does not
    // matter here.
    for (int k = 0; k < 4; k++)
      buttons = poll_buttons();
    EXPECT_EQ(buttons, c.buttons) << c.x << "," << c.y;
  }
}

// One pen stroke: the offset from the press point at 100,100, the time held, and the state
// expected at release.
struct touch_case {
  int dx, dy;
  Uint32 held_ms;
  uint16_t state;
};

// The rows sit on both sides of each limit. A tap moves less than 10 pixels on either axis and
// lasts under 400 ms; a swipe moves more than 25 and lasts under 800 ms. Anything between, such as
// 10 pixels in 100 ms, is a bare release. The axes are judged separately, so 30,30 gives two swipe
// bits and 30,5 just one.
TEST_F(InputTest, ReleaseClassifiesTapsAndSwipes) {
  const touch_case cases[] = {
      {9, 9, 399, TOUCH_RELEASED | TOUCH_TAP},
      {-9, -9, 0, TOUCH_RELEASED | TOUCH_TAP},
      {10, 0, 100, TOUCH_RELEASED},
      {0, 0, 400, TOUCH_RELEASED},
      {26, 0, 799, TOUCH_RELEASED | TOUCH_SWIPE_RIGHT},
      {25, 0, 100, TOUCH_RELEASED},
      {26, 0, 800, TOUCH_RELEASED},
      {-30, 0, 200, TOUCH_RELEASED | TOUCH_SWIPE_LEFT},
      {0, -26, 500, TOUCH_RELEASED | TOUCH_SWIPE_UP},
      {0, 40, 500, TOUCH_RELEASED | TOUCH_SWIPE_DOWN},
      {30, 30, 500, TOUCH_RELEASED | TOUCH_SWIPE_RIGHT | TOUCH_SWIPE_DOWN},
      {30, 5, 500, TOUCH_RELEASED | TOUCH_SWIPE_RIGHT},
  };
  Uint32 start = 1000;
  for (const touch_case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " " << c.held_ms << " ms");
    test_platform_set_ms(start);
    test_platform_pointer(true, 100, 100);
    input_event event;
    read_input(&event);
    EXPECT_EQ(event.touch_state, TOUCH_HELD);
    test_platform_set_ms(start + c.held_ms);
    test_platform_pointer(true, 100 + c.dx, 100 + c.dy);
    read_input(&event);
    // The pen-up passes 0,0 as its position, so the coordinates checked below can come only from
    // the poll before it.
    test_platform_pointer(false, 0, 0);
    read_input(&event);
    EXPECT_EQ(event.touch_state, c.state);
    // The release reports where the pen last was.
    EXPECT_EQ(event.touch_x, 100 + c.dx);
    EXPECT_EQ(event.touch_y, 100 + c.dy);
    // The release is reported by a single poll; the next one must have both state and position
    // back at zero.
    read_input(&event);
    EXPECT_EQ(event.touch_state, 0);
    EXPECT_EQ(event.touch_x, 0);
    // Each case starts well after the longest hold of 800 ms, so the clock never runs backwards
    // between cases.
    start += 5000;
  }
}

TEST_F(InputTest, TicksAreMillisecondsTimesThousandWrappingAt32Bits) {
  input_event event;
  test_platform_set_ms(1234);
  read_input(&event);
  EXPECT_EQ(event.ticks, 1234000u);
  // 4294968 ms * 1000 = 4294968000 = 2^32 + 704.
  test_platform_set_ms(4294968);
  read_input(&event);
  EXPECT_EQ(event.ticks, 704u);
}

// The press is at tick 4294900000 and the release at 4295200000, which wraps to 232704. Unsigned
// subtraction still gives 300000 ticks, or 300 ms, which is under the tap limit; comparing the raw
// values would not.
TEST_F(InputTest, TapAcrossTheTickWrapIsStillATap) {
  input_event event;
  test_platform_set_ms(4294900);
  test_platform_pointer(true, 50, 60);
  read_input(&event);
  test_platform_set_ms(4294900 + 300);
  test_platform_pointer(false, 0, 0);
  read_input(&event);
  EXPECT_EQ(event.touch_state, TOUCH_RELEASED | TOUCH_TAP);
}

// The limit is inclusive: the same set 150000 ticks later is still a repeat, one tick more is not,
// and a changed set never is. In the wrap rows the last tick is 50000 before the wrap, so 100000
// after it makes exactly 150000.
TEST_F(InputTest, RepeatRuleHoldsTheSameSetFor150Milliseconds) {
  const struct {
    uint32_t last_buttons, last_ticks, buttons, ticks;
    int repeat;
  } cases[] = {
      {PAD_RIGHT, 1000000, PAD_RIGHT, 1150000, 1},
      {PAD_RIGHT, 1000000, PAD_RIGHT, 1150001, 0},
      {PAD_RIGHT, 1000000, PAD_RIGHT | PAD_UP, 1000001, 0},
      {PAD_X, 1000000, PAD_X, 1000000, 1},
      // Across the wrap of the 32-bit ticks.
      {PAD_X, 0xFFFFFFFFu - 49999, PAD_X, 100000, 1},
      {PAD_X, 0xFFFFFFFFu - 49999, PAD_X, 100001, 0},
  };
  for (const auto &c : cases) {
    repeat_gate gate = {c.last_buttons, c.last_ticks};
    EXPECT_EQ(is_repeat(&gate, c.buttons, c.ticks), c.repeat) << c.last_ticks << " -> " << c.ticks;
  }
}

TEST_F(InputTest, HeldKeyPassesTheGateEvery150Milliseconds) {
  // Polling itself moves the clock by 10 ms, so the wait loop below makes progress without outside
  // help. A poll at 150 ms still counts as a repeat, hence 160, and likewise 310 gives way to 320.
  test_platform_step_per_poll(10);
  test_platform_button(14, true);
  repeat_gate gate = {0, 0};
  input_event event;
  std::vector<uint32_t> times;
  for (int k = 0; k < 3; k++) {
    wait_changed_input(&gate, &event);
    EXPECT_EQ(event.buttons, PAD_RIGHT);
    times.push_back(event.ticks / 1000);
  }
  // The poll takes its time before the clock steps: the press at 0 passes at once,
  // then the first poll more than 150 ms later, at 160 and 320.
  EXPECT_EQ(times, (std::vector<uint32_t>{0, 160, 320}));
}

// The clock is still at 0 and the button set equals the gate's empty one, so it is the touch that
// ends the wait. The gate's time stays untouched.
TEST_F(InputTest, GateReturnsAtOnceForATouch) {
  repeat_gate gate = {0, 0};
  test_platform_pointer(true, 5, 5);
  input_event event;
  wait_changed_input(&gate, &event);
  EXPECT_EQ(event.touch_state, TOUCH_HELD);
  EXPECT_EQ(gate.last_ticks, 0u);
}

TEST_F(InputTest, WaitReleaseReturnsOnceNoButtonIsHeld) {
  test_platform_step_per_poll(10);
  test_platform_button(1, true);
  // The release is scheduled for 500 ms and comes due during the wait because each poll advances
  // the clock.
  test_platform_button_at(500, 1, false);
  wait_release();
  input_event event;
  read_input(&event);
  EXPECT_EQ(event.buttons, 0u);
  EXPECT_GE(event.ticks, 500000u);
}

TEST_F(InputTest, WaitSelectPressWaitsForThePanelButtonAndItsRelease) {
  test_platform_step_per_poll(10);
  // Button 1 is pressed and released first and must not end the wait. Button 9 goes down at 300
  // ms, but the wait has to last until it is up again at 600.
  test_platform_button_at(100, 1, true);
  test_platform_button_at(200, 1, false);
  test_platform_button_at(300, 9, true);
  test_platform_button_at(600, 9, false);
  wait_select_press();
  input_event event;
  read_input(&event);
  EXPECT_GE(event.ticks, 600000u);
}

// A new key acts at once, so 0x2000 gives 52 at 0 ms. Holding it must exceed 300 ms before the
// next step, at 301, and then exceed 100 ms, so 401 changes nothing and 402 gives 56. After an
// empty set, 0x4000 steps down at once.
TEST_F(InputTest, LevelKeysRepeatAfter300AndThenEvery100Milliseconds) {
  const struct {
    uint32_t buttons, ms;
    int level;
  } steps[] = {
      {0x2000, 0, 52},   {0x2000, 300, 52}, {0x2000, 301, 54}, {0x2000, 401, 54},
      {0x2000, 402, 56}, {0, 403, 56},      {0x4000, 404, 54}, {0x4000 | 0x2000, 500, 54},
  };
  for (const auto &s : steps) {
    // The events are built by hand with their ticks filled in, so the simulated clock plays no
    // part.
    input_event event = {s.buttons, s.ms * 1000, 0, 0, 0};
    level_keys(&event);
    EXPECT_EQ(level_value(), s.level) << "at " << s.ms << " ms";
  }
  // Sixty steps go far past the top, which shows that the level stops at 100.
  for (int k = 0; k < 60; k++)
    level_up();
  EXPECT_EQ(level_value(), 100);
  // The first value fills the upper 32 bits and the second the lower 32.
  EXPECT_EQ(pack_pair(1, 2), 0x100000002ull);
}

}  // namespace
