// Every named field of the radio's blocks and records, declared once (see
// field_layout.h). The block views of general_block.h, system_block.h, dtmf_block.h and
// tuning_block.h read and write through these; tests walk the tables to prove that each
// field touches only its own bits and that every value round-trips.
//
// Offsets are within the block or record named by the section. Yes/No polarity is
// that of the stored bit; "Enable" counts as Yes.
#pragma once

#include "model/field_layout.h"

namespace rm::layout {

// In each entry the name is followed by the byte offset, the first bit and the width in bits. A
// width of 0 marks a run of whole bytes, whose length is the last number. A stored 1 means Yes
// under this polarity; for plain numbers and byte runs it is simply the neutral choice.
constexpr Polarity kOne = Polarity::OneIsYes;
// For flags stored the other way round, where a clear bit means Yes. A byte of zeros therefore
// does not mean that everything in it is off: with 0x00 at offset 0x1E, Free Sys Ring Back is Yes
// while Clear to Talk is No.
constexpr Polarity kZero = Polarity::ZeroIsYes;

// ---- GeneralBlock (128 bytes, image 0x1180) ---------------------------------

inline constexpr FieldLayout kIdentity{"Identity", 0x00, 0, 0, kOne, 7};
// The band character inside the identity, which is also a data file's header.
inline constexpr FieldLayout kIdentityBand{"Band", 0x04, 0, 8, kOne};
// The identity ends at 0x06, and the bytes from 0x07 to 0x13 have no field here. Code that writes
// through the fields leaves them as they were.
inline constexpr FieldLayout kFirstSystem{"First system", 0x14, 0, 8, kOne};
inline constexpr FieldLayout kTotTelephone{"T.O.T.(Telephone)", 0x15, 0, 8, kOne};
inline constexpr FieldLayout kTotDispatch{"T.O.T.(Dispatch)", 0x16, 0, 8, kOne};
inline constexpr FieldLayout kDropOutDelayTime{"Drop Out Delay Time", 0x17, 0, 8, kOne};
inline constexpr FieldLayout kDwellTime{"Dwell Time", 0x18, 0, 8, kOne};
// Offset 0x19 is skipped, so the time bytes are not one unbroken run and cannot be walked by
// adding one to the offset.
inline constexpr FieldLayout kTranspondDelayTime{"Transpnd Delay Time", 0x1A, 0, 8, kOne};
inline constexpr FieldLayout kTxInhibitTime{"TX Inhibit Time", 0x1B, 0, 8, kOne};
inline constexpr FieldLayout kFixedCallSystem{"Fixed call system", 0x1C, 0, 8, kOne};
inline constexpr FieldLayout kFixedCallGroup{"Fixed call group", 0x1D, 0, 8, kOne};
// Byte 0x1E is shared by six fields in bits 0 to 6, so each has to be written by changing its own
// bits and keeping the rest.
inline constexpr FieldLayout kSysNumberDisplay{"Sys Number Display", 0x1E, 0, 1, kOne};
inline constexpr FieldLayout kDisplaySysGrpNumber{"Display Character", 0x1E, 1, 1, kOne};
inline constexpr FieldLayout kClearToTalk{"Clear to Talk", 0x1E, 2, 1, kOne};
// Two bits wide, so it holds 0 to 3 rather than a Yes or No. With the byte at 0x10, bits 3 and 4
// give 2.
inline constexpr FieldLayout kSystemSearch{"System Search", 0x1E, 3, 2, kOne};
inline constexpr FieldLayout kFreeSysRingBack{"Free Sys Ring Back", 0x1E, 5, 1, kZero};
inline constexpr FieldLayout kRevertLastCalled{"Revert Sys Type", 0x1E, 6, 1, kOne};
// A clear bit is Yes, unlike the mode flags in the next byte.
inline constexpr FieldLayout kSelectiveCallLed{"Selective Call LED", 0x1F, 0, 1, kZero};
// The three mode flags sit in bits 0, 2 and 4, with unnamed bits between them. A byte of 0x14 has
// Test Mode and Main Prog Mode on and Clone Mode off.
inline constexpr FieldLayout kCloneMode{"Clone Mode", 0x20, 0, 1, kOne};
inline constexpr FieldLayout kTestMode{"Test Mode", 0x20, 2, 1, kOne};
inline constexpr FieldLayout kMainProgMode{"Main Prog Mode", 0x20, 4, 1, kOne};
// The key bytes run from 0x22 to 0x27 without a gap, one whole byte per key, and kKeyFunctions
// lists them in the same order.
inline constexpr FieldLayout kKeyS{"S Switch", 0x22, 0, 8, kOne};
inline constexpr FieldLayout kKeyA{"A Switch", 0x23, 0, 8, kOne};
inline constexpr FieldLayout kKeyB{"B Switch", 0x24, 0, 8, kOne};
inline constexpr FieldLayout kKeyC{"C Switch", 0x25, 0, 8, kOne};
inline constexpr FieldLayout kKeyMonitor{"Monitor Switch", 0x26, 0, 8, kOne};
inline constexpr FieldLayout kKeySixth{"Sixth key", 0x27, 0, 8, kOne};
inline constexpr FieldLayout kKnobSelect{"Knob Select", 0x28, 0, 8, kOne};
inline constexpr FieldLayout kSystemScanMarker{"System Scan marker", 0x29, 0, 8, kOne};
inline constexpr FieldLayout kDelAddMarker{"Del/Add marker", 0x2A, 0, 8, kOne};
// Ten bytes, 0x36 to 0x3F, ending right where the first message line starts. A longer password
// would run into that text.
inline constexpr FieldLayout kPassword{"Password", 0x36, 0, 0, kOne, 10};
inline constexpr FieldLayout kMessageLine1{"Embedded message 1", 0x40, 0, 0, kOne, 32};
// The two message lines fill 0x40 to 0x7F, so this one ends on the last byte of the 128-byte
// block.
inline constexpr FieldLayout kMessageLine2{"Embedded message 2", 0x60, 0, 0, kOne, 32};
// The six key bytes in key order (SwitchKey).
inline constexpr const FieldLayout* kKeyFunctions[] = {&kKeyS, &kKeyA, &kKeyB, &kKeyC, &kKeyMonitor, &kKeySixth};

// A field has to be listed here as well as declared, or a walk over the block's layout will not
// see it. The band is left out because it lies inside the identity, and the list holds no
// overlaps.
inline constexpr FieldLayout kGeneralBlockFields[] = {
    kIdentity,
    kFirstSystem,
    kTotTelephone,
    kTotDispatch,
    kDropOutDelayTime,
    kDwellTime,
    kTranspondDelayTime,
    kTxInhibitTime,
    kFixedCallSystem,
    kFixedCallGroup,
    kSysNumberDisplay,
    kDisplaySysGrpNumber,
    kClearToTalk,
    kSystemSearch,
    kFreeSysRingBack,
    kRevertLastCalled,
    kSelectiveCallLed,
    kCloneMode,
    kTestMode,
    kMainProgMode,
    kKeyS,
    kKeyA,
    kKeyB,
    kKeyC,
    kKeyMonitor,
    kKeySixth,
    kKnobSelect,
    kSystemScanMarker,
    kDelAddMarker,
    kPassword,
    kMessageLine1,
    kMessageLine2,
};
inline constexpr BlockLayout kGeneralBlock{"GeneralBlock", 128, kGeneralBlockFields};

// ---- SystemBlock (256 bytes, image 0x0000 + 256 s) --------------------------

inline constexpr FieldLayout kSysNotUsed{"Not used", 0x00, 0, 1, kOne};
// Byte 0x00 mixes both polarities: this bit is Yes when set, while Auto TEL Search in bit 3 is Yes
// when clear.
inline constexpr FieldLayout kSysNoActiveGroup{"No active group", 0x00, 1, 1, kOne};
inline constexpr FieldLayout kSysTrunking{"Trunking", 0x00, 2, 1, kOne};
inline constexpr FieldLayout kSysAutoTelSearch{"Auto TEL Search", 0x00, 3, 1, kZero};
// Three bits, so 0 to 7. A byte of 0x54 gives weight 5 with Trunking set, and Auto TEL Search
// reads Yes because bit 3 is clear.
inline constexpr FieldLayout kSysScanWeight{"Scan Weight", 0x00, 4, 3, kOne};
// Five bits limit the number to 0 to 31; a larger one would spill into the area code. A byte of
// 0x25 holds repeater 5 and area code 1.
inline constexpr FieldLayout kSysHomeRepeater{"Home repeater", 0x01, 0, 5, kOne};
inline constexpr FieldLayout kSysAreaCode{"Area code", 0x01, 5, 1, kOne};
inline constexpr FieldLayout kSysTaBusyLockout{"TA Busy Ch LO", 0x01, 6, 1, kOne};
// Yes when clear, so a zeroed byte reads as locked out.
inline constexpr FieldLayout kSysLockout{"System Lockout", 0x01, 7, 1, kZero};
// The four fixed ID flags in byte 0x02 are Yes when clear. They take bits 0 and 1 for the call
// indicators and bits 4 and 5 for the option signalling, with two unnamed bits between the pairs.
inline constexpr FieldLayout kSysFixedId1CallIndicator{"Fixed ID 1st Call Indicator", 0x02, 0, 1, kZero};
inline constexpr FieldLayout kSysFixedId2CallIndicator{"Fixed ID 2nd Call Indicator", 0x02, 1, 1, kZero};
inline constexpr FieldLayout kSysFixedId1OptionSignalling{"Fixed ID 1st Opt Signalling", 0x02, 4, 1, kZero};
inline constexpr FieldLayout kSysFixedId2OptionSignalling{"Fixed ID 2nd Opt Signalling", 0x02, 5, 1, kZero};
inline constexpr FieldLayout kSysFirstActiveGroup{"First active group", 0x04, 0, 8, kOne};
// From here to 0x0A start and stop bytes alternate, one pair per ID block, which is why the
// pointer arrays below pick them apart.
inline constexpr FieldLayout kSysTelephoneStart{"Telephone start", 0x05, 0, 8, kOne};
inline constexpr FieldLayout kSysTelephoneStop{"Telephone stop", 0x06, 0, 8, kOne};
inline constexpr FieldLayout kSysTxInhibitStart{"TX Inhibit start", 0x07, 0, 8, kOne};
inline constexpr FieldLayout kSysTxInhibitStop{"TX Inhibit stop", 0x08, 0, 8, kOne};
inline constexpr FieldLayout kSysDecodeStart{"Decode start", 0x09, 0, 8, kOne};
inline constexpr FieldLayout kSysDecodeStop{"Decode stop", 0x0A, 0, 8, kOne};
inline constexpr FieldLayout kSysFixedId1{"Fixed ID 1st", 0x0B, 0, 8, kOne};
inline constexpr FieldLayout kSysFixedId2{"Fixed ID 2nd", 0x0C, 0, 8, kOne};
// Ends at 0x17, directly before the record table.
inline constexpr FieldLayout kSysName{"System Name", 0x10, 0, 0, kOne, 8};
// The whole table (records below); not in the field list, which holds no overlaps.
inline constexpr FieldLayout kSysTable{"Table", 0x18, 0, 0, kOne, 232};
// Goes with kSysBlockIdStop: the same index gives both ends of one ID block, 0 for telephone, 1
// for TX inhibit and 2 for decode. Reordering one array without the other would pair the wrong
// ends.
inline constexpr const FieldLayout* kSysBlockIdStart[] = {&kSysTelephoneStart, &kSysTxInhibitStart, &kSysDecodeStart};
inline constexpr const FieldLayout* kSysBlockIdStop[] = {&kSysTelephoneStop, &kSysTxInhibitStop, &kSysDecodeStop};
// Index 0 is the first fixed ID and 1 the second, as in the two flag arrays that follow, so one
// index reaches everything about an ID.
inline constexpr const FieldLayout* kSysFixedId[] = {&kSysFixedId1, &kSysFixedId2};
inline constexpr const FieldLayout* kSysFixedIdCallIndicator[] = {&kSysFixedId1CallIndicator,
                                                                  &kSysFixedId2CallIndicator};
inline constexpr const FieldLayout* kSysFixedIdOptionSignalling[] = {&kSysFixedId1OptionSignalling,
                                                                     &kSysFixedId2OptionSignalling};

inline constexpr FieldLayout kSystemBlockFields[] = {
    kSysNotUsed,
    kSysNoActiveGroup,
    kSysTrunking,
    kSysAutoTelSearch,
    kSysScanWeight,
    kSysHomeRepeater,
    kSysAreaCode,
    kSysTaBusyLockout,
    kSysLockout,
    kSysFixedId1CallIndicator,
    kSysFixedId2CallIndicator,
    kSysFixedId1OptionSignalling,
    kSysFixedId2OptionSignalling,
    kSysFirstActiveGroup,
    kSysTelephoneStart,
    kSysTelephoneStop,
    kSysTxInhibitStart,
    kSysTxInhibitStop,
    kSysDecodeStart,
    kSysDecodeStop,
    kSysFixedId1,
    kSysFixedId2,
    kSysName,
};
// The listed fields stop at 0x17, but the size is that of the whole block; the other 232 bytes are
// the table, described by the record layouts below. Trunking and conventional records use the same
// table bytes, so a system's table must be read with one kind of layout only.
inline constexpr BlockLayout kSystemBlock{"SystemBlock", 256, kSystemBlockFields};

// ---- Trunking group record (8 bytes, table 0x78 + 8 g) ----------------------

inline constexpr FieldLayout kGrpDecodeId{"DecID", 0x00, 0, 8, kOne};
// The table has room for 14 of these records: 232 bytes less the 0x78 ahead of them leaves 112, or
// 14 times 8.
inline constexpr FieldLayout kGrpEncodeId{"EncID", 0x01, 0, 8, kOne};
// Byte 0x02 is fully used: two bits here, four flags, then two bits of power. A byte of 0x80 means
// option signalling 0, power 2, and Yes for all four flags, since they count as Yes when clear.
inline constexpr FieldLayout kGrpOptionSignalling{"OptSig", 0x02, 0, 2, kOne};
inline constexpr FieldLayout kGrpTalkaround{"TlkArnd", 0x02, 2, 1, kZero};
inline constexpr FieldLayout kGrpTranspond{"Trnspnd", 0x02, 3, 1, kZero};
inline constexpr FieldLayout kGrpCall{"Call", 0x02, 4, 1, kZero};
inline constexpr FieldLayout kGrpLockout{"Grp-Lockout", 0x02, 5, 1, kZero};
inline constexpr FieldLayout kGrpPower{"Pwr", 0x02, 6, 2, kOne};
// Four bytes that close the record; byte 0x03 before them has no field.
inline constexpr FieldLayout kGrpName{"Grp-Name", 0x04, 0, 0, kOne, 4};
// The flags byte whole; not in the field list.
inline constexpr FieldLayout kGrpFlags{"Flags", 0x02, 0, 8, kOne};

// The whole flags byte stays out of this list because it covers the same bits as the six fields
// from option signalling to power.
inline constexpr FieldLayout kTrunkingGroupFields[] = {
    kGrpDecodeId, kGrpEncodeId, kGrpOptionSignalling, kGrpTalkaround, kGrpTranspond, kGrpCall, kGrpLockout,
    kGrpPower,    kGrpName,
};
inline constexpr BlockLayout kTrunkingGroup{"Trunking group", 8, kTrunkingGroupFields};

// ---- Trunking repeater record (6 bytes, table 6 r) --------------------------

inline constexpr FieldLayout kRptReceiveChannel{"Receive channel", 0x00, 0, 15, kOne};
// Takes the top bit of the word that holds the receive channel, and is Yes when clear. A word of
// 0x8123 is channel 0x123 with TEL at No, so the word must be masked before it is used as a
// channel.
inline constexpr FieldLayout kRptTel{"TEL", 0x00, 15, 1, kZero};
inline constexpr FieldLayout kRptTransmitChannel{"Transmit channel", 0x02, 0, 15, kOne};
// Named separately so that the bit can be kept when the 15-bit transmit channel is rewritten.
inline constexpr FieldLayout kRptTransmitBit15{"Transmit bit 15", 0x02, 15, 1, kOne};
// The two step bits sit side by side, transmit in bit 6 and receive in bit 7, the reverse of the
// order of the channel words.
inline constexpr FieldLayout kRptTransmitStep{"Transmit 12.5 kHz step", 0x04, 6, 1, kOne};
inline constexpr FieldLayout kRptReceiveStep{"Receive 12.5 kHz step", 0x04, 7, 1, kOne};

inline constexpr FieldLayout kRepeaterFields[] = {
    kRptReceiveChannel, kRptTel, kRptTransmitChannel, kRptTransmitBit15, kRptTransmitStep, kRptReceiveStep,
};
// Repeater records start at the beginning of the table and the trunking groups at 0x78, which
// leaves room for 20 of these 6-byte records; a further one would overwrite the first group.
inline constexpr BlockLayout kRepeater{"Trunking repeater", 6, kRepeaterFields};

// ---- Conventional group record (14 bytes, table 14 g) -----------------------

inline constexpr FieldLayout kConvReceiveChannel{"Receive channel", 0x00, 0, 15, kOne};
// Unlike the trunking repeater, where the top bit of the receive word is TEL, here it is a plain
// bit of its own.
inline constexpr FieldLayout kConvReceiveBit15{"Receive bit 15", 0x00, 15, 1, kOne};
inline constexpr FieldLayout kConvTransmitChannel{"Transmit channel", 0x02, 0, 15, kOne};
inline constexpr FieldLayout kConvTransmitBit15{"Transmit bit 15", 0x02, 15, 1, kOne};
// Tones take all 16 bits of their word, so there is no spare bit to mask off as there is with the
// channels.
inline constexpr FieldLayout kConvDecodeTone{"Decode tone", 0x04, 0, 16, kOne};
inline constexpr FieldLayout kConvEncodeTone{"Encode tone", 0x06, 0, 16, kOne};
// The flags form a 16-bit word here, not the single byte of a trunking group, and bit numbers run
// to 15.
inline constexpr FieldLayout kConvOptionSignalling{"OptSig", 0x08, 0, 2, kOne};
// Bit 2 is Talkaround in a trunking group and Yes when clear; here it has another meaning and the
// opposite polarity, so the two flag layouts are not interchangeable.
inline constexpr FieldLayout kConvChannelsDiffer{"Channels differ", 0x08, 2, 1, kOne};
inline constexpr FieldLayout kConvTransmitEntered{"Transmit entered", 0x08, 3, 1, kOne};
inline constexpr FieldLayout kConvCall{"Call", 0x08, 4, 1, kZero};
inline constexpr FieldLayout kConvPower{"Pwr", 0x08, 6, 2, kOne};
// With the flags word at 0x20C1, option signalling is 1, power is 3, Bsy is No because its bit is
// set, and Call is Yes because bit 4 is clear.
inline constexpr FieldLayout kConvBusyLockout{"Bsy", 0x08, 13, 1, kZero};
inline constexpr FieldLayout kConvTransmitStep{"Transmit 12.5 kHz step", 0x08, 14, 1, kOne};
inline constexpr FieldLayout kConvReceiveStep{"Receive 12.5 kHz step", 0x08, 15, 1, kOne};
inline constexpr FieldLayout kConvName{"Grp-Name", 0x0A, 0, 0, kOne, 4};
// The flags word whole; not in the field list.
inline constexpr FieldLayout kConvFlags{"Flags", 0x08, 0, 16, kOne};

// Bit 5 and bits 8 to 12 of the flags word belong to none of these fields, so a record rebuilt
// from the list alone would lose them.
inline constexpr FieldLayout kConventionalGroupFields[] = {
    kConvReceiveChannel, kConvReceiveBit15,     kConvTransmitChannel, kConvTransmitBit15,   kConvDecodeTone,
    kConvEncodeTone,     kConvOptionSignalling, kConvChannelsDiffer,  kConvTransmitEntered, kConvCall,
    kConvPower,          kConvBusyLockout,      kConvTransmitStep,    kConvReceiveStep,     kConvName,
};
// The 232-byte table has room for 16 records of 14 bytes, with 8 bytes left over.
inline constexpr BlockLayout kConventionalGroup{"Conventional group", 14, kConventionalGroupFields};

// ---- Test channel record (6 bytes, TuningBlock 0x80 + 6 c) ------------------

inline constexpr FieldLayout kTestReceiveWord{"Receive word", 0x00, 0, 16, kOne};
// The words are listed whole, top bit included, so copying them keeps everything; use the channel
// fields below when just the number is wanted.
inline constexpr FieldLayout kTestTransmitWord{"Transmit word", 0x02, 0, 16, kOne};
// The step bits have the same places as in a trunking repeater record.
inline constexpr FieldLayout kTestTransmitStep{"Transmit 12.5 kHz step", 0x04, 6, 1, kOne};
inline constexpr FieldLayout kTestReceiveStep{"Receive 12.5 kHz step", 0x04, 7, 1, kOne};
// The channel numbers inside the words; not in the field list (they overlap the words).
inline constexpr FieldLayout kTestReceiveChannel{"Receive channel", 0x00, 0, 15, kOne};
inline constexpr FieldLayout kTestTransmitChannel{"Transmit channel", 0x02, 0, 15, kOne};

inline constexpr FieldLayout kTestChannelFields[] = {
    kTestReceiveWord,
    kTestTransmitWord,
    kTestTransmitStep,
    kTestReceiveStep,
};
inline constexpr BlockLayout kTestChannel{"Test channel", 6, kTestChannelFields};

// ---- TuningBlock (256 bytes, image 0x1000) ----------------------------------

inline constexpr FieldLayout kTuningValues{"Tuning values", 0x00, 0, 0, kOne, 128};
// Sixty bytes hold ten 6-byte records, so the channel index runs from 0 to 9. The last record ends
// at 0xBB, and the rest of the block has no field.
inline constexpr FieldLayout kTestChannels{"Test channels", 0x80, 0, 0, kOne, 60};

inline constexpr FieldLayout kTuningBlockFields[] = {
    kTuningValues,
    kTestChannels,
};
inline constexpr BlockLayout kTuningBlock{"TuningBlock", 256, kTuningBlockFields};

// ---- DtmfBlock (128 bytes, image 0x1100) ------------------------------------

inline constexpr FieldLayout kDbdResponseTxInhibitOnly{"D.B.D. Response", 0x00, 2, 1, kOne};
// Yes when clear, while its neighbours in byte 0x00 count as set when the bit is 1.
inline constexpr FieldLayout kAutoReset{"Auto Reset", 0x00, 3, 1, kZero};
// Each response is kept twice, in a pair of bits written together and read from the lower.
inline constexpr FieldLayout kPrimaryResponseAlert{"Primary Response", 0x00, 4, 1, kOne};
// Must follow the bit below it: alert is 0x30 for the primary response and 0xC0 for the secondary.
// Changing one bit of a pair would leave the two disagreeing, and the upper one would go unnoticed
// on reading.
inline constexpr FieldLayout kPrimaryResponseAlertCopy{"Primary Response copy", 0x00, 5, 1, kOne};
inline constexpr FieldLayout kSecondaryResponseAlert{"Secondary Response", 0x00, 6, 1, kOne};
inline constexpr FieldLayout kSecondaryResponseAlertCopy{"Secondary Response copy", 0x00, 7, 1, kOne};
inline constexpr FieldLayout kAutoResetTimer{"Auto Reset Timer", 0x02, 0, 8, kOne};
// Length bytes for the three codes are stored together, apart from the digits. Shortening a code
// therefore means updating its length, not only its digit bytes.
inline constexpr FieldLayout kPrimaryCodeLength{"Primary code length", 0x03, 0, 8, kOne};
inline constexpr FieldLayout kSecondaryCodeLength{"Secondary code length", 0x04, 0, 8, kOne};
inline constexpr FieldLayout kDbdCodeLength{"Dbd code length", 0x05, 0, 8, kOne};
// The three digit runs are four bytes each and follow one another from 0x06 to 0x11.
inline constexpr FieldLayout kPrimaryCodeDigits{"Primary code digits", 0x06, 0, 0, kOne, 4};
inline constexpr FieldLayout kSecondaryCodeDigits{"Secondary code digits", 0x0A, 0, 0, kOne, 4};
inline constexpr FieldLayout kDbdCodeDigits{"Dbd code digits", 0x0E, 0, 0, kOne, 4};
inline constexpr FieldLayout kManualDial{"Manual Dial", 0x14, 0, 1, kOne};
inline constexpr FieldLayout kAutodial{"Autodial", 0x14, 1, 1, kOne};
inline constexpr FieldLayout kKey12{"12Key", 0x15, 0, 1, kOne};
inline constexpr FieldLayout kSidetone{"Sidetone", 0x15, 1, 1, kOne};
inline constexpr FieldLayout kMemoryWrite{"Memory Write", 0x15, 2, 1, kOne};
// Digit Time is kept twice too.
inline constexpr FieldLayout kDigitTime{"Digit Time", 0x16, 0, 8, kOne};
// A separate byte, so a new digit time has to be stored at both 0x16 and 0x17.
inline constexpr FieldLayout kDigitTimeCopy{"Digit Time copy", 0x17, 0, 8, kOne};
inline constexpr FieldLayout kFirstDigit{"First Digit", 0x18, 0, 8, kOne};
inline constexpr FieldLayout kStarHashDigit{"* and # Digit", 0x19, 0, 8, kOne};
// The length of autodial n is at 0x1A + n, which puts number 9 at 0x23.
inline constexpr FieldLayout kAutodial1Length{"Autodial 1 length", 0x1B, 0, 8, kOne};
inline constexpr FieldLayout kAutodial2Length{"Autodial 2 length", 0x1C, 0, 8, kOne};
inline constexpr FieldLayout kAutodial3Length{"Autodial 3 length", 0x1D, 0, 8, kOne};
inline constexpr FieldLayout kAutodial4Length{"Autodial 4 length", 0x1E, 0, 8, kOne};
inline constexpr FieldLayout kAutodial5Length{"Autodial 5 length", 0x1F, 0, 8, kOne};
inline constexpr FieldLayout kAutodial6Length{"Autodial 6 length", 0x20, 0, 8, kOne};
inline constexpr FieldLayout kAutodial7Length{"Autodial 7 length", 0x21, 0, 8, kOne};
inline constexpr FieldLayout kAutodial8Length{"Autodial 8 length", 0x22, 0, 8, kOne};
inline constexpr FieldLayout kAutodial9Length{"Autodial 9 length", 0x23, 0, 8, kOne};
// The digits of autodial n start at 0x20 + 8n, so number 1 is at 0x28 and number 9 runs from 0x68
// to 0x6F.
inline constexpr FieldLayout kAutodial1Digits{"Autodial 1 digits", 0x28, 0, 0, kOne, 8};
inline constexpr FieldLayout kAutodial2Digits{"Autodial 2 digits", 0x30, 0, 0, kOne, 8};
inline constexpr FieldLayout kAutodial3Digits{"Autodial 3 digits", 0x38, 0, 0, kOne, 8};
inline constexpr FieldLayout kAutodial4Digits{"Autodial 4 digits", 0x40, 0, 0, kOne, 8};
inline constexpr FieldLayout kAutodial5Digits{"Autodial 5 digits", 0x48, 0, 0, kOne, 8};
inline constexpr FieldLayout kAutodial6Digits{"Autodial 6 digits", 0x50, 0, 0, kOne, 8};
inline constexpr FieldLayout kAutodial7Digits{"Autodial 7 digits", 0x58, 0, 0, kOne, 8};
inline constexpr FieldLayout kAutodial8Digits{"Autodial 8 digits", 0x60, 0, 0, kOne, 8};
inline constexpr FieldLayout kAutodial9Digits{"Autodial 9 digits", 0x68, 0, 0, kOne, 8};
// Shares its index with kCodeDigitRuns: 0 primary, 1 secondary, 2 Dbd.
inline constexpr const FieldLayout* kCodeLengths[] = {&kPrimaryCodeLength, &kSecondaryCodeLength, &kDbdCodeLength};
inline constexpr const FieldLayout* kCodeDigitRuns[] = {&kPrimaryCodeDigits, &kSecondaryCodeDigits, &kDbdCodeDigits};
// Indexes start at 0, so autodial 1 is entry 0 here and in kAutodialDigitRuns; the two arrays must
// keep the same order.
inline constexpr const FieldLayout* kAutodialLengths[] = {&kAutodial1Length, &kAutodial2Length, &kAutodial3Length,
                                                          &kAutodial4Length, &kAutodial5Length, &kAutodial6Length,
                                                          &kAutodial7Length, &kAutodial8Length, &kAutodial9Length};
inline constexpr const FieldLayout* kAutodialDigitRuns[] = {&kAutodial1Digits, &kAutodial2Digits, &kAutodial3Digits,
                                                            &kAutodial4Digits, &kAutodial5Digits, &kAutodial6Digits,
                                                            &kAutodial7Digits, &kAutodial8Digits, &kAutodial9Digits};

// The copy fields are listed too, since they have bits of their own and overlap nothing.
inline constexpr FieldLayout kDtmfBlockFields[] = {
    kDbdResponseTxInhibitOnly,
    kAutoReset,
    kPrimaryResponseAlert,
    kPrimaryResponseAlertCopy,
    kSecondaryResponseAlert,
    kSecondaryResponseAlertCopy,
    kAutoResetTimer,
    kPrimaryCodeLength,
    kSecondaryCodeLength,
    kDbdCodeLength,
    kPrimaryCodeDigits,
    kSecondaryCodeDigits,
    kDbdCodeDigits,
    kManualDial,
    kAutodial,
    kKey12,
    kSidetone,
    kMemoryWrite,
    kDigitTime,
    kDigitTimeCopy,
    kFirstDigit,
    kStarHashDigit,
    kAutodial1Length,
    kAutodial2Length,
    kAutodial3Length,
    kAutodial4Length,
    kAutodial5Length,
    kAutodial6Length,
    kAutodial7Length,
    kAutodial8Length,
    kAutodial9Length,
    kAutodial1Digits,
    kAutodial2Digits,
    kAutodial3Digits,
    kAutodial4Digits,
    kAutodial5Digits,
    kAutodial6Digits,
    kAutodial7Digits,
    kAutodial8Digits,
    kAutodial9Digits,
};
inline constexpr BlockLayout kDtmfBlock{"DtmfBlock", 128, kDtmfBlockFields};

// ---- All of them --------------------------------------------------------------
inline constexpr const BlockLayout* kAllLayouts[] = {&kGeneralBlock,      &kSystemBlock, &kTrunkingGroup, &kRepeater,
                                                     &kConventionalGroup, &kTestChannel, &kTuningBlock,   &kDtmfBlock};

}  // namespace rm::layout
