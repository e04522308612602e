#include "program/web/page_settings.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "platform/error_line.h"
#include "platform/input/pad_buttons.h"
#include "platform/web/key_names.h"
#include "settings/setting_table.h"
#include "settings/settings_text.h"

namespace sixshot::program::web {
namespace {

// The storage entry is "sixshot-settings" (the JavaScript below names it).
// How the options screen says where the settings are, and how a warning names
// the stored text.
constexpr char kWhere[] = "this browser's storage (Export, Import: on the page)";
constexpr char kStored[] = "stored settings";

// The bodies are JavaScript, which clang-format would break. The storage may
// be turned off, or full: reading gives -2 then, keeping 0.
// clang-format off
EM_JS(int, sixshot_stored_settings_size, (), {
  try {
    const text = localStorage.getItem("sixshot-settings");
    return text === null ? -1 : lengthBytesUTF8(text);
  } catch (error) {
    return -2;
  }
});
EM_JS(void, sixshot_stored_settings_copy, (char* out, int size), {
  try {
    stringToUTF8(localStorage.getItem("sixshot-settings") || "", out, size);
  } catch (error) {
    stringToUTF8("", out, size);
  }
});
EM_JS(int, sixshot_store_settings, (const char* text), {
  try {
    localStorage.setItem("sixshot-settings", UTF8ToString(text));
    return 1;
  } catch (error) {
    console.warn("sixshot: " + error.message);
    return 0;
  }
});
EM_JS(void, sixshot_tell_page_player_side, (const char* kind), {
  const tell = Module["playerSideShown"];
  if (tell) tell(UTF8ToString(kind));
});
// clang-format on

session::Session* g_session = nullptr;  // the session given a side last
std::string g_told;                     // what the page was told last

settings::NameRules PageNames() {
  return {sixshot::web::KnownKeyName, [](std::string_view name) {
            const auto button = input::PadButtonNamed(name);
            return button ? std::string(input::PadButtonName(*button)) : std::string();
          }};
}

// -1 when the storage holds none, -2 when it cannot be read.
int ReadStored(std::string& text) {
  const int size = sixshot_stored_settings_size();
  if (size < 0) return size;
  std::string buffer(static_cast<size_t>(size) + 1, '\0');
  sixshot_stored_settings_copy(buffer.data(), size + 1);
  buffer.resize(static_cast<size_t>(size));
  text = std::move(buffer);
  return size;
}

// Whether a text is meant as settings at all: its version line, or a line
// that sets a setting of this game. Anything else (a picture, a recording)
// is refused whole rather than kept line by line.
bool LooksLikeSettings(std::string_view text) {
  const auto trimmed = [](std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
      s.remove_suffix(1);
    }
    return s;
  };
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = trimmed(line.substr(0, equals));
    if (name == settings::kVersionName || settings::FindSetting(name) != nullptr) return true;
  }
  return false;
}

}  // namespace

void GivePlayerSide(session::Session& session, sixshot::web::WebPlatform& platform) {
  session::PlayerSideOptions options;
  // The page asks the display prompt its own way, always.
  options.full_screen_setting = false;
  options.where = kWhere;
  std::string text;
  const int stored = ReadStored(text);
  if (stored >= 0) {
    options.settings = settings::ReadSettingsText(text, kStored, PageNames());
  } else if (stored == -2) {
    options.settings.warnings.push_back(
        "this browser's storage cannot be read: every setting is at its default");
  }
  options.keep = [](const std::string& whole, std::string& error) {
    if (sixshot_store_settings(whole.c_str()) == 1) return true;
    error = "this browser's storage cannot keep the settings (full, or turned off)";
    return false;
  };
  session.SetPlayerSide(platform, std::move(options));
  g_session = &session;
  FollowPlayerSide(session);
}

void FollowPlayerSide(session::Session& session) {
  const session::PlayerSide* side = session.player_side();
  std::string now;
  if (side != nullptr && side->options_open()) now = "options";
  if (side != nullptr && side->paused()) now = "paused";
  if (now == g_told) return;
  g_told = now;
  sixshot_tell_page_player_side(now.c_str());
}

}  // namespace sixshot::program::web

extern "C" {
// The page: the settings in force as the text of a settings file, to save.
EMSCRIPTEN_KEEPALIVE const char* sixshot_settings_text() {
  using sixshot::program::web::g_session;
  static std::string text;
  const sixshot::session::PlayerSide* side = g_session ? g_session->player_side() : nullptr;
  text = side ? side->SettingsText() : sixshot::settings::FormatSettings({});
  return text.c_str();
}
// The page: the bytes of a file to import it reads at most (one more than a
// settings file may hold, so that a longer one is told as such).
EMSCRIPTEN_KEEPALIVE double sixshot_settings_read_limit() {
  return static_cast<double>(sixshot::settings::kMostBytes + 1);
}
// The page: the settings file at path (named `name` on the player's disk) in
// force at once and kept. Its bad lines are warned of on the console, each
// setting of one at its default. Gives the line the page shows; one that
// begins "error: " when nothing was imported.
EMSCRIPTEN_KEEPALIVE const char* sixshot_import_settings(const char* path, const char* name) {
  using namespace sixshot::program::web;
  static std::string said;
  const std::string shown = name && *name ? name : "settings.conf";
  sixshot::session::PlayerSide* side = g_session ? g_session->player_side() : nullptr;
  std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (side == nullptr || file == nullptr) {
    if (file) std::fclose(file);
    said = "error: " + shown + ": cannot be read";
    return said.c_str();
  }
  std::string text(sixshot::settings::kMostBytes + 1, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file));
  std::fclose(file);
  if (!LooksLikeSettings(text)) {
    said = "error: " + shown + ": not a settings file (nothing imported)";
    return said.c_str();
  }
  const sixshot::settings::SettingsText read =
      sixshot::settings::ReadSettingsText(text, shown, PageNames());
  for (const std::string& warning : read.warnings) sixshot::PrintErrorLine(warning);
  side->ReplaceSettings(read);
  said = "Settings imported from " + shown;
  if (read.warnings.empty()) {
    said += ".";
  } else {
    said += ", with " + std::to_string(read.warnings.size()) +
            (read.warnings.size() == 1 ? " warning: " : " warnings (all on the console), first: ") +
            read.warnings.front();
  }
  return said.c_str();
}
}
