// SDL's Windows sound drivers report through SDL_GetError, not standard error,
// and the program has no console: nothing to silence.
#include "platform/audio/quiet_standard_error.h"

namespace sixshot::audio {

QuietStandardError::QuietStandardError() = default;
QuietStandardError::~QuietStandardError() = default;

}  // namespace sixshot::audio
