/*
 * Holds the help indexes as constant tables and finds them by code or by topic. Each entry table
 * is wrapped in a record with its code and title, and the records sit in one array that the
 * functions at the end search from the front or hand out whole. The tree has no parent or child
 * pointers: an entry that opens a lower index carries that index's code, so the code in the entry
 * and the one in the record must agree. Nothing here changes at run time, so returned pointers
 * stay valid for the whole run.
 */
#include "help/help_index.h"

#include <iterator>

namespace rm {

namespace {

// The kind decides how an entry's target is read: as a topic number for T and F, as an index code
// for I. The two ranges overlap, so 12 is a topic in one table and the Edit Index in another.
constexpr HelpEntryKind T = HelpEntryKind::Topic;
constexpr HelpEntryKind I = HelpEntryKind::Index;
constexpr HelpEntryKind F = HelpEntryKind::FullScreen;

// Position matters for entries that open an index: Edit is at position 2 of index 1, hence code 1
// * 10 + 2 = 12.
const HelpIndexEntry kGeneral[] = {
    {"File", I, 10}, {"Model", I, 11}, {"Edit", I, 12}, {"Program", I, 13}, {"Setup", I, 14}, {"Help", I, 15},
};
const HelpIndexEntry kFile[] = {
    {"New", T, 2},    {"Load", T, 3},  {"Save", T, 4},      {"Save As", T, 5},
    {"Delete", T, 6}, {"Print", T, 7}, {"Go to DOS", T, 8}, {"Exit", T, 9},
};
const HelpIndexEntry kModel[] = {{"RM-640", T, 10}};
// Optional Feature has to stay at position 1 and System Information at position 3, since their
// codes end in these digits and F1 uses the digit to put the cursor back. Moving them means new
// codes here, in the records and in the indexes below them.
const HelpIndexEntry kEdit[] = {
    {"Test Frequency", T, 11},      {"Optional Feature", I, 121}, {"System Merge", T, 47},
    {"System Information", I, 123}, {"Embedded Message", T, 87},
};
const HelpIndexEntry kProgram[] = {
    {"Read from Radio", T, 89},
    {"Write to Radio", T, 90},
    {"Password", T, 88},
    {"Test Mode", I, 133},
};
const HelpIndexEntry kSetup[] = {{"Communication Port", T, 105}, {"Display Color", I, 141}, {"Help Path", T, 115}};
// Each position equals its topic number; the viewer relies on this when it comes back from a
// full-screen topic and uses the number as the cursor position.
const HelpIndexEntry kHelp[] = {{"General Help", F, 0}, {"Keyboard Help", F, 1}};
const HelpIndexEntry kOptionalFeature[] = {
    {"DTMF Decode", I, 1210},
    {"DTMF Encode", I, 1211},
    {"Mode", I, 1212},
    {"Time Out Timer(Dispatch)", T, 12},
    {"Time Out Timer(Telephone)", T, 13},
    {"Drop Out Delay Time", T, 14},
    {"Dwell Time", T, 15},
    {"Transpond Delay Time", T, 16},
    {"TX Inhibit Time", T, 17},
    {"S/A/B/C/Monitor Switch", T, 18},
    {"Knob Select", T, 19},
    {"Revert System Type", T, 20},
    {"Free System Ring Back", T, 21},
    {"Clear to Talk", T, 22},
    {"System Search", T, 23},
    {"Display Character", T, 24},
    {"System Number Display", T, 25},
    {"Selective Call LED", T, 26},
};
const HelpIndexEntry kSystemInformation[] = {
    {"System Information", T, 48},
    {"Trunking", I, 1231},
    {"Conventional", I, 1232},
};
const HelpIndexEntry kTestMode[] = {
    {"Frequency Channel", T, 91},
    {"Signalling Tone", T, 92},
    {"Squelch", T, 93},
    {"RF Power High", T, 94},
    {"RF Power Medium", T, 95},
    {"RF Power Low", T, 96},
    {"Maximum Deviation", T, 97},
    {"DSG Balance", T, 98},
    {"SG Fine Deviation", T, 99},
    {"DSG Fine Deviation", T, 100},
    {"LTR Code Fine Deviation", T, 101},
    {"DTMF Fine Deviation", T, 102},
    {"Battery Warning Level", T, 103},
    {"Print Tuning Data", T, 104},
};
const HelpIndexEntry kDisplayColor[] = {
    {"Black & White Color", T, 106},       {"Display Back Color", T, 107},
    {"Input Data Color", T, 108},          {"Feature Highlight Color", T, 109},
    {"Screen Border Info. Color", T, 110}, {"Windows Menu Color", T, 111},
    {"General Message Color", T, 112},     {"Windows Color", T, 113},
    {"Help Window Color", T, 114},
};
const HelpIndexEntry kDtmfDecode[] = {
    {"Primary Code", T, 27},
    {"Secondary Code", T, 28},
    {"Dead Beat Disable Code", T, 29},
    {"Primary Decode Response", T, 30},
    {"Secondary Decode Response", T, 31},
    {"Dead Beat Disable Response", T, 32},
    {"Auto Reset", T, 33},
    {"Auto Reset Timer", T, 34},
};
const HelpIndexEntry kDtmfEncode[] = {
    {"12Key/16Key", T, 35},      {"DTMF Encode Sidetone", T, 36}, {"Manual Dial", T, 37},
    {"Autodial", T, 38},         {"Memory Write", T, 39},         {"Digit Time", T, 40},
    {"First Digit Time", T, 41}, {"* and # Digit Time", T, 42},   {"Autodial Memory", T, 43},
};
const HelpIndexEntry kMode[] = {{"Test Mode", T, 44}, {"Main Programming Mode", T, 45}, {"Clone Mode", T, 46}};
// Five digits are as deep as a uint16_t code can go here: a further level under 12310 would need
// 123100, above the limit of 65535.
const HelpIndexEntry kTrunking[] = {{"System", I, 12310}, {"Group", I, 12311}, {"Repeater", I, 12312}};
const HelpIndexEntry kConventional[] = {{"System", I, 12320}, {"Group", I, 12321}};
const HelpIndexEntry kTrunkingSystem[] = {
    {"System Name", T, 60},           {"System Lockout", T, 61},          {"Scan Weight", T, 62},
    {"Auto Telephone Search", T, 63}, {"TA Busy Channel Lockout", T, 64}, {"Fixed ID", T, 65},
    {"Fixed Call Indicator", T, 66},  {"Fixed Option Signalling", T, 67}, {"Block Telephone ID's", T, 68},
    {"Block TX Inhibit ID's", T, 69}, {"Block Decode ID's", T, 70},
};
const HelpIndexEntry kTrunkingGroup[] = {
    {"Encode ID", T, 51},      {"Decode ID", T, 52},          {"Group Name", T, 53},         {"RF Power", T, 54},
    {"Call Indicator", T, 55}, {"Option Signalling", T, 56},  {"Group Scan Lockout", T, 57}, {"Transpond", T, 58},
    {"Talk Around", T, 59},    {"Fixed Revert Call ", T, 49}, {"Group Copy", T, 50},
};
const HelpIndexEntry kRepeater[] = {
    {"Area Code", T, 71}, {"Home Channel Repeater", T, 72}, {"RX Frequency", T, 73}, {"TX Frequency", T, 74},
    {"Telephone", T, 75},
};
const HelpIndexEntry kConventionalSystem[] = {{"System Name", T, 85}, {"System Lockout", T, 86}};
// Topics 49 and 50 appear here and in kTrunkingGroup, so a topic number alone does not tell which
// index it was opened from.
const HelpIndexEntry kConventionalGroup[] = {
    {"RX Frequency", T, 76},
    {"TX Frequency", T, 77},
    {"Decode", T, 78},
    {"Encode", T, 79},
    {"Group Name", T, 80},
    {"RF Power", T, 81},
    {"Call Indicator", T, 82},
    {"Option Signalling", T, 83},
    {"Busy Channel Lockout", T, 84},
    {"Fixed Revert Call", T, 49},
    {"Group Copy", T, 50},
};

// std::size accepts an array but not a pointer, so the count follows the table and a pointer
// passed by mistake does not compile.
#define RM_HELP_INDEX(code, title, entries) \
  { code, title, entries, static_cast<int>(std::size(entries)) }

const HelpIndex kIndexes[] = {
    RM_HELP_INDEX(1, "< General Index >", kGeneral),
    RM_HELP_INDEX(10, "< File Index >", kFile),
    RM_HELP_INDEX(11, "< Model Index >", kModel),
    RM_HELP_INDEX(12, "< Edit Index >", kEdit),
    RM_HELP_INDEX(13, "< Program Index >", kProgram),
    RM_HELP_INDEX(14, "< Setup Index >", kSetup),
    RM_HELP_INDEX(15, "< Help Index >", kHelp),
    RM_HELP_INDEX(121, "< Optional Feature Index >", kOptionalFeature),
    RM_HELP_INDEX(123, "< System Information Index >", kSystemInformation),
    RM_HELP_INDEX(133, "< Test Mode Index >", kTestMode),
    RM_HELP_INDEX(141, "< Display Color Index >", kDisplayColor),
    RM_HELP_INDEX(1210, "< DTMF Decode Index >", kDtmfDecode),
    RM_HELP_INDEX(1211, "< DTMF Encode Index >", kDtmfEncode),
    RM_HELP_INDEX(1212, "< Mode Index >", kMode),
    RM_HELP_INDEX(1231, "< Trunking Index >", kTrunking),
    RM_HELP_INDEX(1232, "< Conventional Index >", kConventional),
    RM_HELP_INDEX(12310, "< System Index >", kTrunkingSystem),
    RM_HELP_INDEX(12311, "< Group >", kTrunkingGroup),
    RM_HELP_INDEX(12312, "< Repeater Index >", kRepeater),
    RM_HELP_INDEX(12320, "< System Index >", kConventionalSystem),
    RM_HELP_INDEX(12321, "< Group Index >", kConventionalGroup),
};

#undef RM_HELP_INDEX

}  // namespace

// Codes are compared for equality, with no fallback to a parent: a context without a record gives
// null, which callers must handle.
const HelpIndex* FindHelpIndex(uint16_t code) {
  for (const HelpIndex& index : kIndexes)
    if (index.code == code) return &index;
  return nullptr;
}

// Entries of kind Index are passed over because their codes can equal topic numbers: in the
// General Index, topic 12 would otherwise match Edit at position 2, whereas the result is -1. The
// first match wins.
int HelpEntryForTopic(const HelpIndex& index, int t) {
  for (int i = 0; i < index.count; ++i)
    if (index.entries[i].kind != HelpEntryKind::Index && index.entries[i].target == t) return i;
  return -1;
}

const HelpIndex* HelpIndexes(int* count) {
  *count = static_cast<int>(std::size(kIndexes));
  return kIndexes;
}

}  // namespace rm
