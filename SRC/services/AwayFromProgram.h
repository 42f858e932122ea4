// What waits while the user is in another program, so that the program
// never puts a message in front of him nor takes the keyboard back: the
// refusal met by a table he left for that program (TableWindowEdit.cpp),
// and the messages with an OK alone shown meanwhile (Message.cpp), such as
// the refusal of the rules as the action that stored the table ends. Both
// are shown when he comes back to the program.
#pragma once

#include <string>

#include "platform/Types.h"

class TableWindow;

// While one lives, and whenever the user is in another program, a message
// with an OK alone (an error, a warning, a note, a table's message) is not
// shown but waits, in its order, for ShowHeldMessages, which runs by
// itself once the user is back in the program.
class HoldMessages {
 public:
  HoldMessages();
  ~HoldMessages();
  HoldMessages(const HoldMessages&) = delete;
  HoldMessages& operator=(const HoldMessages&) = delete;

 private:
  bool outer_;
};
bool HoldingMessages();
// A table's message (ShowTableMessage) while messages are held: it waits
// with the others, to be shown as a table's message again.
void HoldTableMessage(HWND owner, const std::string& text, bool error);
// True when a message waits.
bool MessagesHeld();
// Shows the messages that wait, each over its owner while it exists.
void ShowHeldMessages();

// TableCommitShown (without `asksLine`) as the user turns to another
// program: what stands is stored, and a refusal waits unshown, the cell as
// the user left it, until he is back (TableShowHeldRefusal); the messages
// shown on the way wait too, and a store that has a question for him is
// given up, to be made again then. False when refused or given up.
bool TableCommitHoldingRefusal(TableWindow& table);
// The refusal that waits, shown and handled as it would have been when it
// was met (its message, its column, its command), or the store given up
// made again with its question; true when the table was refused.
bool TableShowHeldRefusal(TableWindow& table);
