// TIME_HISTORY_DIALOG ("Time History Analysis Control", Layout > Loads >
// Time history...): the model's time history options, the time step
// (seconds, above 0), the number of time steps (2 at least, the first at
// time 0), the output interval (an empty field is 1; from 1 to one less
// than the time steps, so that there is an output step), the damping (0 to
// 99 %) and whether the results are saved; and their lines in the model
// report while the model has time history loads.
#pragma once

#include "model/UndoFiles.h"
#include "platform/Types.h"

struct TimeHistorySettings;

// The output steps of a time history: every n-th of the K time points after
// the first (at time 0), (K - 1) / n, an interval of 0 counting as 1. A run
// must have one at least, or every result of its case would be 0.
int TimeHistoryOutputSteps(const TimeHistorySettings& settings);

// 1 after OK, 0 after Cancel (or OK while results are shown). `snapshot` is
// the undo snapshot taken for the edit, dropped when nothing changed.
int TimeHistoryOptionsDialog(HWND owner, SnapshotToken snapshot);
// "Time step = ...", "Number of time steps = ...", "Output interval = ...",
// "Damping = ... (%)" on the current report road.
void PrintTimeHistoryOptions();
