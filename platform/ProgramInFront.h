// The layer's own (no Windows name): where the user is, as the screen says,
// and what waits for him to come back to the program. He is in another
// program once the screen reports that the keyboard went from the program
// to a window of another program, and back once it reports a window of the
// program activated (a click, a manager's or a taskbar's choice) or he
// presses a button in one. Meanwhile the program takes neither the
// foreground nor the keyboard: its activations stay among its own windows
// (WindowState.cpp).
#pragma once

#include "platform/Messages.h"
#include "platform/Types.h"

// True while the user is in another program.
bool UserInAnotherProgram();

// While the user is in another program: `message` (wParam and lParam 0) is
// posted to `window` once he is back. Asked again before then, it still
// goes once. False, and nothing waits, when he is in the program.
bool PostWhenProgramInFront(HWND window, UINT message);
// The same for `call`, posted to the calling thread as a timer's call
// (with no window); it runs once, whichever loop of the thread gets it.
bool CallWhenProgramInFront(TIMERPROC call);

// Thrown by whatever asks the user in a modal loop (a dialog box, a message
// box, a property sheet, a file, folder, font or printer dialog) on a
// thread whose questions wait (WaitingQuestions), before any window of it
// is made: the user, in another program, cannot answer it. The caller
// gives up what asked and asks again once he is back.
struct AskedWhileAway {};
// While one lives on the calling thread, its questions wait.
class WaitingQuestions {
 public:
  WaitingQuestions();
  ~WaitingQuestions();
  WaitingQuestions(const WaitingQuestions&) = delete;
  WaitingQuestions& operator=(const WaitingQuestions&) = delete;

 private:
  bool outer_;
};
bool QuestionsWait();
// Throws AskedWhileAway when the calling thread's questions wait: the
// first step of every modal question.
void AskingTheUser();
