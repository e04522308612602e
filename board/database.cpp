/*
 * Reads typed values out of a result row's text cells. A Transaction ends with COMMIT, or with
 * ROLLBACK when it is destroyed without one.
 */
#include "board/database.h"

#include <charconv>

namespace sixshot::board {

const std::string& Row::Text(std::size_t i) const {
  const std::optional<std::string>& cell = cells_.at(i);
  if (!cell) throw DatabaseError("column " + std::to_string(i) + " is NULL");
  return *cell;
}

int64_t Row::Int(std::size_t i) const {
  const std::string& text = Text(i);
  int64_t value = 0;
  // The whole cell must parse, so "12a", "" or a value beyond int64 throws instead of giving a
  // partial number.
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size()) {
    throw DatabaseError("column " + std::to_string(i) + " is not an integer: '" + text + "'");
  }
  return value;
}

std::optional<int64_t> Row::MaybeInt(std::size_t i) const {
  if (IsNull(i)) return std::nullopt;
  return Int(i);
}

Transaction::~Transaction() {
  if (done_) return;
  try {
    db_.Execute("ROLLBACK");
  } catch (const DatabaseError&) {
    // The connection is lost; the database rolls the transaction back itself.
  }
}

void Transaction::Commit() {
  db_.Execute("COMMIT");
  // done_ is set only after COMMIT succeeds, so a failed commit is still rolled back by the
  // destructor.
  done_ = true;
}

}  // namespace sixshot::board
