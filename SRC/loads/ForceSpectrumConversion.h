// Converting a time function into a force spectrum: for each of n
// frequencies f = k fmax / n the peak response R(f) = omega^2 x of a damped
// single-degree-of-freedom oscillator x'' + 2 zeta omega x' + omega^2 x =
// F(t), at rest at t = 0, loaded by the time function F (its first value
// before its first point, its last after its last, linear between). The
// spectrum is (1.0e-36, 1.0e-36) followed by the n points (f, R(f)); a peak
// of 0 is kept as 1.0e-36.
//
// The response is integrated exactly for a load linear within each step of
// h = 0.0001 s (the Duhamel integral of each linear piece, carried as the
// two amplitudes U and V of R = U sin(wd t) - V cos(wd t)). It is followed
// one period 1/f past the end of the function, the load held at its last
// value, so that the peak a short pulse leaves after it ends is found.
// A conversion costs n (T + 1/f) / h steps; one of more than
// kMostConversionSteps is refused before it starts (ConversionRefusal), as
// it would keep the program busy for minutes or days.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/BinaryFile.h"

inline constexpr double kConversionStep = 1.0e-4;  // seconds
// About ten seconds of work.
inline constexpr double kMostConversionSteps = 1.0e9;

// The steps converting `points` takes: the sum over the frequencies f of
// (T + 1/f) / h + 1, T the time of the last point.
double ConversionSteps(const std::vector<FloatPair>& points, double maximumFrequency, int frequencies);
// Empty when the conversion takes no more than kMostConversionSteps; else
// the message that refuses it, with what the steps come of.
std::string ConversionRefusal(const std::vector<FloatPair>& points, double maximumFrequency, int frequencies);

// The spectrum of `points` at `frequencies` frequencies up to
// `maximumFrequency` (Hz) with `dampingPercent` (0 to 99), a conversion
// ConversionRefusal does not refuse. `progress`, when given, hears how far
// it is, in frequencies done, after each frequency and every 65536 steps
// within one (a share of it after the whole ones); its false stops the
// conversion, which then returns no point.
std::vector<FloatPair> ConvertTimeFunction(const std::vector<FloatPair>& points, double maximumFrequency,
                                           int frequencies, double dampingPercent,
                                           const std::function<bool(double done)>& progress = {});

// The relief valve pulse of a reaction force F: (1.0e-36, 1.0e-36),
// (t_open, F), (t_open + duration, F), (t_open + duration + t_close,
// 1.0e-36).
std::vector<FloatPair> ReliefValvePulse(float force, float openingTime, float duration, float closingTime);
