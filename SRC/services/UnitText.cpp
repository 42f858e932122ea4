// Per-kind parsers and formatters (see Units.h): each converts between the
// internal value and the chosen unit and applies its kind's rules for the
// special values (NumberText.h). The shared number-text buffer receives
// every result; the suffixes "E+6" and "E-6" are appended to it in place.
#include <algorithm>
#include <cmath>
#include <cfloat>
#include <cstring>
#include <string>

#include "services/Assert.h"
#include "services/General.h"
#include "services/NumberFormat.h"
#include "services/NumberText.h"
#include "services/ShownNumbers.h"
#include "services/Units.h"

namespace {

// Every result lives in the one shared buffer, so each call overwrites the text of the previous
// one. A caller keeping a text must copy it before formatting again.
const char* SetText(const std::string& text) {
  char* buffer = NumberTextBuffer();
  // Text is cut to one byte short of the buffer so the terminating NUL always fits.
  const std::size_t n = text.size() < kNumberTextBufferSize - 1 ? text.size() : kNumberTextBufferSize - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return buffer;
}

// A value in the chosen unit through a printf format; a value that became
// infinite in the unit (a huge value in a small unit) has the text of any
// value that is not finite.
const char* ShownNumber(const char* format, double shown) {
  if (!std::isfinite(shown)) return SetText(kNotFiniteText);
  return SetText(CFormat(format, shown));
}

const char* AppendText(const char* suffix) {
  char* buffer = NumberTextBuffer();
  // The suffix is added only when it and the NUL both fit; otherwise the buffer is returned
  // without it.
  if (std::strlen(buffer) + std::strlen(suffix) < kNumberTextBufferSize) std::strcat(buffer, suffix);
  return buffer;
}

// A typed value divided by the unit factor, held to the rule of a stored
// value (NumberText.h) in internal units: 1E37 typed in feet is 1.2E38
// inches and refused, 1E-37 typed in millimetres is 3.9E-39 inches and
// refused, whatever the unit let the text be; 1E-46, a float's 0, is
// refused as the float it is stored as, not taken for a zero.
int ToInternal(double typed, float factor, float& value) {
  // Cleared first, so a refused value leaves 0.0 behind.
  value = 0.0f;
  // A typed value beyond every float may still be a stored one (2.5E39 mm
  // is 9.8E37 inches); one that a float holds is divided as a float is.
  const double internal = std::fabs(typed) < static_cast<double>(FLT_MAX)
                              ? static_cast<double>(static_cast<float>(typed) / factor)
                              : typed / static_cast<double>(factor);
  // When StoredValueKeepsTyped refuses the pair, the function answers 1 and `value` keeps the 0.0
  // set above.
  if (!StoredValueKeepsTyped(typed, internal)) return 1;
  value = static_cast<float>(internal);
  return 0;
}

int ParseScaled(std::string_view text, int kind, float& value) {
  double typed = 0.0;
  // Text that is no number answers 1 with `value` at 0.0, the same as a value out of range.
  if (ParseRealText(text, typed) != 0) {
    value = 0.0f;
    return 1;
  }
  return ToInternal(typed, UnitFactor(kind), value);
}

int ParseNonNegativeScaled(std::string_view text, int kind, float& value) {
  if (ParseScaled(text, kind, value) != 0) return 1;
  // The sign is tested after division by the unit factor, on the internal value.
  return value < 0.0f ? 1 : 0;
}

// The kinds whose typed zero differs from an empty field: the raw text is
// tested for emptiness before blanks are removed, so blanks are a typed zero.
int ParseWithExplicitZero(std::string_view text, int kind, float& value, bool refuseNegative) {
  value = 0.0f;
  if (text.empty()) return 0;
  if (ParseScaled(text, kind, value) != 0) return 1;
  if (refuseNegative && value < 0.0f) return 1;
  // A typed value smaller than kZeroThreshold becomes kExplicitZero, so it stays apart from the
  // 0.0 of an empty field.
  if (std::fabs(value) < kZeroThreshold) value = kExplicitZero;
  return 0;
}

bool IsRigidText(std::string_view text) {
  std::string prepared(text);
  StripBlanksUpper(prepared);
  // Any non-empty prefix of RIGID matches once blanks are stripped and letters uppercased: " ri "
  // becomes "RI" and matches. "RIGIDLY" does not, because its substr is still "RIGID".
  return !prepared.empty() && std::string_view("RIGID").substr(0, prepared.size()) == prepared;
}

int ParseStiffnessKind(std::string_view text, int kind, float& value, bool refuseNegative) {
  if (IsRigidText(text)) {
    // The rigid marker is stored as it stands, with no unit factor applied.
    value = kRigidStiffness;
    return 0;
  }
  if (ParseScaled(text, kind, value) != 0) return 1;
  return (refuseNegative && value < 0.0f) ? 1 : 0;
}

bool LengthInInches() { return ChosenUnit(kUnitLength) == kLengthInch; }

// Degrees in one radian, 180/π.
constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

// --- Parsers ---------------------------------------------------------------------

int ParseLength(std::string_view text, float& value) {
  // Feet-and-inches has its own parser; every other length unit is a plain division by the unit
  // factor.
  if (ChosenUnit(kUnitLength) == kLengthFeetInches) return ParseFeetInches(text, value);
  return ParseScaled(text, kUnitLength, value);
}

int ParseDimension(std::string_view text, float& value) { return ParseScaled(text, kUnitDimension, value); }

int ParseNonNegativeDimension(std::string_view text, float& value) {
  return ParseNonNegativeScaled(text, kUnitDimension, value);
}

int ParseDisplacement(std::string_view text, float& value) {
  return ParseScaled(text, kUnitDisplacement, value);
}

int ParseAngle(std::string_view text, float& value) { return ParseScaled(text, kUnitAngle, value); }
int ParseForce(std::string_view text, float& value) { return ParseScaled(text, kUnitForce, value); }
int ParseMoment(std::string_view text, float& value) { return ParseScaled(text, kUnitMoment, value); }

int ParseAdditionalWeight(std::string_view text, float& value) {
  return ParseNonNegativeScaled(text, kUnitAdditionalWeight, value);
}

int ParseWeight(std::string_view text, float& value) { return ParseNonNegativeScaled(text, kUnitWeight, value); }

int ParseDensity(std::string_view text, float& value) {
  value = 0.0f;
  if (text.empty()) return 0;
  if (ParseNonNegativeScaled(text, kUnitDensity, value) != 0) return 1;
  // Only an exact 0.0 becomes kExplicitZero here, not the whole kZeroThreshold band of
  // ParseWithExplicitZero. Negatives are already refused by ParseNonNegativeScaled.
  if (value == 0.0f) value = kExplicitZero;
  return 0;
}

int ParseInsulationDensity(std::string_view text, float& value) {
  return ParseWithExplicitZero(text, kUnitInsulationDensity, value, true);
}

int ParseTemperature(std::string_view text, float& value) {
  value = 0.0f;
  if (text.empty()) return 0;
  const bool celsius = ChosenUnit(kUnitTemperature) == kTemperatureCelsius;
  double read = 0.0;
  // The negated comparison also refuses NaN, since any comparison with NaN is false.
  if (ParseRealText(text, read) != 0 || !(std::fabs(read) < static_cast<double>(FLT_MAX))) return 1;
  // In Fahrenheit the typed value is the stored one; in Celsius the rule
  // is asked of the Fahrenheit value below.
  if (!celsius && !StoredValueAcceptable(read)) return 1;
  float typed = static_cast<float>(read);
  // The near-zero test runs on the typed value before any conversion. A typed 0 C therefore
  // becomes kExplicitZero first, then about 32 F below.
  if (std::fabs(typed) < kZeroThreshold) typed = kExplicitZero;
  if (celsius) {
    // For example, 100 C gives 100 × 1.8 + 32 = 212 F, the value stored.
    float fahrenheit = typed * 1.8f + 32.0f;
    if (!StoredValueAcceptable(fahrenheit)) return 1;
    // -17.777778 C is 0 F: typed, it is the typed zero of Fahrenheit, not
    // the 0.0 of a field left empty.
    if (std::fabs(fahrenheit) < kZeroThreshold) fahrenheit = kExplicitZero;
    typed = fahrenheit;
  }
  value = typed;
  return 0;
}

int ParseThermalExpansion(std::string_view text, float& value) {
  return ParseWithExplicitZero(text, kUnitThermalExpansion, value, false);
}

int ParsePressure(std::string_view text, float& value) {
  return ParseWithExplicitZero(text, kUnitPressure, value, false);
}

int ParseStress(std::string_view text, float& value) { return ParseNonNegativeScaled(text, kUnitStress, value); }

int ParseModulus(std::string_view text, float& value) {
  value = 0.0f;
  std::string prepared(text);
  StripBlanksUpper(prepared);
  // Blanks are stripped before the empty test, so all-blank text counts as empty here, unlike the
  // kinds in ParseWithExplicitZero.
  if (prepared.empty()) return 0;
  if (ParseNonNegativeScaled(prepared, kUnitModulus, value) != 0) return 1;
  // A modulus below kZeroThreshold, a typed zero included, is refused.
  return value < kZeroThreshold ? 1 : 0;
}

// The four stiffness parsers differ only in the unit kind and in whether a negative value is
// refused.
int ParseStiffness(std::string_view text, float& value) {
  return ParseStiffnessKind(text, kUnitStiffness, value, true);
}
int ParseSignedStiffness(std::string_view text, float& value) {
  return ParseStiffnessKind(text, kUnitStiffness, value, false);
}
int ParseRotStiffness(std::string_view text, float& value) {
  return ParseStiffnessKind(text, kUnitRotStiffness, value, true);
}
int ParseSignedRotStiffness(std::string_view text, float& value) {
  return ParseStiffnessKind(text, kUnitRotStiffness, value, false);
}

int ParseArea(std::string_view text, float& value) { return ParseNonNegativeScaled(text, kUnitArea, value); }

int ParseMomentOfInertia(std::string_view text, float& value) {
  return ParseNonNegativeScaled(text, kUnitMomentOfInertia, value);
}

int ParseVelocity(std::string_view text, float& value) { return ParseNonNegativeScaled(text, kUnitVelocity, value); }

// A field parser's answer: a dialog field left as shown gives the stored
// value behind its text (ShownNumbers.h), also when that text is none the
// parser takes (the stars of a number too wide for its field).
int KeptField(int kind, int result, float& value) {
  float kept = 0.0f;
  // When TakeShownNumber answers false, the parser's result and value stand. When it answers true,
  // its value replaces the parsed one and the answer is 0, even if the parser failed.
  if (!TakeShownNumber(kind, g_EditFieldText, kept)) return result;
  value = kept;
  return 0;
}

// Each field parser runs its text parser on g_EditFieldText first, so `value` already holds the
// parsed number before KeptField decides.
int ParseFieldLength(float& value) { return KeptField(kUnitLength, ParseLength(g_EditFieldText, value), value); }
int ParseFieldDimension(float& value) { return KeptField(kUnitDimension, ParseDimension(g_EditFieldText, value), value); }
int ParseFieldNonNegativeDimension(float& value) { return KeptField(kUnitDimension, ParseNonNegativeDimension(g_EditFieldText, value), value); }
int ParseFieldDisplacement(float& value) { return KeptField(kUnitDisplacement, ParseDisplacement(g_EditFieldText, value), value); }
int ParseFieldAngle(float& value) { return KeptField(kUnitAngle, ParseAngle(g_EditFieldText, value), value); }
int ParseFieldForce(float& value) { return KeptField(kUnitForce, ParseForce(g_EditFieldText, value), value); }
int ParseFieldMoment(float& value) { return KeptField(kUnitMoment, ParseMoment(g_EditFieldText, value), value); }
int ParseFieldAdditionalWeight(float& value) { return KeptField(kUnitAdditionalWeight, ParseAdditionalWeight(g_EditFieldText, value), value); }
int ParseFieldWeight(float& value) { return KeptField(kUnitWeight, ParseWeight(g_EditFieldText, value), value); }
int ParseFieldDensity(float& value) { return KeptField(kUnitDensity, ParseDensity(g_EditFieldText, value), value); }
int ParseFieldInsulationDensity(float& value) { return KeptField(kUnitInsulationDensity, ParseInsulationDensity(g_EditFieldText, value), value); }
int ParseFieldTemperature(float& value) { return KeptField(kUnitTemperature, ParseTemperature(g_EditFieldText, value), value); }
int ParseFieldThermalExpansion(float& value) { return KeptField(kUnitThermalExpansion, ParseThermalExpansion(g_EditFieldText, value), value); }
int ParseFieldPressure(float& value) { return KeptField(kUnitPressure, ParsePressure(g_EditFieldText, value), value); }
int ParseFieldStress(float& value) { return KeptField(kUnitStress, ParseStress(g_EditFieldText, value), value); }
int ParseFieldModulus(float& value) { return KeptField(kUnitModulus, ParseModulus(g_EditFieldText, value), value); }
int ParseFieldStiffness(float& value) { return KeptField(kUnitStiffness, ParseStiffness(g_EditFieldText, value), value); }
int ParseFieldSignedStiffness(float& value) { return KeptField(kUnitStiffness, ParseSignedStiffness(g_EditFieldText, value), value); }
int ParseFieldRotStiffness(float& value) { return KeptField(kUnitRotStiffness, ParseRotStiffness(g_EditFieldText, value), value); }
int ParseFieldSignedRotStiffness(float& value) { return KeptField(kUnitRotStiffness, ParseSignedRotStiffness(g_EditFieldText, value), value); }
int ParseFieldArea(float& value) { return KeptField(kUnitArea, ParseArea(g_EditFieldText, value), value); }
int ParseFieldMomentOfInertia(float& value) { return KeptField(kUnitMomentOfInertia, ParseMomentOfInertia(g_EditFieldText, value), value); }
int ParseFieldVelocity(float& value) { return KeptField(kUnitVelocity, ParseVelocity(g_EditFieldText, value), value); }

int ParseSignedStress(std::string_view text, float& value) { return ParseScaled(text, kUnitStress, value); }
int ParseFieldSignedStress(float& value) {
  return KeptField(kUnitStress, ParseSignedStress(g_EditFieldText, value), value);
}

int ParseFieldDegrees(float& degrees) {
  float typed = 0.0f;
  // ParseReal reads the number in the chosen unit; any angle unit other than 0 is taken as
  // radians.
  int result = ParseReal(g_EditFieldText, typed);
  // Typed in radians, the degrees kept must keep the rule of a stored value.
  if (result == 0 && ChosenUnit(kUnitAngle) != 0 && !StoredValueAcceptable(typed * kDegreesPerRadian)) result = 1;
  // Typed in degrees the value is kept as typed, so that it reads back exactly.
  float read = ChosenUnit(kUnitAngle) == 0 ? typed : static_cast<float>(typed * kDegreesPerRadian);
  // Read in degrees, so 1 typed in radians is kept as about 57.29578. Kept values are looked up
  // under kShownDegrees rather than the angle kind.
  result = KeptField(kShownDegrees, result, read);
  // On a refusal `degrees` is left untouched.
  if (result == 0) degrees = read;
  return result;
}

// --- Formatters ------------------------------------------------------------------

const char* FormatLength(float value) {
  // This formatter, like most below, makes its ShownNumberNote from the kind and raw value before
  // any early return.
  const ShownNumberNote note(kUnitLength, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  const int unit = ChosenUnit(kUnitLength);
  // Formatting multiplies by the same factor that parsing divides by, so a parsed value formats
  // back in its typed unit.
  const float shown = value * UnitFactor(kUnitLength);
  switch (unit) {
    case kLengthFeetInches: return SetText(FormatFeetInches(shown));
    case kLengthMillimetre: return FormatG6(shown);
    case kLengthInch: return FormatFixedWidth(shown, 11, 4);
    default: return FormatG5(shown);
  }
}

const char* FormatComputedLength(float value) {
  const ShownNumberNote note(kUnitLength, value);
  // Only feet-and-inches differs here, rounding to the nearest shown step; every other unit gives
  // the text of FormatLength.
  if (ChosenUnit(kUnitLength) != kLengthFeetInches || !std::isfinite(value)) return FormatLength(value);
  return SetText(FormatFeetInchesNearest(value * UnitFactor(kUnitLength)));
}

const char* FormatDimension(float value) {
  const ShownNumberNote note(kUnitDimension, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  const float shown = value * UnitFactor(kUnitDimension);
  // The dimension's layout follows the length unit: inches get the fixed 11-wide, 4-decimal form
  // even though the factor comes from the dimension kind.
  return LengthInInches() ? FormatFixedWidth(shown, 11, 4) : FormatG5(shown);
}

const char* FormatDisplacement(float value) {
  const ShownNumberNote note(kUnitDisplacement, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  return ShownNumber("%.5g", value * UnitFactor(kUnitDisplacement));
}

const char* FormatDisplacementOrNone(float value) {
  const ShownNumberNote note(kUnitDisplacement, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  // The finite test comes first, so IsAbsentValue sees only finite values.
  if (IsAbsentValue(value)) return SetText("None");
  float shown = value * UnitFactor(kUnitDisplacement);
  // Magnitudes under 0.0001 become positive zero, so -0.00001 prints as 0.0000 rather than
  // -0.0000.
  if (std::fabs(shown) < 0.0001f) shown = 0.0f;
  return FormatFixedWidth(shown, 11, LengthInInches() ? 4 : 3);
}

const char* FormatAngle(float value) {
  const ShownNumberNote note(kUnitAngle, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  float shown = value * UnitFactor(kUnitAngle);
  if (std::fabs(shown) < 5.0e-6f) shown = 0.0f;
  // Angle unit 0 prints 4 decimals, the others 5. The 5e-6 cut above keeps a tiny negative from
  // printing as a negative zero.
  return FormatFixedWidth(shown, 10, ChosenUnit(kUnitAngle) == 0 ? 4 : 5);
}

const char* FormatAngleOrNone(float value) {
  const ShownNumberNote note(kUnitAngle, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  if (IsAbsentValue(value)) return SetText("None");
  return ShownNumber("%.5g", value * UnitFactor(kUnitAngle));
}

const char* FormatDegrees(float degrees) {
  const ShownNumberNote note(kShownDegrees, degrees);
  // Degrees are divided into radians before the angle factor is applied, so 90 is passed on as
  // about 1.5708.
  return FormatAngleOrNone(static_cast<float>(degrees / kDegreesPerRadian));
}

const char* FormatAngleFixedOrNone(float value) {
  const ShownNumberNote note(kUnitAngle, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  if (IsAbsentValue(value)) return SetText("None");
  return FormatAngle(value);
}

// Writes into the caller's buffer and returns the length, 10 wide with no decimals.
std::size_t ForceText(char* out, float value) { return FixedWidthText(out, value * UnitFactor(kUnitForce), 10, 0); }

const char* FormatForce(float value) {
  const ShownNumberNote note(kUnitForce, value);
  char text[kPrintedNumberSize];
  // The text is built from the returned length, so `text` needs no terminating NUL.
  return SetText(std::string(text, ForceText(text, value)));
}

const char* FormatForceTrim(float value) {
  const ShownNumberNote note(kUnitForce, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  // An exact zero prints "0" rather than a trimmed fixed form.
  if (value == 0.0f) return SetText("0");
  return FormatFixedWidthTrim(value * UnitFactor(kUnitForce), 10, 2);
}

// A moment that is not finite stays "*****" in any unit.
std::size_t MomentText(char* out, float value) {
  // The momentDecimals switch picks 2 decimals or none.
  return FixedWidthText(out, value * UnitFactor(kUnitMoment), 10, g_NumberTextSwitches.momentDecimals ? 2 : 0);
}

const char* FormatMoment(float value) {
  const ShownNumberNote note(kUnitMoment, value);
  char text[kPrintedNumberSize];
  return SetText(std::string(text, MomentText(text, value)));
}

const char* FormatMomentTrim(float value) {
  const ShownNumberNote note(kUnitMoment, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  if (value == 0.0f) return SetText("0");
  return FormatFixedWidthTrim(value * UnitFactor(kUnitMoment), 10, 2);
}

const char* FormatMomentSignificant(float value) {
  const ShownNumberNote note(kUnitMoment, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  return FormatG5(value * UnitFactor(kUnitMoment));
}

const char* FormatAdditionalWeight(float value) {
  const ShownNumberNote note(kUnitAdditionalWeight, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  // Zero additional weight shows blank, while FormatWeight below shows "0".
  if (value == 0.0f) return SetText("");
  return FormatG5(value * UnitFactor(kUnitAdditionalWeight));
}

const char* FormatWeight(float value) {
  const ShownNumberNote note(kUnitWeight, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  if (value == 0.0f) return SetText("0");
  return FormatG5(value * UnitFactor(kUnitWeight));
}

const char* FormatDensity(float value) {
  const ShownNumberNote note(kUnitDensity, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  if (value == 0.0f) return SetText("");
  // A nonzero value below kZeroThreshold prints "0.0"; an exact 0.0, the empty field, prints
  // nothing.
  if (value < kZeroThreshold) return SetText("0.0");
  const float shown = value * UnitFactor(kUnitDensity);
  // Density unit 0 prints three decimals; other units print 4 significant digits.
  return ShownNumber(ChosenUnit(kUnitDensity) == 0 ? "%.3f" : "%.4g", shown);
}

const char* FormatInsulationDensity(float value) {
  const ShownNumberNote note(kUnitInsulationDensity, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  if (value == 0.0f) return SetText("");
  if (std::fabs(value) < kZeroThreshold) return SetText("0");
  return FormatG5(value * UnitFactor(kUnitInsulationDensity));
}

const char* FormatTemperature(float value) {
  const ShownNumberNote note(kUnitTemperature, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  if (value == 0.0f) return SetText("");
  float shown = value;
  // Values are stored in Fahrenheit: 212 shows as (212 − 32) × 5 / 9 = 100 in Celsius.
  if (ChosenUnit(kUnitTemperature) == kTemperatureCelsius) shown = (value - 32.0f) * 5.0f / 9.0f;
  // The zero test comes after conversion, so a stored 32 F reads "0" in Celsius.
  if (std::fabs(shown) < kZeroThreshold) return SetText("0");
  return ShownNumber("%.4g", shown);
}

const char* FormatThermalExpansion(float value) {
  const ShownNumberNote note(kUnitThermalExpansion, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  if (value == 0.0f) return SetText("");
  if (std::fabs(value) < kZeroThreshold) return SetText("0");
  const float shown = value * UnitFactor(kUnitThermalExpansion);
  // Very small coefficients print in millionths: 6.5e-6 becomes 6.50, padded to 10, then "E-6".
  // This relies on FormatFixedWidth leaving its text in the shared buffer that AppendText extends.
  if (std::fabs(shown) < 9.9e-5f) {
    FormatFixedWidth(shown * 1.0e6f, 10, 2);
    return AppendText("E-6");
  }
  return ShownNumber("%.4g", shown);
}

const char* FormatPressure(float value) {
  const ShownNumberNote note(kUnitPressure, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  if (value == 0.0f) return SetText("");
  if (std::fabs(value) < kZeroThreshold) return SetText("0");
  const float shown = value * UnitFactor(kUnitPressure);
  if (!std::isfinite(shown)) return SetText(kNotFiniteText);
  // Decimals shrink as the integer digits grow: 150 gives log10 2.18, truncated to 2, so 0
  // decimals; 1.5 gives 2 decimals; 0.015 gives −1.82, truncated to −1, so 3 decimals. 1e5 gives
  // −3, clamped to 0.
  const int magnitudeDigits = static_cast<int>(std::trunc(std::log10(std::fabs(shown))));
  // A pressure far below any a pipe holds (an old file's 1e-20) has more
  // decimals than a text prints: it takes the exponent form at the most.
  const int decimals = std::clamp(2 - magnitudeDigits, 0, kPrintedDecimalsMax);
  return FormatFixedWidth(shown, 10, decimals);
}

const char* FormatStress(float value) {
  const ShownNumberNote note(kUnitStress, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  const float s = value * UnitFactor(kUnitStress);
  // Above 1e8 the exponent form is used. Above 1e6 the value prints in millions: 2.5e6 becomes 2.5
  // then "E+6".
  if (s > 1.0e8f) return FormatFixedWidthE(s, 10, 2);
  if (s > 1.0e6f) {
    FormatFixedWidth(s * 1.0e-6f, 10, 1);
    return AppendText("E+6");
  }
  int decimals = 0;
  // Unit 0 never prints decimals. Other units print 5.5 with 3, 50 with 2, 500 with 1. Negatives
  // count as below 10 and get 3.
  if (ChosenUnit(kUnitStress) != 0) decimals = s < 10.0f ? 3 : s < 100.0f ? 2 : s < 1000.0f ? 1 : 0;
  return FormatFixedWidth(s, 10, decimals);
}

const char* FormatModulus(float value) {
  const ShownNumberNote note(kUnitModulus, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  if (value == 0.0f) return SetText("");
  if (value < kZeroThreshold) return SetText("0");
  const float m = value * UnitFactor(kUnitModulus);
  if (m > 1.0e8f) return FormatFixedWidthE(m, 10, 2);
  if (ChosenUnit(kUnitModulus) == 0) {
    // In unit 0, values above 99,900 print in millions: 200,000 gives "0.20E+6" and 29,000,000
    // gives "29.0E+6".
    if (m > 9999000.0f || m > 99900.0f) {
      FormatFixedWidth(m * 1.0e-6f, 10, m > 9999000.0f ? 1 : 2);
      return AppendText("E+6");
    }
    // Between 1,000 and 99,900, whole numbers; at most 1,000, trimmed to 2 decimals.
    if (m > 1000.0f) return FormatFixedWidth(m, 10, 0);
    return FormatFixedWidthTrim(m, 10, 2);
  }
  // Other units switch to millions above 999,000 with three decimals: 2,000,000 gives "2.000E+6".
  if (m > 999000.0f) {
    FormatFixedWidth(m * 1.0e-6f, 10, 3);
    return AppendText("E+6");
  }
  return FormatFixedWidth(m, 10, 0);
}

namespace {

// The stiffness texts: "Rigid", exponent forms from `eLimit` on, a shorter
// exponent form above 99,999, "%.5g" below.
const char* FormatStiffnessKind(float value, int kind, float eLimit, int width, int bigDecimals,
                                int smallDecimals) {
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  // Zero is tested before the rigid marker, and the rigid marker before scaling, so the marker is
  // never multiplied by a unit factor.
  if (value == 0.0f) return SetText("0");
  if (IsRigidStiffness(value)) return SetText("Rigid");
  const float s = value * UnitFactor(kind);
  // At or above eLimit the exponent form takes bigDecimals; between 99,999 and eLimit it takes
  // smallDecimals. With the callers' numbers, 5e5 prints with 3 decimals and 2e9 with 2.
  if (s >= eLimit) return FormatFixedWidthE(s, width, bigDecimals);
  if (s > 99999.0f) return FormatFixedWidthE(s, width, smallDecimals);
  return ShownNumber("%.5g", s);
}

const char* FormatRotStiffnessKind(float value, float eLimit, int width, int bigDecimals,
                                   int smallDecimals, int fixedWidth) {
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  if (value == 0.0f) return SetText("0");
  if (IsRigidStiffness(value)) return SetText("Rigid");
  const float s = value * UnitFactor(kUnitRotStiffness);
  if (s >= eLimit) return FormatFixedWidthE(s, width, bigDecimals);
  if (s > 99999.0f) return FormatFixedWidthE(s, width, smallDecimals);
  const float magnitude = std::fabs(s);
  const float fraction = magnitude - std::floor(magnitude);
  // Two decimals show only when the fraction is between 0.005 and 0.999: 12.5 gives "12.50", while
  // 12.001 and 12.9995 print with no decimals, as 12 and 13.
  const bool showDecimals = fraction > 0.005f && fraction <= 0.999f;
  return FormatFixedWidth(s, fixedWidth, showDecimals ? 2 : 0);
}

// s scaled down to a mantissa with the given decimals and the text "E+n".
const char* ScaledWithExponent(float s, int exponent, int width, int decimals) {
  // For example, s = 3.2e7 with exponent 7 gives the mantissa 3.2 at the chosen decimals, followed
  // by "E+7".
  FormatFixedWidth(s / std::pow(10.0f, static_cast<float>(exponent)), width, decimals);
  return AppendText(CFormat("E+%d", exponent).c_str());
}

}  // namespace

const char* FormatStiffnessOrRigid(float value) {
  const ShownNumberNote note(kUnitStiffness, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  return FormatStiffnessKind(value, kUnitStiffness, 1.0e9f, 11, 2, 3);
}

const char* FormatRotStiffnessOrRigid(float value) {
  const ShownNumberNote note(kUnitRotStiffness, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  return FormatRotStiffnessKind(value, 1.0e9f, 11, 2, 3, 10);
}

const char* FormatStiffnessCompact(float value) {
  const ShownNumberNote note(kUnitStiffness, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  const float s = value * UnitFactor(kUnitStiffness);
  if (s > 1.0e10f) return FormatFixedWidthE(s, 8, 2);
  // The loop takes the highest power from 1e9 down to 1e6 that s exceeds: 4.5e7 gives exponent 7,
  // and the text "4.500E+7" after padding.
  for (int exponent = 9; exponent >= 6; --exponent)
    if (s > std::pow(10.0f, static_cast<float>(exponent))) return ScaledWithExponent(s, exponent, 8, 3);
  // From 10,000 up to 1e6, whole numbers; at most 10,000, one decimal.
  if (s > 10000.0f) return FormatFixedWidth(s, 8, 0);
  return FormatFixedWidth(s, 8, 1);
}

const char* FormatForceCompact(float value) {
  const ShownNumberNote note(kUnitForce, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  const float s = value * UnitFactor(kUnitForce);
  if (s > 1.0e10f) return FormatFixedWidthE(s, 8, 1);
  for (int exponent = 9; exponent >= 7; --exponent)
    if (s > std::pow(10.0f, static_cast<float>(exponent))) return ScaledWithExponent(s, exponent, 8, 2);
  // Here the whole-number form is 7 wide, one narrower than the other compact forms.
  if (s > 10000.0f) return FormatFixedWidth(s, 7, 0);
  return FormatFixedWidth(s, 8, 1);
}

const char* FormatArea(float value) {
  const ShownNumberNote note(kUnitArea, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  if (value == 0.0f) return SetText("");
  return FormatG6(value * UnitFactor(kUnitArea));
}

const char* FormatMomentOfInertia(float value) {
  const ShownNumberNote note(kUnitMomentOfInertia, value);
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  if (value == 0.0f) return SetText("");
  return FormatG6(value * UnitFactor(kUnitMomentOfInertia));
}

const char* FormatVelocity(float value) {
  const ShownNumberNote note(kUnitVelocity, value); return FormatG5(value * UnitFactor(kUnitVelocity)); }

// --- Spectrum ordinates ----------------------------------------------------------

int ParseSpectrumOrdinate(std::string_view text, int mode, float& value) {
  // Mode must be 0 to 4. A negative ordinate is refused before any conversion.
  QV_ASSERT(mode >= 0 && mode <= 4);
  value = 0.0f;
  double typed = 0.0;
  if (ParseRealText(text, typed) != 0 || typed < 0.0) return 1;
  // The rule of a stored value is tested on the converted ordinate, not on the typed one.
  const double stored = SpectrumOrdinateInternal(typed, mode);
  if (!StoredValueAcceptable(stored)) return 1;
  value = static_cast<float>(stored);
  return 0;
}

double SpectrumOrdinateInternal(double ordinate, int mode) {
  // 100 in mode 1 or 3 is stored as 3.937, and 1 in mode 4 as 386.4. Modes 0 and 2 are stored as
  // typed.
  if (mode == 1 || mode == 3) return ordinate * 0.03937;
  if (mode == 4) return ordinate * 386.4;
  return ordinate;
}

int ParseFieldSpectrumOrdinate(int mode, float& value) {
  return ParseSpectrumOrdinate(g_EditFieldText, mode, value);
}

// This formatter makes no ShownNumberNote. The finite test comes before the mode assertion.
const char* FormatSpectrumOrdinate(float value, int mode) {
  if (!std::isfinite(value)) return SetText(kNotFiniteText);
  QV_ASSERT(mode >= 0 && mode <= 4);
  float shown = value;
  if (mode == 4) shown /= 386.4f;
  // 25.4000508001016 is the reciprocal of 0.03937, so a stored 3.937 formats back as 100, the
  // value typed.
  if (mode == 1 || mode == 3) shown *= 25.4000508001016f;
  return FormatG6(shown);
}
