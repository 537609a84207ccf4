#include "cli/commands.h"

namespace rm {

// Until the radio link is part of the build, the radio commands say so and fail.
int RunRead(const Options&, CommandContext& c) {
  Complain(c, "read", "the radio link is not part of this build yet");
  return kExitFailed;
}

int RunWrite(const Options&, CommandContext& c) {
  Complain(c, "write", "the radio link is not part of this build yet");
  return kExitFailed;
}

}  // namespace rm
