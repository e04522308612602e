// Windows names files and writes its text in UTF-16; the program's own lines
// are UTF-8. Windows builds only.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace sixshot::desktop {

inline std::string Utf8(std::wstring_view wide) {
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(size_t(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) {
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(), bytes, nullptr,
                        nullptr);
  }
  return text;
}

}  // namespace sixshot::desktop
