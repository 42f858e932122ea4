// What the Results window's displays share in the graphics window: their
// title and their keeping while a report prints.
//
// The title of the result picture: the stress or ratio display's legend
// title, or the title of the deflected or mode shape with its
// magnification. It is the graphics frame's caption ("Graphics" without a
// result picture) and the footer of every page, preview, copy and file the
// picture is printed or written to (model/Drawing2D.h, DrawGraphicsTitle),
// so that two pictures never look alike on paper. Every display that
// starts or ends calls ShowResultPictureTitle.
//
// A report of the results prints through the result tables, opening and
// closing them in turn and giving the user's table back at its end. While
// it does (KeepResultDisplays), the displays stay as the user left them:
// a table closing does not hide them, and a case, mode or section the
// report steps through does not redraw them.
#pragma once

void ShowResultPictureTitle();

class KeepResultDisplays {
 public:
  KeepResultDisplays();
  ~KeepResultDisplays();
  KeepResultDisplays(const KeepResultDisplays&) = delete;
  KeepResultDisplays& operator=(const KeepResultDisplays&) = delete;
};
bool ResultDisplaysKept();
