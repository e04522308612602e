#include "board_client/run_states.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "board_client/private_file.h"

namespace sixshot::board_client {
namespace {

constexpr size_t kMostBytes = 1024 * 1024;
constexpr size_t kLongestReason = 300;

// A field never holds the separators.
std::string Field(std::string_view text, size_t longest) {
  std::string out(text.substr(0, longest));
  std::replace_if(
      out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return out;
}

std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

bool KnownStatus(std::string_view status) {
  return status == "pending" || status == "verified" || status == "rejected" || status == "refused";
}

}  // namespace

std::vector<RunState> ReadStatesText(std::string_view text, const std::string& path,
                                     std::vector<std::string>& notes) {
  std::vector<RunState> states;
  if (text.size() > kMostBytes) {
    notes.push_back(path + ": longer than 1 MiB, so not read");
    return states;
  }
  int number = 0;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
    if (line.empty()) continue;
    const std::vector<std::string_view> f = Split(line);
    RunState state;
    bool good =
        f.size() == 5 && !f[0].empty() && KnownStatus(f[2]) && (f[2] == "refused") == f[1].empty();
    if (good) {
      const auto [stop, fault] =
          std::from_chars(f[3].data(), f[3].data() + f[3].size(), state.rank);
      good = fault == std::errc() && stop == f[3].data() + f[3].size() && state.rank >= 0;
    }
    if (!good) {
      notes.push_back(path + ":" + std::to_string(number) + ": not a run's state, left out");
      continue;
    }
    state.run = f[0];
    state.id = f[1];
    state.status = f[2];
    state.reason = f[4];
    SetState(states, state);
  }
  return states;
}

std::string StatesText(const std::vector<RunState>& states) {
  std::string out;
  for (const RunState& s : states) {
    out += Field(s.run, 200) + "\t" + Field(s.id, 200) + "\t" + Field(s.status, 20) + "\t" +
           std::to_string(s.rank) + "\t" + Field(s.reason, kLongestReason) + "\n";
  }
  return out;
}

std::vector<RunState> ReadStates(const std::string& path, std::vector<std::string>& notes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return ReadStatesText(text.str(), path, notes);
}

bool WriteStates(const std::string& path, const std::vector<RunState>& states, std::string& error) {
  return WritePrivateFile(path, StatesText(states), error);
}

void SetState(std::vector<RunState>& states, const RunState& state) {
  for (RunState& s : states) {
    if (s.run == state.run) {
      s = state;
      return;
    }
  }
  states.push_back(state);
}

const RunState* FindState(const std::vector<RunState>& states, std::string_view run) {
  for (const RunState& s : states) {
    if (s.run == run) return &s;
  }
  return nullptr;
}

std::string StateText(const RunState* state, bool waiting) {
  if (waiting) return "waiting to be sent";
  if (state == nullptr) return "not sent";
  if (state->status == "verified") {
    return state->rank > 0 ? "verified #" + std::to_string(state->rank) : "verified";
  }
  if (state->status == "pending") return "pending";
  return "rejected: " + state->reason;
}

}  // namespace sixshot::board_client
