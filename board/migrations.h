// The board's schema, as numbered migrations that every server runs at start
// on either database: each is applied once, in order, in one transaction, and
// recorded in schema_migrations. Several servers starting together on one
// PostgreSQL take turns (an advisory lock). A migration, once released, never
// changes: a change of schema is a new migration at the end.
#pragma once

#include "board/database.h"

namespace sixshot::board {

// Applies the migrations the database lacks; returns how many it applied.
// Throws DatabaseError when the database is newer than this program.
int Migrate(Database& db);

// The number of the last migration this program knows.
int LatestMigration();

}  // namespace sixshot::board
