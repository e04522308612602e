/*
 * Runs the board's statements on one libpq connection. Run renumbers the `?` placeholders as $n,
 * sends every parameter as text except blobs, which go as binary, and asks for text results, which
 * it copies into rows of optional strings, unescaping bytea columns. Failed statements and a lost
 * connection become DatabaseError.
 */
#include "board/postgres_database.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>

namespace sixshot::board {
namespace {

// Result columns of this type OID are bytea, which arrive escaped in text results.
constexpr Oid kByteaOid = 17;

// libpq's messages end with a line end; the log wants one line.
std::string OneLine(const char* text) {
  std::string line = text == nullptr ? "" : text;
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  return line;
}

// Lets unique_ptr clear the PGresult on every path, including the throw after a failed status.
struct ResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};

}  // namespace

std::string NumberPlaceholders(std::string_view sql) {
  std::string out;
  int n = 0;
  for (const char c : sql) {
    if (c == '?') {
      // Numbered in order of appearance: "a = ? AND b = ?" becomes "a = $1 AND b = $2".
      out += '$' + std::to_string(++n);
    } else {
      out += c;
    }
  }
  return out;
}

PostgresDatabase::PostgresDatabase(const std::string& uri) {
  conn_ = PQconnectdb(uri.c_str());
  if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
    const std::string what = conn_ != nullptr ? OneLine(PQerrorMessage(conn_)) : "out of memory";
    // The destructor does not run when the constructor throws, so the failed connection is
    // finished here.
    PQfinish(conn_);
    conn_ = nullptr;
    throw DatabaseError("postgresql: cannot connect: " + what);
  }
  // Keeps server notices below warning off this connection.
  Execute("SET client_min_messages = warning", {});
}

PostgresDatabase::~PostgresDatabase() {
  PQfinish(conn_);
}

bool PostgresDatabase::Healthy() const {
  return conn_ != nullptr && PQstatus(conn_) == CONNECTION_OK;
}

std::vector<Row> PostgresDatabase::Run(std::string_view sql, const std::vector<Value>& params,
                                       int64_t* changes) {
  if (!Healthy()) throw DatabaseError("postgresql: the connection is lost");
  std::vector<std::string> texts(params.size());
  // A null pointer in values is how libpq receives SQL NULL, so NULL parameters keep it; texts
  // keeps the strings alive until PQexecParams returns.
  std::vector<const char*> values(params.size(), nullptr);
  std::vector<int> lengths(params.size(), 0);
  std::vector<int> formats(params.size(), 0);
  for (std::size_t i = 0; i < params.size(); ++i) {
    const Value& v = params[i];
    if (const auto* n = std::get_if<int64_t>(&v)) {
      texts[i] = std::to_string(*n);
    } else if (const auto* s = std::get_if<std::string>(&v)) {
      texts[i] = *s;
    } else if (const auto* b = std::get_if<Blob>(&v)) {
      texts[i] = b->bytes;
      formats[i] = 1;  // bytes as they are
    } else {
      continue;  // NULL
    }
    values[i] = texts[i].data();
    lengths[i] = static_cast<int>(texts[i].size());
  }
  const std::string numbered = NumberPlaceholders(sql);
  // Parameter types are left for the server to infer (nullptr), and the final 0 asks for text
  // results.
  std::unique_ptr<PGresult, ResultDeleter> result(
      PQexecParams(conn_, numbered.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                   lengths.data(), formats.data(), 0));
  const ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw DatabaseError("postgresql: " + OneLine(PQresultErrorMessage(result.get())));
  }
  std::vector<Row> rows;
  const int columns = PQnfields(result.get());
  for (int r = 0; r < PQntuples(result.get()); ++r) {
    std::vector<std::optional<std::string>> cells;
    for (int c = 0; c < columns; ++c) {
      if (PQgetisnull(result.get(), r, c)) {
        cells.emplace_back();
      } else if (PQftype(result.get(), c) == kByteaOid) {
        std::size_t size = 0;
        const auto* text = reinterpret_cast<const unsigned char*>(PQgetvalue(result.get(), r, c));
        unsigned char* bytes = PQunescapeBytea(text, &size);
        if (bytes == nullptr) throw DatabaseError("postgresql: out of memory");
        cells.emplace_back(std::string(reinterpret_cast<const char*>(bytes), size));
        PQfreemem(bytes);
      } else {
        cells.emplace_back(std::string(PQgetvalue(result.get(), r, c),
                                       static_cast<std::size_t>(PQgetlength(result.get(), r, c))));
      }
    }
    rows.emplace_back(std::move(cells));
  }
  if (changes != nullptr) {
    // PQcmdTuples is empty for commands that report no row count; those count as 0.
    const char* tuples = PQcmdTuples(result.get());
    *changes = tuples[0] == '\0' ? 0 : std::strtoll(tuples, nullptr, 10);
  }
  return rows;
}

void PostgresDatabase::BeginWrite() {
  // Plain BEGIN: conflicting writers are held off later by the row locks taken inside the
  // transaction.
  Execute("BEGIN", {});
}

}  // namespace sixshot::board
