// The player's name on the world board and the key that holds it, kept in a
// file of the data folder that only the player may read. The key is made at
// random the first time a name is given, and never printed.
#pragma once

#include <string>
#include <string_view>

namespace sixshot::board_client {

inline constexpr char kIdentityFile[] = "world-board.conf";

struct Identity {
  std::string name;
  std::string key;
};

// Why a name cannot be sent (empty when it can): the board checks it fully.
std::string NameFault(std::string_view name);

// The file's text read; `path` names it in the fault. False with one line.
bool ReadIdentityText(std::string_view text, const std::string& path, Identity& identity,
                      std::string& error);
std::string IdentityText(const Identity& identity);

// The file read. False: with an empty `error` when there is no file yet,
// else one line naming the file and the fault.
bool ReadIdentity(const std::string& path, Identity& identity, std::string& error);

// The identity to send with: the file's, its name replaced by `name` when one
// is given (the key stays), or a new one under `name` with a new key, written
// (0600) when it changed. False with one line: no name given nor kept (it
// says to give --name), a bad name, a bad file or one that cannot be written.
bool TakeIdentity(const std::string& path, const std::string& name, Identity& identity,
                  std::string& error);

}  // namespace sixshot::board_client
