#include "screen/box.h"

#include <cstring>

#include "screen/cp437_literal.h"
#include "screen/keys.h"

namespace rm {

int BoxWidth(const BoxShape& box) { return box.rows ? static_cast<int>(std::strlen(box.rows[0])) : box.width; }

int BoxHeight(const BoxShape& box) { return box.rows ? box.rowCount : box.height; }

void DrawBox(Screen& screen, int page, const BoxShape& box, uint8_t attrOverride) {
  const uint8_t attr = attrOverride ? attrOverride : screen.roles.*box.attr;
  const int width = BoxWidth(box);
  const int height = BoxHeight(box);
  if (box.rows) {
    for (int i = 0; i < box.rowCount; ++i) screen.PutTextAttr(page, box.col, box.row + i, attr, box.rows[i]);
  } else {
    screen.DrawRunAttr(page, box.col, box.row, attr, width, "╔═╗"_cp);
    for (int r = box.row + 1; r < box.row + height - 1; ++r)
      screen.DrawRunAttr(page, box.col, r, attr, width, "║ ║"_cp);
    screen.DrawRunAttr(page, box.col, box.row + height - 1, attr, width, "╚═╝"_cp);
  }
  for (int i = 0; i < box.hotCount; ++i)
    screen.PutHotLetter(page, box.hot[i].col, box.hot[i].row, attr, box.hot[i].letter);
  if (box.shadow) screen.DrawShadow(page, box.col, box.row, width, height);
  if (box.drawStatus) screen.StatusLine(page, box.status);
}

void HighlightOption(Screen& screen, int page, const ChoiceSpec& desc, int selection) {
  if (selection < 0 || selection >= desc.count) return;
  const ChoiceOption& o = desc.options[selection];
  screen.SetAttrs(page, o.col, o.row, screen.roles.HighlightColor, o.width);
}

namespace {

bool InList(const KeyCode (&list)[5], KeyCode key) {
  for (KeyCode k : list) {
    if (k == KEY_NONE) return false;
    if (k == key) return true;
  }
  return false;
}

}  // namespace

ChoiceEnd RunChoice(Screen& screen, Keys& keys, int drawPage, const ChoiceSpec& desc, int& selection,
                    const std::function<void(int page, int selection)>& draw, const std::function<bool()>& other) {
  for (;;) {
    screen.OpenPage(drawPage);
    draw(drawPage, selection);
    screen.ShowPage(drawPage);
    keys.ReadKey();
    for (int i = 0; i < desc.count; ++i) {
      // Options without a hot letter hold 0 and must be skipped, or a key with PendingChar 0 would
      // choose one.
      if (desc.options[i].letter != 0 && keys.PendingChar == static_cast<uint16_t>(desc.options[i].letter)) {
        selection = i;
        keys.PendingKey = KEY_ENTER;
        break;
      }
    }
    const KeyCode key = keys.PendingKey;
    if (key == KEY_ENTER) return ChoiceEnd::Chosen;
    if (key == KEY_ESC) return ChoiceEnd::Escape;
    if (key == KEY_ALT) return ChoiceEnd::Abort;
    if (desc.count > 0 && InList(desc.next, key)) {
      selection = (selection + 1) % desc.count;
    } else if (desc.count > 0 && InList(desc.previous, key)) {
      // Adding count first keeps the remainder from going negative: 0 of 3 becomes 2.
      selection = (selection + desc.count - 1) % desc.count;
    } else if (other && other()) {
      return ChoiceEnd::Stopped;
    }
  }
}

}  // namespace rm
