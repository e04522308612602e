#pragma once

#include <string>

namespace assetgen {

// Writes se.wav (explosion), ss.wav (volley) and sc.wav (pickup chime) into the folder.
void WriteSoundEffects(const std::string& folder);

// Composes the looping theme and writes it as Ogg Vorbis.
void WriteMusic(const std::string& path);

}  // namespace assetgen
