// The analysis options: start-up values, the model-file fields of old and
// current versions against bytes laid out by hand, piping-code renumbering,
// damaged sections, and the registry subkey "Options".
#include "records/AnalysisOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "services/BinaryFile.h"
#include "services/Settings.h"
#include "services/Units.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Joins the name onto the folder in the TMPDIR environment variable, so every test file lands in
// that folder.
std::string TempPath(const char* name) { return std::string(std::getenv("TMPDIR")) + "/" + name; }

// Adds the bytes in the order given. Version502Section and Version900Section build a field's raw
// bytes with it, including each float's four bytes low byte first.
void Append(Bytes& bytes, std::initializer_list<std::uint8_t> more) { bytes.insert(bytes.end(), more); }

// Writes the value little-endian, low byte first. For example, 7000 = 0x1B58 becomes 0x58, 0x1B,
// 0, 0, the order the file fields use.
void AppendInt(Bytes& bytes, std::uint32_t value) {
  Append(bytes, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                 static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  // The ofstream is a temporary, so it is closed and flushed at the end of this statement, before
  // any reader opens the path.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // istreambuf_iterator copies every byte unformatted, whitespace included, so the result can be
  // compared with a hand-built Bytes.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads fields 1 to 25 of a file of `version` made of `bytes`; returns the
// thrown message, or the empty text.
std::string ReadFrom(const Bytes& bytes, int version, AnalysisOptions& options) {
  const std::string path = TempPath("options.bin");
  WriteBytes(path, bytes);
  BinaryFile file;
  // An open failure comes back as "not opened", so the caller sees it as a wrong message rather
  // than as a crash.
  if (!BinaryFileOpenRead(file, path)) return "not opened";
  try {
    ReadAnalysisOptions(file, version, options);
  } catch (const std::string& message) {
    return message;
  }
  // The reader must consume the section exactly. If it reads too few fields, the leftover bytes
  // turn into "bytes left over" even though nothing was thrown.
  return BinaryFileBytesLeft(file) == 0 ? "" : "bytes left over";
}

// A version 502 section written out field by field: no occasional load
// factor, no B31J flag, no solve-thermal flag and no yield displacement.
Bytes Version502Section(std::uint32_t code) {
  // Layout by offset: ints at 0, 4, 8, 12 and 16; two flags at 20; the axial flag at 22; the
  // temperature float at 23; the ints at 27 and 31; five flags at 35; the float at 40; the ints at
  // 44 and 48; two flags at 52. That makes 54 bytes in all.
  Bytes b;
  AppendInt(b, code);
  AppendInt(b, 1);                  // service level C
  AppendInt(b, 2);                  // design factor 0.60
  AppendInt(b, 1);                  // Z183 L = 0.8
  AppendInt(b, 3);                  // class location 3
  Append(b, {1, 0});                // sour service, liberal
  Append(b, {0});                   // axial force
  Append(b, {0x00, 0x00, 0x8C, 0x42});  // 70.0
  AppendInt(b, 7000);
  AppendInt(b, 2);                  // two thermal loads
  Append(b, {0, 1, 1, 0, 1});       // cold modulus, hangers, Bourdon, pressure correction, stress option
  Append(b, {0x00, 0x00, 0xC0, 0x3F});  // peak pressure factor 1.5
  AppendInt(b, 33);
  AppendInt(b, 20);
  Append(b, {1, 0});                // missing mass, friction
  return b;
}

TEST(AnalysisOptions, StartUpValues) {
  // These start-up values are what the registry tests and the damaged-section tests expect a
  // refused or absent value to leave in place.
  const AnalysisOptions o;
  EXPECT_EQ(o.PipingCode, 3);
  EXPECT_EQ(o.Z184ClassLocation, 1);
  EXPECT_FLOAT_EQ(o.OccasionalLoadFactor, 1.2f);
  EXPECT_FLOAT_EQ(o.ReferenceTemperature, 70.0f);
  EXPECT_EQ(o.ThermalCycles, 7000);
  EXPECT_EQ(o.ThermalLoadCount, 1);
  EXPECT_EQ(o.UseColdModulus, 1);
  EXPECT_EQ(o.IncludeHangerStiffness, 1);
  EXPECT_EQ(o.PressureCorrection, 1);
  EXPECT_FLOAT_EQ(o.YieldDisplacementFactor, 0.04f);
  EXPECT_EQ(o.CutOffFrequency, 33);
  EXPECT_EQ(o.ModeCount, 20);
  EXPECT_EQ(o.IncludeMissingMass, 1);
  EXPECT_EQ(o.ZVertical, 0);
  const OptionsGraphicsSettings g;
  EXPECT_EQ(g.OpenGlResolution, 1);
  EXPECT_EQ(g.OpenGlWhiteBackground, 1);
  EXPECT_EQ(g.RenderingQuality, 1);
  // Index 2 is the design factor index that Version502Section stores.
  EXPECT_FLOAT_EQ(DesignFactorTable[2], 0.60f);
}

TEST(AnalysisOptions, Version502SectionTakesTheOldDefaults) {
  // Both fields are set away from their start-up values first. That shows the reader overwrites
  // them even though a 502 file holds neither.
  AnalysisOptions o;
  o.UseB31J = 1;  // kept where the code allows it: the file has no B31J flag
  o.OccasionalLoadFactor = 3.0f;
  ASSERT_EQ(ReadFrom(Version502Section(18), 502, o), "");
  EXPECT_EQ(o.PipingCode, 10);  // 18 -> 9 (502 and older) -> 10 (before 640)
  EXPECT_EQ(o.ServiceLevel, 1);
  EXPECT_EQ(o.DesignFactorIndex, 2);
  EXPECT_EQ(o.Z183LocationFactorIndex, 1);
  EXPECT_EQ(o.Z184ClassLocation, 3);
  EXPECT_EQ(o.Z184SourService, 1);
  EXPECT_EQ(o.LiberalAllowable, 0);
  // The factor set to 3.0 above falls back to 1.2, not to the value the object held before
  // reading.
  EXPECT_FLOAT_EQ(o.OccasionalLoadFactor, 1.2f);
  EXPECT_EQ(o.IncludeAxialForce, 0);
  EXPECT_EQ(o.UseB31J, 0);  // ASME Class 2 has no B31J
  EXPECT_FLOAT_EQ(o.ReferenceTemperature, 70.0f);
  EXPECT_EQ(o.ThermalCycles, 7000);
  EXPECT_EQ(o.ThermalLoadCount, 2);
  EXPECT_EQ(o.SolveThermalCase, 1);
  EXPECT_EQ(o.UseColdModulus, 0);
  EXPECT_EQ(o.IncludeHangerStiffness, 1);
  EXPECT_EQ(o.BourdonEffect, 1);
  EXPECT_EQ(o.PressureCorrection, 0);
  EXPECT_EQ(o.PressureStressOption, 1);
  EXPECT_FLOAT_EQ(o.PeakPressureFactor, 1.5f);
  EXPECT_FLOAT_EQ(o.YieldDisplacementFactor, 0.04f);
  EXPECT_EQ(o.CutOffFrequency, 33);
  EXPECT_EQ(o.ModeCount, 20);
  EXPECT_EQ(o.IncludeMissingMass, 1);
  EXPECT_EQ(o.FrictionInDynamics, 0);
}

TEST(AnalysisOptions, PipingCodesOfOlderFilesAreRenumbered) {
  // Each call gives a stored code and the version of the file it came from. The calls for versions
  // 780 and 900 come back unchanged.
  EXPECT_EQ(RenumberStoredPipingCode(18, 500), 10);
  EXPECT_EQ(RenumberStoredPipingCode(9, 502), 12);  // 10, 11 before 640, 12 before 780
  EXPECT_EQ(RenumberStoredPipingCode(11, 700), 12);
  EXPECT_EQ(RenumberStoredPipingCode(6, 502), 6);
  EXPECT_EQ(RenumberStoredPipingCode(7, 600), 8);
  EXPECT_EQ(RenumberStoredPipingCode(10, 600), 12);  // 11 before 640, 12 before 780
  EXPECT_EQ(RenumberStoredPipingCode(11, 780), 11);
  EXPECT_EQ(RenumberStoredPipingCode(21, 900), 21);
}

TEST(AnalysisOptions, CodeRulesForceFlagsAfterReading) {
  // Only the piping code differs between the two reads. The flags forced afterwards therefore come
  // from the code rule, not from the bytes, which hold 0 for both the liberal and the axial flags.
  Bytes b = Version502Section(6);  // B31.8 in a 502 file stays 6
  AnalysisOptions o;
  ASSERT_EQ(ReadFrom(b, 502, o), "");
  EXPECT_EQ(o.PipingCode, 6);
  EXPECT_EQ(o.LiberalAllowable, 1);
  EXPECT_EQ(o.IncludeAxialForce, 1);
  b = Version502Section(3);
  // Resets the object, so the second read starts from the start-up values rather than from what
  // the code 6 read left behind.
  o = AnalysisOptions{};
  ASSERT_EQ(ReadFrom(b, 502, o), "");
  EXPECT_EQ(o.LiberalAllowable, 0);
  EXPECT_EQ(o.IncludeAxialForce, 1);
}

// The current layout, written out by hand.
Bytes Version900Section() {
  // Layout by offset: ints at 0 to 16; two flags at 20; the factor float at 22; the axial and B31J
  // flags at 26 and 27; the temperature at 28; the ints at 32 and 36; six flags at 40 to 45;
  // floats at 46 and 50; the ints at 54 and 58; two flags at 62. That makes 64 bytes.
  Bytes b;
  AppendInt(b, 21);                     // EN 13480
  AppendInt(b, 0);
  AppendInt(b, 4);                      // design factor 0.40
  AppendInt(b, 0);
  AppendInt(b, 2);
  Append(b, {0, 1});
  Append(b, {0x00, 0x00, 0xC0, 0x3F});  // k = 1.5
  Append(b, {1, 1});                    // axial force, B31J
  Append(b, {0x00, 0x00, 0x16, 0x43});  // 150.0
  AppendInt(b, 0);
  AppendInt(b, 10);
  Append(b, {1, 0, 0, 1, 1, 0});        // solve thermal, cold, hangers, Bourdon, correction, option
  Append(b, {0x00, 0x00, 0x80, 0x3F});  // 1.0
  Append(b, {0x00, 0x00, 0x00, 0x3F});  // 0.5
  AppendInt(b, 50);
  AppendInt(b, 100);
  Append(b, {0, 1});
  return b;
}

TEST(AnalysisOptions, CurrentSectionIsWrittenAndReadByteForByte) {
  AnalysisOptions o;
  o.PipingCode = 21;
  o.DesignFactorIndex = 4;
  o.Z184ClassLocation = 2;
  o.LiberalAllowable = 1;
  o.OccasionalLoadFactor = 1.5f;
  o.IncludeAxialForce = 1;
  o.UseB31J = 1;
  o.ReferenceTemperature = 150.0f;
  o.ThermalCycles = 0;
  o.ThermalLoadCount = 10;
  o.SolveThermalCase = 1;
  o.UseColdModulus = 0;
  o.IncludeHangerStiffness = 0;
  o.BourdonEffect = 1;
  o.PressureCorrection = 1;
  o.PeakPressureFactor = 1.0f;
  o.YieldDisplacementFactor = 0.5f;
  o.CutOffFrequency = 50;
  o.ModeCount = 100;
  o.IncludeMissingMass = 0;
  o.FrictionInDynamics = 1;
  o.ZVertical = 1;
  const std::string path = TempPath("written.bin");
  BinaryFile file;
  ASSERT_TRUE(BinaryFileOpenWrite(file, path));
  WriteAnalysisOptions(file, o);
  // The vertical axis is written after the options section and read back in the same order. It
  // takes one byte, which is the 1 pushed onto the expected bytes.
  WriteAnalysisOptionsVerticalAxis(file, o);
  ASSERT_TRUE(BinaryFileClose(file));
  Bytes expected = Version900Section();
  expected.push_back(1);
  EXPECT_EQ(ReadBytes(path), expected);

  AnalysisOptions back;
  // The same BinaryFile object is reopened for reading after BinaryFileClose.
  ASSERT_TRUE(BinaryFileOpenRead(file, path));
  ReadAnalysisOptions(file, 900, back);
  ReadAnalysisOptionsVerticalAxis(file, back);
  EXPECT_FALSE(BinaryFileReadFailed(file));
  EXPECT_EQ(back.PipingCode, 21);
  EXPECT_FLOAT_EQ(back.OccasionalLoadFactor, 1.5f);
  EXPECT_EQ(back.UseB31J, 0);  // written, and cleared: EN 13480 has no B31J
  EXPECT_EQ(back.ThermalLoadCount, 10);
  EXPECT_FLOAT_EQ(back.YieldDisplacementFactor, 0.5f);
  EXPECT_EQ(back.ModeCount, 100);
  EXPECT_EQ(back.ZVertical, 1);
}

TEST(AnalysisOptions, Version660TakesTheOccasionalFactorDefault) {
  // A 660 file has B31J absent and the factor absent; it has the solve-
  // thermal flag and the yield displacement.
  Bytes b = Version900Section();
  // Removing the four factor bytes at 22 to 25 moves the axial flag to 22 and the B31J flag to 23.
  // The second erase therefore removes B31J.
  b.erase(b.begin() + 22, b.begin() + 26);  // the factor
  b.erase(b.begin() + 23);                  // the B31J flag
  AnalysisOptions o;
  // The registry value is not kept: a 660 read puts the 1.2 default in its place.
  o.OccasionalLoadFactor = 2.5f;  // what the registry held
  ASSERT_EQ(ReadFrom(b, 660, o), "");
  EXPECT_FLOAT_EQ(o.OccasionalLoadFactor, 1.2f);
  EXPECT_EQ(o.UseB31J, 0);
  EXPECT_FLOAT_EQ(o.ReferenceTemperature, 150.0f);
  EXPECT_FLOAT_EQ(o.YieldDisplacementFactor, 0.5f);
}

// The refusal names the field, the value read and the range it must lie in.
TEST(AnalysisOptions, DamagedSectionsAreRefusedAndChangeNothing) {
  struct Case {
    // The byte offset within the 64-byte version 900 section, and the byte written over it.
    std::size_t offset;
    std::uint8_t value;
    const char* message;
  };
  // The offsets land as follows: 0 is the piping code, 8 the design factor index, 16 the class
  // location, and 36 the thermal load count. Offset 45 is the last of the six flags starting at
  // 40. Offset 54 is the low byte of the cut-off frequency, which turns 50 into 0.
  const Case cases[] = {
      {0, 99, "The file is damaged.\nAnalysis options: piping code 99 out of range 0 to 22, 101 or 201"},
      {8, 5, "The file is damaged.\nAnalysis options: design factor index 5 out of range 0 to 4"},
      {16, 0, "The file is damaged.\nAnalysis options: Z184 class location 0 out of range 1 to 4"},
      {36, 4, "The file is damaged.\nAnalysis options: number of thermal loads 4 out of range 1, 2, 3 or 10"},
      {45, 2, "The file is damaged.\nAnalysis options: pressure stress option 2 out of range 0 to 1"},
      {54, 0, "The file is damaged.\nAnalysis options: cut off frequency 0 out of range 1 to 2147483647"},
  };
  for (const Case& c : cases) {
    Bytes b = Version900Section();
    b[c.offset] = c.value;
    AnalysisOptions o;
    // Mode count is read at offset 58, after every damaged field. It keeps 77 only if a refused
    // read commits nothing.
    o.ModeCount = 77;
    EXPECT_EQ(ReadFrom(b, 900, o), c.message);
    EXPECT_EQ(o.ModeCount, 77);
    // 3 is the start-up piping code. It stays even in the case that damages the piping code
    // itself.
    EXPECT_EQ(o.PipingCode, 3);
  }
  Bytes truncated = Version900Section();
  // Thirty bytes end partway through the reference temperature float at offset 28, so the read
  // runs out mid-field.
  truncated.resize(30);
  AnalysisOptions o;
  EXPECT_EQ(ReadFrom(truncated, 900, o), "The file is damaged.\nAnalysis options: the file ends early");
  EXPECT_EQ(o.PipingCode, 3);
}

class AnalysisOptionsRegistry : public testing::Test {
 protected:
  void SetUp() override {
    // The first reload lets RegistryFilePath name the current file. After its folder is removed,
    // the second reload starts each test from an empty registry holding only the version key
    // created next.
    RegistryReloadForTests();
    std::filesystem::remove_all(std::filesystem::path(RegistryFilePath()).parent_path());
    RegistryReloadForTests();
    RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Test\\9.00", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &version_,
                   nullptr);
  }
  void TearDown() override { RegCloseKey(version_); }

  // Reads one value of the "Options" subkey into a 128-byte buffer and trims it to the size the
  // query reports.
  Bytes Value(const char* name) {
    HKEY options = RegOpenKeyChecked(version_, "Options");
    Bytes bytes(128);
    const std::size_t size = RegQueryValueChecked(options, name, bytes.data(), bytes.size());
    RegCloseKey(options);
    bytes.resize(size);
    return bytes;
  }

  HKEY version_ = nullptr;
};

TEST_F(AnalysisOptionsRegistry, NoSubkeyLeavesTheStartUpValues) {
  // No "Options" subkey exists after SetUp, so every field keeps its start-up value.
  AnalysisOptions o;
  UnitsSettings units;
  OptionsGraphicsSettings graphics;
  ReadAnalysisOptions(version_, o, units, graphics);
  EXPECT_EQ(o.PipingCode, 3);
  EXPECT_FLOAT_EQ(o.OccasionalLoadFactor, 1.2f);
  EXPECT_EQ(graphics.RenderingQuality, 1);
}

TEST_F(AnalysisOptionsRegistry, ValuesRoundTripInTheirOrderAndWidths) {
  AnalysisOptions o;
  o.PipingCode = 201;
  o.OccasionalLoadFactor = 1.75f;  // 0x3FE00000
  o.Z184SourService = 1;
  o.ZVertical = 1;
  o.ReferenceTemperature = 20.0f;  // not a registry value
  UnitsSettings units;
  units.unit[kUnitLength] = kLengthMetre;
  units.unit[kUnitTemperature] = kTemperatureCelsius;
  OptionsGraphicsSettings graphics;
  graphics.OpenGlResolution = 3;
  graphics.RenderingQuality = 2;
  WriteAnalysisOptions(version_, o, units, graphics);
  // The factor is stored as the float's four raw bytes, low byte first. The piping code takes four
  // bytes, and the Z vertical flag takes one.
  EXPECT_EQ(Value("Seismic coefficient"), (Bytes{0x00, 0x00, 0xE0, 0x3F}));
  EXPECT_EQ(Value("Piping code"), (Bytes{201, 0, 0, 0}));
  EXPECT_EQ(Value("Z vertical"), Bytes{1});
  // The units are stored as one binary value of 84 bytes.
  EXPECT_EQ(Value("Units").size(), 84u);
  EXPECT_EQ(Value("Units")[4], kLengthMetre);

  std::vector<std::string> names;
  HKEY options = RegOpenKeyChecked(version_, "Options");
  char name[64];
  // RegEnumValue overwrites size with each name's length, so the loop restores it to the buffer
  // size before every call.
  DWORD size = sizeof name;
  for (DWORD i = 0; RegEnumValue(options, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++i, size = sizeof name)
    names.push_back(name);
  RegCloseKey(options);
  const std::vector<std::string> order = {
      "Units", "Piping code", "Service level", "B31.8 design factor index", "Z183 location factor index",
      "Z184 class location", "Z184 sour service", "Seismic Coefficient", "Liberal allowable",
      "Include axial force", "Use B31J", "Solve thermal case", "Use cold modulus", "Include hanger stiffness",
      "Bourdon effect", "Pressure correction", "Pressure stress option", "Include missing mass",
      "Friction in dynamics", "Z vertical", "OpenGL resolution", "OpenGL white background", "Rendering Quality"};
  // The enumeration must match the order in which the values were written.
  EXPECT_EQ(names, order);

  AnalysisOptions back;
  UnitsSettings unitsBack;
  OptionsGraphicsSettings graphicsBack;
  // Reloading reads the registry back from its file, so the values returned next have gone through
  // storage rather than through memory.
  RegistryReloadForTests();
  RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Test\\9.00", 0, KEY_ALL_ACCESS, &version_);
  ReadAnalysisOptions(version_, back, unitsBack, graphicsBack);
  EXPECT_EQ(back.PipingCode, 201);
  EXPECT_EQ(back.OccasionalLoadFactor, 1.75f);
  EXPECT_EQ(back.Z184SourService, 1);
  EXPECT_EQ(back.ZVertical, 1);
  // The reference temperature is not a registry value, so the fresh object keeps its start-up 70.
  EXPECT_FLOAT_EQ(back.ReferenceTemperature, 70.0f);
  EXPECT_EQ(unitsBack.unit[kUnitLength], kLengthMetre);
  EXPECT_EQ(unitsBack.unit[kUnitTemperature], kTemperatureCelsius);
  EXPECT_EQ(graphicsBack.OpenGlResolution, 3);
  EXPECT_EQ(graphicsBack.RenderingQuality, 2);
}

TEST_F(AnalysisOptionsRegistry, OutOfRangeValuesKeepTheField) {
  // Each value written here is outside its field's range except "Service level". This shows that
  // one refused value does not stop the others from being taken.
  HKEY options = RegCreateKeyChecked(version_, "Options");
  RegSetInt(options, "Piping code", 23);
  RegSetInt(options, "B31.8 design factor index", 5);
  RegSetInt(options, "Z184 class location", 0);
  RegSetFloat(options, "Seismic coefficient", 0.5f);
  RegSetFlag(options, "Pressure stress option", 2);
  RegSetInt(options, "OpenGL resolution", 4);
  UnitsSettings badUnits;
  badUnits.unit[kUnitLength] = 99;
  // The units are stored whole with an unknown length unit, 99, and the read does not take them,
  // so the length unit stays at 0.
  RegSetBinaryValue(options, "Units", &badUnits, sizeof badUnits);
  RegSetInt(options, "Service level", 2);  // in range: taken
  RegCloseKey(options);
  AnalysisOptions o;
  UnitsSettings units;
  OptionsGraphicsSettings graphics;
  ReadAnalysisOptions(version_, o, units, graphics);
  // 23 lies just past the piping-code range of 0 to 22, 101 or 201, so the start-up code 3
  // remains.
  EXPECT_EQ(o.PipingCode, 3);
  EXPECT_EQ(o.DesignFactorIndex, 0);
  EXPECT_EQ(o.Z184ClassLocation, 1);
  EXPECT_FLOAT_EQ(o.OccasionalLoadFactor, 1.2f);
  EXPECT_EQ(o.PressureStressOption, 0);
  EXPECT_EQ(graphics.OpenGlResolution, 1);
  EXPECT_EQ(units.unit[kUnitLength], 0);
  EXPECT_EQ(o.ServiceLevel, 2);
}

}  // namespace
