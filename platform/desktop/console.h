// Where the program's own lines reach its player. On Linux they go to the
// standard output and error the program was given. On Windows the program is
// a windowed one with no console of its own: started from a console (a
// Command Prompt, PowerShell) it writes into that one; started from Explorer
// it has none, and the line it stops on shows in a message box instead.
#pragma once

#include <string_view>

namespace sixshot::desktop {

// Call first thing: on Windows, standard output and error that lead nowhere
// (neither a file nor a pipe) are joined to the console of the process that
// started the program, when it has one. Nothing to do elsewhere.
void ConnectToConsole();

// Whether standard error reaches anyone: false only on Windows, for a program
// with no console and no file or pipe for its standard error.
bool StandardErrorReachesSomeone();

// The lines the program stops on (whole lines, each ending in a line end,
// already in the form of platform/error_line.h): written on standard error,
// and on Windows shown in a message box when standard error reaches no one.
// Returns once the player has closed the box.
void ReportStop(std::string_view lines);

}  // namespace sixshot::desktop
