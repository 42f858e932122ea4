// The result displays' title and keeping; see ResultDisplays.h.
#include "results/ResultDisplays.h"

#include <string>

#include "model/Drawing2D.h"
#include "results/ShapeDisplay.h"
#include "results/StressDisplays.h"
#include "services/Frame.h"

namespace {

// Depth of the KeepResultDisplays objects now alive. They may nest, and the displays count as kept
// until the outermost one is destroyed and the depth is back at 0.
int g_KeptDepth = 0;

}  // namespace

void ShowResultPictureTitle() {
  std::string title;
  if (StressDisplayShown()) title = StressLegendText();
  else if (RatioDisplayShown()) title = RatioLegendText();
  else title = ShapeTitle();
  SetGraphicsTitle(title);
  // The frame caption is set only once the graphics window exists. An empty title, with no result
  // picture, falls back to "Graphics".
  if (GraphicsFrame().window != nullptr) FrameSetTitle(GraphicsFrame(), title.empty() ? "Graphics" : title);
}

KeepResultDisplays::KeepResultDisplays() { ++g_KeptDepth; }
KeepResultDisplays::~KeepResultDisplays() { --g_KeptDepth; }

bool ResultDisplaysKept() { return g_KeptDepth > 0; }
