/*
 * Reads settings text into a Settings value and writes it back out. ReadSettingsText splits the
 * text into lines and drops the version line. It keeps every other line it can read, and passes
 * each known `name = value` to that setting's read function from the table. WriteSettingsText
 * walks those kept lines again with the same Split and FindSetting, so it recognises exactly the
 * lines the reader did. It puts each known setting's current value in place of that setting's
 * first line, then appends every setting that no line named.
 */
#include "settings/settings_text.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace sixshot::settings {
namespace {

// Carriage returns count as blank, so a file with CRLF line endings reads the same as one with LF.
// Newlines are not in the set because lines are already split on them.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Both views point into the line they came from and are valid only while that text is.
struct Assignment {
  std::string_view name;
  std::string_view value;
};

// A `name = value` line, or nothing for a blank line or a comment; a line
// that is neither gives a name of nothing.
std::optional<Assignment> Split(std::string_view line) {
  line = Trim(line);
  // A `#` starts a comment only as the first character after trimming. Later it is part of the
  // value: `fire = a # x` has the value `a # x`.
  if (line.empty() || line.front() == '#') return std::nullopt;
  const size_t equals = line.find('=');
  // An empty name marks a line that is not an assignment. A line such as `= 5` also ends up with
  // an empty name, so the caller treats both cases the same way.
  if (equals == std::string_view::npos) return Assignment{};
  // The line is split at the first `=`, so a value may itself hold `=`: `board = a=b` gives the
  // name `board` and the value `a=b`.
  return Assignment{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

bool IsVersion(std::string_view name) {
  return name == kVersionName;
}

std::string SettingLine(const Setting& setting, const Settings& settings) {
  return std::string(setting.name) + " = " + setting.write(settings);
}

std::string VersionLine() {
  return std::string(kVersionName) + " = " + std::to_string(kVersion);
}

}  // namespace

SettingsText ReadSettingsText(std::string_view text, std::string_view source,
                              const NameRules& names) {
  SettingsText out;
  const std::string where(source);
  // This check covers the whole text before any line is looked at. ReadSettingsFile reads one byte
  // past kMostBytes so that an over-long file reaches this branch.
  if (text.size() > kMostBytes) {
    out.warnings.push_back(where + ": longer than " + std::to_string(kMostBytes / 1024) +
                           " KiB, so not read: every setting is at its default");
    return out;
  }
  const Settings defaults;
  std::vector<const Setting*> given;
  size_t number = 0;
  while (!text.empty()) {
    // find returns npos when no newline is left, and min turns that into the text's size, so a
    // last line without a newline is still read.
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // A text that ends in a newline leaves nothing behind after its last line, so no empty extra
    // line is counted.
    text.remove_prefix(std::min(end + 1, text.size()));
    // Blank and comment lines are counted too, so the numbers in warnings match the file as an
    // editor shows it.
    ++number;
    const std::string at = where + ":" + std::to_string(number) + ": ";
    // Skipping here, before the line is kept, leaves over-long and NUL-holding lines out of
    // `lines`, so a rewrite drops them.
    if (line.size() > kLongestLine) {
      out.warnings.push_back(at + "longer than " + std::to_string(kLongestLine) +
                             " characters, so not read");
      continue;
    }
    if (line.find('\0') != std::string_view::npos) {
      out.warnings.push_back(at + "holds a NUL byte, so not read");
      continue;
    }
    const std::optional<Assignment> assignment = Split(line);
    // Version lines are never kept, wherever they stand and however many there are, because
    // WriteSettingsText always writes a fresh one first.
    if (assignment && IsVersion(assignment->name)) {
      int version = 0;
      const std::string_view v = assignment->value;
      const auto [stop, error] = std::from_chars(v.data(), v.data() + v.size(), version);
      // The whole value must be the number, so `1x` is rejected. from_chars takes a leading `-`,
      // which is why the check also needs version < 1.
      if (error != std::errc() || stop != v.data() + v.size() || version < 1) {
        out.warnings.push_back(at + "\"" + std::string(v) + "\" is not a version number");
      } else if (version > kVersion) {
        out.warnings.push_back(at + "written by a later version (" + std::to_string(version) +
                               "): what this one knows of it is read");
      }
      continue;
    }
    // Blank lines, comments, bad lines and unknown names are all kept, so a rewrite gives them
    // back unchanged.
    out.lines.emplace_back(line);
    if (!assignment) continue;
    if (assignment->name.empty()) {
      out.warnings.push_back(at + "not a \"name = value\" line (kept as it is)");
      continue;
    }
    const Setting* setting = FindSetting(assignment->name);
    if (setting == nullptr) {
      out.warnings.push_back(at + "no setting is called \"" + std::string(assignment->name) +
                             "\" (kept as it is)");
      continue;
    }
    // The repeat is checked before this line's setting is pushed, so the first line for a setting
    // never counts as given again.
    const bool again = std::find(given.begin(), given.end(), setting) != given.end();
    given.push_back(setting);
    const std::string fault = setting->read(assignment->value, names, out.settings);
    if (!fault.empty()) {
      // The default, even when an earlier line gave it a good value.
      setting->copy(defaults, out.settings);
      // For a default that writes as no text, the warning says `(nothing is used)`.
      const std::string fallback = setting->write(defaults);
      out.warnings.push_back(at + std::string(setting->name) + ": " + fault + " (" +
                             (fallback.empty() ? "nothing" : fallback) + " is used)");
    } else if (again) {
      out.warnings.push_back(at + std::string(setting->name) +
                             " is given again: this line is the one used");
    }
  }
  return out;
}

// The reader drops version lines, so the only version line in the output is this one, written
// first.
std::string WriteSettingsText(const Settings& settings, const std::vector<std::string>& lines) {
  std::string out = VersionLine() + "\n";
  std::vector<const Setting*> written;
  for (const std::string& line : lines) {
    const std::optional<Assignment> assignment = Split(line);
    // Any line that does not name a known setting is copied exactly as it was read.
    const Setting* setting = assignment ? FindSetting(assignment->name) : nullptr;
    if (setting == nullptr) {
      out += line + "\n";
      continue;
    }
    // Later lines for a setting already written are dropped; the current value sits where the
    // setting's first line stood, in `name = value` form.
    if (std::find(written.begin(), written.end(), setting) != written.end()) continue;
    written.push_back(setting);
    out += SettingLine(*setting, settings) + "\n";
  }
  // Settings that no kept line named are added in table order, so every setting appears exactly
  // once.
  for (const Setting& setting : AllSettings()) {
    if (std::find(written.begin(), written.end(), &setting) == written.end()) {
      out += SettingLine(setting, settings) + "\n";
    }
  }
  return out;
}

// With no kept lines, the output is the version line and then each setting in table order.
std::string FormatSettings(const Settings& settings) {
  return WriteSettingsText(settings, {});
}

}  // namespace sixshot::settings
