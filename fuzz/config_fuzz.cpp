// ZPH.CFG as anyone may have written it: both readers (zph's and zph_cfg's)
// take any bytes without a fault, stop only with the invalid-number error,
// and a record they read comes back the same after a save and a new read.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "host/run_error.h"
#include "lib/config.h"

namespace {

// Reads ZPH.CFG; false when the reader stopped with its one expected error.
bool Read(lib::Config_Record& record, lib::Config_Variant variant, lib::Config_Status& status) {
  try {
    status = lib::Read_Config(record, variant);
    return true;
  } catch (const host::Run_Error& e) {
    FUZZ_CHECK(e.Code() == host::Invalid_Number);
    return false;
  }
}

std::string g_folder;

void Remove_Folder() {
  (void)unlink((g_folder + "/" + lib::Config_File_Name).c_str());
  (void)rmdir(g_folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A folder of its own, in memory where there is one: every input is saved
  // with a forced write to the disk.
  g_folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm/zphfuzz.XXXXXX" : "/tmp/zphfuzz.XXXXXX";
  if (!mkdtemp(g_folder.data()) || chdir(g_folder.c_str()) != 0) std::abort();
  std::atexit(Remove_Folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream f(lib::Config_File_Name, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  for (lib::Config_Variant variant : {lib::Config_Variant::Zph, lib::Config_Variant::Zph_Cfg}) {
    lib::Config_Record record = lib::Default_Config();
    lib::Config_Status status;
    if (!Read(record, variant, status) || status != lib::Config_Status::Read) continue;
    FUZZ_CHECK(record.Padding.size() <= (variant == lib::Config_Variant::Zph ? 15u : 10u));
    FUZZ_CHECK(record.Tag_Path.size() <= 50 && record.Out_Path.size() <= 50);

    lib::Save_Config(record);  // puts in the default paths where they are empty
    record.Reserved_1.clear();  // the reserved lines are saved empty
    record.Reserved_2.clear();
    lib::Config_Record again;
    FUZZ_CHECK(Read(again, variant, status) && status == lib::Config_Status::Read);
    FUZZ_CHECK(again == record);
    // Back to the fuzzer's bytes for the other variant.
    std::ofstream f(lib::Config_File_Name, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  return 0;
}
