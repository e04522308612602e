// The folder is asked for and entered in UTF-16, so paths outside the ANSI
// code page work; it is named in UTF-8 only for the message.
#include <direct.h>
#include <windows.h>

#include <string>

#include "platform/desktop/fatal.h"
#include "platform/desktop/utf8_windows.h"
#include "program/program_folder.h"

namespace sixshot::program {

void EnterProgramFolder(const char*) {
  // Long paths may pass MAX_PATH: grow until the whole name fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (length == 0) return;  // cannot tell: stay where we are
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return;
  std::wstring folder = path.substr(0, slash);
  if (folder.size() == 2 && folder[1] == L':') folder += L'\\';  // a drive's root
  if (_wchdir(folder.c_str()) != 0) {
    sixshot::desktop::Fatal("cannot enter the program's folder " + sixshot::desktop::Utf8(folder));
  }
}

}  // namespace sixshot::program
