/*
 * Feeds Mouse_Track reports as one terminal read would bring them, then takes each pending state
 * in turn and compares position, buttons and releases.
 */
#include "host/mouse_track.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Report {
  int x, y, buttons;
};
struct Seen {
  int x, y, buttons, releases;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> Take_All(host::Mouse_Track& t) {
  std::vector<Seen> seen;
  while (t.Pending()) {
    host::Mouse_Status s = t.Take();
    seen.push_back({s.X, s.Y, s.Buttons, s.Releases});
  }
  return seen;
}

TEST(Mouse_Track, ReportsThatCameTogetherAreSeenInTurn) {
  struct Case {
    const char* what;
    std::vector<Report> reports;
    std::vector<Seen> seen;
  };
  // In "a press stays where it was" the moves to 16 and 24 with button 1 held merge into one state
  // at 24, so the press is seen at 8; in "both buttons pressed together" the press of 3 at the
  // same point folds into the press of 1.
  const Case cases[] = {
      {"a click", {{8, 8, 1}, {8, 8, 0}}, {{8, 8, 1, 0}, {8, 8, 0, 1}}},
      {"a double click", {{8, 8, 1}, {8, 8, 0}, {8, 8, 1}, {8, 8, 0}},
       {{8, 8, 1, 0}, {8, 8, 0, 1}, {8, 8, 1, 0}, {8, 8, 0, 1}}},
      {"moves merge", {{8, 8, 0}, {16, 8, 0}, {24, 16, 0}}, {{24, 16, 0, 0}}},
      {"a press stays where it was", {{8, 8, 1}, {16, 8, 1}, {24, 8, 1}, {24, 8, 0}},
       {{8, 8, 1, 0}, {24, 8, 1, 0}, {24, 8, 0, 1}}},
      {"both buttons pressed together", {{8, 8, 1}, {8, 8, 3}, {8, 8, 1}, {8, 8, 0}},
       {{8, 8, 3, 0}, {8, 8, 1, 1}, {8, 8, 0, 1}}},
      {"a move before a press", {{40, 0, 0}, {40, 0, 2}, {40, 0, 0}}, {{40, 0, 0, 0}, {40, 0, 2, 0}, {40, 0, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::Mouse_Track t;
    for (const Report& r : c.reports) t.Arrive(r.x, r.y, r.buttons, nullptr);
    EXPECT_EQ(Take_All(t), c.seen);
    // With nothing pending, Take returns the state as it stands, its counters reset by the last
    // take.
    host::Mouse_Status now = t.Take();  // nothing new: the state stays
    EXPECT_EQ(now.Buttons, c.seen.back().buttons);
    EXPECT_EQ(now.Releases, 0);
  }
}

TEST(Mouse_Track, CatchUpKeepsTheCountersAndForgettingDropsTheButtons) {
  host::Mouse_Track t;
  t.Arrive(8, 8, 1, nullptr);
  t.Arrive(8, 8, 0, nullptr);
  t.Arrive(16, 24, 2, nullptr);
  t.Catch_Up();
  EXPECT_FALSE(t.Pending());
  host::Mouse_Status s = t.Take();
  EXPECT_EQ(s.Buttons, 2);
  EXPECT_EQ(s.Releases, 1);
  // 16 and 24 are the whole way from (0, 0) to (16, 24) over the three folded reports.
  EXPECT_EQ(s.Motion_X, 16);
  EXPECT_EQ(s.Motion_Y, 24);
  t.Forget_Buttons();
  s = t.Take();
  EXPECT_EQ(s.Buttons, 0);
  EXPECT_EQ(s.X, 16);
  t.Place(100, 0);
  EXPECT_EQ(t.Take().Motion_X, 0) << "placing the pointer is not motion";
}

TEST(Mouse_Track, AFloodOfClicksKeepsOnlyTheNewest) {
  host::Mouse_Track t;
  for (int i = 0; i < 1000; ++i) {
    t.Arrive(8, 8, 1, nullptr);
    t.Arrive(8, 8, 0, nullptr);
  }
  // Past 64 pending reports each new one folds the oldest in, so at most 64 are taken.
  EXPECT_LE(Take_All(t).size(), 64u);
  EXPECT_EQ(t.Take().Buttons, 0);
}

}  // namespace
