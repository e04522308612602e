/*
 * Splits text into lines, either all of them or only those ended by a line end, and splits a line
 * into whitespace-separated fields.
 */
#include "tests/support/text_lines.h"

#include <sstream>

namespace sixshot::testing {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops each '\n' and yields no empty line after a final one: "a\nb" and "a\nb\n" both
  // give {"a", "b"}, and "" gives none.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> CompleteLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Only text up to a '\n' counts: "a\nb" gives {"a"}, and "a\n\n" gives {"a", ""}.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  // >> skips any run of whitespace, so no field is ever empty.
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

}  // namespace sixshot::testing
