// Answers the questions of a radio exchange from a script and records what was shown,
// so the exchange runs against the in-process radio without any screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "protocol/radio_transfer.h"

namespace rm::test {

struct ScriptedDialogs : TransferDialogs {
  bool confirm = true;
  bool overwrite = false;
  // Called at each question; the default gives up.
  std::function<bool()> retryConnection = [] { return false; };
  std::function<bool()> retryModelName = [] { return false; };
  WritePasswordAnswer writePassword;
  // Passwords typed at the read's password box, one per time it opens; past the end the
  // box is left with Esc.
  std::vector<std::string> readPasswords;
  size_t readPasswordsUsed = 0;

  std::vector<std::string> shown;  // what came up, in order
  std::vector<PortProblem> portProblems;
  std::vector<int> progress;  // image offsets
  int flushes = 0;

  int Count(const std::string& what) const {
    int n = 0;
    for (const std::string& s : shown) n += s == what;
    return n;
  }

  void FixedCallNotProgrammed() override { shown.push_back("fixed call"); }
  bool Confirm(TransferDirection) override {
    shown.push_back("confirm");
    return confirm;
  }
  void CheckingModel() override { shown.push_back("checking"); }
  bool OverwriteOtherModel() override {
    shown.push_back("overwrite");
    return overwrite;
  }
  void ModelTypeMismatch() override { shown.push_back("model type mismatch"); }
  void PortFailed(const PortProblem& p) override {
    shown.push_back("port");
    portProblems.push_back(p);
  }
  bool RetryConnection() override {
    shown.push_back("retry connection");
    return retryConnection();
  }
  bool RetryModelName() override {
    shown.push_back("retry model");
    return retryModelName();
  }
  WritePasswordAnswer AskWritePassword() override {
    shown.push_back("need password");
    return writePassword;
  }
  bool EnterReadPassword(std::array<uint8_t, kPasswordSize>& bytes) override {
    shown.push_back("password box");
    if (readPasswordsUsed >= readPasswords.size()) return false;
    const std::string& p = readPasswords[readPasswordsUsed++];
    bytes.fill(0);
    for (size_t i = 0; i < p.size() && i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(p[i]);
    return true;
  }
  void PasswordRefused() override { shown.push_back("NG password"); }
  void ProgressOpen(TransferDirection) override {
    shown.push_back("progress");
    progress.clear();
  }
  void BeforeBlock() override { ++flushes; }
  void ProgressBlock(int offset) override { progress.push_back(offset); }
  void Finished(TransferDirection) override { shown.push_back("done"); }
};

}  // namespace rm::test
