// The boxes of a radio read or write: questions, the password box, the progress box and
// the messages, over the exchange in radio_transfer.h.
#pragma once

#include <string>

#include "protocol/radio_transfer.h"

namespace rm {

class Screen;
class Keys;
class Messages;

class TransferScreens : public TransferDialogs {
 public:
  TransferScreens(Screen& screen, Keys& keys, Messages& messages, const char (&percentTexts)[101][4])
      : screen_(screen), keys_(keys), messages_(messages), percent_(percentTexts) {}

  void FixedCallNotProgrammed() override;
  bool Confirm(TransferDirection direction) override;
  void CheckingModel() override;
  bool OverwriteOtherModel() override;
  void ModelTypeMismatch() override;
  void PortFailed(const PortProblem& problem) override;
  bool RetryConnection() override;
  bool RetryModelName() override;
  WritePasswordAnswer AskWritePassword() override;
  bool EnterReadPassword(std::array<uint8_t, kPasswordSize>& bytes) override;
  void PasswordRefused() override;
  void ProgressOpen(TransferDirection direction) override;
  void BeforeBlock() override;
  void ProgressBlock(int imageOffset) override;
  void Finished(TransferDirection direction) override;

  // Up to two more lines for the next "Done" box (where the read's backup went), shown
  // under its text once and then cleared.
  std::string doneNote[2];

 private:
  // Edits the password in its box; the key that ended it is in PendingKey.
  void EditPassword(std::array<uint8_t, kPasswordSize>& bytes);
  void ShowProgress(const char* block, const char* percent, int cells);

  Screen& screen_;
  Keys& keys_;
  Messages& messages_;
  const char (&percent_)[101][4];
};

}  // namespace rm
