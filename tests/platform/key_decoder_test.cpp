/*
 * Feeds terminal input to a KeyDecoder as raw bytes and compares the events it queues with the
 * expected ones. One table of cases serves two tests: the first decodes each input whole, the
 * second cuts it at every position, so a sequence must not depend on how reads happen to divide
 * it. Time is a plain argument in milliseconds, which lets the ESC time-out be tested without
 * sleeping. The remaining tests cover state that outlives a single sequence: pending bytes,
 * remembered replies, held modifiers and the limit of the queue.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rm {
namespace {

// A key without a character has ch 0 and is told apart by its scan code alone: K(0, 72) is the up
// arrow, while K('7', 71) and K(0, 71) are the same keypad key with and without Num Lock.
KeyEvent K(int ch, int scan) {
  return KeyEvent{KeyEvent::Kind::Key, static_cast<uint8_t>(ch), static_cast<uint8_t>(scan), 0};
}
// The flags are the whole modifier state after a change, not the key that changed. With both
// shifts held, releasing the left one is therefore M(kShiftRight), and M(0) means that nothing is
// held any more.
KeyEvent M(int flags) { return KeyEvent{KeyEvent::Kind::Modifiers, 0, 0, static_cast<uint8_t>(flags)}; }

std::vector<KeyEvent> Drain(KeyDecoder& d) {
  std::vector<KeyEvent> out;
  while (!d.Empty()) out.push_back(d.Pop());
  return out;
}

// The default time suits tests in which no time-out matters; the others pass rising values, as a
// clock would give.
void Feed(KeyDecoder& d, const std::string& s, uint64_t t = 0) {
  d.Feed(reinterpret_cast<const uint8_t*>(s.data()), s.size(), t);
}

// Whole input, then whatever is still pending resolved as after a time-out.
std::vector<KeyEvent> Decode(const std::string& s, KeyDecoderOptions o = {}) {
  KeyDecoder d(o);
  Feed(d, s);
  // Without this, input that could still grow would yield nothing: a lone ESC, or ESC [ which
  // counts as Alt+[ only once no more bytes come.
  d.FlushNow();
  return Drain(d);
}

// Turns events into text so that a mismatch is readable in the test output: K('y', 21) becomes
// "K(121,21)". Only the fields that matter for the kind are written, so the flags of a key event,
// or the ch and scan of a modifier event, are not compared by any test that goes through here.
std::string Show(const std::vector<KeyEvent>& evs) {
  std::string s;
  for (const KeyEvent& e : evs) {
    s += e.kind == KeyEvent::Kind::Key ? "K(" + std::to_string(e.ch) + "," + std::to_string(e.scan) + ")"
                                       : "M(" + std::to_string(e.flags) + ")";
  }
  return s;
}

struct Case {
  const char* name;
  // Built from literals, so a row with a NUL byte would end there unless given an explicit length.
  // A hex escape also swallows any hex digits after it, which is why the alt-1 row splits its
  // literal between ESC and the digit.
  std::string input;
  // An empty list means the bytes must be consumed without any event, as for key releases and
  // terminal replies.
  std::vector<KeyEvent> want;
  // Last and defaulted so that most rows can omit it. It matters where terminals disagree about
  // the same bytes: CSI 12 ^ is scan 85 (Shift+F2) on rxvt but 95 (Ctrl+F2) elsewhere.
  TerminalFlavor flavor = TerminalFlavor::Generic;
};

const std::vector<Case>& Cases() {
  // Modifier parameters are 1 plus a bit sum: Shift 1, Alt 2, Ctrl 4, and Num Lock 128 in the
  // kitty protocol. So CSI 21;5~ is F10 with 5 - 1 = 4, Ctrl, and gives scan 103, nine above
  // Ctrl+F1's 94. In kitty rows a number after the colon is the event type, 2 for repeat and 3 for
  // release. In win32 rows the fourth field is 1 for key down and the sixth is the repeat count.
  static const std::vector<Case> cases = {
      // Plain characters with their scan codes.
      {"y", "y", {K('y', 21)}},
      {"Y", "Y", {K('Y', 21)}},
      {"a", "a", {K('a', 30)}},
      {"space", " ", {K(32, 57)}},
      {"digit 7", "7", {K('7', 8)}},
      {"point", ".", {K('.', 52)}},
      {"bang", "!", {K('!', 2)}},
      {"letters", "Nb", {K('N', 49), K('b', 48)}},
      {"utf8 e-acute", "\xc3\xa9", {K(0x82, 0)}},
      // Control keys.
      {"CR", "\r", {K(13, 28)}},
      {"LF", "\n", {K(13, 28)}},
      {"tab", "\t", {K(9, 15)}},
      {"backspace 7f", "\x7f", {K(8, 14)}},
      {"backspace 08", "\x08", {K(8, 14)}},
      {"ctrl-c", "\x03", {K(3, 46)}},
      {"shift-tab", "\x1b[Z", {K(0, 15)}},
      {"esc alone", "\x1b", {K(27, 1)}},
      // Cursor keys, xterm, VT220, rxvt, screen/tmux, Linux console.
      {"up csi", "\x1b[A", {K(0, 72)}},
      {"down csi", "\x1b[B", {K(0, 80)}},
      {"right csi", "\x1b[C", {K(0, 77)}},
      {"left csi", "\x1b[D", {K(0, 75)}},
      {"up ss3", "\x1bOA", {K(0, 72)}},
      {"home H", "\x1b[H", {K(0, 71)}},
      {"home 1~", "\x1b[1~", {K(0, 71)}},
      {"home 7~", "\x1b[7~", {K(0, 71)}},
      {"home ss3", "\x1bOH", {K(0, 71)}},
      {"end F", "\x1b[F", {K(0, 79)}},
      {"end 4~", "\x1b[4~", {K(0, 79)}},
      {"end 8~", "\x1b[8~", {K(0, 79)}},
      {"ins", "\x1b[2~", {K(0, 82)}},
      {"del", "\x1b[3~", {K(0, 83)}},
      {"pgup", "\x1b[5~", {K(0, 73)}},
      {"pgdn", "\x1b[6~", {K(0, 81)}},
      {"keypad 5 console", "\x1b[G", {K(0, 76)}},
      {"ctrl-up", "\x1b[1;5A", {K(0, 141)}},
      {"alt-up", "\x1b[1;3A", {K(0, 152)}},
      {"alt-up esc prefix", "\x1b\x1b[A", {K(0, 152)}},
      {"rxvt shift-up", "\x1b[a", {K(0, 72)}},
      {"rxvt ctrl-left", "\x1bOd", {K(0, 115)}},
      // Function keys in all their forms.
      {"F1 ss3", "\x1bOP", {K(0, 59)}},
      {"F1 11~", "\x1b[11~", {K(0, 59)}},
      {"F1 console", "\x1b[[A", {K(0, 59)}},
      {"F1 csi P", "\x1b[P", {K(0, 59)}},
      {"F2 ss3", "\x1bOQ", {K(0, 60)}},
      {"F2 console", "\x1b[[B", {K(0, 60)}},
      {"F3 ss3", "\x1bOR", {K(0, 61)}},
      {"F3 13~", "\x1b[13~", {K(0, 61)}},
      {"F3 console", "\x1b[[C", {K(0, 61)}},
      {"F4 ss3", "\x1bOS", {K(0, 62)}},
      {"F5 15~", "\x1b[15~", {K(0, 63)}},
      {"F5 console", "\x1b[[E", {K(0, 63)}},
      {"F6", "\x1b[17~", {K(0, 64)}},
      {"F10", "\x1b[21~", {K(0, 68)}},
      {"F11", "\x1b[23~", {K(0, 133)}},
      {"shift-F1", "\x1b[1;2P", {K(0, 84)}},
      {"shift-F2", "\x1b[1;2Q", {K(0, 85)}},
      {"shift-F2 old xterm", "\x1bO2Q", {K(0, 85)}},
      {"shift-F3 xterm", "\x1b[1;2R", {K(0, 86)}},
      {"shift-F5", "\x1b[15;2~", {K(0, 88)}},
      {"ctrl-F1", "\x1b[1;5P", {K(0, 94)}},
      {"ctrl-F10", "\x1b[21;5~", {K(0, 103)}},
      {"alt-F1", "\x1b[1;3P", {K(0, 104)}},
      {"alt-F10", "\x1b[21;3~", {K(0, 113)}},
      {"shift-F3 vt220", "\x1b[25~", {K(0, 86)}},
      {"shift-F2 console", "\x1b[26~", {K(0, 85)}, TerminalFlavor::LinuxConsole},
      {"shift-F12 rxvt", "\x1b[24$", {K(0, 136)}, TerminalFlavor::Rxvt},
      {"ctrl-F1 rxvt", "\x1b[11^", {K(0, 94)}, TerminalFlavor::Rxvt},
      {"ctrl-shift-F1 rxvt", "\x1b[11@", {K(0, 94)}, TerminalFlavor::Rxvt},
      // rxvt's Shift+F2 is F12's CSI 24 ~, which stays Alt; its Ctrl+F2 stands for
      // Shift+F2, and so does xterm's sequence, which urxvt sends when set up to.
      {"F12 is alt on rxvt", "\x1b[24~", {M(kAltFlag), M(0)}, TerminalFlavor::Rxvt},
      {"ctrl-F2 is shift-F2 on rxvt", "\x1b[12^", {K(0, 85)}, TerminalFlavor::Rxvt},
      {"xterm shift-F2 on rxvt", "\x1b[1;2Q", {K(0, 85)}, TerminalFlavor::Rxvt},
      {"ctrl-F2 elsewhere", "\x1b[12^", {K(0, 95)}},
      // F12 alone is Alt pressed and released.
      {"F12 is alt", "\x1b[24~", {M(kAltFlag), M(0)}},
      {"shift-F12 is a key", "\x1b[24;2~", {K(0, 136)}},
      // Alt with a key, as an ESC prefix.
      {"alt-x", "\x1bx", {K(0, 45)}},
      {"alt-1",
       "\x1b"
       "1",
       {K(0, 120)}},
      {"alt-backspace", "\x1b\x7f", {K(0, 14)}},
      {"esc esc", "\x1b\x1b", {K(27, 1), K(27, 1)}},
      {"alt-[ alone", "\x1b[", {K(0, 26)}},
      {"modifyOtherKeys ctrl-c", "\x1b[27;5;99~", {K(3, 46)}},
      {"application keypad 7", "\x1bOw", {K('7', 71)}},
      {"application keypad enter", "\x1bOM", {K(13, 28)}},
      // Kitty keyboard protocol, flags 27.
      {"kitty a", "\x1b[97u", {K('a', 30)}},
      {"kitty shift-a text", "\x1b[97;2;65u", {K('A', 30)}},
      {"kitty y release", "\x1b[121;1:3u", {}},
      {"kitty y repeat", "\x1b[121;1:2u", {K('y', 21)}},
      {"kitty esc", "\x1b[27u", {K(27, 1)}},
      {"kitty enter", "\x1b[13u", {K(13, 28)}},
      {"kitty tab", "\x1b[9u", {K(9, 15)}},
      {"kitty shift-tab", "\x1b[9;2u", {K(0, 15)}},
      {"kitty backspace", "\x1b[127u", {K(8, 14)}},
      {"kitty ctrl-c", "\x1b[99;5u", {K(3, 46)}},
      {"kitty alt-x", "\x1b[120;3u", {K(0, 45)}},
      {"kitty left shift", "\x1b[57441;2u\x1b[57441;1:3u", {M(kShiftLeft), M(0)}},
      {"kitty right shift", "\x1b[57447;2u\x1b[57447;1:3u", {M(kShiftRight), M(0)}},
      {"kitty alt alone", "\x1b[57443;3u\x1b[57443;1:3u", {M(kAltFlag), M(0)}},
      {"kitty right alt", "\x1b[57449;3u\x1b[57449;1:3u", {M(kAltFlag), M(0)}},
      {"kitty shift repeat", "\x1b[57441;2u\x1b[57441;2:2u", {M(kShiftLeft)}},
      {"kitty alt-F1 then release", "\x1b[57443;3u\x1b[1;3P\x1b[57443;1:3u", {M(kAltFlag), K(0, 104), M(0)}},
      {"kitty shift-space", "\x1b[57441;2u\x1b[32;2;32u\x1b[57441;1:3u", {M(kShiftLeft), K(32, 57), M(0)}},
      {"kitty both shifts",
       "\x1b[57441;2u\x1b[57447;2u\x1b[57441;2:3u\x1b[57447;1:3u",
       {M(kShiftLeft), M(kShiftLeft | kShiftRight), M(kShiftRight), M(0)}},
      {"kitty lost release", "\x1b[57443;3u\x1b[97u", {M(kAltFlag), M(0), K('a', 30)}},
      {"kitty arrow release", "\x1b[1;1:3A", {}},
      {"kitty F12 release", "\x1b[24~\x1b[24;1:3~", {M(kAltFlag), M(0)}},
      {"kitty kp7 numlock", "\x1b[57406;129u", {K('7', 71)}},
      {"kitty kp7 text", "\x1b[57406;1;55u", {K('7', 71)}},
      {"kitty kp7 no numlock", "\x1b[57406u", {K(0, 71)}},
      {"kitty kp home", "\x1b[57423u", {K(0, 71)}},
      {"kitty kp decimal numlock", "\x1b[57409;129u", {K('.', 83)}},
      {"kitty kp decimal off", "\x1b[57409u", {K(0, 83)}},
      {"kitty kp enter", "\x1b[57414u", {K(13, 28)}},
      {"kitty caps lock key", "\x1b[57358u", {}},
      // Windows Terminal win32-input-mode.
      {"win32 a down up", "\x1b[65;30;97;1;0;1_\x1b[65;30;97;0;0;1_", {K('a', 30)}},
      {"win32 shift-A",
       "\x1b[16;42;0;1;16;1_\x1b[65;30;65;1;16;1_\x1b[65;30;65;0;16;1_\x1b[16;42;0;0;0;1_",
       {M(kShiftLeft), K('A', 30), M(0)}},
      {"win32 right shift", "\x1b[16;54;0;1;16;1_\x1b[16;54;0;0;0;1_", {M(kShiftRight), M(0)}},
      {"win32 alt alone", "\x1b[18;56;0;1;2;1_\x1b[18;56;0;0;0;1_", {M(kAltFlag), M(0)}},
      {"win32 F1", "\x1b[112;59;0;1;0;1_", {K(0, 59)}},
      {"win32 shift-F2", "\x1b[113;60;0;1;16;1_", {K(0, 85)}},
      {"win32 enter", "\x1b[13;28;13;1;0;1_", {K(13, 28)}},
      {"win32 esc", "\x1b[27;1;27;1;0;1_", {K(27, 1)}},
      {"win32 up", "\x1b[38;72;0;1;256;1_", {K(0, 72)}},
      {"win32 kp7 numlock", "\x1b[103;71;55;1;32;1_", {K('7', 71)}},
      {"win32 kp7 no numlock", "\x1b[36;71;0;1;0;1_", {K(0, 71)}},
      {"win32 repeat 3", "\x1b[65;30;97;1;0;3_", {K('a', 30), K('a', 30), K('a', 30)}},
      {"win32 ctrl-c", "\x1b[67;46;3;1;8;1_", {K(3, 46)}},
      {"win32 alt-x", "\x1b[88;45;120;1;2;1_", {K(0, 45)}},
      // Replies are consumed, keys around them kept.
      {"cursor report", "\x1b[12;40R", {}},
      {"primary DA", "a\x1b[?62;22cb", {K('a', 30), K('b', 48)}},
      {"kitty flags reply", "\x1b[?27u", {}},
      {"DECRPM reply", "\x1b[?9001;2$y", {}},
      {"focus report", "\x1b[I", {}},
      // Garbage is dropped, the decoder carries on.
      {"long csi", "\x1b[" + std::string(300, '1') + "~x", {K('x', 45)}},
      {"broken utf8", "\x80\xc3(z", {K('(', 10), K('z', 44)}},
      {"csi cut by control", "\x1b[1;\rq", {K(13, 28), K('q', 16)}},
  };
  return cases;
}

TEST(KeyDecoder, DecodesEveryFamily) {
  for (const Case& c : Cases()) {
    // Only the flavor varies, so the rows that expect F12 to act as Alt rely on f12IsAlt being on
    // by default.
    KeyDecoderOptions o;
    o.flavor = c.flavor;
    EXPECT_EQ(Show(Decode(c.input, o)), Show(c.want)) << c.name;
  }
}

TEST(KeyDecoder, InputSplitAnywhereDecodesTheSame) {
  for (const Case& c : Cases()) {
    KeyDecoderOptions o;
    o.flavor = c.flavor;
    const std::string want = Show(c.want);
    // Both parts must be non-empty, so one-byte inputs skip this loop and are covered by the byte
    // by byte run below.
    for (size_t cut = 1; cut < c.input.size(); ++cut) {
      KeyDecoder d(o);
      Feed(d, c.input.substr(0, cut), 0);
      // A gap of 5 ms is far below the 100 ms time-out, so the first part must still be pending
      // rather than resolved as keys of its own.
      Feed(d, c.input.substr(cut), 5);
      d.FlushNow();
      ASSERT_EQ(Show(Drain(d)), want) << c.name << " cut at " << cut;
    }
    KeyDecoder d(o);
    // The longest input has 304 bytes and so spans more than 100 ms in all, but each gap is 1 ms
    // and the wait counts from the latest byte.
    for (size_t i = 0; i < c.input.size(); ++i) Feed(d, c.input.substr(i, 1), i);
    d.FlushNow();
    EXPECT_EQ(Show(Drain(d)), want) << c.name << " byte by byte";
  }
}

TEST(KeyDecoder, LoneEscWaitsForTimeOut) {
  KeyDecoder d;
  // -1 says that nothing is pending, so a caller has no deadline to wait for.
  EXPECT_EQ(d.MsUntilFlush(0), -1);
  Feed(d, "\x1b", 1000);
  EXPECT_EQ(d.MsUntilFlush(1000), 100);
  EXPECT_EQ(d.MsUntilFlush(1060), 40);
  // One millisecond early: the ESC came at 1000, and the wait ends at exactly 1100, that instant
  // included.
  d.FlushExpired(1099);
  EXPECT_TRUE(d.Empty());
  d.FlushExpired(1100);
  EXPECT_EQ(Show(Drain(d)), Show({K(27, 1)}));
  EXPECT_EQ(d.MsUntilFlush(1100), -1);
}

TEST(KeyDecoder, SequenceFinishedBeforeTimeOutIsNotEsc) {
  KeyDecoder d;
  Feed(d, "\x1b", 0);
  d.FlushExpired(50);
  // This byte restarts the wait, moving the deadline from 100 to 160. Were it counted from the
  // ESC, the flush at 120 would break the sequence up into keys.
  Feed(d, "[", 60);
  d.FlushExpired(120);  // 60 ms after the last byte: still waiting
  Feed(d, "B", 150);
  EXPECT_EQ(Show(Drain(d)), Show({K(0, 80)}));
  EXPECT_EQ(d.MsUntilFlush(150), -1);
}

TEST(KeyDecoder, CursorReportIsNotShiftF3WhenExpected) {
  KeyDecoder d;
  // CSI 1;2R is ambiguous: it is xterm's Shift+F3 and also a cursor report for row 1, column 2.
  // Announcing the report settles it for one answer only.
  d.ExpectCursorReport();
  Feed(d, "\x1b[1;2R");
  EXPECT_TRUE(d.Empty());
  EXPECT_EQ(d.replies().cursorReportCount, 1);
  EXPECT_EQ(d.replies().cursorRow, 1);
  EXPECT_EQ(d.replies().cursorCol, 2);
  // Once answered, the same bytes are Shift+F3 again.
  Feed(d, "\x1b[1;2R");
  EXPECT_EQ(Show(Drain(d)), Show({K(0, 86)}));
  // A report that cannot be a key is always a reply.
  Feed(d, "\x1b[24;80R");
  EXPECT_TRUE(d.Empty());
  EXPECT_EQ(d.replies().cursorRow, 24);
  EXPECT_EQ(d.replies().cursorCol, 80);
}

TEST(KeyDecoder, RepliesAreRemembered) {
  KeyDecoder d;
  // An empty queue alone would not tell a recognised reply from dropped garbage, so the stored
  // values are checked as well. Device attributes are only counted here, while the other two
  // replies keep the number they carried.
  Feed(d, "\x1b[?1u\x1b[?9001;1$y\x1b[?62;4c");
  EXPECT_TRUE(d.Empty());
  EXPECT_EQ(d.replies().kittyFlags, 1);
  EXPECT_EQ(d.replies().win32InputMode, 1);
  EXPECT_EQ(d.replies().primaryDaCount, 1);
}

TEST(KeyDecoder, F12CanBeAPlainKey) {
  KeyDecoderOptions o;
  o.f12IsAlt = false;
  // 134 follows F11's 133. With the option left on, the same bytes give Alt pressed and released.
  EXPECT_EQ(Show(Decode("\x1b[24~", o)), Show({K(0, 134)}));
}

TEST(KeyDecoder, ModifierFlagsFollowTheKeys) {
  KeyDecoder d;
  // The second press carries 4 = 1 + Shift 1 + Alt 2, so it confirms that Shift is still held. A
  // report without a held modifier would clear it, as the table's lost release row shows for Alt.
  Feed(d, "\x1b[57441;2u\x1b[57443;4u");
  EXPECT_EQ(d.ModifierFlags(), kShiftLeft | kAltFlag);
  // 3:3 is Alt still held (1 + 2) and a release event, so only the left shift goes. The state is
  // read without popping any events.
  Feed(d, "\x1b[57441;3:3u");
  EXPECT_EQ(d.ModifierFlags(), kAltFlag);
}

TEST(KeyDecoder, QueueIsBounded) {
  KeyDecoder d;
  // Each byte is one key event, so the surplus must be dropped rather than grow the queue. The
  // test needs kQueueSize to be at most 1000, and with identical keys it does not show which
  // events are kept.
  Feed(d, std::string(1000, 'a'));
  EXPECT_EQ(d.Size(), KeyDecoder::kQueueSize);
}

}  // namespace
}  // namespace rm
