// Scrolling the painting window: the scroll domain (the model's extents
// widened by 0.9 of their size on each side, and further to hold the view
// window), 16000 scroll units across it, panning by line, page and thumb,
// and turning the model instead while turn mode is on (3 degrees a step).
#include <algorithm>
#include <cmath>

#include "graphics/GraphicsWindow.h"
#include "graphics/Highlight.h"
#include "graphics/ViewTurns.h"
#include "graphics/Zoom.h"
#include "model/Drawing2D.h"
#include "model/GraphicsState.h"
#include "platform/Controls.h"
#include "platform/Paint.h"
#include "services/ViewRequests.h"

namespace {

// Keeps the painting window's scroll bars and ViewWindow in step through the shared g_Scroll
// state. UpdateScrollRanges builds the domain from ViewExtents and the pixel size, pulls the view
// inside it and sets both bars, or the turn bars in turn mode. OnScroll takes bar messages and the
// arrow keys: in pan mode line and page steps move the position and the view is derived from it,
// while a thumb drag moves the view by whole pixels and shifts the window's pixels. In turn mode
// each message turns the view a fixed number of steps.
constexpr int kScrollRange = 16000;
// The turn bars run 0 to 180 with a page of 60 and stand at 60; only the direction of a thumb move
// is used.
constexpr int kTurnRange = 180;
constexpr int kTurnPage = 60;
constexpr int kTurnPosition = 60;

int Truncate(float value) {
  // Infinite or NaN values give 0 and others are clamped to ±1e9 before the cast, keeping it
  // within int's range.
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(value, -1.0e9f, 1.0e9f));
}

enum class Snap { None, Start, End };

// One bar over a domain of the given size: its factor, page, maximum and
// position for a view of `view` units standing `offset` into the domain; at
// or past either end the position is clamped and the view must follow.
Snap ScrollAxis(float domain, float view, float offset, float& factor, int& page, int& maximum, int& position) {
  // factor is scroll units per model unit. Example: domain 100, view 25, offset 30 give factor
  // 160, page 4000, maximum 12000, position 4800; offset 80 gives 12800, clamped to 12000 with
  // Snap::End.
  factor = kScrollRange / domain;
  page = Truncate(view * factor);
  maximum = kScrollRange - page;
  position = Truncate(offset * factor);
  if (position >= maximum) {
    position = maximum;
    return Snap::End;
  }
  if (position <= 0) {
    position = 0;
    return Snap::Start;
  }
  return Snap::None;
}

void SetBar(int bar, int minimum, int maximum, int page, int position) {
  HWND painting = PaintingWindowHandle();
  if (painting == nullptr) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = minimum;
  info.nMax = maximum;
  // nPage is unsigned, so a negative page is sent as 0; TRUE redraws the bar.
  info.nPage = static_cast<UINT>(std::max(page, 0));
  info.nPos = position;
  SetScrollInfo(painting, bar, &info, TRUE);
}

void SetBarPosition(bool vertical, int position) {
  if (HWND painting = PaintingWindowHandle()) SetScrollPos(painting, vertical ? SB_VERT : SB_HORZ, position, TRUE);
}

// The view window from the bar's position.
void ViewFromPosition(bool vertical) {
  // The inverse of ScrollAxis with the view's size kept: domainLeft -50, positionX 4800 and
  // factorX 160 put left at -20. The vertical position counts down from domainTop.
  ScrollState& s = g_Scroll;
  if (vertical) {
    const float h = ViewWindow.top - ViewWindow.bottom;
    ViewWindow.top = s.domainTop - s.positionY / s.factorY;
    ViewWindow.bottom = ViewWindow.top - h;
  } else {
    const float w = ViewWindow.right - ViewWindow.left;
    ViewWindow.left = s.domainLeft + s.positionX / s.factorX;
    ViewWindow.right = ViewWindow.left + w;
  }
}

void Repaint() {
  if (g_RenderedMode) {
    RequestGraphicsRedraw();
  } else {
    InvalidatePicture(true);
  }
  DrawHighlight();
}

// Line and page steps: the new position clamped, the view moved there.
void StepTo(bool vertical, int position) {
  ScrollState& s = g_Scroll;
  int& current = vertical ? s.positionY : s.positionX;
  const int maximum = vertical ? s.maximumY : s.maximumX;
  // max(maximum, 0) keeps the clamp valid when the page is larger than the range and maximum is
  // negative.
  const int moved = std::clamp(position, 0, std::max(maximum, 0));
  // Only a real move marks the view as set by the user.
  if (moved != current) ViewSetByUser();
  current = moved;
  HideHighlightForRepaint();
  ViewFromPosition(vertical);
  SetBarPosition(vertical, current);
  Repaint();
}

// Dragging the thumb scrolls the pixels there are and draws the strip that
// was uncovered.
void TrackThumb(bool vertical, int position) {
  ScrollState& s = g_Scroll;
  const int bar = vertical ? 1 : 0;
  if (g_RenderedMode) {
    // The bar that turned rendering off is recorded, so only EndThumb of the same bar turns it
    // back on.
    g_RenderOffForScroll[bar] = true;
    SetRenderModeOffNow();
  }
  HideHighlightForRepaint();
  g_ThumbTracking = true;
  int& current = vertical ? s.positionY : s.positionX;
  const int maximum = vertical ? s.maximumY : s.maximumX;
  // At either end of the range the view and position stay as they are.
  if (position <= 0 || position >= maximum) return;
  const float factor = vertical ? s.factorY : s.factorX;
  // The move in whole pixels: current 4800, thumb 4960, factor 160, scale 10 give (4800 - 4960) *
  // 10 / 160 = -10 px, which is one model unit.
  const int shift = Truncate((current - position) * GraphicsScale / factor);
  if (shift == 0) return;
  const float move = shift / GraphicsScale;
  ViewSetByUser();
  HWND painting = PaintingWindowHandle();
  if (vertical) {
    ViewWindow.top += move;
    ViewWindow.bottom += move;
    // Recomputed from the moved view and rounded, not taken from the thumb, so the position
    // matches the whole-pixel shift.
    current = Truncate((s.domainTop - ViewWindow.top) * factor + 0.5f);
    if (painting != nullptr) ScrollWindow(painting, 0, shift, nullptr, nullptr);
  } else {
    // A negative shift, thumb dragged right, raises left: the view moves right while ScrollWindow
    // moves the pixels left.
    ViewWindow.left -= move;
    ViewWindow.right -= move;
    current = Truncate((ViewWindow.left - s.domainLeft) * factor + 0.5f);
    if (painting != nullptr) ScrollWindow(painting, shift, 0, nullptr, nullptr);
  }
  SetBarPosition(vertical, current);
  // Paints the strip ScrollWindow uncovered at once, during the drag.
  if (painting != nullptr) UpdateWindow(painting);
}

void EndThumb(bool vertical) {
  g_ThumbTracking = false;
  DrawHighlight();
  bool& renderOff = g_RenderOffForScroll[vertical ? 1 : 0];
  if (!renderOff) return;
  renderOff = false;
  SetRenderModeOnNow();
}

void Turn(bool vertical, int steps) {
  if (vertical)
    RotateViewAboutAcross(steps);
  else
    RotateViewAboutUp(steps);
}

void OnTurnScroll(bool vertical, int code, int thumb) {
  int& last = vertical ? g_Scroll.turnY : g_Scroll.turnX;
  switch (code) {
    case SB_LINEUP: Turn(vertical, 1); return;
    case SB_LINEDOWN: Turn(vertical, -1); return;
    case SB_PAGEUP: Turn(vertical, 2); return;
    case SB_PAGEDOWN: Turn(vertical, -2); return;
    case SB_THUMBTRACK:
      // Each thumb message turns one step whatever the distance: -1 towards a larger position, +1
      // otherwise, compared with the last thumb position.
      Turn(vertical, thumb > last ? -1 : 1);
      last = thumb;
      return;
    default: return;
  }
}

void OnPanScroll(bool vertical, int code, int thumb) {
  ScrollState& s = g_Scroll;
  const int position = vertical ? s.positionY : s.positionX;
  const int maximum = vertical ? s.maximumY : s.maximumX;
  const int line = vertical ? s.lineY : s.lineX;
  const int page = vertical ? s.pageY : s.pageX;
  switch (code) {
    case SB_LINEUP:
      if (position > 0) StepTo(vertical, position - line);
      return;
    case SB_LINEDOWN:
      if (position < maximum) StepTo(vertical, position + line);
      return;
    case SB_PAGEUP:
      // Page steps move half a page; StepTo clamps any overshoot.
      if (position > 0) StepTo(vertical, position - page / 2);
      return;
    case SB_PAGEDOWN:
      if (position < maximum) StepTo(vertical, position + page / 2);
      return;
    case SB_THUMBTRACK: TrackThumb(vertical, thumb); return;
    case SB_THUMBPOSITION: EndThumb(vertical); return;
    default: return;
  }
}

}  // namespace

void UpdateScrollRanges() {
  // Nothing is done before the painting area has a size.
  if (ViewWidthPx <= 0 || ViewHeightPx <= 0) return;
  ScrollState& s = g_Scroll;
  const float w = ViewWidthPx / GraphicsScale, h = ViewHeightPx / GraphicsScale;
  const float ew = ViewExtents.xmax - ViewExtents.xmin, eh = ViewExtents.ymax - ViewExtents.ymin;
  // The domain adds 0.9 of the extents on each side: extents 10 units wide give a domain 28 wide.
  s.domainLeft = ViewExtents.xmin - 0.9f * ew;
  s.domainRight = ViewExtents.xmax + 0.9f * ew;
  s.domainBottom = ViewExtents.ymin - 0.9f * eh;
  s.domainTop = ViewExtents.ymax + 0.9f * eh;
  // right and top are set from left and bottom so the view matches the pixel size; the domain then
  // grows to contain it.
  ViewWindow.right = ViewWindow.left + w;
  ViewWindow.top = ViewWindow.bottom + h;
  s.domainLeft = std::min(s.domainLeft, ViewWindow.left);
  s.domainRight = std::max(s.domainRight, ViewWindow.right);
  s.domainBottom = std::min(s.domainBottom, ViewWindow.bottom);
  s.domainTop = std::max(s.domainTop, ViewWindow.top);
  // An empty or NaN domain leaves the bars as they were.
  if (!(s.domainRight > s.domainLeft) || !(s.domainTop > s.domainBottom)) return;

  switch (ScrollAxis(s.domainRight - s.domainLeft, w, ViewWindow.left - s.domainLeft, s.factorX, s.pageX,
                     s.maximumX, s.positionX)) {
    case Snap::End: ViewWindow.left = s.domainRight - w; break;
    case Snap::Start: ViewWindow.left = s.domainLeft; break;
    case Snap::None: break;
  }
  ViewWindow.right = ViewWindow.left + w;
  // A line step is never less than 50 scroll units.
  s.lineX = std::max(s.pageX / 40, 50);
  // The vertical position counts from the top.
  switch (ScrollAxis(s.domainTop - s.domainBottom, h, s.domainTop - ViewWindow.top, s.factorY, s.pageY, s.maximumY,
                     s.positionY)) {
    case Snap::End: ViewWindow.top = s.domainBottom + h; break;
    case Snap::Start: ViewWindow.top = s.domainTop; break;
    case Snap::None: break;
  }
  ViewWindow.bottom = ViewWindow.top - h;
  s.lineY = std::max(ViewHeightPx / 25, 50);

  // The pan state is still computed, but the bars show the turn range.
  if (g_TurnMode) return SetTurnScrollBars();
  SetBar(SB_HORZ, 0, kScrollRange, s.pageX, s.positionX);
  SetBar(SB_VERT, 0, kScrollRange, s.pageY, s.positionY);
}

void SetTurnScrollBars() {
  // Both last-thumb values start at the bars' position, so the first drag is compared with it.
  g_Scroll.turnX = g_Scroll.turnY = kTurnPosition;
  SetBar(SB_HORZ, 0, kTurnRange, kTurnPage, kTurnPosition);
  SetBar(SB_VERT, 0, kTurnRange, kTurnPage, kTurnPosition);
}

void OnScroll(bool vertical, int code, int thumb) {
  DisarmCenterCursor();
  if (g_TurnMode)
    OnTurnScroll(vertical, code, thumb);
  else
    OnPanScroll(vertical, code, thumb);
}
