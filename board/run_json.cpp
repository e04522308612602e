/*
 * Builds the API's JSON for one run, with empty optional fields written as null, and serialises
 * JSON answers.
 */
#include "board/run_json.h"

#include "board/clock.h"

namespace sixshot::board {
namespace {

template <typename T>
nlohmann::json Maybe(const std::optional<T>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json RunJson(const RunRecord& run) {
  nlohmann::json j = {
      {"id", run.id},
      {"player", run.player},
      {"status", run.status},
      {"reason", Maybe(run.reason)},
      {"score", Maybe(run.score)},
      {"level", Maybe(run.level)},
      {"frames", Maybe(run.frames)},
      {"games", Maybe(run.games)},
      {"submitted", IsoTime(run.submitted)},
      {"verified", run.verified ? nlohmann::json(IsoTime(*run.verified)) : nullptr},
      {"verifier", Maybe(run.verifier)},
  };
  // rank and removed appear only when set, rather than as null.
  if (run.rank) j["rank"] = *run.rank;
  if (run.removed) j["removed"] = IsoTime(*run.removed);
  return j;
}

std::string JsonText(const nlohmann::json& value) {
  // Compact output with non-ASCII left as UTF-8; invalid UTF-8 is replaced by U+FFFD instead of
  // throwing.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sixshot::board
