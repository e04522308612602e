/*
 * Builds the codes one key holds: first a game key for each control whose chosen name matches it,
 * then its own code or its spare.
 */
#include "platform/input/key_controls.h"

#include <algorithm>

#include "platform/input/any_case.h"

namespace sixshot::input {

HeldCodes KeyControls::CodesFor(std::string_view name, int own) const {
  HeldCodes held;
  bool holds_own = false;
  for (size_t i = 0; i < names_.size() && !name.empty(); ++i) {
    if (!SameInAnyCase(names_[i], name)) continue;
    // names_[i] pairs with kControlKeys[i]. Six matches plus one own or spare code fill at most
    // all seven slots.
    held.codes[size_t(held.count++)] = kControlKeys[i];
    holds_own = holds_own || kControlKeys[i] == own;
  }
  const bool own_is_a_control =
      std::find(kControlKeys.begin(), kControlKeys.end(), own) != kControlKeys.end();
  if (own != 0 && !own_is_a_control) held.codes[size_t(held.count++)] = own;
  if (own_is_a_control && !holds_own) held.codes[size_t(held.count++)] = program_keys::Spare(own);
  return held;
}

}  // namespace sixshot::input
