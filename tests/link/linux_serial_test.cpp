// The termios port on things that are not serial ports, on a pseudo-terminal, on one that
// is already held, and on one that goes away.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "platform/linux_serial.h"
#include "support/harness.h"

namespace rm::test {
namespace {

// Gives the serial port a pseudo-terminal to talk to, with the test playing the device at the
// master end. The port opens the slave by its path, and closing the master, which the destructor
// does, looks to the port like a device being unplugged. The tests go through refused paths, line
// settings and exclusive use, bytes in both directions, and that hang-up.
struct Pty {
  int master = -1;
  std::string path;
  Pty() {
    // O_NOCTTY keeps the new terminal from becoming the test's controlling terminal. The slave
    // cannot be opened until unlockpt has run.
    master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    path = ptsname(master);
  }
  ~Pty() {
    if (master >= 0) close(master);
  }
};

TEST(LinuxSerial, PathsThatAreNoUsablePortSayWhy) {
  TempDir dir;
  std::ofstream(dir.File("plain")) << "x";
  struct Case {
    std::string path;
    SerialStatus status;
  };
  const Case cases[] = {
      {dir.File("missing"), SerialStatus::NotFound},
      {dir.File("plain"), SerialStatus::NotSerial},
      {dir.path(), SerialStatus::NotSerial},
      {"/dev/null", SerialStatus::NotSerial},
  };
  for (const Case& c : cases) {
    LinuxSerial port;
    EXPECT_EQ(port.Open(c.path).status, c.status) << c.path;
    EXPECT_FALSE(port.IsOpen());
  }
}

TEST(LinuxSerial, PseudoTerminalGetsTheLineSettingsAndIsHeldExclusively) {
  Pty pty;
  LinuxSerial port;
  ASSERT_TRUE(port.Open(pty.path).ok());
  termios t{};
  // For an ordinary user the port's exclusive mode makes this open fail, and the settings are then
  // not looked at.
  int fd = open(pty.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd >= 0) {  // root gets past TIOCEXCL
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B4800);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_cflag & PARENB);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_FALSE(t.c_lflag & (ICANON | ECHO));
    close(fd);
  }
  LinuxSerial other;
  // Expected for root too, whom TIOCEXCL does not stop.
  EXPECT_EQ(other.Open(pty.path).status, SerialStatus::Busy);
  port.Close();
  EXPECT_TRUE(other.Open(pty.path).ok()) << "let go at the end of the exchange";
}

TEST(LinuxSerial, BytesBothWaysAndPendingInputDroppedAtOpen) {
  Pty pty;
  LinuxSerial port;
  ASSERT_TRUE(port.Open(pty.path).ok());
  ASSERT_EQ(write(pty.master, "stale reply", 11), 11);
  // Gives the bytes time to reach the port's input queue, so that the second Open has something to
  // drop.
  usleep(20000);
  ASSERT_TRUE(port.Open(pty.path).ok());  // the same port: kept, input dropped
  uint8_t b = 0;
  EXPECT_EQ(port.ReadByte(b, 20).status, SerialStatus::Timeout);
  ASSERT_EQ(write(pty.master, "\x06", 1), 1);
  ASSERT_TRUE(port.ReadByte(b, 1000).ok());
  EXPECT_EQ(b, 0x06);
  ASSERT_TRUE(port.WriteByte(0x02, 100).ok());
  char got = 0;
  for (int i = 0; i < 100 && read(pty.master, &got, 1) != 1; ++i) usleep(1000);
  EXPECT_EQ(got, 0x02);
}

// Bytes handed over together go in one call, in order; when the port's buffer fills,
// what it took is counted and the rest waits for room, up to the time-out.
TEST(LinuxSerial, SeveralBytesAtOnceCountWhatThePortTook) {
  Pty pty;
  LinuxSerial port;
  ASSERT_TRUE(port.Open(pty.path).ok());
  const uint8_t pair[2] = {'R', 0xEC};
  int written = -1;
  ASSERT_TRUE(port.WriteBytes(pair, 2, 100, written).ok());
  EXPECT_EQ(written, 2);
  uint8_t got[2] = {};
  size_t have = 0;
  for (int i = 0; i < 100 && have < 2; ++i) {
    const ssize_t n = read(pty.master, got + have, 2 - have);
    if (n > 0)
      have += static_cast<size_t>(n);
    else
      usleep(1000);
  }
  ASSERT_EQ(have, 2u);
  EXPECT_EQ(got[0], 'R');
  EXPECT_EQ(got[1], 0xEC);

  // Nobody reads the far end: the line fills, and a big hand-over is taken only in part.
  std::vector<uint8_t> lots(1 << 20, 0x55);
  written = -1;
  const SerialResult r = port.WriteBytes(lots.data(), static_cast<int>(lots.size()), 50, written);
  EXPECT_EQ(r.status, SerialStatus::Timeout);
  EXPECT_GT(written, 0);
  EXPECT_LT(written, static_cast<int>(lots.size()));
}

TEST(LinuxSerial, DeviceThatGoesAwayIsReportedGone) {
  // On the heap so that the far end can be closed while the port is still open.
  auto* pty = new Pty;
  LinuxSerial port;
  ASSERT_TRUE(port.Open(pty->path).ok());
  delete pty;  // the far end hangs up
  uint8_t b = 0;
  // The hang-up must be told apart from a mere Timeout, and the port closes itself on it.
  EXPECT_EQ(port.ReadByte(b, 1000).status, SerialStatus::Gone);
  EXPECT_FALSE(port.IsOpen());
}

}  // namespace
}  // namespace rm::test
