// Where the user is, as the screen says, and what waits for him to come
// back to the program (ProgramInFront.h).
#include "platform/ProgramInFront.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/WindowCore.h"

namespace platform {

namespace {

bool Wait(const Core::ActivationWaiter& waiter) {
  Core& core = TheCore();
  std::lock_guard guard(core.lock);
  if (!core.userAway) return false;
  std::vector<Core::ActivationWaiter>& waiters = core.activationWaiters;
  if (std::find(waiters.begin(), waiters.end(), waiter) == waiters.end()) waiters.push_back(waiter);
  return true;
}

}  // namespace

void UserLeftProgram() {
  std::lock_guard guard(TheCore().lock);
  TheCore().userAway = true;
}

// What waited is taken as the word comes, under the lock, so that what
// asks to wait meanwhile either finds the user away or is posted.
void UserBackInProgram() {
  std::vector<Core::ActivationWaiter> waiters;
  {
    Core& core = TheCore();
    std::lock_guard guard(core.lock);
    core.userAway = false;
    waiters = std::exchange(core.activationWaiters, {});
  }
  for (const Core::ActivationWaiter& waiter : waiters) {
    if (waiter.window != nullptr)
      PostMessage(waiter.window, waiter.message, 0, 0);
    else
      PostThreadMessage(waiter.thread, WM_TIMER, 0, reinterpret_cast<LPARAM>(waiter.call));
  }
}

}  // namespace platform

using namespace platform;

bool UserInAnotherProgram() {
  std::lock_guard guard(TheCore().lock);
  return TheCore().userAway;
}

bool PostWhenProgramInFront(HWND window, UINT message) { return Wait({window, message, 0, nullptr}); }

bool CallWhenProgramInFront(TIMERPROC call) { return Wait({nullptr, 0, GetCurrentThreadId(), call}); }

namespace {
thread_local bool questionsWait = false;
}  // namespace

WaitingQuestions::WaitingQuestions() : outer_(std::exchange(questionsWait, true)) {}

WaitingQuestions::~WaitingQuestions() { questionsWait = outer_; }

bool QuestionsWait() { return questionsWait; }

void AskingTheUser() {
  if (questionsWait) throw AskedWhileAway{};
}
