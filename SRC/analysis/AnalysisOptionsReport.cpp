// The analysis options report; see AnalysisOptionsReport.h.
#include "analysis/AnalysisOptionsReport.h"

#include <cstdio>

#include "model/Model.h"
#include "printing/PrinterReport.h"
#include "printing/ReportOutput.h"
#include "records/AnalysisOptions.h"
#include "services/NameTables.h"
#include "services/ReportMode.h"
#include "services/StartupSwitches.h"
#include "services/Units.h"

namespace {

// Formats one number through a printf pattern into a 96-character buffer; snprintf cuts longer
// text short rather than writing past the buffer.
std::string Format(const char* format, double value) {
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A code with no place in the code list (negative position) gives an empty name, so the statement
// reads "Piping code = " with nothing after it.
std::string CodeName(int code) {
  const int position = CodeListPosition(code);
  return position < 0 ? std::string() : PipingCodeLongName(position);
}

// Any level outside 0 to 2 falls back to the first entry, so both -1 and 5 print "(Upset)".
const char* LevelText(int level) {
  static const char* const kLevels[3] = {"(Upset)", "(Emergency)", "(Faulted)"};
  return kLevels[level >= 0 && level <= 2 ? level : 0];
}

// These two predicates pick the label Make gives the service level; a code in neither set leaves
// the level statement empty, so it is not reported.
bool ServiceLevel10(int code) { return code == 8 || code == 15; }
bool ServiceLevel9(int code) { return code == 9 || code == 10 || code == 11 || code == 101 || code == 201; }

// An index outside the table falls back to entry 0 instead of reading past DesignFactorTable.
float DesignFactor(const AnalysisOptions& o) {
  const int index = o.DesignFactorIndex >= 0 && o.DesignFactorIndex < kDesignFactorCount ? o.DesignFactorIndex : 0;
  return DesignFactorTable[index];
}

// Option 0 gives the PD/4t form; any other value gives the area form, with the added P/2 term only
// for EN 13480.
std::string PressureFormula(const AnalysisOptions& o) {
  if (o.PressureStressOption == 0) return "PD / 4t";
  // The other codes take the formula itself, without the half-open
  // bracket of EN 13480's two-term form.
  return o.PipingCode == kCodeEn13480 ? "[Pd^2 / (D^2 - d^2)] + [P/2]" : "Pd^2 / (D^2 - d^2)";
}

// Holds one statement per option; a statement the current code does not use stays empty, and every
// printer of these statements skips empty ones.
struct Statements {
  std::string code, liberal, axial, b31j, level, designFactor, occasionalFactor;
  std::string reference, cycles, thermalLoads, thermal, modulus, hangers, bourdon, correction, pressure, peak;
  std::string cutOff, modes, missingMass, friction, vertical;
};

// The options as the code leaves them in force.
Statements Make(const AnalysisOptions& stored) {
  // Each statement is built from the ruled copy, so it shows the value the code enforces rather
  // than the one stored.
  const AnalysisOptions o = RuledOptions(stored);
  Statements s;
  const int code = o.PipingCode;
  s.code = "Piping code = " + CodeName(code);
  if (CodeAllowsLiberal(code))
    s.liberal = o.LiberalAllowable != 0 ? "Use liberal allowable stresses" : "Do not use liberal allowable stresses";
  s.axial = o.IncludeAxialForce != 0 ? "Include axial force in stress calculations"
                                     : "Do not include axial force in stress calculations";
  if (CodeAllowsB31J(code))
    s.b31j = o.UseB31J != 0 ? "Use B31J for SIFs and Flexibility Factors" : "Do not use B31J for SIFs and Flexibility Factors";
  // The letter is looked up once and used by whichever equation label the code selects.
  const char letter = ServiceLevelLetter(o.ServiceLevel);
  if (ServiceLevel10(code)) s.level = std::string("Equation 10 Level = ") + letter + " " + LevelText(o.ServiceLevel);
  if (ServiceLevel9(code)) s.level = std::string("Equation 9 Level = ") + letter + " " + LevelText(o.ServiceLevel);
  if (code == kCodeB31_8) s.designFactor = Format("Design factor F = %.2f", DesignFactor(o));
  if (code == kCodeEn13480) s.occasionalFactor = Format("Occasional load factor (k) = %.2f", o.OccasionalLoadFactor);
  s.reference = std::string("Reference temperature = ") + FormatTemperature(o.ReferenceTemperature) + " " +
                UnitLabel(kUnitTemperature);
  s.cycles = "Number of thermal cycles = " + std::to_string(o.ThermalCycles);
  s.thermalLoads = "Number of thermal loads = " + std::to_string(o.ThermalLoadCount);
  s.thermal = o.SolveThermalCase != 0 ? "Solve thermal case" : "Thermal = Operating - Sustained";
  s.modulus = o.UseColdModulus != 0 ? "Use modulus at reference temperature" : "Use temperature dependent modulus";
  s.hangers = o.IncludeHangerStiffness != 0 ? "Include hanger stiffness" : "Do not include hanger stiffness";
  s.bourdon = o.BourdonEffect != 0 ? "Include Bourdon effect" : "Do not include Bourdon effect";
  s.correction =
      o.PressureCorrection != 0 ? "Use pressure correction for bends" : "Do not use pressure correction for bends";
  s.pressure = PressureFormula(o);
  s.peak = Format("Peak pressure factor = %.2f", o.PeakPressureFactor);
  s.cutOff = "Cut off frequency = " + std::to_string(o.CutOffFrequency) + " Hz";
  s.modes = "Number of modes = " + std::to_string(o.ModeCount);
  s.missingMass =
      o.IncludeMissingMass != 0 ? "Include missing mass correction" : "Do not include missing mass correction";
  s.friction = o.FrictionInDynamics != 0 ? "Use friction in dynamic analysis" : "Do not use friction in dynamic analysis";
  s.vertical = std::string("Vertical direction = ") + (o.ZVertical != 0 ? 'Z' : 'Y');
  return s;
}

void PrintOnPrinter(const Statements& s) {
  BeginReportSection("Analysis options", 0);
  PrinterHeadingBar("Analysis Options");
  PrinterNewLine();
  PrinterHalfLine();
  // The widest group label sets the colon column x1, and the values start just past the colon and
  // its spacing at x2, so every group lines up.
  const int x1 = PrinterTextWidth("  Temperature  ");
  const int x2 = x1 + PrinterTextWidth(":  ");
  // The group name and colon print only beside the first non-empty line; a group whose lines are
  // all empty prints only the closing half line.
  auto group = [&](const std::string& name, const std::vector<std::string>& lines) {
    bool first = true;
    for (const std::string& line : lines) {
      if (line.empty()) continue;
      if (first) {
        PrinterTextAt(0, name);
        PrinterTextAt(x1, ":");
        first = false;
      }
      PrinterTextAt(x2, line);
      PrinterNewLine();
    }
    PrinterHalfLine();
  };
  group("  Code", {s.code, s.level, s.designFactor, s.occasionalFactor, s.axial, s.liberal, s.b31j});
  group("  Temperature", {s.reference, s.cycles, s.thermalLoads, s.thermal, s.modulus});
  // The prefix is added here because s.pressure holds only the formula, which the plain report
  // also prints on its own in a separate column.
  group("  Pressure", {"Pressure stress = " + s.pressure, s.peak, s.bourdon, s.correction});
  group("  Dynamics", {s.cutOff, s.modes, s.missingMass, s.friction});
  group("  Misc.", {s.hangers, s.vertical});
}

}  // namespace

// Statements come in a fixed order: code options, temperature, pressure, dynamics, then
// miscellaneous. Empty statements are dropped before returning.
std::vector<std::string> AnalysisOptionStatements(const AnalysisOptions& options, bool verification) {
  const Statements s = Make(options);
  std::vector<std::string> lines{s.code, s.liberal, s.axial, s.b31j, s.level, s.designFactor, s.occasionalFactor,
                                 s.reference, s.cycles, s.thermalLoads};
  // In verification mode the thermal-case statement is left out.
  if (!verification) lines.push_back(s.thermal);
  for (const std::string& line : {s.modulus, s.hangers, s.bourdon, s.correction, "Pressure stress = " + s.pressure,
                                  s.peak, s.cutOff, s.modes, s.missingMass, s.friction, s.vertical})
    lines.push_back(line);
  std::vector<std::string> shown;
  for (const std::string& line : lines)
    if (!line.empty()) shown.push_back(line);
  return shown;
}

void PrintAnalysisOptions() {
  const AnalysisOptions options = RuledOptions(TheModel().options);
  // When no report file is open, the options go to the printer in grouped form instead.
  if (!g_ReportFileOpen) {
    PrintOnPrinter(Make(options));
    return;
  }
  const bool verification = VerificationMode != 0;
  const Statements s = Make(options);
  // File output writes every statement as its own CSV-quoted line, with no column layout.
  if (g_ReportToFile) {
    ReportAppendLine("Options");
    ReportNewLine();
    for (const std::string& line : AnalysisOptionStatements(options, verification)) {
      // Only the Equation 9 level line gets a trailing space before quoting.
      if (line == s.level && s.level.rfind("Equation 9", 0) == 0) {
        ReportAppendLine(CsvQuoted(line + " "));
      } else {
        ReportAppendLine(CsvQuoted(line));
      }
      ReportNewLine();
    }
    return;
  }
  // When fewer than 18 lines are left on the page, a new page is started before the title is
  // written.
  if (ReportLinesLeft() < 18) ReportNewPage();
  ReportSetTitle("Options");
  ReportPutTextCentredLine("Options");
  ReportNewLine();
  ReportRule();
  for (const std::string& line : AnalysisOptionStatements(options, verification)) {
    // The statements with a value column place it at their own columns.
    if (line == s.code) {
      ReportPutText("Piping code =", 6);
      ReportPutText(CodeName(options.PipingCode), 20);
    } else if (!s.level.empty() && line == s.level) {
      // "Equation 10 Level =" is one character longer than the Equation 9 label, so its letter and
      // level text sit one column further right: columns 26 and 28 against 25 and 27.
      const bool ten = s.level.rfind("Equation 10", 0) == 0;
      ReportPutText(ten ? "Equation 10 Level =" : "Equation 9 Level =", 6);
      ReportPutText(std::string(1, ServiceLevelLetter(options.ServiceLevel)), ten ? 26 : 25);
      ReportPutText(LevelText(options.ServiceLevel), ten ? 28 : 27);
    } else if (!s.designFactor.empty() && line == s.designFactor) {
      ReportPutText("Design factor F =", 6);
      // %6.2f right-aligns the factor in six characters, for example 0.72 becomes "  0.72", so the
      // decimal points line up at column 24.
      ReportPutText(Format("%6.2f", DesignFactor(options)), 24);
    } else if (!s.occasionalFactor.empty() && line == s.occasionalFactor) {
      ReportPutText("Occasional load factor (k) = ", 6);
      ReportPutText(Format("%6.2f", options.OccasionalLoadFactor), 35);
    } else if (line.rfind("Pressure stress = ", 0) == 0) {
      ReportPutText("Pressure stress =", 6);
      ReportPutText(s.pressure, 24);
    } else {
      // Every other statement is written whole at column 6.
      ReportPutText(line, 6);
    }
    ReportNewLine();
  }
  ReportRule();
}
