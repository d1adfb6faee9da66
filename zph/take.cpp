#include "zph/take.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "host/ascii.h"
#include "host/dos_file.h"
#include "host/dos_lines.h"
#include "host/dos_path.h"
#include "host/dos_text_reader.h"
#include "host/file_replacement.h"
#include "host/process_env.h"
#include "host/run_error.h"
#include "host/standard_io.h"
#include "host/text_encoding.h"
#include "lib/letter_key.h"
#include "zph/random_line.h"
#include "zph/tag_rewrite.h"
#include "zph/tag_store.h"

namespace zph {

namespace {

constexpr std::string_view Dots = "...";
// Of a longer line only this much is looked at: a tagline, its mark and a
// quote's mark all stand at the start.
constexpr size_t Line_Head = 1024;
constexpr size_t Read_Piece = 65536;

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (Is_Blank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (Is_Blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool Starts_With(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A header field ("Name: value") or the "From " line that starts a message
// in an mbox folder.
bool Is_Header_Line(std::string_view line) {
  if (Starts_With(line, "From ")) return true;
  const size_t colon = line.find(':');
  if (colon == 0 || colon == std::string_view::npos) return false;
  return std::all_of(line.begin(), line.begin() + long(colon), [](char c) { return c > ' ' && c <= '~'; });
}

// Which of the letter keys `wanted` the lines of a tagline file of
// encoding `file` have (a key longer than the longest of them is not kept),
// found without ever holding a whole line. Empty lines have no key, as the
// dupe deleter drops them.
std::vector<bool> Keys_In_File(const std::string& host_path, host::Text_Encoding file,
                               const std::vector<std::string>& wanted) {
  std::vector<bool> found(wanted.size(), false);
  size_t longest = 0;
  for (const std::string& k : wanted) longest = std::max(longest, k.size());
  lib::Letter_Key_Of_Pieces key(file, longest);
  host::Input_File in(host_path);
  host::Dos_Line_Scanner text(in, Read_Piece, host::Start_Mark::Skipped);
  bool empty = true;
  for (host::Line_Piece piece; text.Next_Piece(piece);) {
    key.Add(piece.Text);
    empty = empty && piece.Text.empty();
    if (!piece.Line_Ends) continue;
    const std::optional<std::string> k = key.Take();
    if (!empty && k)
      for (size_t i = 0; i < wanted.size(); ++i) found[i] = found[i] || wanted[i] == *k;
    empty = true;
  }
  in.Close();
  return found;
}

// A name of a file in the tagline folder itself: no folder, no drive.
bool Is_Plain_Name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

}  // namespace

bool Is_Quoted(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && Is_Blank(line[i])) ++i;
  for (int letters = 0; letters < 3 && i < line.size() && host::Is_Ascii_Letter(line[i]); ++letters) ++i;
  return i < line.size() && line[i] == '>';
}

Message_Taglines::Message_Taglines(const std::string& padding) : padding_(Trimmed(padding)) {}

void Message_Taglines::Line(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (part_ == Part::Start) part_ = Is_Header_Line(line) ? Part::Headers : Part::Body;
  if (part_ == Part::Headers) {
    if (line.empty()) part_ = Part::Body;
    return;
  }
  if (Is_Quoted(line)) {
    // Only what stands after the last quote counts.
    taglines_.clear();
    return;
  }
  std::string_view text;
  if (!padding_.empty() && Starts_With(line, padding_)) {
    text = line.substr(padding_.size());
  } else if (Starts_With(line, Dots)) {
    text = line.substr(Dots.size());
  } else {
    return;
  }
  text = Trimmed(text);
  if (Worth_Picking(text)) taglines_.emplace_back(text);
}

std::vector<std::string> Taglines_Of(std::string_view message, const std::string& padding) {
  Message_Taglines m(padding);
  while (!message.empty()) {
    const size_t lf = message.find('\n');
    m.Line(message.substr(0, lf));
    message.remove_prefix(lf == std::string_view::npos ? message.size() : lf + 1);
  }
  return m.Taglines();
}

void Take_Taglines(Zph& z, const std::string& file) {
  if (!Is_Plain_Name(file)) {
    std::fprintf(stderr, "zph: --take needs the name of a file in the tagline folder, not %s\n",
                 host::Printable_Text(file).c_str());
    throw host::Program_End{2};
  }

  // The message, line by line, each cut to its head.
  Message_Taglines message(z.Config.Padding);
  std::string piece(Read_Piece, '\0'), line;
  for (size_t n; (n = host::Read_Standard_Input(piece.data(), piece.size())) > 0;) {
    for (size_t i = 0; i < n; ++i) {
      if (piece[i] == '\n') {
        message.Line(line);
        line.clear();
      } else if (line.size() < Line_Head) {
        line += piece[i];
      }
    }
  }
  if (!line.empty()) message.Line(line);

  // Each tagline of the message in its order, with what becomes of it. The
  // message is in the locale's character set; a tagline goes into the file
  // in the file's own, and one that the file's set cannot hold is left out.
  enum class Tagline_Fate { Too_Long, Not_In_Charset, Added, Already_There };
  struct Found {
    std::string Text;     // as the message has it
    std::string Tagline;  // in the tagline file's bytes
    std::string Key;
    Tagline_Fate Fate = Tagline_Fate::Added;
  };
  const std::string dos_name = z.Config.Tag_Path + file;
  const std::string host_path = host::Resolve_Path(dos_name);
  const bool exists = host::Name_Exists(host_path);
  const host::Text_Encoding locale = host::Locale_Encoding();
  const host::Text_Encoding file_encoding = exists ? host::File_Encoding(dos_name) : host::Text_Encoding::Ascii;
  std::vector<Found> found;
  std::vector<std::string> keys;  // of the ones that may be added
  for (const std::string& text : message.Taglines()) {
    const host::Text_Encoding text_encoding = host::Line_Encoding(locale, text);
    const host::Text_Encoding into = host::Encoding_For_Writing(file_encoding, text_encoding, locale);
    Found f{text, host::Recode(text, text_encoding, into), "", Tagline_Fate::Too_Long};
    if (!host::Can_Recode(text, text_encoding, into)) {
      f.Fate = Tagline_Fate::Not_In_Charset;
    } else if (host::Count_Chars(text, text_encoding) <= size_t(Tagline_Length)) {
      // The key of the line as the file will hold it.
      f.Key = lib::Letter_Key(f.Tagline, file_encoding);
      // The same tagline twice in one message is taken once.
      if (std::find(keys.begin(), keys.end(), f.Key) != keys.end()) continue;
      keys.push_back(f.Key);
      f.Fate = Tagline_Fate::Added;
    }
    found.push_back(std::move(f));
  }

  const std::vector<bool> there =
      exists ? Keys_In_File(host_path, file_encoding, keys) : std::vector<bool>(keys.size(), false);
  std::vector<std::string> added;
  std::string report;
  const std::string shown_file = host::Printable_Text(file);
  for (size_t i = 0, k = 0; i < found.size(); ++i) {
    Found& f = found[i];
    if (f.Fate == Tagline_Fate::Added && there[k++]) f.Fate = Tagline_Fate::Already_There;
    switch (f.Fate) {
      case Tagline_Fate::Too_Long: report += "Longer than a tagline: "; break;
      case Tagline_Fate::Not_In_Charset: report += "Not in the character set of " + shown_file + ": "; break;
      case Tagline_Fate::Added:
        report += "Added to " + shown_file + ": ";
        added.push_back(f.Tagline);
        break;
      case Tagline_Fate::Already_There: report += "Already in " + shown_file + ": "; break;
    }
    // The text comes from a message anyone may have sent: it reaches the
    // terminal without its control characters, as a file name does.
    report += host::Printable_Text(f.Text) + "\n";
  }
  if (!added.empty()) {
    if (exists && host::Input_File(host_path).Size() > 0) {
      // Each in its sorted place, as INS adds one, in one step each.
      for (const std::string& tagline : added) Rewrite_Tag_File(dos_name, Rewrite_Kind::Insert, tagline);
    } else {
      host::File_Replacement out(dos_name);
      for (const std::string& tagline : added) out.Out().Write_Line(tagline);
      out.Commit();
    }
  }
  if (found.empty()) report = "No tagline in the message.\n";
  host::Write_Standard_Output(report);
}

}  // namespace zph
