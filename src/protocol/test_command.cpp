#include "protocol/test_command.h"

namespace rm {

int SendTestCommand(RadioLink& link, uint8_t command, uint8_t param, uint8_t* reply, int replyLength) {
  if (link.LinkSend(&command, 1, true) != kLinkOk) return 1;
  if (link.LinkSend(&param, 1, false) != kLinkOk) return 1;
  return link.LinkReceive(reply, replyLength) == kLinkOk ? 0 : 1;
}

int TestCommand(RadioLink& link, uint8_t command, uint8_t param) {
  uint8_t reply = 0;
  if (SendTestCommand(link, command, param, &reply, 1) != 0) return 1;
  return reply == kAck ? 0 : 1;
}

}  // namespace rm
