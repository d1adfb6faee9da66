// F (Find) of a word that no line holds, on the headless console, in a big
// tagline file: the file named by ZPH_BENCH_TAG_FILE (bench/find_vs_grep.sh
// passes the one it also gives grep), else one of 1,000,000 lines made here.
// Each search starts with the bar on the first line and ends on the last
// one, so it reads every line and then shows the last block. The word is the
// benchmark's argument: 0 "zebra", 1 "ZEBRA" (the same to Find, not to grep).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "testsupport/headless_console.h"
#include "zph/main_loop.h"
#include "zph/startup.h"

namespace {

const host::Bios_Key Enter{13, 0}, Ctrl_Home{0, 119};
const char* const Words[] = {"zebra", "ZEBRA"};

// The folder of the file searched, and the file's name in it.
struct Tag_File {
  std::string Folder, Name;
};

const Tag_File& Big_File() {
  static const Tag_File file = [] {
    if (const char* given = std::getenv("ZPH_BENCH_TAG_FILE")) {
      std::filesystem::path p = std::filesystem::absolute(given);
      return Tag_File{p.parent_path().string() + "/", p.filename().string()};
    }
    std::string tmpl = (std::filesystem::temp_directory_path() / "zphbench.XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    std::ofstream f(tmpl + "/BIG.TAG", std::ios::binary);
    const char* words[] = {"tag",   "line", "quip",  "mail", "reader",
                           "modem", "byte", "reply", "cat",  "coffee"};
    uint32_t seed = 7;
    for (int i = 1; i <= 1'000'000; ++i) {
      std::string line = "Tagline " + std::to_string(i) + ":";
      while (line.size() < 30 + size_t(i % 47)) {
        seed = seed * 1103515245 + 12345;
        line += std::string(" ") + words[(seed >> 16) % 10];
      }
      f << line << "\r\n";
    }
    return Tag_File{tmpl + "/", "BIG.TAG"};
  }();
  // Registered once the file is made (what is registered while it is being
  // made runs after it is gone); a file that was given stays.
  static const int removed_at_exit = std::getenv("ZPH_BENCH_TAG_FILE") ? 0 : std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(Big_File().Folder, ec);
  });
  (void)removed_at_exit;
  return file;
}

void BM_Find_Missing_Word(benchmark::State& state) {
  const Tag_File& file = Big_File();
  testing_support::Headless_Console con{25, 80};
  zph::Zph z;
  for (int i = 1; i <= lib::Color_Slots; ++i) z.Config.Colors[size_t(i)] = lib::Midday_Blue[size_t(i)];
  z.Config.Tag_Path = file.Folder;
  z.Config.Out_Path = file.Folder;
  z.Store.Block_Size = 5 * z.Screen_Rows - 35;
  zph::Start_Screen(z, con);
  zph::Start_Browser(z);
  // The file list holds the tagline files of the folder; the bar goes to ours.
  for (int i = 1; i <= z.Store.File_Count && z.Store.File_List[size_t(i)] != file.Name; ++i) {
    con.Push_Key({0, 80});  // DOWN
    zph::Browse_Pass(z);
  }
  con.Push_Key(Enter);
  zph::Browse_Pass(z);
  const std::string word = Words[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    con.Push_Key(Ctrl_Home);
    zph::Browse_Pass(z);
    con.Push_Text("f" + word + "\r");  // F, the word in the find window, ENTER
    state.ResumeTiming();
    zph::Browse_Pass(z);
  }
  if (z.Store.Block_No * z.Store.Block_Size + z.Store.Page_Rows() * z.Store.Tag_Screen + z.Store.Tag_Row !=
      z.Store.Tag_Lines)
    state.SkipWithError("the search did not end on the last line");
  state.counters["lines"] = double(z.Store.Tag_Lines);
}

}  // namespace

BENCHMARK(BM_Find_Missing_Word)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
