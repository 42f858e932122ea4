// The result picture's title; see PictureTitle.h.
#include "results/PictureTitle.h"

#include <string>

#include "model/Drawing2D.h"
#include "results/ShapeDisplay.h"
#include "results/StressDisplays.h"
#include "services/Frame.h"

// The stress display wins over the ratio display, which wins over the shape title. An empty title
// leaves the frame captioned "Graphics".
void ShowResultPictureTitle() {
  std::string title;
  if (StressDisplayShown()) title = StressLegendText();
  else if (RatioDisplayShown()) title = RatioLegendText();
  else title = ShapeTitle();
  SetGraphicsTitle(title);
  if (GraphicsFrame().window != nullptr) FrameSetTitle(GraphicsFrame(), title.empty() ? "Graphics" : title);
}
