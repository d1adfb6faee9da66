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
  int bit = m.button == 0 ? 1 : m.button == 2 ? 2 : 0;
  if (bit == 0) return before;
  return m.press ? before | bit : before & ~bit;
}

Mouse_Status Mouse_Track::Latest() const {
  Mouse_Status s = seen_;
  if (!queue_.empty()) {
    s.x = queue_.back().x;
    s.y = queue_.back().y;
    s.buttons = queue_.back().buttons;
  }
  return s;
}

void Mouse_Track::Arrive(int x, int y, int buttons, const std::function<bool(const Input_Note&)>& hook) {
  Mouse_Status before = Latest();
  Input_Note note;
  note.x = x;
  note.y = y;
  note.moved = x != before.x || y != before.y;
  note.pressed = buttons & ~before.buttons;
  note.released = before.buttons & ~buttons;
  if (hook && (note.moved || note.pressed || note.released) && !hook(note)) buttons &= ~note.pressed;

  Snapshot s{x, y, buttons, (buttons & ~before.buttons) != 0, (before.buttons & ~buttons) != 0};
  if (!queue_.empty()) {
    Snapshot& last = queue_.back();
    // Motion on top of motion the program has not seen yet moves it on; a
    // second button pressed where the first was makes one press of both.
    // Every other change (a press where it happened, a release) stands on
    // its own.
    bool motion_on_motion = buttons == last.buttons && !last.pressed && !last.released;
    bool chord = last.pressed && !last.released && !s.released && x == last.x && y == last.y;
    if (motion_on_motion || chord) {
      last.x = x;
      last.y = y;
      last.buttons = buttons;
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
  seen_.motion_x += s.x - seen_.x;
  seen_.motion_y += s.y - seen_.y;
  seen_.releases += Bit_Count(seen_.buttons & ~s.buttons);
  seen_.x = s.x;
  seen_.y = s.y;
  seen_.buttons = s.buttons;
}

void Mouse_Track::Place(int x, int y) {
  Catch_Up();
  seen_.x = x;
  seen_.y = y;
}

Mouse_Status Mouse_Track::Take() {
  if (!queue_.empty()) {
    Apply(queue_.front());
    queue_.pop_front();
  }
  Mouse_Status now = seen_;
  seen_.releases = 0;
  seen_.motion_x = 0;
  seen_.motion_y = 0;
  return now;
}

void Mouse_Track::Catch_Up() {
  for (const Snapshot& s : queue_) Apply(s);
  queue_.clear();
}

void Mouse_Track::Forget_Buttons() {
  Catch_Up();
  seen_.buttons = 0;
}

}  // namespace host
