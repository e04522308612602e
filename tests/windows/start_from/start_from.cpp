// Starts a windowed program as Windows starts it from a console or from
// Explorer, for the tests of sixshot.exe under Wine:
//
//   start_from console  OUT PROGRAM [ARGS...]
//     from a console of its own, as a Command Prompt starts a windowed
//     program: the child is given no standard handles. Once it has ended, the
//     console's text goes to OUT.
//   start_from explorer OUT PROGRAM [ARGS...]
//     with no console and no standard handles, as Explorer starts it; every
//     message box the child shows is read into OUT (one line each) and closed
//     with its OK button, as a player would.
//
// The exit status is the child's (100 when it could not be started).
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/desktop/utf8_windows.h"

namespace {

using sixshot::desktop::Utf8;

constexpr int kCannotStart = 100;
constexpr int kMessageTextId = 0xFFFF;  // the text of a MessageBox dialog

// One argument as CommandLineToArgvW reads it back.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

void Append(const std::wstring& path, const std::string& text) {
  FILE* out = _wfopen(path.c_str(), L"ab");
  if (out == nullptr) return;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
}

HANDLE OpenConsole() {
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

// A console wide enough that no line the tests look for is wrapped.
bool MakeConsole() {
  if (!AllocConsole()) return false;
  const HANDLE console = OpenConsole();
  if (console == INVALID_HANDLE_VALUE) return false;
  SetConsoleScreenBufferSize(console, COORD{240, 1000});
  CloseHandle(console);
  return true;
}

// The console's text, row by row without trailing blanks, up to the cursor.
std::string ConsoleText() {
  const HANDLE console = OpenConsole();
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (console == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(console, &info)) return {};
  std::string text;
  std::vector<wchar_t> row(size_t(info.dwSize.X));
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, row.data(), DWORD(row.size()), COORD{0, y}, &read);
    std::wstring line(row.data(), read);
    line.erase(line.find_last_not_of(L' ') + 1);
    text += Utf8(line) + "\n";
  }
  CloseHandle(console);
  return text;
}

struct Search {
  DWORD process;
  HWND box;
};

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  Search& search = *reinterpret_cast<Search*>(found);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t kind[16] = {};
  GetClassNameW(window, kind, 16);
  if (process != search.process || std::wcscmp(kind, L"#32770") != 0 || !IsWindowVisible(window)) {
    return TRUE;
  }
  search.box = window;
  return FALSE;
}

// Reads and closes the child's message boxes until it ends.
void AnswerBoxes(const PROCESS_INFORMATION& child, const std::wstring& out) {
  while (WaitForSingleObject(child.hProcess, 50) == WAIT_TIMEOUT) {
    Search search{child.dwProcessId, nullptr};
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
    if (search.box == nullptr) continue;
    wchar_t title[64] = {};
    GetWindowTextW(search.box, title, 64);
    std::wstring text(4096, L'\0');
    text.resize(size_t(GetDlgItemTextW(search.box, kMessageTextId, text.data(), int(text.size()))));
    Append(out, Utf8(title) + ": " + Utf8(text) + "\n");
    SendMessageW(search.box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(search.box, IDOK)));
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fputs("usage: start_from console|explorer OUT PROGRAM [ARGS...]\n", stderr);
    return kCannotStart;
  }
  const std::wstring how = argv[1], out = argv[2];
  const bool console = how == L"console";
  std::wstring command;
  for (int i = 3; i < argc; ++i) command += (i > 3 ? L" " : L"") + Quoted(argv[i]);

  FreeConsole();
  if (console && !MakeConsole()) {
    std::fputs("start_from: cannot make a console\n", stderr);
    return kCannotStart;
  }
  _wremove(out.c_str());
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;  // all three null: none at all
  PROCESS_INFORMATION child = {};
  if (!CreateProcessW(argv[3], command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &child)) {
    std::fprintf(stderr, "start_from: cannot start the program (error %lu)\n", GetLastError());
    return kCannotStart;
  }
  if (console) {
    WaitForSingleObject(child.hProcess, INFINITE);
    Append(out, ConsoleText());
  } else {
    AnswerBoxes(child, out);
  }
  DWORD status = kCannotStart;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  return int(status);
}
