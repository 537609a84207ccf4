/*
 * Serves several radios at once, one thread per port, and ends with a table of results. Run
 * settles the password, ports, traces and files first, then starts the threads; until all ports
 * are finished the main thread draws the progress and watches for a stop signal. Each thread
 * writes only to its own Port: atomics carry the running progress, and the plain result fields may
 * be read once the finished flag is seen. The flag stop_ goes the other way, set by the main
 * thread and polled by the transfers.
 */
#include "cli/fleet.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "cli/radio_session.h"
#include "cli/write_verify.h"
#include "datafile/data_file.h"
#include "model/model_variant.h"
#include "platform/stop_signals.h"
#include "protocol/line_trace.h"

namespace rm {

namespace {

// More cables than any bench has; a bound on what a stray list can start.
constexpr size_t kMaxPorts = 256;
constexpr size_t kMaxPortsFileBytes = 64 * 1024;
// How often the progress lines are brought up to date (and a stop request looked for).
constexpr int kRefreshMs = 100;
constexpr int kBarCells = 20;
// Reads of one port in one second that get files of their own.
constexpr int kMaxSameSecond = 99;

enum class Phase : int { Waiting, Checking, Writing, Verifying, Reading, Finished };

const char* PhaseText(Phase phase) {
  switch (phase) {
    case Phase::Waiting:
      return "waiting";
    case Phase::Checking:
      return "checking model";
    case Phase::Writing:
      return "writing";
    case Phase::Verifying:
      return "verifying";
    case Phase::Reading:
      return "reading";
    case Phase::Finished:
      return "done";
  }
  return "";
}

// Atomics can be neither copied nor moved, so the fleet holds each Port through a unique_ptr. That
// also keeps its address fixed for the thread and the progress callback that refer to it.
struct Port {
  std::string path;
  std::string name;  // what its files are named after
  std::unique_ptr<LineTrace> trace;
  // Shared with the thread that draws the progress while the work runs.
  std::atomic<int> phase{static_cast<int>(Phase::Waiting)};
  std::atomic<int> done{0};
  std::atomic<int> total{1};
  // Set last by the port's thread. Once it reads true, result and seconds are complete, even if
  // the thread has not been joined yet.
  std::atomic<bool> finished{false};
  // Written by the port's own thread; read once it has ended.
  bool success = false;
  // The dash stays in the table when the radio never gave an identity.
  std::string model = "-";
  std::string band = "-";
  std::string result;
  double seconds = 0;
  std::vector<std::string> differences;
  std::vector<std::string> notes;  // where the backups and files went
  std::thread worker;
};

// The carriage return counts as blank, so a port list with CRLF line ends gives clean paths.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

// Fields are padded with zeros and run from year to second, so the file names of one port sort by
// time.
std::string Stamp(const LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

// Model code and band of an identity reply, as the table shows them.
void TakeIdentity(const RadioResult& r, Port& p) {
  if (!r.hasIdentity) return;
  std::string code;
  for (int i = 0; i < 4; ++i) {
    // Bytes 0 to 3 are the model code and byte 4 the band. Unprintable code bytes become '?',
    // because the text goes straight into the table.
    const uint8_t ch = r.identity[static_cast<size_t>(i)];
    code += (ch >= 0x20 && ch < 0x7F) ? static_cast<char>(ch) : '?';
  }
  p.model = code;
  static const char* const kShort[kVariantCount] = {"F1", "F2", "F3", "F4", "Sp"};
  const int v = VariantForBandChar(r.identity[4]);
  if (v >= 0) {
    p.band = std::string(kShort[v]) + " " + VariantInfo(v).bandText;
  } else {
    // A band byte that matches no variant is shown in hex rather than dropped, so the radio's
    // actual answer remains visible.
    char text[16];
    std::snprintf(text, sizeof text, "band %02X", r.identity[4]);
    p.band = text;
  }
}

// What a radio holds after a write that ended at the frame failure names (kept short:
// it is a cell of the table).
std::string Holds(const TransferFailure& f) {
  // With framesStored 3, number 4 and an uncertain last frame this gives "frames 1-3 of the new
  // data (frame 4 perhaps new too)".
  const int k = f.framesStored;
  std::string s = k == 0 ? "nothing of the new data" : "frames 1-" + std::to_string(k) + " of the new data";
  if (f.lastFrameUncertain) s += " (frame " + std::to_string(f.number) + " perhaps new too)";
  return s;
}

// One object serves one command. It keeps references to the options and the context, so both must
// outlive it, and Run is to be called once, since it appends to ports_.
class Fleet {
 public:
  Fleet(const Options& options, CommandContext& c)
      : options_(options),
        c_(c),
        write_(options.command.which == Subcommand::Write),
        command_(write_ ? "write" : "read") {}

  int Run() {
    // What can fail without a radio is settled before any thread starts, so a bad argument or file
    // leaves all radios untouched. Ports are gathered before the traces are opened because the
    // trace files take their names from them.
    if (!CheckPassword() || !GatherPorts() || !OpenTraces()) return kExitFailed;
    if (write_ && !ReadDataFileBytes(c_, command_, options_.command.files[0], file_)) return kExitFailed;
    if (!write_ && !PrepareDirectory()) return kExitFailed;
    if (!c_.openSerial) {
      Complain(c_, command_, "no serial ports on this machine");
      return kExitFailed;
    }
    // Read before the threads start. From then on dataPath_, file_ and outDir_ do not change,
    // which is why the threads can use them without a lock.
    dataPath_ = ReadSavedSettings(c_.disk, options_.workDir).dataPath;
    {
      // Before the threads start, so that they inherit the blocked signals.
      StopSignals signals;
      for (auto& p : ports_) p->worker = std::thread([this, port = p.get()] { Work(*port); });
      DrawProgress(true);
      while (!AllFinished()) {
        // The exchange lets the notice appear once, however many signals arrive. On a terminal it
        // is left out, since an extra line would upset the count of lines the drawing moves back
        // over. The loop keeps running until the transfers have noticed stop_ and ended.
        if (signals.Wait(kRefreshMs) && !stop_.exchange(true)) {
          if (!c_.errIsTerminal)
            Complain(c_, command_, "stopping: each radio finishes the frame it is in the middle of");
        }
        DrawProgress(false);
      }
      for (auto& p : ports_) p->worker.join();
      // A port can finish between the loop's last drawing and its last test, so one more drawing
      // is needed to show the final results.
      DrawProgress(false);
    }
    return Report();
  }

 private:
  bool CheckPassword() {
    const std::string& pw = options_.command.password;
    if (pw.size() > kPasswordSize) {
      Complain(c_, command_, "--password: at most " + std::to_string(kPasswordSize) + " characters");
      return false;
    }
    // Printable ASCII from space to '~' is accepted. A byte from 0x80 up is refused whether char
    // is signed or not: it is either negative or above 0x7E. An empty password passes.
    for (char ch : pw) {
      if (ch < 0x20 || ch > 0x7E) {
        Complain(c_, command_, "--password: letters, digits and signs only");
        return false;
      }
    }
    return true;
  }

  bool GatherPorts() {
    std::vector<std::string> paths = options_.command.ports;
    // The single port goes ahead of the listed ones, and those read from the file follow. This
    // order is kept in the progress lines and in the table.
    if (!options_.command.port.empty()) paths.insert(paths.begin(), options_.command.port);
    const std::string& from = options_.command.portsFrom;
    if (!from.empty()) {
      std::vector<uint8_t> bytes;
      const DiskResult r = c_.disk.ReadFile(from, bytes, kMaxPortsFileBytes + 1);
      if (!r.ok) {
        Complain(c_, command_, from + ": " + InputReason(c_.disk, from, r));
        return false;
      }
      if (bytes.size() > kMaxPortsFileBytes) {
        Complain(c_, command_, from + ": too long for a list of ports");
        return false;
      }
      std::istringstream in(std::string(bytes.begin(), bytes.end()));
      std::string line;
      while (std::getline(in, line)) {
        line = Trim(line);
        if (!line.empty() && line[0] != '#') paths.push_back(line);
      }
    }
    if (paths.empty()) {
      Complain(c_, command_, from.empty() ? "no port given" : from + ": lists no port");
      return false;
    }
    if (paths.size() > kMaxPorts) {
      Complain(c_, command_, "at most " + std::to_string(kMaxPorts) + " ports at once");
      return false;
    }
    // The same device twice (perhaps once by its /dev/serial/by-id name) would only find
    // itself busy.
    std::vector<std::pair<std::string, std::string>> seen;  // device, as given
    std::set<std::string> names;
    for (const std::string& path : paths) {
      // Resolves symbolic links and also accepts a path whose last parts do not exist. If it
      // fails, the path is compared as it was given.
      std::error_code ec;
      std::string device = std::filesystem::weakly_canonical(path, ec).string();
      if (ec) device = path;
      for (const auto& [other, given] : seen) {
        if (other == device) {
          Complain(c_, command_, path + (given == path ? " is given twice" : " is the same device as " + given));
          return false;
        }
      }
      seen.emplace_back(device, path);
      auto p = std::make_unique<Port>();
      p->path = path;
      // Names must differ within a run, since traces and saved reads are called after them. Given
      // /a/ttyUSB0 and /b/ttyUSB0, the first stays ttyUSB0 and the second becomes ttyUSB0-2.
      p->name = PortFileName(path);
      // Two devices of the same last name in different folders.
      for (int n = 2; names.count(p->name) > 0; ++n) p->name = PortFileName(path) + "-" + std::to_string(n);
      names.insert(p->name);
      ports_.push_back(std::move(p));
    }
    return true;
  }

  // One trace per port, FILE.PORT, so that each line's port is known.
  bool OpenTraces() {
    if (options_.trace.empty()) return true;
    for (auto& p : ports_) {
      p->trace = std::make_unique<LineTrace>();
      const std::string path = options_.trace + "." + p->name;
      int err = 0;
      if (!p->trace->Open(path, &err)) {
        Complain(c_, command_, path + ": the trace cannot be written: " + std::strerror(err));
        return false;
      }
    }
    return true;
  }

  bool PrepareDirectory() {
    // Each radio needs a file of its own, so standard output is refused for a read. A write does
    // not come through here.
    if (options_.command.output == "-") {
      Complain(c_, command_, "-: several radios cannot share standard output (several radios need -o DIR/)");
      return false;
    }
    std::string dir = options_.command.output;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!c_.disk.IsDirectory(dir)) {
      // A trailing slash says that a directory is meant, so the attempt to make one is left to
      // report what is wrong. Without it, an existing path that is no directory gets the hint
      // about the slash.
      const bool named = !options_.command.output.empty() && options_.command.output.back() == '/';
      if (!named && c_.disk.PathExists(dir)) {
        Complain(c_, command_, options_.command.output + ": is not a directory (several radios need -o DIR/)");
        return false;
      }
      const DiskResult r = c_.disk.MakeDirectory(dir);
      if (!r.ok) {
        Complain(c_, command_, dir + ": the directory cannot be made: " + std::strerror(r.err));
        return false;
      }
    }
    outDir_ = dir;
    return true;
  }

  // The job holds pointers to the port, the options, the clock, the disk and the serial, so they
  // must outlive it. readPhase names what a transfer from the radio means here: the read itself,
  // or the read-back of a write.
  RadioJob JobFor(Port& p, Serial* serial, Phase readPhase) {
    RadioJob job;
    job.args = &options_.command;
    job.port = p.path;
    job.serial = serial;
    job.clock = &c_.clock;
    job.disk = &c_.disk;
    job.dataPath = dataPath_;
    job.trace = p.trace.get();
    // Many ports served at once: a wake for every two bytes rather than every byte halves
    // the program's work, while each line still runs back to back at its own rate.
    job.handOverBytes = 2;
    // Runs during the transfer and only stores atomics, so the main thread can draw at any time
    // without holding up the line.
    job.progress = [&p, readPhase](TransferDirection d, int done, int total) {
      p.phase.store(static_cast<int>(d == TransferDirection::Write ? Phase::Writing : readPhase));
      p.total.store(total);
      p.done.store(done);
    };
    job.stopRequested = [this] { return stop_.load(); };
    return job;
  }

  // The body of each port's thread. It touches its own Port and, apart from that, shared things
  // that stay fixed during the run or are atomic, besides the services in the context.
  void Work(Port& p) {
    p.phase.store(static_cast<int>(Phase::Checking));
    const uint64_t start = c_.clock.MonotonicUs();
    // Each thread makes this call itself, so openSerial has to bear being called from several
    // threads at once.
    std::unique_ptr<Serial> serial = c_.openSerial();
    if (write_) {
      WritePort(p, serial.get());
    } else {
      ReadPort(p, serial.get());
    }
    serial.reset();
    // The exchange never waits for the trace; what it could not write is told at the end.
    if (p.trace && p.trace->Dropped() > 0) p.notes.push_back(p.trace->DroppedNote(options_.trace + "." + p.name));
    p.seconds = static_cast<double>(c_.clock.MonotonicUs() - start) / 1e6;
    p.phase.store(static_cast<int>(Phase::Finished));
    // This must stay the last store: as soon as the main thread sees it, it reads result and
    // seconds, which therefore have to be in place.
    p.finished.store(true);
  }

  // Success means written when no verification was asked for, and otherwise read back without
  // differences. A failed read-back counts as a failure even though the write itself went through.
  void WritePort(Port& p, Serial* serial) {
    const RadioResult w = WriteRadio(JobFor(p, serial, Phase::Verifying), file_, options_.command.files[0]);
    TakeIdentity(w, p);
    if (!w.ok()) {
      p.result = WriteFailure(w, p.path);
      return;
    }
    if (!options_.command.verify) {
      p.success = true;
      p.result = "written";
      return;
    }
    p.phase.store(static_cast<int>(Phase::Verifying));
    const VerifyResult v = VerifyWrite(JobFor(p, serial, Phase::Verifying), w.written);
    // Noted before the read-back's outcome is examined, so the backup message is reported even
    // when the read-back failed.
    if (!v.read.backupMessage.empty()) p.notes.push_back(v.read.backupMessage);
    if (!v.read.ok()) {
      p.result = "written, not verified: the read-back failed: " + v.read.Why(p.path);
      return;
    }
    if (!v.differences.empty()) {
      p.differences = v.differences;
      p.result = "written, NOT verified: " + std::to_string(v.differences.size()) +
                 (v.differences.size() == 1 ? " field differs" : " fields differ");
      return;
    }
    p.success = true;
    p.result = "verified";
  }

  // Where the write ended, why, and what the radio holds now: the frames it
  // acknowledged are the new data.
  static std::string WriteFailure(const RadioResult& w, const std::string& port) {
    const TransferFailure& f = w.exchange;
    // Only a failure in the frame step can have left new data in the radio; the earlier steps end
    // with a refusal or without a write.
    const bool writing = f.step == TransferStep::Frame;
    if (w.outcome == TransferOutcome::Stopped) {
      if (!writing || f.framesStored == 0) return "stopped before writing";
      return "stopped after frame " + std::to_string(f.framesStored) + " of " + std::to_string(kWriteFrameCount) +
             ": the radio holds " + Holds(f);
    }
    if (!writing || !w.refusal.empty()) {
      // "not written" is kept for a transfer that gave up before the radio identified itself; in
      // the other cases handled here the text says "refused".
      const bool refused = w.outcome != TransferOutcome::GaveUp || w.hasIdentity;
      return (refused ? "refused: " : "not written: ") + w.Why(port);
    }
    return "failed at " + FailureWhere(f) + ": " + FailureCause(f, port) + "; the radio holds " + Holds(f);
  }

  void ReadPort(Port& p, Serial* serial) {
    const RadioResult r = ReadRadio(JobFor(p, serial, Phase::Reading));
    TakeIdentity(r, p);
    if (!r.ok()) {
      const TransferFailure& f = r.exchange;
      if (r.outcome == TransferOutcome::Stopped) {
        p.result = "stopped, nothing saved";
      } else if (f.step == TransferStep::Block && r.refusal.empty()) {
        p.result = "failed at " + FailureWhere(f) + ": " + FailureCause(f, p.path) + ", nothing saved";
      } else {
        p.result = "not read: " + r.Why(p.path);
      }
      return;
    }
    p.notes.push_back(r.backupMessage);
    const std::string base = BuildPath(outDir_, p.name + "-" + Stamp(c_.clock.Now()));
    std::string path = base + kDataExtension;
    // A file of the same port and second is another read's (perhaps another program's):
    // it is kept, and the name is claimed as the file is made.
    DiskResult saved = c_.disk.CreateFileExclusive(path, r.file.data(), r.file.size());
    // Only a name already taken leads to another try, with -2 up to -99 before the extension. Any
    // other error ends the loop, and path then still holds the name that failed, for the message.
    for (int n = 2; !saved.ok && saved.err == EEXIST && n <= kMaxSameSecond; ++n) {
      path = base + "-" + std::to_string(n) + kDataExtension;
      saved = c_.disk.CreateFileExclusive(path, r.file.data(), r.file.size());
    }
    if (!saved.ok) {
      p.result = "read, but NOT saved to " + path + ": " + std::strerror(saved.err);
      return;
    }
    p.success = true;
    p.result = "read into " + path;
  }

  bool AllFinished() const {
    for (const auto& p : ports_)
      if (!p->finished.load()) return false;
    return true;
  }

  std::string ProgressLine(const Port& p, size_t pathWidth) const {
    const Phase phase = static_cast<Phase>(p.phase.load());
    std::string line = p.path;
    line.resize(std::max(pathWidth, line.size()), ' ');
    line += "  ";
    // The phase turns to Finished a moment before the flag does. Until the flag is seen too, the
    // line shows "done" instead of the result.
    if (phase == Phase::Finished && p.finished.load()) {
      line += p.result;
    } else {
      char text[64];
      std::snprintf(text, sizeof text, "%-14s", PhaseText(phase));
      line += text;
      if (phase == Phase::Writing || phase == Phase::Verifying || phase == Phase::Reading) {
        // The two atomics are read at separate moments and may belong to different updates, so
        // done is held to total and total to at least 1. This keeps the bar within its cells and
        // the division valid.
        const int total = std::max(1, p.total.load()), done = std::min(p.done.load(), total);
        // With 30 of 120 done this gives 30 * 20 / 120 = 5 filled cells, 15 blanks, and 25% behind
        // them.
        const int filled = done * kBarCells / total;
        std::snprintf(text, sizeof text, " [%s%s] %3d%%", std::string(static_cast<size_t>(filled), '#').c_str(),
                      std::string(static_cast<size_t>(kBarCells - filled), ' ').c_str(), done * 100 / total);
        line += text;
      }
    }
    // A line that wraps would throw out the count of lines to go back over.
    const size_t width = static_cast<size_t>(std::max(c_.errColumns - 1, 20));
    if (line.size() > width) line.resize(width);
    return line;
  }

  // On a terminal one line per port, rewritten in place; otherwise a line whenever a
  // port begins a step or ends.
  void DrawProgress(bool first) {
    size_t pathWidth = 0;
    for (const auto& p : ports_) pathWidth = std::max(pathWidth, p->path.size());
    if (c_.errIsTerminal) {
      std::vector<std::string> lines;
      for (const auto& p : ports_) lines.push_back(ProgressLine(*p, pathWidth));
      // Nothing is sent when the lines have not changed, which spares the terminal a redraw at
      // each refresh.
      if (!first && lines == shown_) return;
      std::string text;
      // Moves the cursor up by the number of lines drawn before; each line is then erased and
      // rewritten. The first drawing has nothing to go back over. GatherPorts ensures at least one
      // port, so the count is never zero.
      if (!first) text += "\x1b[" + std::to_string(lines.size()) + "A";
      for (const std::string& l : lines) text += "\r\x1b[2K" + l + "\n";
      std::fputs(text.c_str(), c_.err);
      std::fflush(c_.err);
      shown_ = lines;
      return;
    }
    // Holds the phase last handled for each port. Starting from Waiting means that waiting itself
    // is never announced.
    if (first) said_.assign(ports_.size(), static_cast<int>(Phase::Waiting));
    for (size_t i = 0; i < ports_.size(); ++i) {
      const Port& p = *ports_[i];
      // Phases are sampled at each call, so a step that begins and ends between two calls gets no
      // line of its own.
      const int phase = p.finished.load() ? static_cast<int>(Phase::Finished) : p.phase.load();
      if (phase == said_[i]) continue;
      said_[i] = phase;
      const Phase ph = static_cast<Phase>(phase);
      if (ph == Phase::Finished) {
        Complain(c_, command_, p.path + ": " + p.result + " (" + Seconds(p.seconds) + ")");
      } else if (ph != Phase::Checking) {
        Complain(c_, command_, p.path + ": " + PhaseText(ph));
      }
    }
    std::fflush(c_.err);
  }

  // Runs after the threads were joined, so the plain fields of each port can be read freely. Notes
  // go to the error stream, the table and the differing fields to the output.
  int Report() {
    for (const auto& p : ports_)
      for (const std::string& note : p->notes) Complain(c_, command_, p->path + ": " + note);
    const char* heads[] = {"Port", "Model", "Band", "Result", "Time"};
    size_t w[4] = {std::strlen(heads[0]), std::strlen(heads[1]), std::strlen(heads[2]), std::strlen(heads[3])};
    for (const auto& p : ports_) {
      w[0] = std::max(w[0], p->path.size());
      w[1] = std::max(w[1], p->model.size());
      w[2] = std::max(w[2], p->band.size());
      w[3] = std::max(w[3], p->result.size());
    }
    auto row = [&](const std::string& a, const std::string& b, const std::string& cc, const std::string& d,
                   const std::string& e) {
      std::string line;
      const std::string cells[4] = {a, b, cc, d};
      for (int i = 0; i < 4; ++i) {
        line += cells[i];
        // Pads to the column's width plus two: a 4-character cell in a column of width 6 gets 4
        // blanks. The subtraction cannot wrap, because the widths were taken over the headings and
        // all the cells.
        line.append(w[i] - cells[i].size() + 2, ' ');
      }
      return line + e + "\n";
    };
    std::string table = row(heads[0], heads[1], heads[2], heads[3], heads[4]);
    int good = 0;
    for (const auto& p : ports_) {
      table += row(p->path, p->model, p->band, p->result, Seconds(p->seconds));
      if (p->success) ++good;
    }
    for (const auto& p : ports_)
      for (const std::string& d : p->differences) table += p->path + ": " + d + "\n";
    std::fputs(table.c_str(), c_.out);
    std::fflush(c_.out);
    const std::string done = write_ ? (options_.command.verify ? "written and verified" : "written") : "read";
    // A single port without success makes the whole command fail; the count of good ones is
    // printed only then.
    if (good == static_cast<int>(ports_.size())) return kExitOk;
    Complain(c_, command_,
             std::to_string(good) + " of " + std::to_string(ports_.size()) + " radios " + done +
                 (stop_.load() ? " (stopped)" : ""));
    return kExitFailed;
  }

  const Options& options_;
  CommandContext& c_;
  // Members are initialized in the order they are declared, and command_ is chosen from write_, so
  // write_ has to stay above it.
  const bool write_;
  const char* command_;
  std::vector<std::unique_ptr<Port>> ports_;
  std::vector<uint8_t> file_;
  std::string outDir_;
  std::string dataPath_ = ".";
  // Goes from false to true once and is not reset, so ports that have not begun their transfer see
  // the request too.
  std::atomic<bool> stop_{false};
  // The lines last drawn on a terminal; said_ does the same duty, as one phase per port, when the
  // messages go elsewhere.
  std::vector<std::string> shown_;
  std::vector<int> said_;
};

}  // namespace

// Keeps the last part of the path and replaces whatever is not a letter, digit, dot, dash or
// underscore: "/dev/usb:1" gives "usb_1". A name that is empty or begins with a dot gets "port" in
// front, so "/" gives "port" and ".x" gives "port.x".
std::string PortFileName(const std::string& port) {
  std::string name = port;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  const size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  for (char& ch : name) {
    const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.' ||
                       ch == '-' || ch == '_';
    if (!plain) ch = '_';
  }
  // Neither hidden nor a step up.
  if (name.empty() || name[0] == '.') name = "port" + name;
  return name;
}

bool IsFleet(const Options& options, Disk& disk) {
  const SubcommandArguments& a = options.command;
  if (a.which != Subcommand::Read && a.which != Subcommand::Write) return false;
  if (!a.ports.empty() || !a.portsFrom.empty()) return true;
  // A read from a single port also counts when its output is a directory or ends in a slash,
  // because the fleet code is what makes up file names inside a directory. A port list counts even
  // if it holds one port.
  if (a.which == Subcommand::Read && !a.output.empty()) return a.output.back() == '/' || disk.IsDirectory(a.output);
  return false;
}

int RunFleet(const Options& options, CommandContext& context) {
  Fleet fleet(options, context);
  return fleet.Run();
}

}  // namespace rm
