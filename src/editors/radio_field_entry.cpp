/*
 * Turns the text of a closed field into an answer struct without touching screen or model;
 * StoreFeatureTime is the separate step that writes a time. A number passes through refusal,
 * parsing, stepping and clamping in that order, and text counts only up to its first NUL.
 */
#include "editors/radio_field_entry.h"

#include "model/number_text.h"

namespace rm {

namespace {

std::string_view UpToNul(std::string_view text) {
  size_t nul = text.find('\0');
  return nul == std::string_view::npos ? text : text.substr(0, nul);
}

}  // namespace

NumberRule FeatureTimeRule(FeatureTime time) {
  switch (time) {
    case FeatureTime::TotDispatch:
    case FeatureTime::TotTelephone: return kTimeOutRule;
    case FeatureTime::TxInhibit: return kTxInhibitRule;
    default: return kDelayRule;
  }
}

NumberEntry ResolveNumberEntry(const NumberRule& rule, std::string_view text, bool edited,
                               KeyCode closing) {
  NumberEntry entry;
  text = UpToNul(text);
  // Looks at the first three characters only, and just for an edited field closed with Enter; a
  // stepping key goes on to the parser even if there is a space.
  if (edited && closing == KEY_ENTER && text.substr(0, 3).find(' ') != std::string_view::npos) {
    entry.refused = true;
    return entry;
  }
  double v = rule.decimal ? ParseDecimalPrefix(text) : static_cast<double>(ParseIntegerPrefix(text));
  // Wrapping needs an exact match with the end. With 15 to 600 by 15, F2 takes 600 to 15, but 595
  // to 610, which is then clamped to 600.
  if (closing == KEY_F2) v = v == rule.max ? rule.min : v + rule.step;
  else if (closing == KEY_SHIFT_F2) v = v == rule.min ? rule.max : v - rule.step;
  if (v < rule.min) {
    v = rule.min;
    entry.clamped = true;
  } else if (v > rule.max) {
    v = rule.max;
    entry.clamped = true;
  }
  entry.value = v;
  return entry;
}

void StoreFeatureTime(RadioModel& model, FeatureTime time, double seconds) {
  GeneralBlockView g = model.General();
  const int whole = static_cast<int>(seconds);
  switch (time) {
    case FeatureTime::TotDispatch: g.SetTotDispatch(TimeOutStored(whole)); break;
    case FeatureTime::TotTelephone: g.SetTotTelephone(TimeOutStored(whole)); break;
    case FeatureTime::DropOutDelay: g.SetDropOutDelayTime(static_cast<uint8_t>(whole)); break;
    case FeatureTime::Dwell: g.SetDwellTime(static_cast<uint8_t>(whole)); break;
    case FeatureTime::TranspondDelay: g.SetTranspondDelayTime(static_cast<uint8_t>(whole)); break;
    // Gets the unrounded seconds, since `whole` would lose the half of 2.5.
    case FeatureTime::TxInhibit: g.SetTxInhibitTime(TxInhibitStored(seconds)); break;
  }
}

CodeEntry ResolveCodeEntry(std::string_view text, KeyCode closing) {
  CodeEntry entry;
  text = UpToNul(text);
  // Also true for empty text, so entry.text stays empty.
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    entry.cleared = true;
  } else if (text.find(' ') != std::string_view::npos) {
    entry.invalid = true;
    return entry;
  } else {
    entry.text = std::string(text);
  }
  entry.store = closing == KEY_ENTER;
  return entry;
}

}  // namespace rm
