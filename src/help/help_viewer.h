// Context help: F1 opens the topic of the current place in a small window, or the index
// of topics around it; a further F1 climbs the index tree up to the General Index. The
// two long topics (General Help, Keyboard Help) have a full-screen viewer with page marks
// and can be printed. The help file is read once, on first use.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "help/help_file.h"
#include "help/help_index.h"
#include "print/print_job.h"
#include "ui/screen_services.h"

namespace rm {

class HelpViewer {
 public:
  // dataDir: where the help file is looked for while HelpPath is the default (empty:
  // where the program was installed or built).
  HelpViewer(ScreenServices& ui, Printing& printing, std::string dataDir)
      : ui_(ui), printing_(printing), dataDir_(std::move(dataDir)) {}

  // The text store, obtained at start-up and released at shutdown.
  void ObtainStore() { text_.Obtain(); }
  void ReleaseStore() { text_.Release(); }

  // 0 when the help file was read; non-zero after a failure (its message shown).
  int LoadHelp();
  // The F1 command. ScreenContext, HelpTopic and the screen are as before afterwards;
  // PendingKey is the key that left help.
  void ShowHelp();
  // Topic 0 or 1 full-screen; leaves PendingKey as KEY_ESC, KEY_ALT or KEY_HANDLED.
  void ViewTopicFullScreen(int t);
  // The help print job for topic t.
  void PrintTopic(int t);

  uint8_t HelpNotLoaded = 1;
  const HelpText& text() const { return text_; }
  // The file the last load read or tried.
  const std::string& FilePath() const { return filePath_; }

 private:
  enum class Next { Index, Topic, Leave };

  bool LoadUnderNotice();
  Next IndexWindow(int& n, int& top);
  Next TopicWindow();
  void PointIndexAtTopic(int t, int& n, int& top);

  ScreenServices& ui_;
  Printing& printing_;
  std::string dataDir_;
  HelpText text_;
  std::string filePath_;
};

}  // namespace rm
