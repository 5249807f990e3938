// What must hold after every frame of a long run, however the input went: the population count
// agrees with the list, every blob's turn rate stays within one degree per frame, and the
// canvas holds only opaque pixels (mask blending would drop any other).
#pragma once

#include <optional>
#include <string>

#include "blobs/mouse.h"
#include "platform/pixmap.h"

namespace pigmora::soak {

// The first broken invariant, described in one line, or nothing when all hold.
std::optional<std::string> FindViolation(const MiceState& blobs, const Pixmap& canvas);

}  // namespace pigmora::soak
