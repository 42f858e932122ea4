// The layer's own (no Windows name): what waits for a window of the program
// to come in front again. While none is (the user is in another program),
// `message` (wParam and lParam 0) is posted to `window` once, the next time
// one comes in front, whichever thread's: as the screen reports that the
// user activated it (a click, a manager's or a taskbar's choice), or as the
// program brings it there itself. Asked again before then, it still goes
// once. False, and nothing waits, when a window of the program is in front
// already: the user is in the program.
#pragma once

#include "platform/Types.h"

bool PostWhenProgramInFront(HWND window, UINT message);

// Thrown by a modal dialog or message box the program opens on a thread
// whose questions wait (WaitingQuestions): the user, in another program,
// cannot answer it. The caller gives up what asked and asks again once a
// window of the program is in front.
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
