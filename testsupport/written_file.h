// A file that a test made, taken as one the suite wrote (host::Written_File),
// for the writers that only add to a file the suite wrote itself.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "host/dos_text_writer.h"

namespace testing_support {

// The file at `path` as it is now, as if the suite had written it.
inline host::Written_File As_Written(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return {path, uint64_t(st.st_dev), uint64_t(st.st_ino)};
}

}  // namespace testing_support
