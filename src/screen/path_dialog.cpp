/*
 * Edits one path in a form until it is accepted or the user leaves. The typed hook checks the path
 * on Enter, stores it and runs the caller's taken(); it reports through stored and ended, which
 * onKey reads to decide whether the form goes on. The caller's path changes only after a
 * successful check.
 */
#include "screen/path_dialog.h"

#include <cstring>

#include "screen/disk_error.h"
#include "screen/form.h"
#include "screen/message_box.h"

namespace rm {

PathEnd RunPathDialog(Screen& screen, Keys& keys, Messages& messages, DiskErrors& disk, const PathDialogSpec& d) {
  bool stored = false;  // this round: what follows the path ran
  bool ended = false;
  // Context and topic are those in force when the window opens. getText copies a fixed
  // kPathFieldLength bytes, so d.path must hold at least that many.
  const FormField field{.kind = FieldKind::Text,
                        .col = d.col,
                        .row = d.row,
                        .width = kPathFieldLength,
                        .context = keys.ScreenContext,
                        .topic = keys.HelpTopic,
                        .status = d.box->status,
                        .edit = FieldType::Path,
                        .getText = [&](int, char* text) { std::memcpy(text, d.path, kPathFieldLength); },
                        .typed =
                            [&](int, char* text, bool) {
                              if (keys.PendingKey != KEY_ENTER) return;
                              // The check gets a writable copy, and what is stored below is that
                              // copy as the check left it.
                              char buffer[kPathFieldLength + 2] = {};
                              std::memcpy(buffer, text, kPathFieldLength);
                              const int r = disk.CheckDrivePath(buffer, sizeof buffer, d.fileName);
                              if (r == kPathFileMissing && d.missingMessage) {
                                messages.MessageBox(d.missingMessage, "", "", "", MessageKind::Error);
                              } else if (r == kPathFound) {
                                // pathSize must be at least kPathFieldLength; anything beyond it
                                // stays zero.
                                std::memset(d.path, 0, d.pathSize);
                                std::memcpy(d.path, buffer, kPathFieldLength);
                                stored = true;
                                ended = !d.taken || d.taken();
                              }
                            }};
  const FormSpec form{.page = d.page,
                      .underPage = d.underPage,
                      .box = d.box,
                      .fields = &field,
                      .count = 1,
                      .context = keys.ScreenContext,
                      .onKey = [&](FormCursor&) {
                        if (ended) return FormKey::Close;
                        // Otherwise an Esc that closed a dialog run by taken() would be passed on
                        // below and end this window too.
                        if (stored) {  // back from what followed, whatever key it ended with
                          stored = false;
                          return FormKey::Taken;
                        }
                        const KeyCode key = keys.PendingKey;
                        return key == KEY_ESC || key == KEY_ALT ? FormKey::Pass : FormKey::Taken;
                      }};
  // The caller keeps the screen under the window, so the form is stepped here rather
  // than run (Run would keep and restore it itself).
  Form dialog(screen, keys, messages, form);
  while (dialog.Step()) {
  }
  // Tested first because taken() may have left any key pending.
  if (ended) return PathEnd::Taken;
  return keys.PendingKey == KEY_ESC ? PathEnd::Escape : PathEnd::Abort;
}

}  // namespace rm
