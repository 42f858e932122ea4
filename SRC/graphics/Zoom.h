// Zoom and fit: the operations that change the graphics window's view window
// (ViewWindow, GraphicsScale and ViewExtents of Drawing2D.h) as a whole: fit
// the whole model ("Zoom All"), zoom in and out by steps or continuously
// while a toolbar button is held, zoom to a rubber band, and the fixed view
// of the first-run sample model. They run on the graphics thread; from any
// other thread FitViewToModel and RedrawAll are posted to it.
//
// Limits: zooming in stops when the view window is 2.5 % of the model's
// width (a model narrower than 2 units counts as 2 units wide, as a fit
// takes it), zooming out when the window passes the model extents by 0.9
// of their width on every side; a fit never divides by an empty model (its
// extents are at least 2 by 2 units) nor by a tiny window (at least 200 by
// 150 pixels count).
#pragma once

#include <array>
#include <vector>

void FitViewToModel();
// Fits the whole model and redraws (Zoom All).
void RedrawAll();
bool CanZoomIn();
bool CanZoomOut();
// 1.02 for a fine step, else 1.05.
float ZoomStep(bool fine);
void ZoomIn(bool fine);
void ZoomOut(bool fine);
// While the toolbar button 133 (135) is held; the graphics window stops
// them when the button is released or the pointer leaves it.
void ZoomInContinuous();
void ZoomOutContinuous();
void StopContinuousZoom();
// The rubber band's corners (pixels of the painting window) were set with
// SetRubberBand.
void SetRubberBand(int x0, int y0, int x1, int y1);
void ZoomToRubberBand();
void ShowSampleModelView();
// "Recover Graphics": fits again until the model's right edge stays put.
void RecoverGraphics();

// Whether the view is the program's own fit of the whole model: the fit a
// model opened or made without a view of its own comes up in, Zoom All and
// the views along a direction (the toolbar's and the Viewpoint dialog's)
// leave, or one the previous view brings back. Zooming, a rubber band,
// panning, centring and turning make it the user's view instead. The view
// saved with a model keeps which it is (GraphicsSettings.h: the program's
// fit is saved as "fit the model"). Graphics thread.
bool ViewIsModelFit();
void SetViewIsModelFit(bool fit);
// The view set by the user from now on (every road that zooms, pans,
// centres or turns it calls this).
void ViewSetByUser();

// The places (model coordinates) of the drawn model's nodes, sorted: what
// an edit's model is compared with to tell its new part.
using NodePlaces = std::vector<std::array<float, 3>>;
NodePlaces DrawnNodePlaces();
// The view after an edit's model was taken up and projected, `before` the
// places of the model it replaced. While the view is the program's own fit
// the model is fitted whole again, as Zoom All fits it, whether it grew,
// shrank or was undone; a view the user set is kept unless the model's new
// part (its nodes at places the old model had none, with their rows)
// leaves it, which then comes into view (EnsureRectInView).
void FollowEditedModel(const NodePlaces& before);
// The view fitted to the whole model again when the program's own fit is
// shown (a model changed, the window's size changed); nothing for a view
// the user set. True when it fitted.
bool RefitModelFit();
