// The mouse as the program sees it, fed by the reports of a terminal.
//
// A terminal sends each press, release and move as it happens; a program
// looks at the mouse now and then. Reports are kept in order until the
// program takes them, so that a press and its release that arrive together
// (in one read, as over a slow link) still make one click: the program sees
// the press where it happened, then the release. Moves that follow moves,
// and a second button pressed where the first was, before the program has
// looked, are merged into the report before, so the queue stays short.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "host/console.h"
#include "host/key_decoder.h"

namespace host {

// The buttons held after one terminal report, from those held before.
int Buttons_After(int before, const Mouse_Event& m);

class Mouse_Track {
 public:
  // A report: the pointer at pixel (x, y) with `buttons` down. The hook
  // hears of it first and may drop the buttons it pressed.
  void Arrive(int x, int y, int buttons, const std::function<bool(const Input_Note&)>& hook);
  // The pointer put at pixel (x, y) by the program: no motion counted.
  void Place(int x, int y);
  // True while reports are there that the program has not taken.
  bool Pending() const { return !queue_.empty(); }
  // The next state in order, with the counters since the last take.
  Mouse_Status Take();
  // Folds every pending report into the current state (their motion and
  // releases stay counted).
  void Catch_Up();
  // No button held and nothing pending; the position stays. For when
  // reports were off for a while and a release may have been missed.
  void Forget_Buttons();
  // The state after every report so far.
  Mouse_Status Latest() const;

 private:
  struct Snapshot {
    int X = 0, Y = 0, Buttons = 0;
    // Buttons went down / up since the state before it.
    bool Pressed = false, Released = false;
  };
  void Apply(const Snapshot& s);

  Mouse_Status seen_;  // as last taken, with counters growing since
  std::deque<Snapshot> queue_;
};

}  // namespace host
