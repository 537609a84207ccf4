/*
 * Turns the bytes a terminal sends into the character and scan code pairs of the PC BIOS. Feed
 * runs them through the state machine in Process; a finished sequence goes to a Dispatch method,
 * which picks key and modifiers, and the Emit methods choose the codes and queue them for Pop. A
 * lone ESC looks like the start of a sequence, so the caller asks MsUntilFlush how long to wait
 * and then calls FlushExpired. held_ follows the modifier keys from one sequence to the next, and
 * replies to terminal queries go to replies_ instead of the queue.
 */
#include "platform/key_decoder.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace rm {

// Keys without a character of their own, in the order of the BIOS tables below.
enum class KeyDecoder::Named : uint8_t {
  Esc,
  Enter,
  Tab,
  Backspace,
  // F1 to F10 must stay adjacent and in order, and F11 and F12 after them: the code reaches them
  // by adding an offset to F1.
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  // Home to Del index the three code tables in EmitNamed by their distance from Home, so a new key
  // in this run needs an entry in each table.
  Home,
  Up,
  PgUp,
  Left,
  Center,
  Right,
  End,
  Down,
  PgDn,
  Ins,
  Del,
};

// The numbers of one sequence: fields are parted by ';' and sub-parameters by ':'. A value that
// was left out is -1, which lets get tell it from a 0 that was sent.
struct KeyDecoder::Params {
  static constexpr int kFields = 8;
  static constexpr int kSub = 4;
  int v[kFields][kSub];
  int count = 0;
  bool valid = true;
  // The count check also keeps v from being read when there were no parameters, since ParseParams
  // does not fill it then.
  int at(int field, int sub = 0) const { return field < count ? v[field][sub] : -1; }
  int get(int field, int fallback, int sub = 0) const {
    const int x = at(field, sub);
    return x < 0 ? fallback : x;
  }
};

namespace {

// Bits of the modifier parameter once 1 has been taken off: a 6 on the wire is 5, Shift (1) plus
// Ctrl (4).
constexpr int kModShift = 1;
constexpr int kModAlt = 2;
constexpr int kModCtrl = 4;
constexpr int kModCapsLock = 64;
constexpr int kModNumLock = 128;

// Left and right are kept apart so that letting go of one while the other is still down does not
// end the modifier.
constexpr uint8_t kHeldShiftL = 0x01, kHeldShiftR = 0x02, kHeldCtrlL = 0x04, kHeldCtrlR = 0x08, kHeldAltL = 0x10,
                  kHeldAltR = 0x20;

constexpr int kEventPress = 1, kEventRepeat = 2, kEventRelease = 3;

// PC scan code of the key that gives a printable ASCII character on a US keyboard.
uint8_t UsScan(char32_t c) { return c >= 0x20 && c < 0x7F ? ScanCodeForChar(static_cast<uint8_t>(c)) : 0; }

// The two tables pair up by position and must stay equally long. '1' gives '!', while a character
// not in the first table, such as 'A', comes back unchanged.
char32_t UsShifted(char32_t c) {
  static constexpr char kPlain[] = "1234567890-=qwertyuiop[]asdfghjkl;'`\\zxcvbnm,./";
  static constexpr char kShift[] = "!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:\"~|ZXCVBNM<>?";
  for (int i = 0; kPlain[i] != 0; ++i) {
    if (static_cast<char32_t>(kPlain[i]) == c) return static_cast<char32_t>(kShift[i]);
  }
  return c;
}

bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Kitty's numbers for keys outside Unicode.
constexpr int kKittyKp0 = 57399;  // KP_0 .. KP_9 follow
// Directly after KP_9, so subtracting kKittyKp0 gives 10, the index EmitKeypad takes for the
// decimal point.
constexpr int kKittyKpDecimal = 57409;
constexpr int kKittyKpDivide = 57410;
constexpr int kKittyKpMultiply = 57411;
constexpr int kKittyKpSubtract = 57412;
constexpr int kKittyKpAdd = 57413;
constexpr int kKittyKpEnter = 57414;
constexpr int kKittyKpEqual = 57415;
constexpr int kKittyKpSeparator = 57416;
constexpr int kKittyKpLeft = 57417;  // LEFT RIGHT UP DOWN PAGE_UP PAGE_DOWN HOME END INSERT DELETE BEGIN
constexpr int kKittyKpBegin = 57427;
constexpr int kKittyLeftShift = 57441;
constexpr int kKittyLeftControl = 57442;
constexpr int kKittyLeftAlt = 57443;
constexpr int kKittyRightShift = 57447;
constexpr int kKittyRightControl = 57448;
constexpr int kKittyRightAlt = 57449;

// Keypad positions 0-9 and '.', as the BIOS numbers them.
constexpr uint8_t kKeypadScan[11] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73, 83};

}  // namespace

KeyDecoder::KeyDecoder(KeyDecoderOptions options) : options_(options) {}

KeyEvent KeyDecoder::Pop() {
  if (count_ == 0) return KeyEvent{};
  KeyEvent ev = queue_[head_];
  head_ = (head_ + 1) % kQueueSize;
  --count_;
  return ev;
}

void KeyDecoder::Push(KeyEvent ev) {
  if (count_ == kQueueSize) return;  // a full buffer drops keys, as the BIOS did
  // The queue is a ring: head_ is the oldest event and the free slot lies count_ places after it,
  // wrapping at the end.
  queue_[(head_ + count_) % kQueueSize] = ev;
  ++count_;
}

void KeyDecoder::PushKey(uint8_t ch, uint8_t scan, int repeat) {
  for (int i = 0; i < repeat; ++i) Push(KeyEvent{KeyEvent::Kind::Key, ch, scan, 0});
}

// Left and right Shift have flags of their own in the result; the two Ctrl keys share one, and so
// do the two Alt keys.
uint8_t KeyDecoder::ModifierFlags() const {
  uint8_t f = 0;
  if (held_ & kHeldShiftR) f |= kShiftRight;
  if (held_ & kHeldShiftL) f |= kShiftLeft;
  if (held_ & (kHeldCtrlL | kHeldCtrlR)) f |= kCtrlFlag;
  if (held_ & (kHeldAltL | kHeldAltR)) f |= kAltFlag;
  return f;
}

// Queues an event just when the visible flags change: right Ctrl pressed while left Ctrl is down
// sets its bit but reports nothing. bit may hold several bits, as SyncModifiers passes them.
void KeyDecoder::SetModifierBit(uint8_t bit, bool down) {
  const uint8_t before = ModifierFlags();
  held_ = down ? (held_ | bit) : (held_ & ~bit);
  const uint8_t after = ModifierFlags();
  if (after != before) Push(KeyEvent{KeyEvent::Kind::Modifiers, 0, 0, after});
}

// A key event says which modifiers are down; a release that never arrived (the
// window lost focus, say) is taken as happened.
void KeyDecoder::SyncModifiers(int mods) {
  // Bits are cleared here but not set: a modifier named by a key event without its own press is
  // used for that key and leaves held_ alone.
  uint8_t clear = 0;
  if (!(mods & kModShift)) clear |= kHeldShiftL | kHeldShiftR;
  if (!(mods & kModCtrl)) clear |= kHeldCtrlL | kHeldCtrlR;
  if (!(mods & kModAlt)) clear |= kHeldAltL | kHeldAltR;
  if (held_ & clear) SetModifierBit(held_ & clear, false);
}

// Queues a press and a release of Alt without touching held_, so the second event restores the
// flags that were in force.
void KeyDecoder::AltTap() {
  const uint8_t now = ModifierFlags();
  Push(KeyEvent{KeyEvent::Kind::Modifiers, 0, 0, static_cast<uint8_t>(now | kAltFlag)});
  Push(KeyEvent{KeyEvent::Kind::Modifiers, 0, 0, now});
}

// Where several modifiers are down, Alt wins over Ctrl and Ctrl over Shift. Character 0 tells the
// reader that the scan code alone names the key.
void KeyDecoder::EmitNamed(Named key, int mods, int repeat) {
  const bool shift = mods & kModShift, alt = mods & kModAlt, ctrl = mods & kModCtrl;
  switch (key) {
    case Named::Esc:
      return PushKey(alt ? 0 : 27, 1, repeat);
    case Named::Enter:
      if (alt) return PushKey(0, 28, repeat);
      return PushKey(ctrl ? 10 : 13, 28, repeat);
    case Named::Tab:
      if (alt) return PushKey(0, 165, repeat);
      if (ctrl) return PushKey(0, 148, repeat);
      return PushKey(shift ? 0 : 9, 15, repeat);
    case Named::Backspace:
      if (alt) return PushKey(0, 14, repeat);
      return PushKey(ctrl ? 127 : 8, 14, repeat);
    default:
      break;
  }
  if (key >= Named::F1 && key <= Named::F10) {
    const int n = static_cast<int>(key) - static_cast<int>(Named::F1);
    // Ten codes in a row for each modifier: Shift+F3 is 84 + 2 = 86, plain F3 is 59 + 2 = 61.
    const int base = alt ? 104 : ctrl ? 94 : shift ? 84 : 59;
    return PushKey(0, static_cast<uint8_t>(base + n), repeat);
  }
  if (key == Named::F11 || key == Named::F12) {
    const int n = key == Named::F12 ? 1 : 0;
    // With any modifier F12 stays a function key: Ctrl+F12 gives 137 + 1 = 138.
    if (key == Named::F12 && options_.f12IsAlt && !(shift || alt || ctrl)) return AltTap();
    const int base = alt ? 139 : ctrl ? 137 : shift ? 135 : 133;
    return PushKey(0, static_cast<uint8_t>(base + n), repeat);
  }
  // Home Up PgUp Left Center Right End Down PgDn Ins Del.
  static constexpr uint8_t kPlain[] = {71, 72, 73, 75, 76, 77, 79, 80, 81, 82, 83};
  // Same key order as kPlain. Up has index 1, so it gives 72 plain, 141 with Ctrl and 152 with
  // Alt; Shift makes no difference to these keys.
  static constexpr uint8_t kCtrl[] = {119, 141, 132, 115, 143, 116, 117, 145, 118, 146, 147};
  static constexpr uint8_t kAlt[] = {151, 152, 153, 155, 76, 157, 159, 160, 161, 162, 163};
  const int i = static_cast<int>(key) - static_cast<int>(Named::Home);
  PushKey(0, alt ? kAlt[i] : ctrl ? kCtrl[i] : kPlain[i], repeat);
}

// index 0-9 digits, 10 decimal point.
void KeyDecoder::EmitKeypad(int index, bool numLock, int mods) {
  const bool shift = mods & kModShift;
  // Shift reverses NumLock. Index 7 with NumLock on gives '7' with scan code 71, and with Shift as
  // well it gives Home, character 0 with the same scan code. Alt or Ctrl leads to the navigation
  // key in either case.
  if (numLock != shift && !(mods & (kModAlt | kModCtrl))) {
    const uint8_t ch = index == 10 ? '.' : static_cast<uint8_t>('0' + index);
    return PushKey(ch, kKeypadScan[index]);
  }
  static constexpr Named kNav[11] = {Named::Ins,   Named::End,  Named::Down, Named::PgDn, Named::Left, Named::Center,
                                     Named::Right, Named::Home, Named::Up,   Named::PgUp, Named::Del};
  EmitNamed(kNav[index], mods & ~kModShift);
}

void KeyDecoder::EmitControl(uint8_t b, bool alt) {
  const int mods = alt ? kModAlt : 0;
  switch (b) {
    case 0x08:
    case 0x7F:
      return EmitNamed(Named::Backspace, mods);
    case 0x09:
      return EmitNamed(Named::Tab, mods);
    case 0x0A:
    case 0x0D:
      return EmitNamed(Named::Enter, mods);
    case 0x1B:
      return EmitNamed(Named::Esc, mods);
    case 0x00:
      return PushKey(0, 3);
    case 0x1C:
      return PushKey(alt ? 0 : b, 43);
    case 0x1D:
      return PushKey(alt ? 0 : b, 27);
    case 0x1E:
      return PushKey(alt ? 0 : b, 7);
    case 0x1F:
      return PushKey(alt ? 0 : b, 12);
    default:
      // Bytes 1 to 26 lead back to their letter for the scan code: 0x03 is 'a' + 2, the C key, and
      // keeps 3 as its character.
      if (b < 0x20) PushKey(alt ? 0 : b, UsScan(static_cast<char32_t>('a' + b - 1)));
      return;
  }
}

// A key that gives a character: cp is the key (kitty reports the unshifted key),
// text what it typed (0 when not known).
void KeyDecoder::EmitChar(char32_t cp, int mods, char32_t text) {
  const bool shift = mods & kModShift, alt = mods & kModAlt, ctrl = mods & kModCtrl;
  // EmitControl is told about Alt but not Shift or Ctrl, so callers that know those for Enter, Tab
  // or Backspace go to EmitNamed instead.
  if (cp < 0x20 || cp == 0x7F) return EmitControl(static_cast<uint8_t>(cp), alt);
  const uint8_t scan = cp < 0x80 ? UsScan(cp) : 0;
  // Checked before Ctrl, so Ctrl+Alt with an ASCII key is treated as Alt.
  if (alt && cp < 0x80) {
    // Alt gives no character: digits and - = have codes of their own.
    if (cp >= '1' && cp <= '9') return PushKey(0, static_cast<uint8_t>(120 + cp - '1'));
    if (cp == '0') return PushKey(0, 129);
    if (cp == '-') return PushKey(0, 130);
    if (cp == '=') return PushKey(0, 131);
    if (cp == ' ') return PushKey(' ', 57);
    return PushKey(0, scan);
  }
  if (ctrl && !alt && cp < 0x80) {
    // The low five bits make the control character for either case: 'c' (0x63) and 'C' (0x43) both
    // give 3.
    if (IsLetter(cp)) return PushKey(static_cast<uint8_t>(cp & 0x1F), scan);
    switch (cp) {
      case '2':
      case '@':
        return PushKey(0, 3);
      case '6':
      case '^':
        return PushKey(0x1E, 7);
      case '-':
      case '_':
        return PushKey(0x1F, 12);
      case '[':
        // The character is that of Esc, but scan code 26 still tells Ctrl+[ from the Esc key,
        // which has 1.
        return PushKey(0x1B, 26);
      case '\\':
        return PushKey(0x1C, 43);
      case ']':
        return PushKey(0x1D, 27);
      case ' ':
        return PushKey(' ', 57);
      default:
        return;  // the BIOS gives nothing for the rest
    }
  }
  char32_t shown = text;
  // Without usable text the character is worked out from the key and the modifiers, as on a US
  // keyboard.
  if (shown == 0 || shown < 0x20) {
    shown = cp;
    if (cp < 0x80) {
      const bool caps = (mods & kModCapsLock) && IsLetter(cp);
      // Caps Lock and Shift cancel each other for letters, so 'a' with both stays 'a'. Caps Lock
      // leaves '1' as it is, and Shift turns it into '!'.
      if (shift != caps) shown = UsShifted(cp);
    }
  }
  const int ch = UnicodeToCp437(shown);
  // A character without a printable code page 437 code queues nothing. DispatchWin32 relies on
  // this when it looks for an unchanged count_.
  if (ch < 0x20) return;
  // A typed ASCII character brings its own US scan code; for others, such as é typed on the E key,
  // the code of the reported key is used.
  PushKey(static_cast<uint8_t>(ch), shown < 0x80 ? UsScan(shown) : scan);
}

void KeyDecoder::Feed(const uint8_t* data, size_t size, uint64_t nowMs) {
  for (size_t i = 0; i < size; ++i) Process(data[i]);
  // The time matters just while a sequence is unfinished. state_ lives on between calls, so a
  // sequence may be split over several reads.
  if (state_ != State::Ground) lastByteMs_ = nowMs;
}

// Gives -1 when nothing is pending and 0 when the wait is over. With a time-out of 50 ms, a last
// byte at 1000 and now 1030, it gives 20.
int KeyDecoder::MsUntilFlush(uint64_t nowMs) const {
  if (state_ == State::Ground) return -1;
  const uint64_t due = lastByteMs_ + static_cast<uint64_t>(std::max(0, options_.escTimeoutMs));
  if (nowMs >= due) return 0;
  // The upper limit keeps the difference within the range of int.
  return static_cast<int>(std::min<uint64_t>(due - nowMs, 1u << 30));
}

void KeyDecoder::FlushExpired(uint64_t nowMs) {
  // The -1 for nothing pending does not match, so Resolve runs for an overdue sequence alone.
  if (MsUntilFlush(nowMs) == 0) Resolve();
}

void KeyDecoder::FlushNow() {
  if (state_ != State::Ground) Resolve();
}

// Forgets the sequence in progress but leaves the queue, held_ and utf8Len_ as they are. Callers
// copy escCount_, priv_ and the parameters beforehand if they still need them.
void KeyDecoder::ToGround() {
  state_ = State::Ground;
  escCount_ = 0;
  priv_ = 0;
  interLen_ = 0;
  paramLen_ = 0;
  utf8Need_ = 0;
}

// The bytes so far are all there is: ESC alone is the Esc key, ESC [ and ESC O
// alone are Alt+[ and Alt+O; anything longer is an incomplete sequence and dropped.
void KeyDecoder::Resolve() {
  const int escs = escCount_;
  const State s = state_;
  const bool bare = paramLen_ == 0 && priv_ == 0 && interLen_ == 0;
  ToGround();
  switch (s) {
    case State::Esc:
      // Two pending ESC bytes with nothing after them were two presses of the Esc key.
      for (int i = 0; i < escs; ++i) EmitNamed(Named::Esc, 0);
      break;
    case State::Csi:
    case State::Ss3:
      if (!bare) break;
      // With ESC ESC [ the first ESC is a key press of its own and the second belongs to Alt+[.
      if (escs == 2) EmitNamed(Named::Esc, 0);
      EmitChar(s == State::Csi ? '[' : 'O', kModAlt, 0);
      break;
    default:
      break;
  }
}

void KeyDecoder::Process(uint8_t b) {
  switch (state_) {
    case State::Ground:
      if (b == 0x1B) {
        state_ = State::Esc;
        escCount_ = 1;
      } else if (b < 0x20 || b == 0x7F) {
        EmitControl(b, false);
      } else if (b < 0x80) {
        EmitChar(b, 0, b);
      } else if (b >= 0xC2 && b <= 0xF4) {
        state_ = State::Utf8;
        utf8Need_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        utf8Len_ = utf8Need_;
        // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
        utf8_ = b & (0x3F >> utf8Need_);
      }
      return;  // stray continuation bytes and invalid leads are dropped

    case State::Utf8:
      // The character was cut short; it is dropped, and this byte is decoded afresh so that a key
      // after it is not lost.
      if ((b & 0xC0) != 0x80) {
        ToGround();
        return Process(b);
      }
      utf8_ = (utf8_ << 6) | (b & 0x3F);
      if (--utf8Need_ == 0) {
        const char32_t cp = utf8_;
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        ToGround();
        // Rejects overlong forms: E0 80 AF would decode to 0x2F, below the 0x800 that a three-byte
        // character must reach.
        if (cp >= kMin[utf8Len_] && cp <= 0x10FFFF) EmitChar(cp, 0, cp);
      }
      return;

    case State::Esc:
      if (b == 0x1B) {
        // escCount_ stays at 1 or 2. A third ESC shows that the first was an Esc key, so that one
        // is sent and the last two stay pending.
        if (escCount_ == 2) EmitNamed(Named::Esc, 0);
        escCount_ = 2;
      } else if (b == '[') {
        state_ = State::Csi;
      } else if (b == 'O') {
        state_ = State::Ss3;
      } else {
        // After ESC ESC the first counts as the Esc key and the second as the Alt prefix of this
        // byte.
        if (escCount_ == 2) EmitNamed(Named::Esc, 0);
        ToGround();
        if (b < 0x20 || b == 0x7F) {
          EmitControl(b, true);
        } else if (b < 0x80) {
          EmitChar(b, kModAlt, 0);
        } else {
          Process(b);  // Alt with a non-ASCII character: just the character
        }
      }
      return;

    case State::Csi:
      if (b >= 0x30 && b <= 0x3F) {
        // A marker from '<' to '?' is valid just as the first byte. It sets the sequence apart as
        // private, and DispatchCsi then takes it for a reply.
        if (paramLen_ == 0 && priv_ == 0 && interLen_ == 0 && b >= 0x3C) {
          priv_ = static_cast<char>(b);
        } else if (interLen_ > 0 || paramLen_ >= kMaxParamLen) {
          // The sequence is malformed or too long, but its remaining bytes still have to be
          // swallowed or they would appear as typed characters.
          state_ = State::Ignore;
        } else {
          param_[paramLen_++] = static_cast<char>(b);
        }
      } else if (b >= 0x20 && b <= 0x2F) {
        // rxvt ends Shift+key sequences with '$', where a reply uses it as an
        // intermediate (CSI ? 9001 ; 2 $ y).
        if (b == '$' && priv_ == 0 && interLen_ == 0 && paramLen_ > 0) {
          DispatchCsi(b);
        } else if (interLen_ < 2) {
          inter_[interLen_++] = static_cast<char>(b);
        } else {
          state_ = State::Ignore;
        }
      } else if (b >= 0x40 && b <= 0x7E) {
        // The Linux console sends ESC [ [ A to ESC [ [ E for F1 to F5, so this second '[' is not a
        // final byte.
        if (b == '[' && paramLen_ == 0 && priv_ == 0 && interLen_ == 0) {
          state_ = State::CsiLinuxF;
        } else {
          DispatchCsi(b);
        }
      } else {
        // Control and non-ASCII bytes have no place in a sequence. What came before is settled
        // first, then the byte is handled by itself, so an ESC here starts a new sequence.
        Resolve();
        Process(b);
      }
      return;

    case State::CsiLinuxF: {
      // Read before ToGround sets it to 0.
      const int escs = escCount_;
      ToGround();
      if (b >= 'A' && b <= 'E') {
        // 'C' is two after 'A' and gives F3; a second ESC in front means Alt.
        EmitNamed(static_cast<Named>(static_cast<int>(Named::F1) + (b - 'A')), escs == 2 ? kModAlt : 0);
      } else if (b < 0x20 || b >= 0x7F) {
        Process(b);
      }
      return;
    }

    case State::Ss3:
      if ((b >= '0' && b <= '9') || b == ';') {
        if (paramLen_ >= 8) {
          state_ = State::Ignore;
        } else {
          param_[paramLen_++] = static_cast<char>(b);
        }
      } else if (b >= 0x40 && b <= 0x7E) {
        DispatchSs3(b);
      } else {
        // ESC O was Alt+O after all when this byte cannot continue the sequence, so that key comes
        // first and then the byte.
        Resolve();
        Process(b);
      }
      return;

    case State::Ignore:
      // A final byte ends the skipping and is dropped with the rest; a control or non-ASCII byte
      // ends it too but is decoded.
      if (b >= 0x40 && b <= 0x7E) {
        ToGround();
      } else if (b < 0x20 || b >= 0x7F) {
        ToGround();
        Process(b);
      }
      return;
  }
}

// Reads param_ up to paramLen_, so it has to run before ToGround. "1;2:3" gives two fields, with
// v[0][0] = 1, v[1][0] = 2 and v[1][1] = 3; an empty field stays -1.
void KeyDecoder::ParseParams(Params& p) const {
  p.count = 0;
  p.valid = true;
  if (paramLen_ == 0) return;
  int field = 0, sub = 0;
  for (int f = 0; f < Params::kFields; ++f)
    for (int s = 0; s < Params::kSub; ++s) p.v[f][s] = -1;
  p.count = 1;
  for (int i = 0; i < paramLen_; ++i) {
    const char c = param_[i];
    if (c == ';') {
      // Too many fields mark the whole sequence invalid, and the dispatchers then drop it.
      if (++field >= Params::kFields) {
        p.valid = false;
        return;
      }
      sub = 0;
      p.count = field + 1;
    } else if (c == ':') {
      if (++sub >= Params::kSub) {
        p.valid = false;
        return;
      }
    } else if (c >= '0' && c <= '9') {
      int& v = p.v[field][sub];
      // The limit is applied after each digit, so a long run of digits cannot overflow: the
      // largest value before the cut is 100,000,009.
      v = std::min((v < 0 ? 0 : v) * 10 + (c - '0'), 10000000);
    } else {
      p.valid = false;
      return;
    }
  }
}

void KeyDecoder::DispatchCsi(uint8_t final) {
  Params p;
  ParseParams(p);
  // These copies are taken before ToGround clears them; the decoder is already back in the ground
  // state when the key is sent.
  const char priv = priv_;
  const bool alt = escCount_ == 2;
  const char inter = interLen_ > 0 ? inter_[0] : 0;
  const int interLen = interLen_;
  ToGround();
  if (!p.valid) return;

  // A private marker means a reply to a query: device attributes, the kitty flags, or the state of
  // mode 9001.
  if (priv != 0) {
    if (priv == '?' && final == 'c' && interLen == 0) {
      ++replies_.primaryDaCount;
    } else if (priv == '?' && final == 'u' && interLen == 0) {
      replies_.kittyFlags = p.get(0, 0);
    } else if (priv == '?' && final == 'y' && interLen == 1 && inter == '$') {
      if (p.at(0) == 9001) replies_.win32InputMode = p.get(1, 0);
    }
    return;  // other replies (secondary DA, mouse) carry no keys
  }
  if (interLen != 0) return;

  // Modifiers as xterm and kitty send them: 1 + bit mask, with the event type as
  // a sub-parameter (press, repeat, release).
  int mods = std::max(p.get(1, 1) - 1, 0) & (kModShift | kModAlt | kModCtrl);
  // A missing event type counts as a press. For CSI 1;2:3 A the modifier is 2 - 1 = Shift and the
  // event is 3, a release.
  const int event = p.get(1, kEventPress, 1);
  if (alt) mods |= kModAlt;

  switch (final) {
    case 'u':
      return DispatchKitty(p);
    case '_':
      return DispatchWin32(p);
    case '~':
      return DispatchTilde(p, mods, event);
    case '$':  // rxvt: Shift+key
      return DispatchTilde(p, (alt ? kModAlt : 0) | kModShift, kEventPress);
    case '^':  // rxvt: Ctrl+key
      // rxvt sends F12's bytes (CSI 24 ~) for Shift+F2, and F12 stands for Alt; there
      // its Ctrl+F2, which the program has no use for, takes Shift+F2's place.
      if (options_.flavor == TerminalFlavor::Rxvt && !alt && p.count == 1 && p.get(0, 0) == 12)
        return DispatchTilde(p, kModShift, kEventPress);
      return DispatchTilde(p, (alt ? kModAlt : 0) | kModCtrl, kEventPress);
    case '@':  // rxvt: Ctrl+Shift+key
      return DispatchTilde(p, (alt ? kModAlt : 0) | kModCtrl | kModShift, kEventPress);
    case 'R': {
      // A cursor position report looks like Shift/Alt/Ctrl+F3 (CSI 1;2R); it
      // is a reply when one was asked for, or when it cannot be a key.
      const bool keyShape = p.at(0) == 1 && p.at(1) >= 2 && p.at(1) <= 16;
      const bool subParams = p.at(0, 1) >= 0 || p.at(1, 1) >= 0;
      // CSI 24;80 R cannot be a key and is recorded as a position. CSI 1;5 R is Ctrl+F3 unless a
      // report is expected, and sub-parameters rule a report out.
      if (p.count == 2 && !subParams && (expectedCursorReports_ > 0 || !keyShape)) {
        if (expectedCursorReports_ > 0) --expectedCursorReports_;
        ++replies_.cursorReportCount;
        replies_.cursorRow = p.get(0, 1);
        replies_.cursorCol = p.get(1, 1);
        return;
      }
      break;
    }
    default:
      break;
  }
  if (event == kEventRelease) return;
  // Comes before the key is queued, so the reader sees the flags change first.
  SyncModifiers(mods);
  if (p.count > 0 && event == kEventPress && final != 'R' && p.get(0, 1) != 1 && p.count == 1 &&
      (final == 'P' || final == 'Q' || final == 'S')) {
    // Old xterm: CSI 2 P for Shift+F1.
    mods = p.get(0, 1) - 1;
  }
  Named key;
  switch (final) {
    case 'A':
      key = Named::Up;
      break;
    case 'B':
      key = Named::Down;
      break;
    case 'C':
      key = Named::Right;
      break;
    case 'D':
      key = Named::Left;
      break;
    case 'H':
      key = Named::Home;
      break;
    case 'F':
      key = Named::End;
      break;
    case 'E':
    case 'G':
      key = Named::Center;
      break;
    case 'P':
      key = Named::F1;
      break;
    case 'Q':
      key = Named::F2;
      break;
    case 'R':
      key = Named::F3;
      break;
    case 'S':
      key = Named::F4;
      break;
    case 'Z':
      key = Named::Tab;
      mods |= kModShift;
      break;
    // rxvt: Shift+arrows.
    case 'a':
      key = Named::Up;
      mods |= kModShift;
      break;
    case 'b':
      key = Named::Down;
      mods |= kModShift;
      break;
    case 'c':
      key = Named::Right;
      mods |= kModShift;
      break;
    case 'd':
      key = Named::Left;
      mods |= kModShift;
      break;
    default:
      return;  // focus reports and the like
  }
  if (final == 'Z' && mods == kModShift) return PushKey(0, 15);
  EmitNamed(key, mods);
}

// Takes the modifiers from DispatchCsi, already reduced to bits, because the rxvt finals '$', '^'
// and '@' carry them in the final byte and not in a parameter.
void KeyDecoder::DispatchTilde(const Params& p, int mods, int event) {
  if (event == kEventRelease) return;
  SyncModifiers(mods);
  const int n = p.get(0, 0);
  if (n == 27 && p.count >= 3) {
    // xterm modifyOtherKeys: CSI 27 ; mods ; code ~
    const int code = p.get(2, 0);
    if (code > 0 && code <= 0x10FFFF) EmitChar(static_cast<char32_t>(code), mods, 0);
    return;
  }
  const bool linux = options_.flavor == TerminalFlavor::LinuxConsole;
  Named key;
  switch (n) {
    case 1:
    case 7:
      key = Named::Home;
      break;
    case 2:
      key = Named::Ins;
      break;
    case 3:
      key = Named::Del;
      break;
    case 4:
    case 8:
      key = Named::End;
      break;
    case 5:
      key = Named::PgUp;
      break;
    case 6:
      key = Named::PgDn;
      break;
    // The function key numbers skip 16 and 22, so they are listed one by one and not computed.
    case 11:
      key = Named::F1;
      break;
    case 12:
      key = Named::F2;
      break;
    case 13:
      key = Named::F3;
      break;
    case 14:
      key = Named::F4;
      break;
    case 15:
      key = Named::F5;
      break;
    case 17:
      key = Named::F6;
      break;
    case 18:
      key = Named::F7;
      break;
    case 19:
      key = Named::F8;
      break;
    case 20:
      key = Named::F9;
      break;
    case 21:
      key = Named::F10;
      break;
    case 23:
      key = Named::F11;
      break;
    case 24:
      key = Named::F12;
      break;
    default: {
      // F13-F20 stand for shifted function keys: Shift+F1-F8 on the Linux
      // console, Shift+F3-F10 on rxvt and VT220-style keyboards.
      static constexpr int kHigh[] = {25, 26, 28, 29, 31, 32, 33, 34};
      for (int i = 0; i < 8; ++i) {
        if (kHigh[i] == n) {
          // For 28, at index 2, this is F3 on the Linux console and F5 elsewhere, in both cases
          // with Shift.
          const int f = (linux ? 0 : 2) + i;
          EmitNamed(static_cast<Named>(static_cast<int>(Named::F1) + f), mods | kModShift);
          return;
        }
      }
      return;  // bracketed paste marks and unknown keys
    }
  }
  // While F12 stands for Alt, holding it down must count as one tap and not as a row of them.
  if (key == Named::F12 && event == kEventRepeat && options_.f12IsAlt && mods == 0) return;
  EmitNamed(key, mods);
}

void KeyDecoder::DispatchSs3(uint8_t final) {
  Params p;
  ParseParams(p);
  const bool alt = escCount_ == 2;
  ToGround();
  if (!p.valid) return;
  // Modifiers, where sent, are the last parameter (ESC O 2 P, ESC O 1;2 P).
  int mods = p.count > 0 ? std::max(p.get(p.count - 1, 1) - 1, 0) : 0;
  if (alt) mods |= kModAlt;
  switch (final) {
    case 'A':
      return EmitNamed(Named::Up, mods);
    case 'B':
      return EmitNamed(Named::Down, mods);
    case 'C':
      return EmitNamed(Named::Right, mods);
    case 'D':
      return EmitNamed(Named::Left, mods);
    case 'H':
      return EmitNamed(Named::Home, mods);
    case 'F':
      return EmitNamed(Named::End, mods);
    case 'E':
      return EmitNamed(Named::Center, mods);
    case 'P':
      return EmitNamed(Named::F1, mods);
    case 'Q':
      return EmitNamed(Named::F2, mods);
    case 'R':
      return EmitNamed(Named::F3, mods);
    case 'S':
      return EmitNamed(Named::F4, mods);
    // rxvt: Ctrl+arrows.
    case 'a':
      // The same small letters mean Shift after CSI but Ctrl after ESC O.
      return EmitNamed(Named::Up, mods | kModCtrl);
    case 'b':
      return EmitNamed(Named::Down, mods | kModCtrl);
    case 'c':
      return EmitNamed(Named::Right, mods | kModCtrl);
    case 'd':
      return EmitNamed(Named::Left, mods | kModCtrl);
    // Application keypad.
    case 'M':
      // The operator keys send fixed codes of their own, so their modifiers are ignored.
      return PushKey(13, 28);
    case 'j':
      return PushKey('*', 55);
    case 'k':
      return PushKey('+', 78);
    case 'l':
      return PushKey(',', 51);
    case 'm':
      return PushKey('-', 74);
    case 'n':
      // This form is taken as NumLock on, so Shift still turns the key into its navigation
      // meaning.
      return EmitKeypad(10, true, mods);
    case 'o':
      return PushKey('/', 53);
    case 'X':
      return PushKey('=', 13);
    default:
      // 'p' to 'y' stand for the digits 0 to 9: 'w' is 7.
      if (final >= 'p' && final <= 'y') EmitKeypad(final - 'p', true, mods);
      return;
  }
}

void KeyDecoder::DispatchKitty(const Params& p) {
  const int code = p.get(0, 0);
  const int mods = std::max(p.get(1, 1) - 1, 0);
  const int event = p.get(1, kEventPress, 1);
  // Just the first code point of the typed text is used. CSI 97;2;65 u is the A key with Shift and
  // the text 'A'; without text this is 0 and EmitChar works the character out.
  const char32_t text = static_cast<char32_t>(std::max(p.get(2, 0), 0));

  uint8_t bit = 0;
  switch (code) {
    case kKittyLeftShift:
      bit = kHeldShiftL;
      break;
    case kKittyRightShift:
      bit = kHeldShiftR;
      break;
    case kKittyLeftControl:
      bit = kHeldCtrlL;
      break;
    case kKittyRightControl:
      bit = kHeldCtrlR;
      break;
    case kKittyLeftAlt:
      bit = kHeldAltL;
      break;
    case kKittyRightAlt:
      bit = kHeldAltR;
      break;
    default:
      break;
  }
  if (bit != 0) {
    // A repeat changes nothing. Modifier keys return here and skip SyncModifiers, so the bit just
    // set is not cleared again by the same event.
    if (event != kEventRepeat) SetModifierBit(bit, event != kEventRelease);
    return;
  }
  if (event == kEventRelease) return;
  SyncModifiers(mods);

  if (code >= kKittyKp0 && code <= kKittyKpDecimal) {
    // NumLock decides, reported as a modifier; a key that typed text had it on.
    const bool numLock = (mods & kModNumLock) != 0 || text != 0;
    return EmitKeypad(code - kKittyKp0, numLock, mods);
  }
  if (code >= kKittyKpLeft && code <= kKittyKpBegin) {
    // The order follows the kitty numbers from kKittyKpLeft to kKittyKpBegin, because the code
    // minus the first number is the index.
    static constexpr Named kNav[] = {Named::Left, Named::Right, Named::Up,  Named::Down, Named::PgUp,  Named::PgDn,
                                     Named::Home, Named::End,   Named::Ins, Named::Del,  Named::Center};
    return EmitNamed(kNav[code - kKittyKpLeft], mods);
  }
  switch (code) {
    case kKittyKpDivide:
      return PushKey('/', 53);
    case kKittyKpMultiply:
      return PushKey('*', 55);
    case kKittyKpSubtract:
      return PushKey('-', 74);
    case kKittyKpAdd:
      return PushKey('+', 78);
    case kKittyKpEnter:
      return EmitNamed(Named::Enter, mods);
    case kKittyKpEqual:
      return PushKey('=', 13);
    case kKittyKpSeparator:
      return PushKey(',', 51);
    // Sent by name and not through EmitChar, which would lose Ctrl and Shift: Ctrl+Enter gives
    // character 10 here.
    case 27:
      return EmitNamed(Named::Esc, mods);
    case 13:
      return EmitNamed(Named::Enter, mods);
    case 9:
      return EmitNamed(Named::Tab, mods);
    case 8:
    case 127:
      return EmitNamed(Named::Backspace, mods);
    default:
      break;
  }
  if (code >= 0xE000 && code <= 0xF8FF) return;  // other keys without a PC meaning
  if (code < 0x20 || code > 0x10FFFF) return;
  // The NumLock bit is dropped, as it has no effect on these keys, while Caps Lock still counts
  // for letters.
  EmitChar(static_cast<char32_t>(code), mods & (kModShift | kModAlt | kModCtrl | kModCapsLock), text);
}

void KeyDecoder::DispatchWin32(const Params& p) {
  const int vk = p.get(0, 0);
  const int sc = p.get(1, 0);
  const int uc = p.get(2, 0);
  // A missing field counts as a release, so it sends no key.
  const bool down = p.get(3, 0) != 0;
  const int cs = p.get(4, 0);
  // Held between 1 and 32, so a wrong count can neither lose the key nor flood the queue.
  const int repeat = std::clamp(p.get(5, 1), 1, 32);
  // Set for right Ctrl and right Alt and for the separate navigation keys, which otherwise share
  // their codes with the left keys and the keypad.
  const bool enhanced = (cs & 0x100) != 0;

  switch (vk) {
    case 0x10:
      return SetModifierBit(sc == 0x36 ? kHeldShiftR : kHeldShiftL, down);
    case 0xA0:
      return SetModifierBit(kHeldShiftL, down);
    case 0xA1:
      return SetModifierBit(kHeldShiftR, down);
    case 0x11:
      return SetModifierBit(enhanced ? kHeldCtrlR : kHeldCtrlL, down);
    case 0xA2:
      return SetModifierBit(kHeldCtrlL, down);
    case 0xA3:
      return SetModifierBit(kHeldCtrlR, down);
    case 0x12:
      return SetModifierBit(enhanced ? kHeldAltR : kHeldAltL, down);
    case 0xA4:
      return SetModifierBit(kHeldAltL, down);
    case 0xA5:
      return SetModifierBit(kHeldAltR, down);
    case 0x14:
    case 0x90:
    case 0x91:
      return;  // lock keys
    default:
      break;
  }
  // Releases matter for the modifier keys above and for no others.
  if (!down) return;
  int mods = 0;
  if (cs & 0x10) mods |= kModShift;
  if (cs & 0x03) mods |= kModAlt;
  if (cs & 0x0C) mods |= kModCtrl;
  // AltGr arrives as right Alt with left Ctrl; what it types is a plain character.
  const bool altGr = (cs & 0x01) && (cs & 0x08) && uc >= 0x20;
  // With control state 0x09 and '@' as the character, both bits go, so '@' is sent as plain text
  // and not as an Alt code.
  if (altGr) mods &= ~(kModAlt | kModCtrl);

  if (sc >= 59 && sc <= 68) {
    // The scan codes run in the order of the names: 61 is F1 + 2, which is F3.
    return EmitNamed(static_cast<Named>(static_cast<int>(Named::F1) + sc - 59), mods, repeat);
  }
  if (sc == 87 || sc == 88) {
    if (sc == 88 && options_.f12IsAlt && mods == 0) return AltTap();
    return EmitNamed(sc == 87 ? Named::F11 : Named::F12, mods, repeat);
  }
  switch (sc) {
    case 1:
      return EmitNamed(Named::Esc, mods, repeat);
    case 14:
      return EmitNamed(Named::Backspace, mods, repeat);
    case 15:
      return EmitNamed(Named::Tab, mods, repeat);
    case 28:
      return EmitNamed(Named::Enter, mods, repeat);
    default:
      break;
  }
  if (sc >= 71 && sc <= 83 && sc != 74 && sc != 78) {
    // Indexed by scan code minus 71. The two -1 entries are the places of 74 and 78, minus and
    // plus, which the condition above leaves out.
    static constexpr int kIndex[] = {7, 8, 9, -1, 4, 5, 6, -1, 1, 2, 3, 0, 10};
    const int index = kIndex[sc - 71];
    for (int i = 0; i < repeat; ++i) {
      if (enhanced) {
        static constexpr Named kNav[11] = {Named::Ins,  Named::End,    Named::Down,  Named::PgDn,
                                           Named::Left, Named::Center, Named::Right, Named::Home,
                                           Named::Up,   Named::PgUp,   Named::Del};
        EmitNamed(kNav[index], mods);
      } else {
        // With NumLock on the keypad types its digit; otherwise it moves.
        if (uc != 0) {
          PushKey(static_cast<uint8_t>(uc), static_cast<uint8_t>(sc));
        } else {
          // NumLock is passed as off and Shift is taken away, since either alone would make
          // EmitKeypad give a digit.
          EmitKeypad(index, false, mods & ~kModShift);
        }
      }
    }
    return;
  }
  // Keys that type nothing, such as a dead key, end here.
  if (uc <= 0 || uc > 0xFFFF) return;
  for (int i = 0; i < repeat; ++i) {
    const size_t before = count_;
    if (uc < 0x80 && !(mods & (kModAlt | kModCtrl))) {
      // The reported character and scan code are used as they are, so the user's keyboard layout
      // is kept; the US table fills in for a missing scan code.
      PushKey(static_cast<uint8_t>(uc), sc != 0 ? static_cast<uint8_t>(sc) : UsScan(uc));
    } else if (uc < 0x20) {
      // Ctrl has already made the control character: Ctrl+C comes as character 3 with scan code 46
      // and is passed on so.
      PushKey(static_cast<uint8_t>(uc), static_cast<uint8_t>(sc));
    } else {
      EmitChar(static_cast<char32_t>(uc), mods, static_cast<char32_t>(uc));
      // Alt gives the physical key's code where the character has none.
      if (count_ == before && (mods & kModAlt) && sc > 0 && sc < 0x80) {
        PushKey(0, static_cast<uint8_t>(sc));
      }
    }
  }
}

}  // namespace rm
