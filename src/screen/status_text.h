// Help-line texts: a StatusText is the pair a screen hands to Screen::StatusLine (the
// line itself and the one shown while Shift is held). The texts that several screens
// share are named here once; a text used by one screen only stays in that screen's file.
//
//   screen.StatusLine(page, kChoiceStatus);          // pair form
//   screen.StatusLine(page, kInputStatus.text, "");  // same as before
#pragma once

namespace rm {

struct StatusText {
  const char* text = "";
  const char* shift = "";
};

// The help line of the choice windows: ChoiceBox, the setup dialogs.
constexpr StatusText kChoiceStatus{"<-,->,Space,F2:Move  Enter:Select  Alt:Abort  Esc:Main", "Space,F2:Move"};
// ChoiceBox over a window that Esc only closes (the caller passes it).
constexpr StatusText kChoiceAbortStatus{"<-,->,Space,F2:Move  Enter:Select  Alt,Esc:Abort", "Space,F2:Move"};
// Vertical choice lists: the file type window, the system format window, the browser.
constexpr StatusText kListChoiceStatus{"\x18\x19,Space,F2:Move  Enter:Select  Alt:Abort  Esc:Main", "Space,F2:Move"};
// A window whose only field is typed in: Drive & Path, Help path.
constexpr StatusText kInputStatus{"Enter:Input  Alt:Abort  Esc:Main", ""};
// The pull-down menus.
constexpr StatusText kPullDownStatus{"Arrows:Move  Enter:Select  Alt:Abort  Esc:Main", ""};
// The directory browser with one entry: nothing to move to.
constexpr StatusText kSelectOnlyStatus{"Enter:Select  Alt:Abort  Esc:Main", ""};
// Shift texts shared by many editors.
constexpr const char* kShiftMove = "Space,F2:Move";
constexpr const char* kShiftSelect = "Space,F2:Select";

}  // namespace rm
