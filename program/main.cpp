// The sixshot program: reads its arguments, readies the table of best runs
// (or prints it, or answers a command of the world board's), makes its own
// folder the working directory (so data/ is found from anywhere), readies SDL
// and the audio output, and hands the platform to the game's session (played,
// recorded, played back or traced) with the player's settings.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "actors/assets.h"
#include "platform/audio/sdl_output.h"
#include "platform/desktop/console.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/display_check.h"
#include "platform/desktop/fatal.h"
#include "program/files_of_runs.h"
#include "program/kept_runs.h"
#include "program/player_settings.h"
#include "program/program_folder.h"
#include "program/world_board.h"
#include "session/command_line.h"

// Under LeakSanitizer: blocks the desktop bus library keeps until the process
// ends are its own, not the program's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
// Nor is a list of those set-aside blocks a line of the program's: standard
// error keeps only the program's own lines.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}

int main(int argc, char** argv) {
  sixshot::desktop::CatchFatalFaults();
  sixshot::desktop::ConnectToConsole();
  // Read before entering the program's folder: file names on the command line
  // are relative to where the program was started.
  sixshot::session::CommandLine line;
  std::string text;
  switch (sixshot::session::ReadCommandLine(argc, argv, line, text)) {
    case sixshot::session::Request::kPlay:
      break;
    case sixshot::session::Request::kScores:
      return sixshot::program::PrintRunTable(sixshot::program::BoardColumn());
    case sixshot::session::Request::kVerify:
      if (sixshot::program::IsRunsFilePath(line.verify_path)) {
        return sixshot::program::VerifyRunsFile(line.verify_path);
      }
      return sixshot::program::Verify(line.verify_path, line.verify_max_frames);
    case sixshot::session::Request::kSettings:
      return sixshot::program::PrintSettings();
    case sixshot::session::Request::kBoard:
      return sixshot::program::KeepBoardSettings(line);
    case sixshot::session::Request::kSubmit:
      return sixshot::program::SubmitRun(line);
    case sixshot::session::Request::kWorld:
      return sixshot::program::PrintWorld();
    case sixshot::session::Request::kHelp:
    case sixshot::session::Request::kVersion:
      std::fputs(text.c_str(), stdout);
      return 0;
    case sixshot::session::Request::kBadArguments:
      // A recording dropped on the program's icon in Explorer comes here.
      sixshot::desktop::ReportStop(text);
      return 2;
  }
  sixshot::session::SessionOptions& session = line.session;
  // A file of runs (the web page's Download all) joins the table instead.
  if (sixshot::program::IsRunsFilePath(session.replay_path)) {
    return sixshot::program::AddRunsFile(session.replay_path);
  }
  if (line.world_rank != 0 && !sixshot::program::PrepareWorldReplay(line.world_rank, session)) {
    return 2;
  }
  if (!sixshot::program::PrepareSession(line.replay_run, session)) return 2;
  // With a world board set, its outbox goes in the background from here on;
  // stopped (in a moment at most) when the program ends.
  sixshot::program::StartBoardSide(session);
  sixshot::program::EnterProgramFolder(argv[0]);
  try {
    // Ctrl+C and kill end the program at once rather than being queued as a
    // close request that the game would ignore.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    sixshot::desktop::StartVideo();
    sixshot::desktop::DesktopOptions options;
    options.icon_path = std::string(sixshot::data::kFolder) + "/" + sixshot::data::kIconFile;
    sixshot::desktop::DesktopPlatform platform(sixshot::OpenAudioSystem(), std::move(options));
    session.on_unfinished = [&platform](int status) { platform.SetEndStatus(status); };
    session.show_playback = [&platform](const sixshot::session::PlaybackStatus& status) {
      platform.SetIndicator(sixshot::session::DescribePlayback(status));
    };
    return sixshot::session::RunSession(platform, session, &platform,
                                        sixshot::program::LoadSettings());
  } catch (const std::bad_alloc&) {
    sixshot::desktop::Fatal("out of memory");
  } catch (const std::exception& error) {
    sixshot::desktop::Fatal(error.what());
  }
}
