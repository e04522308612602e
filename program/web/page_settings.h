// The player's settings in the page: kept in this browser's storage (one
// entry holding the whole text, as the desktop's settings file holds it),
// given to every session's player's side (session/player_side.h), offered as
// a settings.conf file and taken from one the player picks; and the page told
// when a game is paused or the options screen is up.
#pragma once

#include "platform/web/web_platform.h"
#include "session/session.h"

namespace sixshot::program::web {

// Gives a new session, before its first step, the player's side with the
// settings this browser keeps. A bad stored text costs a warning on the
// console for each bad line, and that setting's default.
void GivePlayerSide(session::Session& session, sixshot::web::WebPlatform& platform);

// After each step of the game: tells the page ("playerSideShown") when a game
// is paused or the options screen comes up or goes.
void FollowPlayerSide(session::Session& session);

}  // namespace sixshot::program::web
