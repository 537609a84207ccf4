/*
 * Pins the exact text shown for radio-wide settings, byte by byte. The tests share one path: a row
 * optionally pokes raw bytes into a fresh RadioModel, calls one text function on it and compares
 * the result, padding included. Rows without a setter fix what a New model shows. Many rows cover
 * settings that depend on others, where a run of asterisks replaces a value that does not apply.
 */
#include "values/radio_field_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rm {
namespace {

// One row of a table. A nullptr for set leaves the model as New made it, and what labels the
// failure, since the rows share one EXPECT_EQ.
struct TextCase {
  const char* what;
  std::function<void(RadioModel&)> set;  // applied to a New model
  std::function<std::string(RadioModel&)> text;
  std::string expected;
};

void ExpectTexts(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    // A new model for each row keeps the bytes poked by one case from changing the next.
    RadioModel m;
    // nullptr gives an empty std::function, and calling that would throw std::bad_function_call.
    if (c.set) c.set(m);
    EXPECT_EQ(c.text(m), c.expected) << c.what;
  }
}

// Makes a setter that replaces a whole byte, not a single bit. To test one flag, a row must
// therefore supply the other bits too: 0xBF clears bit 6 and leaves the rest set.
auto General(size_t offset, uint8_t value) {
  return [=](RadioModel& m) { m.generalBlock[offset] = value; };
}
auto Dtmf(std::initializer_list<std::pair<size_t, uint8_t>> bytes) {
  // An initializer_list does not own its elements, and their array is gone by the time the setter
  // runs. The vector copy is what the lambda captures and keeps.
  std::vector<std::pair<size_t, uint8_t>> list(bytes);
  return [=](RadioModel& m) {
    for (auto [offset, value] : list) m.dtmfBlock[offset] = value;
  };
}

TEST(FieldText, OptionalFeatureValues) {
  auto time = [](FeatureTime t) { return [=](RadioModel& m) { return FeatureTimeText(m, t); }; };
  // Some rows pin arithmetic: dispatch time 0xFF shows 255 x 15 = 3825, and tx inhibit counts half
  // seconds, so 16 shows 8.0. System search reads two bits of 0x1E: bit 3 set means None whatever
  // bit 4 holds (0x08), and with bit 3 clear, bit 4 chooses Manual (0xF7) or Auto (0xE7). The
  // system number shows asterisks while bit 1 selects Sys#/Grp# and no key has the ALP function;
  // 0xFC clears bit 1, so the No from bit 0 shows without such a key.
  ExpectTexts({
      {"dispatch after New", nullptr, time(FeatureTime::TotDispatch), " 60"},
      {"telephone after New", nullptr, time(FeatureTime::TotTelephone), "180"},
      {"a new radio's 0xFF", General(0x16, 0xFF), time(FeatureTime::TotDispatch), "3825"},
      {"drop out delay", General(0x17, 0), time(FeatureTime::DropOutDelay), "  0"},
      {"dwell", General(0x18, 254), time(FeatureTime::Dwell), "254"},
      {"transpond delay", General(0x1A, 7), time(FeatureTime::TranspondDelay), "  7"},
      {"tx inhibit 0.5 s", General(0x1B, 1), time(FeatureTime::TxInhibit), "0.5"},
      {"tx inhibit after New", nullptr, time(FeatureTime::TxInhibit), "5.0"},
      {"tx inhibit 8 s", General(0x1B, 16), time(FeatureTime::TxInhibit), "8.0"},
      {"switch B after New", nullptr, [](RadioModel& m) { return SwitchFunctionText(m, SwitchKey::B); }, "Group Down "},
      {"switch code 12", General(0x22, 12), [](RadioModel& m) { return SwitchFunctionText(m, SwitchKey::S); },
       "           "},
      {"knob 0", nullptr, KnobSelectText, "SysUp/Down"},
      {"knob 1", General(0x28, 1), KnobSelectText, "GrpUp/Down"},
      {"knob other", General(0x28, 7), KnobSelectText, ""},
      {"revert after New", nullptr, RevertSysTypeText, "Last Called"},
      {"revert bit 6 clear", General(0x1E, 0xBF), RevertSysTypeText, "Last Used"},
      {"ring back bit 5 set", nullptr, FreeSysRingBackText, "No "},
      {"ring back bit 5 clear", General(0x1E, 0xDF), FreeSysRingBackText, "Yes"},
      {"clear to talk bit 2 set", nullptr, ClearToTalkText, "Yes"},
      {"clear to talk bit 2 clear", General(0x1E, 0xFB), ClearToTalkText, "No "},
      {"search bits 3-4 set", nullptr, SystemSearchText, "None  "},
      {"search bit 3 alone", General(0x1E, 0x08), SystemSearchText, "None  "},
      {"search auto", General(0x1E, 0xE7), SystemSearchText, "Auto  "},
      {"search manual", General(0x1E, 0xF7), SystemSearchText, "Manual"},
      {"display bit 1 set", nullptr, DisplayCharacterText, "Sys#/Grp#"},
      {"display bit 1 clear", General(0x1E, 0xFD), DisplayCharacterText, "Grp Name "},
      {"sys number without ALP key", nullptr, SysNumberDisplayText, "***"},
      {"sys number with an ALP key", General(0x25, kKeyAlpSysGrp), SysNumberDisplayText, "Yes"},
      {"sys number on the sixth key", General(0x27, kKeyAlpSysGrp), SysNumberDisplayText, "Yes"},
      {"sys number by group name", General(0x1E, 0xFC), SysNumberDisplayText, "No "},
      {"LED bit 0 set", nullptr, SelectiveCallLedText, "No "},
      {"LED bit 0 clear", General(0x1F, 0xFE), SelectiveCallLedText, "Yes"},
  });
}

// A primary or secondary code must exist before the D.B.D. code, auto reset or its timer shows a
// value; a response also needs the code it belongs to. The timer further needs auto reset enabled,
// which is bit 3 of byte 0x00 being clear.
TEST(FieldText, DtmfDecodePlaceholdersFollowTheCodes) {
  // The code and response helpers bind the enum value by copy, so each row gets a function that
  // takes just the model.
  auto code = [](DecodeCode c) { return [=](RadioModel& m) { return DecodeCodeText(m, c); }; };
  auto response = [](DecodeCode c) { return [=](RadioModel& m) { return DecodeResponseText(m, c); }; };
  // Primary "12" (length 2), D.B.D. "0*#D" (length 4); bit 3 clear: auto reset enabled.
  auto primaryAndDbd = Dtmf({{0x03, 2}, {0x06, 0x21}, {0x05, 4}, {0x0E, 0xBA}, {0x0F, 0x0C}, {0x00, 0x07}});
  // Digits are packed two to a byte, low half first, and the length byte says how many to read.
  // 0x21 with length 2 gives "12"; 0xBA, 0x0C with length 4 gives A, B, C, 0, shown as "0*#D".
  // Timer byte 0 shows as Off rather than as a number.
  ExpectTexts({
      {"no primary code", nullptr, code(DecodeCode::Primary), ""},
      {"primary code", primaryAndDbd, code(DecodeCode::Primary), "12"},
      {"D.B.D. without codes", Dtmf({{0x05, 4}, {0x0E, 0xBA}}), code(DecodeCode::Dbd), "*******"},
      {"D.B.D. with a code", primaryAndDbd, code(DecodeCode::Dbd), "0*#D"},
      {"primary response without code", nullptr, response(DecodeCode::Primary), "*********"},
      {"primary response transpond", primaryAndDbd, response(DecodeCode::Primary), "Transpond"},
      {"primary response alert", Dtmf({{0x03, 1}, {0x00, 0x10}}), response(DecodeCode::Primary), "Alert    "},
      {"secondary response without its code", primaryAndDbd, response(DecodeCode::Secondary), "*********"},
      {"secondary response alert", Dtmf({{0x04, 1}}), response(DecodeCode::Secondary), "Alert    "},
      {"D.B.D. response without codes", nullptr, response(DecodeCode::Dbd), "*************"},
      {"D.B.D. response without its code", Dtmf({{0x03, 1}}), response(DecodeCode::Dbd), "*************"},
      {"D.B.D. response", primaryAndDbd, response(DecodeCode::Dbd), "TX Inhibit   "},
      {"D.B.D. response bit 2 clear", Dtmf({{0x03, 1}, {0x05, 1}, {0x00, 0xFB}}), response(DecodeCode::Dbd),
       "TX/RX Inhibit"},
      {"auto reset without codes", nullptr, AutoResetText, "*******"},
      {"auto reset enabled", primaryAndDbd, AutoResetText, "Enable "},
      {"auto reset disabled", Dtmf({{0x04, 3}}), AutoResetText, "Disable"},
      {"timer without codes", nullptr, AutoResetTimerText, "***"},
      {"timer with reset disabled", Dtmf({{0x04, 3}}), AutoResetTimerText, "***"},
      {"timer 30 s", primaryAndDbd, AutoResetTimerText, " 30"},
      {"timer off", Dtmf({{0x03, 2}, {0x00, 0x07}, {0x02, 0}}), AutoResetTimerText, "Off"},
      {"timer 254 s", Dtmf({{0x03, 2}, {0x00, 0x07}, {0x02, 254}}), AutoResetTimerText, "254"},
  });
}

// Two switches hide values here. Clearing bit 0 of 0x15 selects 16 keys, which masks manual dial,
// autodial and the digit time; clearing bit 1 of 0x14 turns autodial off, which masks memory
// write, the star digit time and the memories.
TEST(FieldText, DtmfEncodeHidesAutodialSettingsUnlessAutodialIsOn) {
  // Length 3 at 0x1B reads 1, A, E from 0xA1, 0xFE, low half first, and leaves the last F unread.
  // The result is "1A*": here E stands for the star, whereas the decode codes use B.
  auto autodialOn = Dtmf({{0x15, 0x01}, {0x14, 0x02}, {0x1B, 3}, {0x28, 0xA1}, {0x29, 0xFE}});
  auto m0 = [](RadioModel& m) { return AutodialMemoryText(m, 0); };
  // Time bytes are indexes into tables, not times: 11 shows 15 and 12, just past the end, shows 0
  // instead of reading beyond it. An empty memory shows an empty text, distinct from the sixteen
  // asterisks of a memory hidden by autodial being off.
  ExpectTexts({
      {"12 keys after New", nullptr, KeypadText, "12Key"},
      {"16 keys", Dtmf({{0x15, 0xFE}}), KeypadText, "16Key"},
      {"sidetone", Dtmf({{0x15, 0xFD}}), SidetoneText, "Disable"},
      {"manual dial", nullptr, ManualDialText, "Enable "},
      {"manual dial with 16 keys", Dtmf({{0x15, 0xFE}}), ManualDialText, "*******"},
      {"autodial disabled", autodialOn, ManualDialText, "Disable"},
      {"autodial with 16 keys", Dtmf({{0x15, 0xFE}}), AutodialSwitchText, "*******"},
      {"autodial", autodialOn, AutodialSwitchText, "Enable "},
      {"memory write with autodial off", Dtmf({{0x14, 0xFD}}), MemoryWriteText, "*******"},
      {"memory write", autodialOn, MemoryWriteText, "Disable"},
      {"digit time 6 dps after New", nullptr, DigitTimeText, " 6"},
      {"digit time 15 dps", Dtmf({{0x16, 11}}), DigitTimeText, "15"},
      {"digit time outside its table", Dtmf({{0x16, 12}}), DigitTimeText, " 0"},
      {"digit time, 16 keys", Dtmf({{0x15, 0xFE}}), DigitTimeText, "**"},
      {"first digit 1000 ms", Dtmf({{0x18, 30}}), FirstDigitText, "1000"},
      {"first digit outside its table", Dtmf({{0x18, 0xFF}}), FirstDigitText, "   0"},
      {"star digit 100 ms", Dtmf({{0x19, 3}}), StarHashDigitText, " 100"},
      {"star digit, autodial disabled", Dtmf({{0x14, 0xFD}}), StarHashDigitText, "****"},
      {"memory 1", autodialOn, m0, "1A*"},
      {"memory 1 empty", nullptr, m0, ""},
      {"memory with autodial off", Dtmf({{0x14, 0xFD}, {0x1B, 3}}), m0, "****************"},
  });
}

TEST(FieldText, ModesTestChannelsAndMessage) {
  // In byte 0x20 a set bit means Enable, bit 4 for main programming and bit 0 for clone. Test
  // channels are indexed from 0, so index 6 is channel 7, whose nine blanks match the width of a
  // frequency.
  ExpectTexts({
      {"test mode after New", nullptr, [](RadioModel& m) { return ModeText(m, RadioMode::Test); }, "Disable"},
      {"main prog bit 4", General(0x20, 0x10), [](RadioModel& m) { return ModeText(m, RadioMode::MainProg); },
       "Enable "},
      {"clone bit 0", General(0x20, 0x01), [](RadioModel& m) { return ModeText(m, RadioMode::Clone); }, "Enable "},
      {"band line F4", [](RadioModel& m) { m.SetVariant(kVariantF4); }, TestBandText, "( 400-430 MHz Radio )"},
      {"band line Sp", [](RadioModel& m) { m.SetVariant(kVariantSp); }, TestBandText, "( 327-550 MHz Radio )"},
      {"channel 1 receive after New", nullptr, [](RadioModel& m) { return TestReceiveText(m, 0); }, "460.10000"},
      {"channel 1 transmit after New", nullptr, [](RadioModel& m) { return TestTransmitText(m, 0); }, "460.00000"},
      {"channel 7 blank", nullptr, [](RadioModel& m) { return TestReceiveText(m, 6); }, "         "},
  });
  RadioModel m;
  m.General().MessageLine(1)[0] = 'H';
  m.General().MessageLine(1)[1] = 0x00;
  // Message lines come back as 32 raw bytes: the zero does not end the text and unused 0xFF bytes
  // are kept. The expected value adds '\0' as a char because a literal holding it would be cut
  // there.
  EXPECT_EQ(MessageLineBytes(m, 1), std::string("H") + '\0' + std::string(30, '\xFF'));
  EXPECT_EQ(MessageLineBytes(m, 0), std::string(32, '\xFF'));
}

}  // namespace
}  // namespace rm
