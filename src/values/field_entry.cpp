/*
 * Holds the tests on typed text that entry routines share, and the wording of each message box.
 */
#include "values/field_entry.h"

namespace rm {

bool TypedField::Blank(size_t width) const {
  // For width 9, nine spaces are blank but three are not.
  return text.empty() || (text.size() == width && text.find_first_not_of(' ') == std::string_view::npos);
}

bool TypedField::SpaceInFirstThree() const { return text.substr(0, 3).find(' ') != std::string_view::npos; }

bool SpaceInsideText(std::string_view text) {
  // The search stops at the last non-blank, so trailing blanks do not count: "125  " gives false,
  // while "12 5" and " 125" give true.
  const size_t last = text.find_last_not_of(' ');
  if (last == std::string_view::npos) return !text.empty();  // blanks and no number
  return text.substr(0, last).find(' ') != std::string_view::npos;
}

MessageLines EntryMessageLines(EntryMessage message) {
  switch (message) {
    case EntryMessage::InvalidData:
      return {"Invalid data. Press any key.", "", ""};
    case EntryMessage::FirstInputId:
      return {"First input ID data. Press any key.", "", ""};
    case EntryMessage::FirstInputRx:
      return {"First input Rx frequency data.", " ", "Press any key."};
    case EntryMessage::FirstInputTx:
      return {"First input Tx frequency data.", " ", "Press any key."};
    case EntryMessage::None:
      break;
  }
  return {"", "", ""};
}

}  // namespace rm
