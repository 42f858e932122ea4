// The reset view, the previous view, the views along the axes and the
// saved view set (see ViewCommands.h).
#include "graphics/ViewCommands.h"
#include "graphics/ViewExtents.h"

#include <utility>

#include "graphics/GraphicsWindow.h"
#include "graphics/Highlight.h"
#include "graphics/Zoom.h"
#include "model/Drawing2D.h"
#include "model/DrawingColours.h"
#include "model/GlSolids.h"
#include "model/GraphicsState.h"
#include "model/Model.h"
#include "model/ViewProjection.h"
#include "services/ViewRequests.h"

namespace {

// Keeps one previous view, a copy of viewpoint, window, extents, scale and fit flag, which callers
// save before changing the view and which SwapWithPreviousView exchanges with the current one; a
// scale of 0 marks it absent, and the reset view and FollowVerticalAxis clear it that way. The
// axis views reproject the model, fit the window and rebuild the scroll ranges in turn. A separate
// saved set of view values is copied out around printing and exports and written back afterwards,
// with the colours and extents rebuilt.
struct SavedView {
  Vec3 viewpoint{1.0f, 1.0f, 1.0f};
  ViewLimits window{-12.0f, 12.0f, -12.0f, 12.0f};
  Rect2 extents{-6.0f, -6.0f, 6.0f, 6.0f};
  float scale = 0.0f;  // 0: there is no previous view
  bool modelFit = true;  // the program's own fit of the model, not a view the user set
};

// Starts as a default SavedView, whose scale of 0 means there is no previous view.
SavedView g_Previous;

SavedView CurrentView() { return SavedView{Viewpoint, ViewWindow, ViewExtents, GraphicsScale, ViewIsModelFit()}; }

}  // namespace

void ResetViewWindow() {
  ViewWindow = ViewLimits{-12.0f, 12.0f, -12.0f, 12.0f};
  ViewExtents = Rect2{-6.0f, -6.0f, 6.0f, 6.0f};
  g_TurnMode = false;
  g_FreezeView = false;
  g_Scroll = ScrollState{};
  g_Previous = SavedView{};
  SetViewIsModelFit(true);
  if (CenterCursorArmed()) DisarmCenterCursor();
  // The 24-unit-wide window fills the width: 480 px give 20 px per unit; before the width is known
  // the scale is 1.
  SetGraphicsScale(ViewWidthPx > 0 ? static_cast<float>(ViewWidthPx) / 24.0f : 1.0f);
  SetViewDirection(1.0f, 1.0f, 1.0f);
  EnableToolbarButtonBoth(kZoomInButton, true);
  EnableToolbarButtonBoth(kZoomOutButton, true);
  PressToolbarButton(kTurnCommand, false);
}

void SaveViewAsPrevious() { g_Previous = CurrentView(); }

bool PreviousViewExists() { return g_Previous.scale != 0.0f; }

void SwapWithPreviousView() {
  if (!PreviousViewExists()) return;
  // std::exchange stores the current view as the previous one, so a second call swaps back.
  SavedView previous = std::exchange(g_Previous, CurrentView());
  ViewWindow = previous.window;
  ViewExtents = previous.extents;
  SetGraphicsScale(previous.scale);
  SetViewIsModelFit(previous.modelFit);
  SaveHighlight();
  SetViewDirection(previous.viewpoint[0], previous.viewpoint[1], previous.viewpoint[2]);
  // The model is projected for the restored direction before the extents are computed from it.
  ProjectModelToView();
  ComputeViewExtents();
  // The program's fit comes back as the whole model's, which an edit since
  // may have changed.
  RefitModelFit();
  UpdateScrollRanges();
  RequestGraphicsRedraw();
  RestoreSavedHighlight();
}

void ViewAlongDirection(float x, float y, float z) {
  // An exact comparison: the same direction changes nothing, not even the previous view.
  if (Viewpoint == Vec3{x, y, z}) return;
  SaveViewAsPrevious();
  SaveHighlight();
  SetViewDirection(x, y, z);
  ProjectModelToView();
  FitViewToModel();
  // The user chose the direction; the window is the program's fit.
  SetViewIsModelFit(true);
  UpdateScrollRanges();
  RequestGraphicsRedraw();
  RestoreSavedHighlight();
}

void FollowVerticalAxis() {
  if (ViewUpFitsVerticalAxis()) return;
  g_Previous = SavedView{};
  const Vec3 direction = StoredViewDirection(TheModel().graphics);
  SetViewDirection(direction[0], direction[1], direction[2]);
  ProjectModelToView();
  FitViewToModel();
  SetViewIsModelFit(true);
  UpdateScrollRanges();
}

Vec3 PreviousViewpoint() { return g_Previous.viewpoint; }

namespace {

struct SavedViewSettings {
  float scale = 1.0f;
  int widthPx = 0, heightPx = 0;
  int markSizePx = 4;
  float arrowHeadLength = 0.0f, arrowHeadWidth = 0.0f, arrowLength = 0.0f;
  ViewLimits window{};
  ViewLimits paintArea{};
  float labelOffsetX = 0.0f, labelOffsetY = 0.0f;
  float labelSampleWidth = 0.0f, labelSampleHeight = 0.0f;
  bool whiteBackground = true;
  int renderQuality = 1;
};

SavedViewSettings g_SavedSettings;

}  // namespace

void SaveViewSettings() {
  // Aggregate initialisation follows the declared field order, so a new field must take the same
  // place in the struct and here.
  g_SavedSettings = SavedViewSettings{GraphicsScale,    ViewWidthPx,       ViewHeightPx,     MarkSizePx,
                                      ArrowHeadLength,  ArrowHeadWidth,    ArrowLength,      ViewWindow,
                                      PaintArea,        LabelOffsetX,      LabelOffsetY,     LabelSampleWidth,
                                      LabelSampleHeight, WhiteBackground(), RenderQuality()};
}

void RestoreViewSettings() {
  const SavedViewSettings& saved = g_SavedSettings;
  ViewWidthPx = saved.widthPx;
  ViewHeightPx = saved.heightPx;
  MarkSizePx = saved.markSizePx;
  ArrowHeadLength = saved.arrowHeadLength;
  ArrowHeadWidth = saved.arrowHeadWidth;
  ArrowLength = saved.arrowLength;
  ViewWindow = saved.window;
  PaintArea = saved.paintArea;
  // The background flag is set before SetBackgroundColours rebuilds the colours, and the extents
  // are computed last from the restored window and scale.
  SetWhiteBackground(saved.whiteBackground);
  SetRenderQuality(saved.renderQuality);
  SetGraphicsScale(saved.scale);
  LabelOffsetX = saved.labelOffsetX;
  LabelOffsetY = saved.labelOffsetY;
  LabelSampleWidth = saved.labelSampleWidth;
  LabelSampleHeight = saved.labelSampleHeight;
  SetBackgroundColours();
  ComputeViewExtents();
}

// The scale, extents and other saved values stay as they are.
void ApplyViewWindow() { ViewWindow = g_SavedSettings.window; }
