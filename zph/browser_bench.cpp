// Paging through a tagline file of 32767 lines on
// the headless console: CTRL END (the last block is read), CTRL HOME (back
// to block 0) and PAGE DOWN across every page of every block, each key read
// and dispatched as the browse loop does. With the argument 1 every key's
// screen is also handed to the terminal writer, which gives the bytes a
// terminal would receive per key. T and ALT T with a count of 999, each of
// whose random draws loads a block of the file, until the run ends.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/run_error.h"
#include "host/terminal_writer.h"
#include "testsupport/headless_console.h"
#include "zph/main_loop.h"
#include "zph/startup.h"

namespace {

constexpr int File_Lines = 32767;

const host::Bios_Key Enter{13, 0}, Page_Down{0, 81}, Ctrl_End{0, 117}, Ctrl_Home{0, 119};

// One tagline folder with the big file, made once for the whole run and
// removed at its end. (The removal is registered once the name is made: what
// is registered while it is being made runs after it is gone.)
const std::string& Tag_Folder() {
  static const std::string folder = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zphbench.XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    std::ofstream f(tmpl + "/BIG.TAG", std::ios::binary);
    for (int i = 1; i <= File_Lines; ++i)
      f << "Tagline number " << i << ": a quip of a usual length to fill the row a bit\r\n";
    return tmpl + "/";
  }();
  static const int removed_at_exit = std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(Tag_Folder(), ec);
  });
  (void)removed_at_exit;
  return folder;
}

// The browser with BIG.TAG open on a headless console of 25 lines.
struct Bench_Browser {
  testing_support::Headless_Console con{25, 80};
  zph::Zph z;
  host::Terminal_Writer writer;
  std::string out;
  size_t bytes = 0;
  bool render = false;

  Bench_Browser(bool render_keys) : render(render_keys) {
    for (int i = 1; i <= lib::Color_Slots; ++i) z.Config.Colors[size_t(i)] = lib::Midday_Blue[size_t(i)];
    z.Config.Tag_Path = Tag_Folder();
    z.Config.Out_Path = Tag_Folder();
    z.Store.Block_Size = 5 * z.Screen_Rows - 35;
    zph::Start_Screen(z, con);
    zph::Start_Browser(z);
    Key(Enter);
    writer.Render(con.Video(), out);  // the first frame is a full repaint
  }

  void Key(host::Bios_Key k) {
    con.Push_Key(k);
    zph::Browse_Pass(z);
    if (render) {
      out.clear();
      writer.Render(con.Video(), out);
      bytes += out.size();
    }
  }
};

void Report(benchmark::State& state, const Bench_Browser& b, int64_t keys) {
  state.SetItemsProcessed(keys);
  // Seconds per key (printed with an SI prefix: u = microseconds).
  state.counters["time_per_key"] =
      benchmark::Counter(double(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (b.render) state.counters["bytes_per_key"] = double(b.bytes) / double(keys);
}

// One key timed, the other (which undoes it) not: CTRL END from block 0
// reads the file to its last block; CTRL HOME from there reads block 0.
void Timed_Key(benchmark::State& state, host::Bios_Key timed, host::Bios_Key undo) {
  Bench_Browser b(state.range(0) != 0);
  b.Key(undo);  // where the timed key starts from
  int64_t keys = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    b.bytes = 0;
    b.Key(timed);
    bytes += b.bytes;
    ++keys;
    state.PauseTiming();
    b.Key(undo);
    state.ResumeTiming();
  }
  b.bytes = bytes;
  Report(state, b, keys);
}

void BM_Ctrl_End(benchmark::State& state) {
  Timed_Key(state, Ctrl_End, Ctrl_Home);
}

void BM_Ctrl_Home(benchmark::State& state) {
  Timed_Key(state, Ctrl_Home, Ctrl_End);
}

void BM_Page_Down_Whole_File(benchmark::State& state) {
  Bench_Browser b(state.range(0) != 0);
  int64_t keys = 0, keys_per_pass = 0;
  const int32_t last_block = (File_Lines - 1) / b.z.Store.Block_Size;
  for (auto _ : state) {
    state.PauseTiming();
    b.Key(Ctrl_Home);
    b.bytes = 0;
    state.ResumeTiming();
    keys_per_pass = 0;
    int32_t page = -1;
    // Until PAGE DOWN stops moving: the last page of the last block.
    for (;;) {
      int32_t here = b.z.Store.Block_No * 5 + b.z.Store.Tag_Screen;
      if (here == page) break;
      page = here;
      b.Key(Page_Down);
      ++keys_per_pass;
    }
    keys += keys_per_pass;
  }
  if (b.z.Store.Block_No != last_block) state.SkipWithError("PAGE DOWN did not reach the last block");
  Report(state, b, keys);
  state.counters["keys_per_pass"] = double(keys_per_pass);
  // The bytes of the last pass only (reset before each pass).
  if (b.render) state.counters["bytes_per_key"] = double(b.bytes) / double(keys_per_pass);
}

// T (argument 0) or ALT T (1) writing 999 random taglines, from the key to
// the end of the run; the browser is opened on the file, untimed, each time.
void BM_Random_Taglines(benchmark::State& state) {
  const host::Bios_Key key = state.range(0) == 0 ? host::Bios_Key{'T', 0} : host::Bios_Key{0, 20};
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<Bench_Browser>(false);
    b->con.Push_Key(key);
    b->con.Push_Text("999\r");
    state.ResumeTiming();
    try {
      zph::Browse_Pass(b->z);
      state.SkipWithError("the run did not end");
    } catch (const host::Program_End&) {
    }
    state.PauseTiming();
    b.reset();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_Ctrl_End)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ctrl_Home)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Page_Down_Whole_File)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Random_Taglines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
