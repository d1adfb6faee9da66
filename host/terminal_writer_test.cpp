#include "host/terminal_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "host/cp437.h"

#ifdef ZPH_HAVE_VTERM
#include <vterm.h>
#endif

namespace host {
namespace {

// A writer that has already sent a blank screen with the cursor hidden.
struct Writer_Fixture : testing::Test {
  Video_Memory video{25, 80};
  Terminal_Writer writer;
  void SetUp() override {
    video.Cursor_Row = 26;
    writer.Render(video);
  }
};

TEST_F(Writer_Fixture, SendsNothingWhenNothingChanged) {
  EXPECT_EQ(writer.Render(video), "");
  video.Put(3, 3, Cell{'x', 7});
  video.Put(3, 3, Cell{' ', 7});  // changed and changed back
  EXPECT_EQ(writer.Render(video), "");
}

TEST_F(Writer_Fixture, SendsOnlyTheChangedCells) {
  struct Change_Case {
    const char* what;
    std::vector<std::pair<std::pair<int, int>, Cell>> cells;  // (col,row), cell
    std::string want;
  };
  const std::vector<Change_Case> cases = {
      {"one cell, same colour", {{{10, 5}, {'X', 7}}}, "\x1b[6;11HX"},
      {"colour change: yellow on blue", {{{0, 0}, {'A', 0x1E}}}, "\x1b[1H\x1b[93;44mA"},
      {"blink bit is a bright background", {{{1, 0}, {'B', 0xC0}}}, "\x1b[1;2H\x1b[30;101mB"},
      {"only the foreground differs", {{{0, 1}, {'a', 0x17}}, {{1, 1}, {'b', 0x14}}},
       "\x1b[2H\x1b[44ma\x1b[31mb"},
      {"a run needs one move", {{{5, 2}, {'a', 7}}, {{6, 2}, {'b', 7}}, {{7, 2}, {'c', 7}}},
       "\x1b[3;6Habc"},
      {"a one-cell gap is sent again", {{{5, 3}, {'a', 7}}, {{7, 3}, {'c', 7}}}, "\x1b[4;6Ha c"},
      {"a wide gap is skipped", {{{5, 4}, {'a', 7}}, {{40, 4}, {'z', 7}}}, "\x1b[5;6Ha\x1b[34Cz"},
      {"characters go out as UTF-8, control codes as the PC drew them",
       {{{0, 6}, {U'\u2554', 7}}, {{1, 6}, {0x01, 7}}, {{2, 6}, {0x00, 7}}, {{3, 6}, {U'\u00E9', 7}}},
       "\x1b[7H\u2554\u263A \u00E9"},
      {"what is not one column wide goes out as the stand-in",
       {{{0, 9}, {U'\u6F22', 7}}, {{1, 9}, {U'\u0301', 7}}, {{2, 9}, {U'\U0001F600', 7}},
        {{3, 9}, {0x85, 7}}},
       "\x1b[10H\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"after the last column a full move", {{{79, 7}, {'e', 7}}, {{0, 8}, {'f', 7}}},
       "\x1b[8;80He\x1b[9Hf"},
  };
  for (const Change_Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& [pos, cell] : c.cells) video.Put(pos.first, pos.second, cell);
    std::string got = writer.Render(video);
    EXPECT_EQ(got, c.want) << testing::PrintToString(got);
    // Each case starts from a repainted blank screen: grey in force, the
    // terminal's cursor at no known cell.
    for (auto& [pos, cell] : c.cells) video.Put(pos.first, pos.second, Cell{});
    writer.Invalidate();
    writer.Render(video);
    EXPECT_EQ(writer.Render(video), "");
  }
}

// Outside a UTF-8 locale the screen keeps to the characters of code page
// 437; the frames still go out as UTF-8.
TEST(Terminal_Writer, ALocaleThatIsNotUtf8GetsCodePage437FormsOrAQuestionMark) {
  Video_Memory video{1, 6};
  video.Cursor_Row = 3;
  Terminal_Writer writer(Text_Encoding::Cp437);
  writer.Render(video);
  for (int c = 0; c < 6; ++c) video.Put(c, 0, Cell{U"\u2554\u00E9\u20AC\u6F22\u00DFx"[c], 7});
  EXPECT_EQ(writer.Render(video), "\x1b[1H\u2554\u00E9??\u00DFx");
}

TEST_F(Writer_Fixture, CursorIsShownMovedAndHiddenOnlyOnChange) {
  video.Cursor_Col = 4;
  video.Cursor_Row = 2;
  EXPECT_EQ(writer.Render(video), "\x1b[3;5H\x1b[?25h");
  EXPECT_EQ(writer.Render(video), "");
  video.Cursor_Col = 9;
  EXPECT_EQ(writer.Render(video), "\x1b[5C");
  video.Cursor_Row = 25;  // off the screen: hidden
  EXPECT_EQ(writer.Render(video), "\x1b[?25l");
  EXPECT_EQ(writer.Render(video), "");
}

TEST_F(Writer_Fixture, InvalidateAndResizeRepaintEverything) {
  video.Put(0, 0, Cell{'q', 0x70});
  writer.Render(video);
  writer.Invalidate();
  std::string all = writer.Render(video);
  EXPECT_EQ(all.rfind("\x1b[0m\x1b[?7l\x1b[?25l\x1b[2J", 0), 0u);
  // Every cell is there: 1999 blanks and the 'q'.
  EXPECT_EQ(std::count(all.begin(), all.end(), ' '), 25 * 80 - 1);
  EXPECT_NE(all.find('q'), std::string::npos);

  video.Resize(50, 80);
  std::string bigger = writer.Render(video);
  EXPECT_EQ(std::count(bigger.begin(), bigger.end(), ' '), 50 * 80);
  EXPECT_EQ(writer.Render(video), "");
}

#ifdef ZPH_HAVE_VTERM

// libvterm as the terminal: feeds it the writer's bytes and reads its
// screen back cell by cell.
class Vterm_Screen {
 public:
  Vterm_Screen(int rows, int cols, Colour_Mode mode = Colour_Mode::Ansi)
      : rows_(rows), cols_(cols), mode_(mode) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    static const VTermScreenCallbacks callbacks = [] {
      VTermScreenCallbacks cb{};
      cb.settermprop = [](VTermProp prop, VTermValue* val, void* user) {
        if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Vterm_Screen*>(user)->cursor_visible_ = val->boolean;
        return 1;
      };
      return cb;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
  }
  ~Vterm_Screen() { vterm_free(vt_); }

  void Feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  // A colour as the terminal holds it: the palette entry it was given
  // (-1 for one given as RGB) and the RGB it shows.
  struct Shown_Colour {
    int Index = -1;
    Rgb Shown;
  };
  // The foreground and background of the cell at (col, row).
  std::pair<Shown_Colour, Shown_Colour> Colours(int col, int row) {
    VTermState* state = vterm_obtain_state(vt_);
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
    auto shown = [state](VTermColor c) {
      Shown_Colour s;
      if (VTERM_COLOR_IS_INDEXED(&c)) s.Index = c.indexed.idx;
      vterm_state_convert_color_to_rgb(state, &c);
      s.Shown = {c.rgb.red, c.rgb.green, c.rgb.blue};
      return s;
    };
    return {shown(cell.fg), shown(cell.bg)};
  }

  // Compares the terminal with video memory; returns the first difference.
  std::string Differences(const Video_Memory& video) {
    VTermState* state = vterm_obtain_state(vt_);
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < cols_; ++c) {
        VTermScreenCell got;
        vterm_screen_get_cell(screen_, VTermPos{r, c}, &got);
        Cell want = video.Get(c, r);
        char32_t glyph = got.chars[0] == 0 ? U' ' : char32_t(got.chars[0]);
        std::string where = " at col " + std::to_string(c) + " row " + std::to_string(r);
        if (glyph != Screen_Char(want.Ch) || got.width != 1)
          return "glyph of character " + std::to_string(want.Ch) + where;
        if (!Same_Colour(state, got.fg, want.Attr & 15))
          return "foreground of attr " + std::to_string(want.Attr) + where;
        if (!Same_Colour(state, got.bg, want.Attr >> 4))
          return "background of attr " + std::to_string(want.Attr) + where;
        if (got.attrs.bold || got.attrs.blink || got.attrs.reverse)
          return "stray attributes" + where;
      }
    }
    if (cursor_visible_ != video.Cursor_Visible()) return "cursor visibility";
    if (video.Cursor_Visible()) {
      VTermPos pos;
      vterm_state_get_cursorpos(state, &pos);
      if (pos.row != video.Cursor_Row || pos.col != video.Cursor_Col) return "cursor position";
    }
    return "";
  }

 private:
  // The terminal's palette index for a DOS colour 0-15.
  static int Ansi_Index(int dos) {
    static const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return dos < 8 ? ansi[dos] : 8 + ansi[dos - 8];
  }
  // The colour shown is the one the writer's mode gives DOS colour `dos`:
  // the palette entry of the theme, the fixed entry of 256, or the RGB.
  bool Same_Colour(VTermState* state, VTermColor got, int dos) const {
    if (VTERM_COLOR_IS_DEFAULT_FG(&got) || VTERM_COLOR_IS_DEFAULT_BG(&got)) return false;
    const int index = mode_ == Colour_Mode::Ansi ? Ansi_Index(dos) : Nearest_256(Pc_Palette[dos]);
    if (mode_ == Colour_Mode::Direct) {
      const Rgb pc = Pc_Palette[dos];
      return VTERM_COLOR_IS_RGB(&got) && got.rgb.red == pc.R && got.rgb.green == pc.G && got.rgb.blue == pc.B;
    }
    if (VTERM_COLOR_IS_INDEXED(&got)) return got.indexed.idx == index;
    VTermColor want;
    vterm_state_get_palette_color(state, index, &want);
    vterm_state_convert_color_to_rgb(state, &want);
    return vterm_color_is_equal(&got, &want);
  }

  int rows_, cols_;
  Colour_Mode mode_;
  VTerm* vt_;
  VTermScreen* screen_;
  bool cursor_visible_ = true;
};

// Random screens and random changes, every glyph and colour, and characters
// beyond code page 437 (wide, combining, control): whatever the writer sends
// must leave the terminal showing exactly video memory, one column a cell.
// In each colour mode.
TEST(Terminal_Writer_Vterm, TerminalReproducesVideoMemory) {
  const std::u32string beyond = U"\u00E9\u20AC\u0416\u6F22\u0301\U0001F600\u200D\u0085\U00020000";
  const Colour_Mode modes[] = {Colour_Mode::Ansi, Colour_Mode::Palette_256, Colour_Mode::Direct};
  for (int rows : {25, 50}) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      const Colour_Mode mode = modes[(seed + unsigned(rows)) % 3];
      SCOPED_TRACE("rows " + std::to_string(rows) + " seed " + std::to_string(seed) + " mode " +
                   std::to_string(int(mode)));
      std::mt19937 rng(seed);
      auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
      auto pick_char = [&]() -> char32_t {
        return pick(8) == 0 ? beyond[size_t(pick(int(beyond.size())))] : Cp437_To_Unicode(uint8_t(pick(256)));
      };
      Video_Memory video(rows, 80);
      for (int i = 0; i < rows * 80; ++i) video.Put(i % 80, i / 80, Cell{pick_char(), uint8_t(pick(256))});
      Terminal_Writer writer(Text_Encoding::Utf8, mode);
      Vterm_Screen term(rows, 80, mode);
      term.Feed(writer.Render(video));
      ASSERT_EQ(term.Differences(video), "");
      for (int round = 0; round < 30; ++round) {
        int kind = pick(4);
        if (kind == 0) {  // scattered cells
          for (int i = pick(40); i >= 0; --i)
            video.Put(pick(80), pick(rows), Cell{pick_char(), uint8_t(pick(256))});
        } else if (kind == 1) {  // a filled box in one colour, as a window draws it
          int l = pick(80), t = pick(rows), w = 1 + pick(80 - l), h = 1 + pick(rows - t);
          uint8_t attr = uint8_t(pick(256));
          char32_t ch = pick_char();
          for (int r = t; r < t + h; ++r)
            for (int c = l; c < l + w; ++c) video.Put(c, r, Cell{ch, attr});
        } else if (kind == 2) {  // a recolouring, as a highlight bar
          int r = pick(rows);
          uint8_t attr = uint8_t(pick(256));
          for (int c = 0; c < 80; ++c) video.Put(c, r, Cell{video.Get(c, r).Ch, attr});
        } else if (pick(4) == 0) {
          writer.Invalidate();
        }
        video.Cursor_Col = pick(82);
        video.Cursor_Row = pick(rows + 2);
        term.Feed(writer.Render(video));
        ASSERT_EQ(term.Differences(video), "") << "round " << round;
      }
    }
  }
}

// A screen with every attribute, foreground f on background b at column f,
// row b, read back from the terminal in each mode: 24-bit colour shows the
// PC's own RGB; 256 colours the fixed entry nearest to it (libvterm's cube
// is not xterm's, so the entry is what is compared; Nearest_256's test holds
// xterm's values); the terminal's own palette its entries in the terminal's
// order. No mode but that one ever uses the theme's sixteen.
TEST(Terminal_Writer_Vterm, EachModeShowsThePcColoursItPromises) {
  static const int ansi_order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  Video_Memory video(16, 80);
  video.Cursor_Row = 20;
  for (int b = 0; b < 16; ++b)
    for (int f = 0; f < 16; ++f) video.Put(f, b, Cell{'#', uint8_t(f + 16 * b)});
  for (const Colour_Mode mode : {Colour_Mode::Direct, Colour_Mode::Palette_256, Colour_Mode::Ansi}) {
    SCOPED_TRACE(int(mode));
    Terminal_Writer writer(Text_Encoding::Utf8, mode);
    Vterm_Screen term(16, 80);
    term.Feed(writer.Render(video));
    for (int b = 0; b < 16; ++b)
      for (int f = 0; f < 16; ++f) {
        SCOPED_TRACE("fore " + std::to_string(f) + " back " + std::to_string(b));
        const auto [fore, back] = term.Colours(f, b);
        for (const auto& [got, pc] : {std::pair{fore, f}, std::pair{back, b}}) {
          switch (mode) {
            case Colour_Mode::Direct:
              EXPECT_EQ(got.Index, -1);
              EXPECT_EQ(got.Shown, Pc_Palette[pc]);
              break;
            case Colour_Mode::Palette_256: EXPECT_EQ(got.Index, Nearest_256(Pc_Palette[pc])); break;
            case Colour_Mode::Ansi: EXPECT_EQ(got.Index, (pc & 8) + ansi_order[pc & 7]); break;
          }
        }
      }
  }
}

#endif  // ZPH_HAVE_VTERM

}  // namespace
}  // namespace host
