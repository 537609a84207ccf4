// The small result codes screens hand each other, named once (the values are kept as the
// screens have always passed them). The disk kit's own codes are in screen/disk_error.h.
#pragma once

#include "model/system_block.h"

namespace rm {

// The system format window: the format chosen (kFormatNotUsed, kFormatTrunking,
// kFormatConventional of model/system_block.h), or no change.
constexpr int kFormatUnchanged = 4;

// A system editor's hand-over: back to the list, or open system t in the other editor
// (EditorHandOver(t) == t + 1).
constexpr int kBackToList = 0;
constexpr int EditorHandOver(int system) { return system + 1; }
constexpr int HandOverSystem(int result) { return result - 1; }

}  // namespace rm
