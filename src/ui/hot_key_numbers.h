// The program's numbers for the key reader's hot keys (see screen/keys.h).
#pragma once

#include "screen/keys.h"
#include "ui/contexts.h"
#include "ui/help_topics.h"

namespace rm {

constexpr HotKeyNumbers kProgramHotKeys{
    .dialogContext = context::kHotKey,
    .exitTopic = topic::kExit,
    .saveTopic = topic::kFileSave,
    .printTopic = topic::kFilePrint,
    .tuningPrintTopic = topic::kTuningPrint,
    .testModeContext = context::kTestMode,
};

}  // namespace rm
