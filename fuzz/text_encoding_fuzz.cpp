// The character sets on any bytes, read as code page 437 and as UTF-8: no
// fault; every byte comes back when the characters are written again; a cut
// lands on a character boundary (the cut text is the first characters of
// the whole, with no stray byte made by cutting), and a cut to a number of
// bytes keeps as many whole characters as fit; every character shows in
// exactly one cell, never as a control code; what is recoded to UTF-8, and
// the letter key and one-case form of valid UTF-8, are valid UTF-8; the
// letter key taken in pieces is the key of the whole; a name made printable
// is valid UTF-8 without a control character, and the name itself when it
// held none.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "host/dos_text.h"
#include "host/text_encoding.h"
#include "host/unicode.h"
#include "lib/letter_key.h"

namespace {

bool Valid_Utf8(const std::string& text) {
  for (char32_t c : host::Decode_Text(text, host::Text_Encoding::Utf8))
    if (host::Is_Stray_Byte(c)) return false;
  return true;
}

void Check(const std::string& text, host::Text_Encoding encoding, size_t cut) {
  const std::u32string chars = host::Decode_Text(text, encoding);
  FUZZ_CHECK(host::Encode_Text(chars, encoding) == text);
  FUZZ_CHECK(host::Count_Chars(text, encoding) == chars.size());

  const std::string_view head = host::Cut_To_Chars(text, encoding, cut);
  FUZZ_CHECK(text.compare(0, head.size(), head) == 0);
  FUZZ_CHECK(host::Decode_Text(head, encoding) == chars.substr(0, cut));
  // Cut to bytes: whole characters, as many as fit.
  const std::string_view fit = host::Cut_To_Bytes(text, encoding, cut);
  const std::u32string fit_chars = host::Decode_Text(fit, encoding);
  FUZZ_CHECK(fit.size() <= cut && text.compare(0, fit.size(), fit) == 0);
  FUZZ_CHECK(fit_chars == chars.substr(0, fit_chars.size()));
  FUZZ_CHECK(fit.size() == text.size() ||
             fit.size() + host::Char_At(text, fit.size(), encoding).Length > cut);

  for (char32_t c : chars) {
    const char32_t shown = host::Screen_Char(c);
    FUZZ_CHECK(host::Terminal_Columns(shown) == 1);
    FUZZ_CHECK(shown >= 0x20 && (shown < 0x7F || shown > 0x9F));
  }

  FUZZ_CHECK(Valid_Utf8(host::Recode(text, encoding, host::Text_Encoding::Utf8)));
  FUZZ_CHECK(lib::Compare_Letter_Keys(text, text, encoding) == 0);
  // The key of a line taken in two pieces is the key of the whole.
  lib::Letter_Key_Of_Pieces pieces(encoding, text.size() * 4);
  pieces.Add(std::string_view(text).substr(0, cut));
  pieces.Add(std::string_view(text).substr(std::min(cut, text.size())));
  FUZZ_CHECK(pieces.Take() == lib::Letter_Key(text, encoding));
  if (encoding == host::Text_Encoding::Utf8 && Valid_Utf8(text)) {
    FUZZ_CHECK(Valid_Utf8(lib::Letter_Key(text, encoding)));
    FUZZ_CHECK(Valid_Utf8(host::Fold_Text(text, encoding)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t cut = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const host::Text_Encoding file = host::Encoding_Of_Start(text);
  // A start without a mark, all of it looked at, is what the check of one
  // line finds.
  if (text.compare(0, host::Utf8_Bom.size(), host::Utf8_Bom) != 0 &&
      text.size() <= host::Encoding_Look_Size && text.find(host::Ctrl_Z) == std::string::npos)
    FUZZ_CHECK(file == host::Line_Encoding(host::Text_Encoding::Ascii, text));
  host::Line_Encoding(file, text);
  Check(text, host::Text_Encoding::Cp437, cut);
  Check(text, host::Text_Encoding::Utf8, cut);

  const std::string printable = host::Printable_Text(text);
  FUZZ_CHECK(Valid_Utf8(printable));
  bool acted_on = false;  // something a terminal would act on, or no UTF-8
  for (char32_t c : host::Decode_Text(text, host::Text_Encoding::Utf8))
    acted_on = acted_on || c < 0x20 || (c >= 0x7F && c <= 0x9F) || host::Is_Stray_Byte(c);
  for (char32_t c : host::Decode_Text(printable, host::Text_Encoding::Utf8))
    FUZZ_CHECK(c >= 0x20 && (c < 0x7F || c > 0x9F));
  FUZZ_CHECK(acted_on || printable == text);
  return 0;
}
