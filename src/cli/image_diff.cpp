/*
 * Compares two data files and describes the differences as lines of text, in the screens' wording
 * where there is one. DiffDataFiles compares the headers, loads each file into its own RadioModel,
 * lists the fields of both images and pairs them by place, system, record and name. For a pair
 * whose stored values differ, Label names the field and ScreenForm sends it to the text function
 * for its place. Those functions return an empty string for a field they do not know, and the raw
 * stored value is printed instead. Systems of differing format and bits that no field covers are
 * reported last.
 */
#include "cli/image_diff.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "cli/image_json.h"
#include "editors/radio_field_text.h"
#include "editors/system_field_text.h"
#include "files/data_file.h"
#include "model/image_fields.h"
#include "platform/cp437.h"

namespace rm {

namespace {

const char* const kFormatNames[] = {"Not Used", "Trunking", "Conventional"};

// Matches by layout name alone, so callers first narrow the field down by its place.
bool Is(const ImageField& f, const FieldLayout& l) { return std::strcmp(f.layout.name, l.name) == 0; }

// A width of 0 marks a run of whole bytes, printed in hexadecimal with spaces between: 0x1A and
// 0x05 give "1A 05". Other fields are printed as one unsigned decimal number.
std::string Raw(std::span<const uint8_t> image, const FieldLayout& l) {
  char text[16];
  if (l.width == 0) {
    std::string s;
    for (uint8_t b : ReadFieldBytes(image, l)) {
      std::snprintf(text, sizeof text, s.empty() ? "%02X" : " %02X", b);
      s += text;
    }
    return s;
  }
  std::snprintf(text, sizeof text, "%u", GetField(image, l));
  return text;
}

// The screen's characters (code page 437) as UTF-8: every byte shows as its glyph, so a
// value never breaks its line.
std::string Glyphs(const std::string& cells) {
  std::string s;
  for (char c : cells) {
    char utf8[4];
    // EncodeUtf8 returns the number of bytes it wrote, which append needs because utf8 has no
    // terminator. The cast keeps codes from 0x80 up from turning negative where char is signed.
    s.append(utf8, EncodeUtf8(Cp437ToUnicode(static_cast<uint8_t>(c)), utf8));
  }
  return s;
}

// The screens' names for the fields whose layout names are not the ones on the screen.
std::string Label(const ImageField& f) {
  using namespace layout;
  // One value on the screen can be stored in several fields. Giving them the same label makes
  // their lines identical, and DiffDataFiles then prints the line once.
  if (f.place == FieldPlace::ConventionalGroup) {
    if (Is(f, kConvReceiveChannel) || Is(f, kConvReceiveBit15) || Is(f, kConvReceiveStep)) return "Receive";
    if (Is(f, kConvTransmitChannel) || Is(f, kConvTransmitBit15) || Is(f, kConvTransmitStep)) return "Transmit";
    if (Is(f, kConvDecodeTone)) return "Dec";
    if (Is(f, kConvEncodeTone)) return "Enc";
  }
  if (f.place == FieldPlace::Repeater) {
    if (Is(f, kRptReceiveChannel) || Is(f, kRptReceiveStep)) return "Receive";
    if (Is(f, kRptTransmitChannel) || Is(f, kRptTransmitBit15) || Is(f, kRptTransmitStep)) return "Transmit";
  }
  if (f.place == FieldPlace::TestChannel) {
    if (Is(f, kTestReceiveWord) || Is(f, kTestReceiveStep)) return "Receive";
    if (Is(f, kTestTransmitWord) || Is(f, kTestTransmitStep)) return "Transmit";
  }
  if (f.place == FieldPlace::System) {
    // Two stored flags together decide the system's format, so a change to either is reported as a
    // change of Format.
    if (Is(f, kSysNotUsed) || Is(f, kSysTrunking)) return "Format";
    // As the System Data and Repeater Information windows label them.
    if (Is(f, kSysHomeRepeater)) return "Home Repeater";
    if (Is(f, kSysAreaCode)) return "Area Code";
    // The order must match that of kSysBlockIdStart and kSysBlockIdStop, which are indexed with
    // the same i.
    const char* const ranges[] = {"Telephone", "TX Inhibit", "Decode"};
    for (int i = 0; i < 3; ++i) {
      if (Is(f, *kSysBlockIdStart[i])) return std::string("Block ID's ") + ranges[i] + " Start";
      if (Is(f, *kSysBlockIdStop[i])) return std::string("Block ID's ") + ranges[i] + " Stop";
    }
    if (Is(f, kSysFixedId1)) return "Fixed ID 1st ID";
    if (Is(f, kSysFixedId2)) return "Fixed ID 2nd ID";
  }
  return f.layout.name;
}

// Takes the system number from the field itself, so unlike the group and repeater functions it
// does not depend on which system table is open.
std::string SystemText(RadioModel& m, const ImageField& f) {
  using namespace layout;
  const int s = f.system;
  // SystemFormat returns the index into kFormatNames: 0 Not Used, 1 Trunking, 2 Conventional.
  if (Is(f, kSysNotUsed) || Is(f, kSysTrunking)) return kFormatNames[m.SystemFormat(s)];
  if (Is(f, kSysScanWeight)) return ScanWeightText(m, s);
  if (Is(f, kSysAutoTelSearch)) return AutoTelSearchText(m, s);
  if (Is(f, kSysHomeRepeater)) return HomeRepeaterText(m, s);
  if (Is(f, kSysAreaCode)) return AreaCodeText(m, s);
  if (Is(f, kSysTaBusyLockout)) return TaBusyLockoutText(m, s);
  if (Is(f, kSysLockout)) return SystemLockoutText(m, s);
  if (Is(f, kSysName)) return SystemNameText(m, s);
  for (int i = 0; i < 2; ++i) {
    // The loop index doubles as the enum value, so FixedIdSlot has to keep the order of the
    // kSysFixedId arrays; the same goes for BlockIdRange below.
    const FixedIdSlot slot = static_cast<FixedIdSlot>(i);
    if (Is(f, *kSysFixedId[i])) return FixedIdText(m, s, slot);
    if (Is(f, *kSysFixedIdCallIndicator[i])) return FixedIdCallIndicatorText(m, s, slot);
    if (Is(f, *kSysFixedIdOptionSignalling[i])) return FixedIdOptionSignallingText(m, s, slot);
  }
  for (int i = 0; i < 3; ++i) {
    const BlockIdRange range = static_cast<BlockIdRange>(i);
    if (Is(f, *kSysBlockIdStart[i])) return BlockIdStartText(m, s, range);
    if (Is(f, *kSysBlockIdStop[i])) return BlockIdStopText(m, s, range);
  }
  return "";
}

// Gets only the group number; the system is whichever one ScreenForm has just opened in the model.
std::string TrunkingGroupText(RadioModel& m, const ImageField& f) {
  using namespace layout;
  const int g = f.record;
  if (Is(f, kGrpDecodeId)) return TrunkingDecodeIdText(m, g);
  if (Is(f, kGrpEncodeId)) return TrunkingEncodeIdText(m, g);
  if (Is(f, kGrpOptionSignalling)) return TrunkingOptionSignallingText(m, g);
  if (Is(f, kGrpTalkaround)) return TrunkingTalkaroundText(m, g);
  if (Is(f, kGrpTranspond)) return TrunkingTranspondText(m, g);
  if (Is(f, kGrpCall)) return TrunkingCallText(m, g);
  if (Is(f, kGrpLockout)) return TrunkingGroupLockoutText(m, g);
  if (Is(f, kGrpPower)) return TrunkingPowerText(m, g);
  if (Is(f, kGrpName)) return TrunkingGroupNameText(m, g);
  return "";
}

std::string RepeaterText(RadioModel& m, const ImageField& f) {
  // Going by the label sends every stored part of a receive or transmit value to the same text,
  // which shows the value as a whole.
  const std::string label = Label(f);
  if (label == "Receive") return RepeaterReceiveText(m, f.record);
  if (label == "Transmit") return RepeaterTransmitText(m, f.record);
  if (Is(f, layout::kRptTel)) return RepeaterTelText(m, f.record);
  return "";
}

// Works like RepeaterText: by label for values stored in parts, by layout for the rest, and on the
// system table that is open.
std::string ConventionalGroupText(RadioModel& m, const ImageField& f) {
  using namespace layout;
  const int g = f.record;
  const std::string label = Label(f);
  if (label == "Receive") return ConventionalReceiveText(m, g);
  if (label == "Transmit") return ConventionalTransmitText(m, g);
  if (label == "Dec") return ConventionalDecodeText(m, g);
  if (label == "Enc") return ConventionalEncodeText(m, g);
  if (Is(f, kConvOptionSignalling)) return ConventionalOptionSignallingText(m, g);
  if (Is(f, kConvCall)) return ConventionalCallText(m, g);
  if (Is(f, kConvPower)) return ConventionalPowerText(m, g);
  if (Is(f, kConvBusyLockout)) return ConventionalBusyLockoutText(m, g);
  if (Is(f, kConvName)) return ConventionalGroupNameText(m, g);
  return "";
}

std::string GeneralText(RadioModel& m, const ImageField& f) {
  using namespace layout;
  // Pairs each timer's layout with the enum value that FeatureTimeText expects; a new timer needs
  // a row here or it is shown as its raw number.
  const struct {
    const FieldLayout& field;
    FeatureTime time;
  } times[] = {{kTotDispatch, FeatureTime::TotDispatch}, {kTotTelephone, FeatureTime::TotTelephone},
               {kDropOutDelayTime, FeatureTime::DropOutDelay}, {kDwellTime, FeatureTime::Dwell},
               {kTranspondDelayTime, FeatureTime::TranspondDelay}, {kTxInhibitTime, FeatureTime::TxInhibit}};
  for (const auto& t : times)
    if (Is(f, t.field)) return FeatureTimeText(m, t.time);
  // The index into kKeyFunctions is also the SwitchKey value, so the two must stay in the same
  // order.
  for (int k = 0; k < kSwitchKeyCount; ++k)
    if (Is(f, *kKeyFunctions[k])) return SwitchFunctionText(m, static_cast<SwitchKey>(k));
  if (Is(f, kKnobSelect)) return KnobSelectText(m);
  if (Is(f, kRevertLastCalled)) return RevertSysTypeText(m);
  if (Is(f, kFreeSysRingBack)) return FreeSysRingBackText(m);
  if (Is(f, kClearToTalk)) return ClearToTalkText(m);
  if (Is(f, kSystemSearch)) return SystemSearchText(m);
  if (Is(f, kDisplaySysGrpNumber)) return DisplayCharacterText(m);
  if (Is(f, kSysNumberDisplay)) return SysNumberDisplayText(m);
  if (Is(f, kSelectiveCallLed)) return SelectiveCallLedText(m);
  if (Is(f, kTestMode)) return ModeText(m, RadioMode::Test);
  if (Is(f, kMainProgMode)) return ModeText(m, RadioMode::MainProg);
  if (Is(f, kCloneMode)) return ModeText(m, RadioMode::Clone);
  if (Is(f, kMessageLine1)) return MessageLineBytes(m, 0);
  if (Is(f, kMessageLine2)) return MessageLineBytes(m, 1);
  return "";
}

std::string DtmfText(RadioModel& m, const ImageField& f) {
  using namespace layout;
  const struct {
    const FieldLayout& response;
    // Some responses are stored twice, and either copy leads to the same text. It is null where
    // there is no second copy, hence the test before it is dereferenced.
    const FieldLayout* copy;
    DecodeCode code;
  } codes[] = {{kPrimaryResponseAlert, &kPrimaryResponseAlertCopy, DecodeCode::Primary},
               {kSecondaryResponseAlert, &kSecondaryResponseAlertCopy, DecodeCode::Secondary},
               {kDbdResponseTxInhibitOnly, nullptr, DecodeCode::Dbd}};
  for (int i = 0; i < 3; ++i) {
    if (Is(f, codes[i].response) || (codes[i].copy && Is(f, *codes[i].copy)))
      return DecodeResponseText(m, codes[i].code);
    // A code is kept as a length and a run of digits, and neither means much alone, so a change in
    // either shows the complete code. The autodial memories below are handled the same way.
    if (Is(f, *kCodeLengths[i]) || Is(f, *kCodeDigitRuns[i])) return DecodeCodeText(m, codes[i].code);
  }
  for (int a = 0; a < kAutodialMemoryCount; ++a)
    if (Is(f, *kAutodialLengths[a]) || Is(f, *kAutodialDigitRuns[a])) return AutodialMemoryText(m, a);
  if (Is(f, kAutoReset)) return AutoResetText(m);
  if (Is(f, kAutoResetTimer)) return AutoResetTimerText(m);
  if (Is(f, kManualDial)) return ManualDialText(m);
  if (Is(f, kAutodial)) return AutodialSwitchText(m);
  if (Is(f, kKey12)) return KeypadText(m);
  if (Is(f, kSidetone)) return SidetoneText(m);
  if (Is(f, kMemoryWrite)) return MemoryWriteText(m);
  if (Is(f, kDigitTime) || Is(f, kDigitTimeCopy)) return DigitTimeText(m);
  if (Is(f, kFirstDigit)) return FirstDigitText(m);
  if (Is(f, kStarHashDigit)) return StarHashDigitText(m);
  return "";
}

// The field's value as the screens show it; the stored value where no screen shows it.
std::string ScreenForm(RadioModel& m, const ImageField& f) {
  std::string text;
  switch (f.place) {
    case FieldPlace::General: text = GeneralText(m, f); break;
    case FieldPlace::Dtmf: text = DtmfText(m, f); break;
    // Tuning values have no screen text here; the empty string sends them to Raw below.
    case FieldPlace::Tuning: break;
    case FieldPlace::TestChannel:
      // Any test channel field that is not labelled Receive is treated as part of the transmit
      // value.
      text = Label(f) == "Receive" ? TestReceiveText(m, f.record) : TestTransmitText(m, f.record);
      break;
    case FieldPlace::System: text = SystemText(m, f); break;
    case FieldPlace::TrunkingGroup:
      // Has to come before the text function, which is given a record number but no system. The
      // same holds for the two cases below.
      m.OpenSystemTable(f.system);
      text = TrunkingGroupText(m, f);
      break;
    case FieldPlace::Repeater:
      m.OpenSystemTable(f.system);
      text = RepeaterText(m, f);
      break;
    case FieldPlace::ConventionalGroup:
      m.OpenSystemTable(f.system);
      text = ConventionalGroupText(m, f);
      break;
  }
  // Empty also covers a value whose screen text is blank, so the line still shows what is stored.
  if (text.empty()) return Raw(m.image, f.layout);
  return Glyphs(text);
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

bool LoadModel(RadioModel& m, std::span<const uint8_t> file) {
  return ApplyDataFile(m, file, [] { return true; }) == LoadResult::Loaded;
}

// A field's place and layout name, to pair the fields of the two files.
using FieldKey = std::tuple<FieldPlace, int, int, std::string_view>;

}  // namespace

// Both spans must hold the header and a complete image, because first and subspan do not check
// their bounds. An empty result means that no difference was found, and RunDiff derives its exit
// status from that.
std::vector<std::string> DiffDataFiles(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  std::vector<std::string> lines;
  auto headerA = a.first(kFileHeaderSize), headerB = b.first(kFileHeaderSize);
  if (!std::equal(headerA.begin(), headerA.end(), headerB.begin())) {
    // A made-up layout of width 0 that spans the header, so that Raw prints it as a run of
    // hexadecimal bytes.
    const FieldLayout header{"File header", 0, 0, 0, Polarity::OneIsYes, kFileHeaderSize};
    lines.push_back("File header: " + Quoted(Raw(headerA, header)) + " -> " + Quoted(Raw(headerB, header)));
  }
  // Two models, since the text functions read from a model and opening a system table changes its
  // state.
  RadioModel ma, mb;
  LoadModel(ma, a);
  LoadModel(mb, b);
  std::span<const uint8_t> ia = a.subspan(kFileHeaderSize, kImageSize), ib = b.subspan(kFileHeaderSize, kImageSize);
  const std::vector<ImageField> fa = ImageFields(ia), fb = ImageFields(ib);
  // Holds pointers into fb, which therefore has to stay unchanged for as long as the map is used.
  std::map<FieldKey, const ImageField*> inB;
  for (const ImageField& f : fb) inB[{f.place, f.system, f.record, f.layout.name}] = &f;

  std::set<std::string> said;  // several stored fields can make one screen field
  for (const ImageField& f : fa) {
    auto other = inB.find({f.place, f.system, f.record, f.layout.name});
    if (other == inB.end()) continue;  // a table of another format: its records are not compared
    const FieldLayout& l = f.layout;
    // Compares the stored values, not the screen texts, so that a difference the screens would
    // hide is still caught. Offsets count from the start of the image, after the file header.
    const bool same = l.width == 0 ? std::equal(ia.begin() + l.offset, ia.begin() + l.offset + l.Span(),
                                                ib.begin() + l.offset)
                                   : GetField(ia, l) == GetField(ib, l);
    if (same) continue;
    std::string place = FieldPath(f);
    // FieldPath ends with the layout name; cutting it off leaves the place, to which Label's
    // wording is added. A path of 20 characters ending in an 8-character name keeps its first 12.
    place.resize(place.size() - std::strlen(l.name));
    const std::string shownA = ScreenForm(ma, f), shownB = ScreenForm(mb, f);
    std::string line = place + Label(f) + ": " + Quoted(shownA) + " -> " + Quoted(shownB);
    // A stored difference the screen does not show (a setting that does not apply, a
    // second copy of a bit) is still a difference.
    if (shownA == shownB) line += " (stored " + Raw(ia, l) + " -> " + Raw(ib, l) + ")";
    // The set spots repeats while the vector keeps the lines in the order of the first file's
    // fields.
    if (said.insert(line).second) lines.push_back(line);
  }
  // Accounts for the records skipped above, with one line for each system whose formats differ.
  for (int s = 0; s < kSystemCount; ++s) {
    const int formatA = ImageSystemFormat(ia, s), formatB = ImageSystemFormat(ib, s);
    if (formatA != formatB)
      lines.push_back("System " + std::to_string(s + 1) + ": the groups are not compared, the formats differ");
  }
  // Bits no field names, on either side, outside tables whose formats differ.
  const auto unnamedA = UnnamedBits(fa), unnamedB = UnnamedBits(fb);
  for (size_t i = 0; i < kImageSize; ++i) {
    // The remainder is the position within a system's block, and from kSystemTableOffset on it
    // lies in the table. Where the formats differ, the same table bytes have different meanings,
    // so comparing them would tell nothing.
    if (i < kSystemCount * kSystemBlockSize && i % kSystemBlockSize >= kSystemTableOffset) {
      const int s = static_cast<int>(i / kSystemBlockSize);
      if (ImageSystemFormat(ia, s) != ImageSystemFormat(ib, s)) continue;
    }
    // The XOR leaves the bits that differ, and the mask keeps those unnamed on at least one side.
    // With an unnamed mask of 0x0F, 0x41 against 0x40 leaves 0x01 and is reported; 0x50 against
    // 0x40 leaves 0 and is skipped, having been handled as a field.
    if (((ia[i] ^ ib[i]) & (unnamedA[i] | unnamedB[i])) == 0) continue;
    char line[64];
    // Prints the whole bytes, named bits included, with the offset counted from the start of the
    // image.
    std::snprintf(line, sizeof line, "Image offset 0x%04zX: \"%02X\" -> \"%02X\"", i, ia[i], ib[i]);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace rm
