// What the terminal writer sends, and how long it takes, for the screen
// changes the programs make: a full repaint, one changed line, a pop-up
// window opened (saved, filled, framed) and closed (saved cells put back),
// and the browser's bar moved one row down, each in the three colour modes
// (the second argument: 0 the terminal's own sixteen, 1 the fixed entries of
// 256, 2 the PC's RGB).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/terminal_writer.h"

namespace {

using host::Cell;
using host::Colour_Mode;
using host::Terminal_Writer;
using host::Video_Memory;

// A screen like the browser's: a frame, a title bar, rows of text, a
// highlight bar, in a few colours.
Video_Memory Busy_Screen(int rows) {
  Video_Memory v(rows, 80);
  const char* text = "A tagline is a one-line quip under a message; this one is here to fill a row.";
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 80; ++c) {
      uint8_t attr = r == 0 ? 0x1F : r == 8 ? 0x70 : 0x17;
      char32_t ch = (c == 0 || c == 79) ? U'\u2551' : char32_t(text[(c + r) % 78]);
      v.Put(c, r, Cell{ch, attr});
    }
  v.Cursor_Row = rows + 1;
  return v;
}

Terminal_Writer Writer_For(const benchmark::State& state) {
  return Terminal_Writer(host::Text_Encoding::Utf8, Colour_Mode(state.range(1)));
}

// The browser on a tagline file as the colours of 'Midday Blue' draw it:
// the top band with its heading, the list frame, the taglines, the bar on
// the first row.
constexpr uint8_t Band = 0x1F, Band_Text = 0x14, Heading = 0x3F, Frame = 0x1F, Text = 0x06, Bar = 0x0E;
Video_Memory Browser_Screen(int rows) {
  Video_Memory v(rows, 80);
  const char* text = "A tagline is a one-line quip under a message; this one is here to fill a row.";
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 80; ++c) {
      const bool side = c == 0 || c == 79, top = r == 0 || r == 4 || r == 5 || r == rows - 1;
      Cell cell{' ', Frame};
      if (r < 5) cell = Cell{side || top ? U'\u2550' : U' ', r == 0 || r == 4 || side ? Band : Band_Text};
      if (r >= 1 && r <= 3 && c >= 22 && c <= 59) cell = Cell{char32_t(r == 2 ? text[c] : '-'), Heading};
      if (r >= 5) cell = Cell{side || top ? U'\u2551' : U' ', Frame};
      if (r > 5 && r < rows - 1 && c >= 2 && c <= 77)
        cell = Cell{char32_t(text[(c + r) % 78]), r == 6 ? Bar : Text};
      v.Put(c, r, cell);
    }
  v.Cursor_Row = rows + 1;
  return v;
}

void BM_Full_Repaint(benchmark::State& state) {
  Video_Memory v = Busy_Screen(int(state.range(0)));
  Terminal_Writer w = Writer_For(state);
  std::string out;
  for (auto _ : state) {
    out.clear();
    w.Invalidate();
    w.Render(v, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = double(out.size());
}

void BM_One_Line_Change(benchmark::State& state) {
  Video_Memory v = Busy_Screen(int(state.range(0)));
  Terminal_Writer w = Writer_For(state);
  std::string out;
  w.Render(v, out);
  size_t bytes = 0;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    // The text of one row changes, as when the line editor redraws a field.
    for (int c = 1; c < 79; ++c) v.Put(c, 3, Cell{char32_t(flip ? 'a' + c % 26 : 'A' + c % 26), 0x17});
    out.clear();
    w.Render(v, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = double(bytes);
}

void BM_Window_Open_Close(benchmark::State& state) {
  Video_Memory v = Busy_Screen(int(state.range(0)));
  Terminal_Writer w = Writer_For(state);
  std::string out;
  w.Render(v, out);
  const int l = 20, t = 5, r = 60, b = 20;
  std::vector<Cell> saved;
  size_t open_bytes = 0, close_bytes = 0;
  for (auto _ : state) {
    saved.clear();
    for (int y = t; y <= b; ++y)
      for (int x = l; x <= r; ++x) saved.push_back(v.Get(x, y));
    for (int y = t; y <= b; ++y)
      for (int x = l; x <= r; ++x) v.Put(x, y, Cell{' ', 0x4F});
    for (int x = l + 1; x < r; ++x) {
      v.Put(x, t, Cell{U'\u2550', 0x4F});
      v.Put(x, b, Cell{U'\u2550', 0x4F});
    }
    for (int y = t + 1; y < b; ++y) {
      v.Put(l, y, Cell{U'\u2551', 0x4F});
      v.Put(r, y, Cell{U'\u2551', 0x4F});
    }
    v.Put(l, t, Cell{U'\u2554', 0x4F});
    v.Put(r, t, Cell{U'\u2557', 0x4F});
    v.Put(l, b, Cell{U'\u255A', 0x4F});
    v.Put(r, b, Cell{U'\u255D', 0x4F});
    out.clear();
    w.Render(v, out);
    open_bytes = out.size();
    size_t i = 0;
    for (int y = t; y <= b; ++y)
      for (int x = l; x <= r; ++x) v.Put(x, y, saved[i++]);
    out.clear();
    w.Render(v, out);
    close_bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["open_bytes"] = double(open_bytes);
  state.counters["close_bytes"] = double(close_bytes);
}

// Nothing changed: the cost of the comparison alone, paid on every wait.
// The browser's first frame, then DOWN ARROW: the bar leaves its row and
// goes on the next.
void BM_Browser_Frame_And_Bar(benchmark::State& state) {
  const int rows = int(state.range(0));
  Video_Memory v = Browser_Screen(rows);
  Terminal_Writer w = Writer_For(state);
  std::string out;
  w.Render(v, out);
  const size_t frame = out.size();
  size_t bytes = 0;
  int row = 6;
  for (auto _ : state) {
    const int next = row + 1 < rows - 1 ? row + 1 : 6;
    for (int c = 2; c <= 77; ++c) {
      v.Put(c, row, Cell{v.Get(c, row).Ch, Text});
      v.Put(c, next, Cell{v.Get(c, next).Ch, Bar});
    }
    row = next;
    out.clear();
    w.Render(v, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["frame_bytes"] = double(frame);
  state.counters["bytes"] = double(bytes);
}

void BM_No_Change(benchmark::State& state) {
  Video_Memory v = Busy_Screen(int(state.range(0)));
  Terminal_Writer w = Writer_For(state);
  std::string out;
  w.Render(v, out);
  for (auto _ : state) {
    out.clear();
    w.Render(v, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = double(out.size());
}

// Rows, and the colour mode.
const std::vector<std::vector<int64_t>> Sizes_And_Modes = {{25, 50}, {0, 1, 2}};
BENCHMARK(BM_Full_Repaint)->ArgsProduct(Sizes_And_Modes);
BENCHMARK(BM_One_Line_Change)->ArgsProduct(Sizes_And_Modes);
BENCHMARK(BM_Window_Open_Close)->ArgsProduct(Sizes_And_Modes);
BENCHMARK(BM_Browser_Frame_And_Bar)->ArgsProduct(Sizes_And_Modes);
BENCHMARK(BM_No_Change)->ArgsProduct(Sizes_And_Modes);

}  // namespace

BENCHMARK_MAIN();
