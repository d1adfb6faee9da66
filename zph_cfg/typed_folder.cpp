/*
 * Shapes a folder as typed: Expand_Home puts the home folder in place of a leading tilde,
 * With_Separator ends the text in a separator, and Is_Linux_Folder tells which kind of folder it
 * is.
 */
#include "zph_cfg/typed_folder.h"

#include "host/ascii.h"

namespace zph_cfg {

std::optional<std::string> Expand_Home(const std::string& typed, const std::optional<std::string>& home) {
  if (typed != "~" && typed.rfind("~/", 0) != 0) return typed;
  if (!home) return std::nullopt;
  return *home + typed.substr(1);
}

std::string With_Separator(const std::string& typed) {
  if (!typed.empty() && Is_Separator(typed.back())) return typed;
  // A text with no separator at all, or with both kinds, gets a backslash: "TAGS" becomes "TAGS\".
  bool slashes = typed.find('/') != std::string::npos && typed.find('\\') == std::string::npos;
  return typed + (slashes ? '/' : '\\');
}

bool Is_Linux_Folder(const std::string& folder) {
  const bool drive = folder.size() >= 2 && folder[1] == ':' && host::Is_Ascii_Letter(folder[0]);
  return !drive && folder.find('/') != std::string::npos && folder.find('\\') == std::string::npos;
}

}  // namespace zph_cfg
