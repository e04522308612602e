// Splitting the text the programs write (traces, scripts, tables, error
// output) into lines and whitespace-separated fields, as the integration
// tests read it back.
#pragma once

#include <string>
#include <vector>

namespace sixshot::testing {

// Every line of a text, a last one without its line end included.
std::vector<std::string> Lines(const std::string& text);

// The complete lines of a text: a last line without its line end (a write cut
// short, or one still under way) is left out.
std::vector<std::string> CompleteLines(const std::string& text);

// The whitespace-separated fields of one line.
std::vector<std::string> Fields(const std::string& line);

}  // namespace sixshot::testing
