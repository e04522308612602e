// Runs as the API writes them: JSON objects of plain data (text a browser
// shows is always a JSON string, never HTML).
#pragma once

#include <nlohmann/json.hpp>

#include "board/store.h"

namespace sixshot::board {

nlohmann::json RunJson(const RunRecord& run);

// The body of a JSON answer: UTF-8, with anything that is not replaced.
std::string JsonText(const nlohmann::json& value);

}  // namespace sixshot::board
