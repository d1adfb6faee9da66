// zph --take FILE: the taglines of a message that a mail program hands over
// on standard input (mutt's pipe, or a saved message) go into the tagline
// file FILE of the tagline folder.
//
// A tagline of a message is a line of its body, not quoted, that begins
// with "..." or with the configured padding, and stands after the body's
// last quoted line (a quoted tagline is someone else's reply to a tagline,
// and a line of the writer's own text above a quote is no tagline). Its
// text is what follows the mark and the blanks after it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zph/zph_state.h"

namespace zph {

// True for a line quoted from another message: ">" first, after any blanks
// and the initials (up to three letters) that offline mail readers put in
// front of it (" JD> ").
bool Is_Quoted(std::string_view line);

// Reads the lines of a message and keeps its taglines.
class Message_Taglines {
 public:
  // `padding`: the configured padding; one of nothing but blanks marks no
  // tagline, so then only "..." does.
  explicit Message_Taglines(const std::string& padding);

  // The next line of the message, without its line end. A message that
  // begins with a header line (or an mbox "From " line) has its body after
  // the first empty line; otherwise all of it is body.
  void Line(std::string_view line);

  // The taglines after the last quoted line, in their order, each text once.
  const std::vector<std::string>& Taglines() const { return taglines_; }

 private:
  std::string padding_;
  enum class Part { Start, Headers, Body } part_ = Part::Start;
  std::vector<std::string> taglines_;
};

// The taglines of a whole message.
std::vector<std::string> Taglines_Of(std::string_view message, const std::string& padding);

// zph --take FILE: reads the message on standard input, adds each of its
// taglines whose letter key (as the dupe deleter compares lines) is not in
// FILE yet, and prints on standard output what it added and what it left
// out. FILE is a file name of the tagline folder (made when it is not
// there); a name with a folder in it ends the run with exit code 2.
void Take_Taglines(Zph& z, const std::string& file);

}  // namespace zph
