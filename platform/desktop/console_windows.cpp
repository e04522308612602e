// Windows: a windowed program joins the console it was started from, and
// shows the line it stops on in a message box when no one would read it.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "platform/desktop/console.h"

namespace sixshot::desktop {
namespace {

enum class Reach { kNotAsked, kSomeone, kNoOne };
Reach reach = Reach::kNotAsked;

bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A file or a pipe the starter chose (`sixshot --scores > table.txt`) is kept.
bool Redirected(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (!Usable(handle)) return false;
  const DWORD type = GetFileType(handle);
  return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

// Points the stream and its usual descriptor (the fault handlers write to
// that one) at the console. Not freopen: Wine's C library refuses to reopen a
// stream that started with no handle, and a windowed program's streams start
// so; the stream is given the descriptor instead.
bool ToConsole(std::FILE* stream, DWORD which, int descriptor) {
  const HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return false;
  const int opened = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_WRONLY | _O_TEXT);
  if (opened < 0) {
    CloseHandle(console);
    return false;
  }
  std::fflush(stream);
  const bool joined = _dup2(opened, descriptor) == 0;
  _close(opened);
  if (!joined) return false;
  if (_fileno(stream) != descriptor) stream->_file = descriptor;
  SetStdHandle(which, reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)));
  return true;
}

// Whether the program now shares the console of the process that started it:
// joined here, or given it at the start (Wine does so for a windowed program).
bool JoinParentConsole() {
  return AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED;
}

// The program's lines are UTF-8 where it made them so (a folder asked of
// Windows in UTF-16), else in the system's code page (its arguments and
// environment come to main in that).
std::wstring Wide(std::string_view text) {
  for (const UINT page : {UINT(CP_UTF8), UINT(CP_ACP)}) {
    const DWORD strict = page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    const int length = MultiByteToWideChar(page, strict, text.data(), int(text.size()), nullptr, 0);
    if (length <= 0) continue;
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(page, strict, text.data(), int(text.size()), wide.data(), length);
    return wide;
  }
  return {};
}

}  // namespace

void ConnectToConsole() {
  const bool output_kept = Redirected(STD_OUTPUT_HANDLE);
  const bool errors_kept = Redirected(STD_ERROR_HANDLE);
  if ((!output_kept || !errors_kept) && JoinParentConsole()) {
    if (!output_kept) ToConsole(stdout, STD_OUTPUT_HANDLE, 1);
    const bool errors_shown = errors_kept || ToConsole(stderr, STD_ERROR_HANDLE, 2);
    reach = errors_shown ? Reach::kSomeone : Reach::kNoOne;
    return;
  }
  // No console to join: what the program was given is all there is (Wine
  // hands a program started from a terminal that terminal; Explorer, nothing).
  reach = Usable(GetStdHandle(STD_ERROR_HANDLE)) ? Reach::kSomeone : Reach::kNoOne;
}

bool StandardErrorReachesSomeone() {
  if (reach == Reach::kNotAsked) {
    return Usable(GetStdHandle(STD_ERROR_HANDLE)) || GetConsoleWindow() != nullptr;
  }
  return reach == Reach::kSomeone;
}

void ReportStop(std::string_view lines) {
  std::fwrite(lines.data(), 1, lines.size(), stderr);
  std::fflush(stderr);
  if (StandardErrorReachesSomeone()) return;
  std::string_view text = lines;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  MessageBoxW(nullptr, Wide(text).c_str(), L"Sixshot", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace sixshot::desktop
