// The title of the result picture in the graphics window: the stress or
// ratio display's legend title, or the title of the deflected or mode
// shape with its magnification. It is the graphics frame's caption
// ("Graphics" without a result picture) and the footer of every page,
// preview, copy and file the picture is printed or written to
// (model/Drawing2D.h, DrawGraphicsTitle), so that two pictures never look
// alike on paper. Every display that starts or ends calls this.
#pragma once

void ShowResultPictureTitle();
