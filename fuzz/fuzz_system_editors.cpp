// Opens any image in the system editors and every window over them: the bytes are a
// radio image (short input is padded with 0xFF) followed by cursor positions and keys.
// Every group table, System Data window, repeater window, tone list, group copy and
// fixed revert call window is drawn from the loaded bytes of two systems, in the layout
// of both formats; then the editor of a used system runs the keys, so that typed entries
// meet the odd data too. AddressSanitizer catches any read outside a block or record.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "editors/conventional_editor.h"
#include "editors/editor_support.h"
#include "editors/tone_list.h"
#include "editors/trunking_editor.h"
#include "platform/fake_platform.h"
#include "platform/pc_keys.h"
#include "screen/form.h"
#include "ui/pages.h"
#include "ui/results.h"

namespace {

using namespace rm;

class NoNavigation : public Navigation {
 public:
  int EditSystem(int, int) override { return kBackToList; }
  void DrawMenuBarLine(int) override {}
  void RunCommand(Command) override {}
};

// The keys the editors act on, as (character, scan code).
constexpr uint8_t kKeys[][2] = {
    {'0', 11}, {'1', 2}, {'4', 5}, {'6', 7}, {'7', 8}, {'9', 10}, {' ', 57}, {'.', 52}, {'D', 32}, {'N', 49}, {'I', 23},
    {'A', 30}, {13, 28}, {27, 1},  {8, 14},  {0, 72},  {0, 80},   {0, 75},   {0, 77},   {0, 71},   {0, 79},   {0, 73},
    {0, 81},   {0, 60},  {0, 85},  {0, 64},  {0, 89},  {0, 65},   {0, 66},   {0, 67},   {0, 68},   {0, 86},
};

struct Session {
  FakeClock clock;
  FakeDisplay display;
  FakeKeyboard keyboard{clock};
  FaultyDisk disk;
  FakeShell shell;
  FakePrinter printer;
  Platform platform{&display, &keyboard, &clock, &disk, &shell, &printer};
  Screen screen{platform};
  Keys keys{platform, screen};
  Messages messages{screen, keys};
  DiskErrors diskErrors{platform, messages};
  RadioModel model;
  ProgramState state;
  NoNavigation nav;
  ScreenServices ui{platform, screen, keys, messages, diskErrors, model, state, nav};
  TrunkingEditor trunking{ui};
  ConventionalEditor conventional{ui};

  Session() {
    screen.AttachKeys(&keys);
    keyboard.ThrowWhenStarved();
    screen.ColorDefaults();
  }
};

void DrawEverything(Session& x, int s, uint8_t pick) {
  Screen& screen = x.screen;
  const int g = pick % kGroupCount;
  // With no table open the editors read the block's table, here in the layout of both
  // formats. Every row and value is drawn whatever the cursor; the cursor picks the highlights,
  // the help line and the field kinds drawn as waiting.
  const int page = page::kEditorDraw;
  screen.OpenPage(page);
  x.trunking.DrawEditor(page, s, g, pick % kTrunkingColumns);
  x.conventional.DrawEditor(page, s, g, pick % kConventionalColumns);
  x.trunking.DrawSystemData(page, s, pick % 11, pick & 1);
  x.conventional.DrawSystemData(page, s, pick & 1);
  const int row = pick % 22;
  x.trunking.repeaters().Draw(page, s, RepeaterCursor{row, (row >= 12 ? 3 : 0) + pick % 3});
  DrawGroupCopy(x.ui, page, g);
  DrawFixedRevertCall(x.ui, page, (pick & 1) != 0);
  DrawToneList(x.ui, page, ToneListCursor{pick % 3, pick % (kToneListLastTop + 1), pick % 10});
  screen.DropPage(page);
}

void RunKeys(Session& x, int s, std::span<const uint8_t> keys) {
  for (uint8_t k : keys) {
    const uint8_t* key = kKeys[k % (sizeof kKeys / sizeof kKeys[0])];
    x.keyboard.Push(KeyEvent{KeyEvent::Kind::Key, key[0], key[1], 0});
  }
  try {
    int format = x.model.SystemFormat(s);
    int r = kBackToList;
    do {
      if (r != kBackToList) {
        s = HandOverSystem(r);
        format = format == kFormatTrunking ? kFormatConventional : kFormatTrunking;
      }
      r = format == kFormatTrunking ? x.trunking.Edit(s) : x.conventional.Edit(s);
    } while (r != kBackToList);
  } catch (const FakeTeardown&) {
    // The keys ran out inside an editor.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rm::Form::checkReusedFrames = true;  // a frame put back must be the frame drawn
  Session x;
  RadioModel& m = x.model;
  const size_t imageBytes = std::min(size, kImageSize);
  m.image.fill(0xFF);
  std::memcpy(m.image.data(), data, imageBytes);
  m.ImageToBlocks();
  m.VariantFromBand(m.generalBlock[0x04]);
  m.RefreshKeyFlags();
  std::span<const uint8_t> tail(data + imageBytes, size - imageBytes);
  const uint8_t pick = tail.empty() ? 0 : tail[0];
  m.SetVariant(pick % kVariantCount);
  // Two systems per input keep the runs fast; the input's first tail byte picks them.
  DrawEverything(x, pick % kSystemCount, pick);
  DrawEverything(x, (pick / kSystemCount + 1) % kSystemCount, static_cast<uint8_t>(pick * 7 + 3));
  if (tail.size() > 1) {
    const int s = tail[1] % kSystemCount;
    if (m.SystemFormat(s) != kFormatNotUsed) RunKeys(x, s, tail.subspan(2));
  }
  return 0;
}
