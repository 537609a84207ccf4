/*
 * Draws the question, message, password and progress boxes of a radio read or write and turns the
 * user's answers into return values for the exchange that calls them. Questions come back as true
 * only for the first choice. The password box also leaves the key that closed it in PendingKey,
 * and its callers read the outcome there. Progress is drawn in two stages: ProgressOpen builds the
 * box on its page, then ProgressBlock and Finished write only figures and bar cells straight onto
 * the display at fixed positions. Those writes need the box to be showing already.
 */
#include "link/transfer_screens.h"

#include <cstring>
#include <string>

#include "protocol/port_problem_text.h"
#include "screen/box.h"
#include "screen/cp437_literal.h"
#include "screen/form.h"
#include "screen/keys.h"
#include "screen/message_box.h"
#include "screen/screen.h"
#include "ui/help_topics.h"
#include "ui/pages.h"

namespace rm {

namespace {

constexpr int kConfirmPage = page::kTransferConfirm;
constexpr int kRetryPage = page::kTransferRetry;
constexpr int kOverwritePage = page::kOverwrite;
constexpr int kPasswordQuestionPage = page::kPasswordQuestion;
constexpr int kPasswordPage = page::kPasswordBox;
constexpr int kProgressPage = page::kProgress;
constexpr uint16_t kPasswordTopic = topic::kPassword;

// Screen position of the first password character. Row 13 is the fourth row of the box in
// EditPassword (10 + 3), so moving that box means moving these too.
constexpr int kPasswordCol = 32;
constexpr int kPasswordRow = 13;

// These positions are tied to the box drawn in ProgressOpen, whose left edge is column 22. The
// word Block fills columns 24 to 28, so its figure starts at 29, and the bar covers columns 24 to
// 55.
constexpr int kProgressBlockCol = 29;
constexpr int kProgressPercentCol = 51;
constexpr int kProgressTextRow = 12;
constexpr int kProgressBarCol = 24;
constexpr int kProgressBarRow = 13;
constexpr int kProgressBarCells = 32;

}  // namespace

void TransferScreens::FixedCallNotProgrammed() {
  messages_.MessageBox("Fixed call system/group     ", "          is not programmed.",
                       "Program a fixed call system/group.", "Press any key.", MessageKind::Error);
}

bool TransferScreens::Confirm(TransferDirection direction) {
  const char* line = direction == TransferDirection::Read ? "Read data from the radio." : "Write data to the radio.";
  // Any result other than 1 counts as a refusal, so closing the box without choosing OK does not
  // start a transfer.
  return messages_.ChoiceBox(kConfirmPage, screen_.roles.WindowColor, line, "", "", "", ChoiceKind::OkCancel, false,
                             true) == 1;
}

void TransferScreens::CheckingModel() {
  messages_.MessageBox("Please wait for checking model type.", "", "", "", MessageKind::Wait);
}

bool TransferScreens::OverwriteOtherModel() {
  return messages_.ChoiceBox(kOverwritePage, screen_.roles.WarningColor, "Warning !!", " ",
                             "Model type is wrong. Overwrite ?", "", ChoiceKind::OkCancel, true, false) == 1;
}

void TransferScreens::ModelTypeMismatch() {
  messages_.MessageBox("Model type mismatch.", "Execute read data from radio.", " ", "Press any key.",
                       MessageKind::Error);
}

void TransferScreens::PortFailed(const PortProblem& problem) {
  // Both texts are kept in locals because the message box receives plain pointers into them.
  const std::string path = ShortDevicePath(problem.path, 38);
  const std::string cause = PortProblemCause(problem);
  // A message box stays on the display; the retry question that follows is shorter, so
  // put back what this one covered before it comes.
  PageGuard under(screen_, page::kPortProblemUnder);
  messages_.MessageBox(problem.whileOpening ? "Cannot open the serial port" : "Lost the serial port", path.c_str(),
                       cause.c_str(), "Press any key.", MessageKind::Error);
}

bool TransferScreens::RetryConnection() {
  return messages_.ChoiceBox(kRetryPage, screen_.roles.ErrorColor, "Error !!", " ",
                             "Check connection. Retry or Cancel ?", "", ChoiceKind::RetryCancel, true, true) == 1;
}

bool TransferScreens::RetryModelName() {
  return messages_.ChoiceBox(kRetryPage, screen_.roles.ErrorColor, "Error !!", " ",
                             "Check model name. Retry or Cancel ?", "", ChoiceKind::RetryCancel, true, false) == 1;
}

// Runs a one-field form over a local buffer and copies the buffer out when the form closes. The
// help topic is taken from HelpTopic, so callers set that first. The bytes are copied out
// whichever key closed the box, and the caller must look at PendingKey before using them.
void TransferScreens::EditPassword(std::array<uint8_t, kPasswordSize>& bytes) {
  static const char* const kRows[] = {"╔═══════════════════╗"_cp, "║  Input password ! ║"_cp,
                                      "╟───────────────────╢"_cp, "║                   ║"_cp,
                                      "╚═══════════════════╝"_cp};
  // The box is static and keeps a pointer to its rows, so the rows have to be static as well.
  static const BoxShape kBox{.col = 27,
                             .row = 10,
                             .rows = kRows,
                             .rowCount = 5,
                             .shadow = false,
                             .status = {"Enter:Input  Alt:Abort  Esc:Main", ""}};
  // One byte longer than the password and zeroed, so an untouched field is an empty string and
  // strlen in the show callback has a terminator to find. The form callbacks copy the whole
  // buffer, terminator included, both ways.
  char text[kPasswordSize + 1] = {};
  const FormField field{.kind = FieldKind::Text,
                        .col = kPasswordCol,
                        .row = kPasswordRow,
                        .width = static_cast<int>(kPasswordSize),
                        .context = keys_.ScreenContext,
                        .topic = keys_.HelpTopic,
                        .status = kBox.status,
                        .edit = FieldType::Printable,
                        .getText = [&](int, char* t) { std::memcpy(t, text, sizeof text); },
                        .typed = [&](int, char* t, bool) { std::memcpy(text, t, sizeof text); },
                        // Never the password itself: one asterisk a character, as the field editor shows it.
                        .show = [&](int) { return std::string(std::strlen(text), '*'); }};
  const FormSpec desc{.page = kPasswordPage,
                      .box = &kBox,
                      .fields = &field,
                      .count = 1,
                      .context = keys_.ScreenContext,
                      .onKey = [&](FormCursor&) {
                        const KeyCode key = keys_.PendingKey;
                        // Enter, Esc and Alt all close the form; which of them it was stays in
                        // PendingKey for the callers.
                        return key == KEY_ENTER || key == KEY_ESC || key == KEY_ALT ? FormKey::Close : FormKey::Taken;
                      }};
  // Masking is a setting of the shared key object, so it is switched on just for this form and off
  // again before another field can be edited.
  keys_.MaskEntry = true;
  Form(screen_, keys_, messages_, desc).Run();
  keys_.MaskEntry = false;
  // Copies the full fixed width without the terminator. A field left empty gives all zero bytes.
  for (size_t i = 0; i < kPasswordSize; ++i) bytes[i] = static_cast<uint8_t>(text[i]);
}

WritePasswordAnswer TransferScreens::AskWritePassword() {
  keys_.HelpTopic = kPasswordTopic;
  WritePasswordAnswer answer;
  screen_.Beep(1);
  answer.wanted = messages_.ChoiceBox(kPasswordQuestionPage, screen_.roles.WindowColor, "Do you need a password ?", "",
                                      "", "", ChoiceKind::YesNo, false, false) == 1;
  if (answer.wanted) EditPassword(answer.bytes);
  // Read after the last box shown, so Esc or Alt counts in the question and in the password box
  // alike. After Esc in the password box both wanted and abandon are true, which means abandon has
  // to be tested first.
  answer.abandon = keys_.PendingKey == KEY_ESC || keys_.PendingKey == KEY_ALT;
  return answer;
}

bool TransferScreens::EnterReadPassword(std::array<uint8_t, kPasswordSize>& bytes) {
  keys_.HelpTopic = kPasswordTopic;
  EditPassword(bytes);
  // Only Enter accepts the password. On Esc or Alt the bytes have been overwritten all the same,
  // and PendingKey tells the caller where the user wants to go.
  return keys_.PendingKey == KEY_ENTER;
}

void TransferScreens::PasswordRefused() {
  messages_.MessageBox("NG password. Press any key.", "", "", "", MessageKind::Error);
}

void TransferScreens::ProgressOpen(TransferDirection direction) {
  const uint8_t attr = screen_.roles.WindowColor;
  const int p = kProgressPage;
  screen_.OpenPage(p);
  screen_.PutTextAttr(p, 22, 9, attr, "╔══════════════════════════════════╗"_cp);
  screen_.PutTextAttr(p, 22, 10, attr, "║                                  ║"_cp);
  screen_.PutTextAttr(p, 22, 11, attr, "╟──────────────────────────────────╢"_cp);
  screen_.PutTextAttr(p, 22, 12, attr, "║ Block                          % ║"_cp);
  screen_.PutTextAttr(p, 22, 13, attr, "║ ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ ║"_cp);
  screen_.PutTextAttr(p, 22, 14, attr, "╚══════════════════════════════════╝"_cp);
  // Flipping the top attribute bit sets this line apart from the box; in PC text attributes that
  // bit means blinking or a bright background.
  screen_.PutTextAttr(p, 33, 10, static_cast<uint8_t>(attr ^ 0x80),
                      direction == TransferDirection::Read ? "Now data reading." : "Now data writing.");
  // Entry 0 fills both figures until the first block is reported.
  screen_.PutText(p, kProgressBlockCol, kProgressTextRow, percent_[0]);
  screen_.PutText(p, kProgressPercentCol, kProgressTextRow, percent_[0]);
  screen_.ShowPage(p);
}

void TransferScreens::ShowProgress(const char* block, const char* percent, int cells) {
  // Straight onto the display: the box stays as it is, only the figures move.
  screen_.PutTextDirect(kProgressBlockCol, kProgressTextRow, block);
  screen_.PutTextDirect(kProgressPercentCol, kProgressTextRow, percent);
  // 0xDB is the solid block of code page 437. The bar is refilled from its left end each time, so
  // a jump in progress leaves no gaps.
  screen_.FillDirect(kProgressBarCol, kProgressBarRow, 0xDB, cells);
  screen_.Sync();
}

void TransferScreens::BeforeBlock() { keys_.FlushKeys(); }

void TransferScreens::ProgressBlock(int b) {
  const int image = static_cast<int>(kImageSize);
  // The offset must be below the image size: the percent index then runs from 1 to 100 and the bar
  // from 1 to 32 cells. Halfway through, 50 + 1 picks entry 51 and 16 + 1 fills 17 cells. An
  // offset equal to the image size would index entry 101, past the end of the table.
  ShowProgress(percent_[b / kBlockSize + 1], percent_[b * 100 / image + 1], b * kProgressBarCells / image + 1);
}

void TransferScreens::Finished(TransferDirection direction) {
  // Sets the final figures outright, so the box reads complete behind the closing message.
  ShowProgress(percent_[36], percent_[100], kProgressBarCells);
  screen_.Beep(1);
  messages_.MessageBox(
      direction == TransferDirection::Read ? "Done reading the radio data." : "Done writing the PC data.",
      doneNote[0].c_str(), doneNote[1].c_str(), "", MessageKind::Info);
  // Cleared only after the box has used their text, so a note cannot turn up again under a later
  // transfer.
  doneNote[0].clear();
  doneNote[1].clear();
  // Set last, after the message box, so that a finished transfer leads back to the main screen
  // whatever key was pressed there.
  keys_.PendingKey = KEY_ESC;
}

}  // namespace rm
