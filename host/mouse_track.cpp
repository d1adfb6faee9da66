#include "host/mouse_track.h"

namespace host {

namespace {
// More reports than this that the program has not looked at are old news:
// the oldest are folded in.
constexpr size_t Max_Pending = 64;

int Bit_Count(int bits) { return (bits & 1) + ((bits >> 1) & 1); }
}  // namespace

int Buttons_After(int before, const Mouse_Event& m) {
  // The PC mouse has the left and right buttons; the middle one is not looked at.
  int bit = m.Button == 0 ? 1 : m.Button == 2 ? 2 : 0;
  if (bit == 0) return before;
  return m.Press ? before | bit : before & ~bit;
}

Mouse_Status Mouse_Track::Latest() const {
  Mouse_Status s = seen_;
  if (!queue_.empty()) {
    s.X = queue_.back().X;
    s.Y = queue_.back().Y;
    s.Buttons = queue_.back().Buttons;
  }
  return s;
}

void Mouse_Track::Arrive(int x, int y, int buttons, const std::function<bool(const Input_Note&)>& hook) {
  Mouse_Status before = Latest();
  Input_Note note;
  note.X = x;
  note.Y = y;
  note.Moved = x != before.X || y != before.Y;
  note.Pressed = buttons & ~before.Buttons;
  note.Released = before.Buttons & ~buttons;
  if (hook && (note.Moved || note.Pressed || note.Released) && !hook(note)) buttons &= ~note.Pressed;

  Snapshot s{x, y, buttons, (buttons & ~before.Buttons) != 0, (before.Buttons & ~buttons) != 0};
  if (!queue_.empty()) {
    Snapshot& last = queue_.back();
    // Motion on top of motion the program has not seen yet moves it on; a
    // second button pressed where the first was makes one press of both.
    // Every other change (a press where it happened, a release) stands on
    // its own.
    bool motion_on_motion = buttons == last.Buttons && !last.Pressed && !last.Released;
    bool chord = last.Pressed && !last.Released && !s.Released && x == last.X && y == last.Y;
    if (motion_on_motion || chord) {
      last.X = x;
      last.Y = y;
      last.Buttons = buttons;
      return;
    }
  }
  if (queue_.size() >= Max_Pending) {
    Apply(queue_.front());
    queue_.pop_front();
  }
  queue_.push_back(s);
}

void Mouse_Track::Apply(const Snapshot& s) {
  seen_.Motion_X += s.X - seen_.X;
  seen_.Motion_Y += s.Y - seen_.Y;
  seen_.Releases += Bit_Count(seen_.Buttons & ~s.Buttons);
  seen_.X = s.X;
  seen_.Y = s.Y;
  seen_.Buttons = s.Buttons;
}

void Mouse_Track::Place(int x, int y) {
  Catch_Up();
  seen_.X = x;
  seen_.Y = y;
}

Mouse_Status Mouse_Track::Take() {
  if (!queue_.empty()) {
    Apply(queue_.front());
    queue_.pop_front();
  }
  Mouse_Status now = seen_;
  seen_.Releases = 0;
  seen_.Motion_X = 0;
  seen_.Motion_Y = 0;
  return now;
}

void Mouse_Track::Catch_Up() {
  for (const Snapshot& s : queue_) Apply(s);
  queue_.clear();
}

void Mouse_Track::Forget_Buttons() {
  Catch_Up();
  seen_.Buttons = 0;
}

}  // namespace host
