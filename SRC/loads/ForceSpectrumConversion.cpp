// The time function to force spectrum conversion; see
// ForceSpectrumConversion.h. Read OscillatorPeak first: one step of the
// exact solution per h, the N terms of the step's end carried to the next.
#include "loads/ForceSpectrumConversion.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "services/Assert.h"
#include "services/NumberFormat.h"
#include "services/NumberText.h"

namespace {

// The load at increasing times, found by walking the points once.
class LoadCursor {
 public:
  explicit LoadCursor(const std::vector<FloatPair>& points) : points_(points) {}
  double At(double t) {
    if (points_.empty()) return 0.0;
    if (t <= points_.front().x) return points_.front().y;
    if (t >= points_.back().x) return points_.back().y;
    while (points_[next_].x < t) ++next_;
    const FloatPair& low = points_[next_ - 1];
    const FloatPair& high = points_[next_];
    const double fraction = (t - low.x) / (static_cast<double>(high.x) - low.x);
    return low.y + fraction * (static_cast<double>(high.y) - low.y);
  }

 private:
  const std::vector<FloatPair>& points_;
  std::size_t next_ = 1;
};

// sin and cos of wd t at t = k h, k = 0, 1, 2 ...: turned by the step's
// angle and made exact again now and then, so that rounding cannot build up.
class StepAngle {
 public:
  StepAngle(double wd, double h) : wd_(wd), h_(h), stepSin_(std::sin(wd * h)), stepCos_(std::cos(wd * h)) {}
  void Advance() {
    ++k_;
    if (k_ % kResync == 0) {
      sin_ = std::sin(wd_ * h_ * static_cast<double>(k_));
      cos_ = std::cos(wd_ * h_ * static_cast<double>(k_));
      return;
    }
    const double s = sin_ * stepCos_ + cos_ * stepSin_;
    cos_ = cos_ * stepCos_ - sin_ * stepSin_;
    sin_ = s;
  }
  double Sin() const { return sin_; }
  double Cos() const { return cos_; }

 private:
  static constexpr long kResync = 1024;
  double wd_, h_, stepSin_, stepCos_;
  double sin_ = 0.0, cos_ = 1.0;
  long k_ = 0;
};

// The steps of one frequency: from t = 0 while t <= T + 1/f.
double StepsAt(double duration, double frequency) {
  return std::floor((duration + 1.0 / frequency) / kConversionStep + 1.0e-9) + 1.0;
}

double Duration(const std::vector<FloatPair>& points) {
  return points.empty() ? 0.0 : static_cast<double>(points.back().x);
}

// Steps between two askings of the poll: about a millisecond.
constexpr std::int64_t kPollSteps = 1 << 16;

// The peak, or nothing when `poll` answered false (it hears the share of
// the steps done).
std::optional<double> Peak(const std::vector<FloatPair>& points, double frequency, double dampingRatio,
                           const std::function<bool(double share)>& poll) {
  const double h = kConversionStep;
  const double zeta = dampingRatio;
  const double omega = 2.0 * std::numbers::pi * frequency;
  const double a = zeta * omega;
  const double root = std::sqrt(1.0 - zeta * zeta);
  const double wd = omega * root;
  const double k1 = 1.0 - 2.0 * zeta * zeta;  // 1 - 2 zeta^2
  const double k2 = 2.0 * zeta * root;        // 2 zeta sqrt(1 - zeta^2)
  const double E = std::exp(-a * h);
  const double total = StepsAt(Duration(points), frequency);
  QV_ASSERT(total <= kMostConversionSteps);
  const auto steps = static_cast<std::int64_t>(total);

  LoadCursor load(points);
  StepAngle angle(wd, h);
  double N1 = k1, N2 = k2, N3 = a, N4 = -wd;  // at t = 0
  double U = 0.0, V = 0.0, peak = 0.0;
  double F0 = load.At(0.0);
  for (std::int64_t k = 0; k < steps; ++k) {
    if (poll && k != 0 && k % kPollSteps == 0 && !poll(static_cast<double>(k) / total)) return std::nullopt;
    const double t = static_cast<double>(k) * h;
    const double t1 = static_cast<double>(k + 1) * h;
    const double F1 = load.At(t1);
    const double s = (F1 - F0) / h;  // the load line c + s tau over the step
    const double c = F0 - s * t;
    angle.Advance();
    const double sin1 = angle.Sin(), cos1 = angle.Cos();
    const double p = a * t1 + k1, q = wd * t1 - k2;
    const double N1next = p * cos1 + q * sin1;
    const double N2next = p * sin1 - q * cos1;
    const double N3next = wd * sin1 + a * cos1;
    const double N4next = a * sin1 - wd * cos1;
    U = E * U + (c * (N3next - E * N3) + s * (N1next - E * N1)) / wd;
    V = E * V + (c * (N4next - E * N4) + s * (N2next - E * N2)) / wd;
    peak = std::max(peak, std::fabs(U * sin1 - V * cos1));
    N1 = N1next;
    N2 = N2next;
    N3 = N3next;
    N4 = N4next;
    F0 = F1;
  }
  return peak;
}

}  // namespace

double ConversionSteps(const std::vector<FloatPair>& points, double maximumFrequency, int frequencies) {
  double steps = 0.0;
  for (int k = 1; k <= frequencies; ++k) steps += StepsAt(Duration(points), maximumFrequency / frequencies * k);
  return steps;
}

std::string ConversionRefusal(const std::vector<FloatPair>& points, double maximumFrequency, int frequencies) {
  const double steps = ConversionSteps(points, maximumFrequency, frequencies);
  if (steps <= kMostConversionSteps) return {};
  return CFormat("The conversion would take %.3G steps of %g s, more than the %.0E it may take:\n"
                 "each of the %d frequencies takes the time function's %.6g s and one period of its own (%.6g s at "
                 "the lowest).\nGive a higher maximum frequency, fewer frequencies or a shorter time function.",
                 steps, kConversionStep, kMostConversionSteps, frequencies, Duration(points),
                 frequencies / maximumFrequency);
}

std::vector<FloatPair> ConvertTimeFunction(const std::vector<FloatPair>& points, double maximumFrequency,
                                           int frequencies, double dampingPercent,
                                           const std::function<bool(double done)>& progress) {
  std::vector<FloatPair> spectrum{{kExplicitZero, kExplicitZero}};
  const double step = maximumFrequency / frequencies;
  for (int k = 1; k <= frequencies; ++k) {
    const double frequency = step * k;
    std::function<bool(double)> poll;
    if (progress) poll = [&progress, k](double share) { return progress(k - 1 + share); };
    const std::optional<double> found = Peak(points, frequency, dampingPercent / 100.0, poll);
    if (!found) return {};
    const auto peak = static_cast<float>(*found);
    spectrum.push_back({static_cast<float>(frequency), peak == 0.0f ? kExplicitZero : peak});
    if (progress && !progress(k)) return {};
  }
  return spectrum;
}

std::vector<FloatPair> ReliefValvePulse(float force, float openingTime, float duration, float closingTime) {
  return {{kExplicitZero, kExplicitZero},
          {openingTime, force},
          {openingTime + duration, force},
          {openingTime + duration + closingTime, kExplicitZero}};
}
