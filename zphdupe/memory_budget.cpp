/*
 * Turns the command line and the environment variable into a memory budget. The variable's value
 * comes first and each later memory option replaces it, so only the last setting is parsed. With
 * no setting at all, Default_Memory derives the budget from main memory and the process limit.
 */
#include "zphdupe/memory_budget.h"

#include <algorithm>
#include <limits>

#include "host/machine.h"
#include "zphdupe/workers.h"

namespace zphdupe {

std::optional<uint64_t> Parse_Memory_Size(std::string_view text) {
  uint64_t value = 0;
  size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Stops before value * 10 + 9 could pass the largest uint64_t.
    if (value > (std::numeric_limits<uint64_t>::max() - 9) / 10) return std::nullopt;
    value = value * 10 + uint64_t(text[i] - '0');
  }
  if (i == 0) return std::nullopt;
  int shift = 0;
  // At most one suffix letter may follow the digits: "512M" gives 512 << 20, while "5MB" gives
  // nothing.
  if (i + 1 == text.size()) {
    switch (text[i]) {
      case 'k': case 'K': shift = 10; break;
      case 'm': case 'M': shift = 20; break;
      case 'g': case 'G': shift = 30; break;
      case 't': case 'T': shift = 40; break;
      default: return std::nullopt;
    }
  } else if (i != text.size()) {
    return std::nullopt;
  }
  // The shift must not push bits off the top.
  if (value > (std::numeric_limits<uint64_t>::max() >> shift)) return std::nullopt;
  return value << shift;
}

uint64_t Default_Memory() {
  constexpr uint64_t Unknown = uint64_t(1) << 30;
  const uint64_t physical = host::Physical_Memory();
  uint64_t budget = physical > 0 ? physical / 4 : Unknown;
  // With 16G of memory, a 2G limit and 256M of stacks: min(4G, (2G - 256M) / 2) = 896M. The
  // min(limit, stacks) keeps the subtraction from wrapping below zero.
  if (const uint64_t limit = host::Memory_Limit(); limit > 0) {
    // The workers' stacks come out of the limit first.
    const uint64_t stacks = Most_Workers() * Worker_Stack_Bytes;
    budget = std::min(budget, (limit - std::min(limit, stacks)) / 2);
  }
  return std::max(budget, Least_Memory);
}

Command_Line Read_Command_Line(const std::vector<std::string>& args, const char* variable) {
  Command_Line line;
  std::string setting, source;
  // An empty variable counts as unset.
  if (variable != nullptr && *variable != '\0') {
    setting = variable;
    source = Memory_Variable;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      line.Help = true;
    } else if (a == "-m" || a == "--memory") {
      // The first bad argument ends the reading; a help flag does not.
      if (i + 1 == args.size()) {
        line.Problem = a + " needs a size";
        return line;
      }
      setting = args[++i];
      source = a;
    } else if (a.rfind("--memory=", 0) == 0) {
      setting = a.substr(9);
      source = "--memory";
    } else {
      line.Problem = "unknown argument \"" + a + "\"";
      return line;
    }
  }
  if (source.empty()) {
    line.Memory = Default_Memory();
    return line;
  }
  const std::optional<uint64_t> size = Parse_Memory_Size(setting);
  if (!size) {
    line.Problem = source + ": not a size: \"" + setting + "\" (a number with K, M, G or T)";
  } else if (*size < Least_Memory) {
    line.Problem = source + ": " + setting + " is less than the least, 64K";
  } else {
    line.Memory = *size;
  }
  return line;
}

}  // namespace zphdupe
