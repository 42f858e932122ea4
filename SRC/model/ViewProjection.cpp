// The view projection (see ViewProjection.h).
#include "model/ViewProjection.h"

#include <array>
#include <cmath>

#include "model/Model.h"
#include "model/NodeDrawing.h"
#include "model/RowDrawing.h"

namespace {

// Within this angle (radians) of the vertical axis the viewpoint counts as
// lying along it. The test is made on the unit direction, so that every
// length of the same direction gives the same picture.
constexpr double kAlongVertical = 1.0e-12;

// The unit direction of a viewpoint, formed in double precision: the square
// of a component as short as 1E-30 is below the smallest float.
std::array<double, 3> UnitDirection(float x, float y, float z) {
  // The length is formed in double from double squares, so tiny components still give a direction;
  // for example (0, 0, 2) becomes (0, 0, 1).
  const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
  // A zero viewpoint has no direction and comes back unchanged, as zeros.
  if (length == 0.0) return {x, y, z};
  return {x / length, y / length, z / length};
}

// The vertical axis `ViewUp` was chosen for.
bool g_UpForZVertical = false;

}  // namespace

bool ZAxisVertical() { return TheModel().options.ZVertical != 0; }

// False when the vertical-axis option changed after the last SetViewDirection, so ViewUp was
// chosen for the other axis.
bool ViewUpFitsVerticalAxis() { return g_UpForZVertical == ZAxisVertical(); }

void SetViewDirection(float x, float y, float z) {
  const std::array<double, 3> unit = UnitDirection(x, y, z);
  g_UpForZVertical = ZAxisVertical();
  // Y is up unless the viewpoint lies along Y: then (0, 1, 0) gives hypot 0, below the threshold,
  // and up becomes (0, 0, -1). With Z vertical, (0, 0, 1) likewise takes up (-1, 0, 0).
  if (!g_UpForZVertical)
    ViewUp = std::hypot(unit[0], unit[2]) >= kAlongVertical ? Vec3{0.0f, 1.0f, 0.0f} : Vec3{0.0f, 0.0f, -1.0f};
  else
    ViewUp = std::hypot(unit[0], unit[1]) >= kAlongVertical ? Vec3{0.0f, 0.0f, 1.0f} : Vec3{-1.0f, 0.0f, 0.0f};
  // SetViewpoint reads ViewUp, so ViewUp must be chosen before this call.
  SetViewpoint(x, y, z);
}

// Keeps the current ViewUp, which SetViewDirection chose, and rebuilds the view matrix and the
// axes triad from the new direction.
void SetViewpoint(float x, float y, float z) {
  Viewpoint = {x, y, z};
  const std::array<double, 3> unit = UnitDirection(x, y, z);
  ViewDirection = {static_cast<float>(unit[0]), static_cast<float>(unit[1]), static_cast<float>(unit[2])};
  // The eye sits at unit distance from the origin along the direction, looking at the origin.
  LookAtMatrix(ViewDirection, Vec3{0.0f, 0.0f, 0.0f}, ViewUp, ViewMatrix);
  ComputeAxesTriad();
}

// The view basis is z from centre towards eye, x = up × z and y = z × x. Each basis vector fills
// one row of the rotation, stored at index column*4 + row.
void LookAtMatrix(const Vec3& eye, const Vec3& centre, const Vec3& up, Matrix4& matrix) {
  Vec3 z{}, x{}, y{};
  Vec3Sub(eye, centre, z);
  Vec3Normalize(z);
  Vec3Cross(up, z, x);
  Vec3Normalize(x);
  Vec3Cross(z, x, y);
  Vec3Normalize(y);
  matrix = Matrix4{};
  for (int column = 0; column < 3; ++column) {
    matrix[static_cast<std::size_t>(column * 4 + 0)] = x[static_cast<std::size_t>(column)];
    matrix[static_cast<std::size_t>(column * 4 + 1)] = y[static_cast<std::size_t>(column)];
    matrix[static_cast<std::size_t>(column * 4 + 2)] = z[static_cast<std::size_t>(column)];
  }
  matrix[15] = 1.0f;
  // Translated by -eye: the fourth column becomes the rotation applied to -eye.
  for (int row = 0; row < 3; ++row) {
    float sum = 0.0f;
    for (int column = 0; column < 3; ++column)
      sum += matrix[static_cast<std::size_t>(column * 4 + row)] * -eye[static_cast<std::size_t>(column)];
    matrix[static_cast<std::size_t>(12 + row)] = sum;
  }
}

// Only the view's x and y rows are used: depth is dropped and the translation is added.
void ProjectPointToView(float x, float y, float z, float& vx, float& vy) {
  const Matrix4& m = ViewMatrix;
  vx = m[0] * x + m[4] * y + m[8] * z + m[12];
  vy = m[1] * x + m[5] * y + m[9] * z + m[13];
}

void ProjectDirectionToView(float dx, float dy, float dz, float& ux, float& uy) {
  // The translation's x and y are those of the rotated -eye, which lies on the view z axis, so
  // they are about zero and a direction projects like a point.
  ProjectPointToView(dx, dy, dz, ux, uy);
  const float length = std::hypot(ux, uy);
  // A direction along the line of sight projects to almost nothing and is left unscaled.
  if (length < 1.0e-5f) return;
  ux /= length;
  uy /= length;
}

void ProjectModelToView() {
  Model& model = TheModel();
  for (int index = 1; index <= model.nodes.count; ++index) ProjectNode(model.nodes[index]);
  for (int number = 1; number <= model.rowCount; ++number) UpdateRowGeometry(model, number);
}

// The axis-angle formula gives a pure rotation only for a unit axis. A zero axis leaves the
// identity.
void AxisAngleMatrix(float angle, float x, float y, float z) {
  Matrix4& m = RotationMatrix;
  m = Matrix4{};
  m[0] = m[5] = m[10] = m[15] = 1.0f;
  if (x == 0.0f && y == 0.0f && z == 0.0f) return;
  const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
  // Rows of the rotation, stored in column order.
  const float rows[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                            {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                            {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) m[static_cast<std::size_t>(column * 4 + row)] = rows[row][column];
}

void RotatePoint(Vec3& point) {
  const Matrix4& m = RotationMatrix;
  // A copy is taken so that each row reads the original point while the point is overwritten. The
  // translation column is not used.
  const Vec3 p = point;
  for (int row = 0; row < 3; ++row)
    point[static_cast<std::size_t>(row)] = m[static_cast<std::size_t>(row)] * p[0] +
                                           m[static_cast<std::size_t>(4 + row)] * p[1] +
                                           m[static_cast<std::size_t>(8 + row)] * p[2];
}

void ProjectedCentroid(float& vx, float& vy) {
  const NodeTable& nodes = TheModel().nodes;
  vx = vy = 0.0f;
  // With no nodes the centre is (0, 0). Otherwise the screen positions are summed in double and
  // averaged.
  if (nodes.count <= 0) return;
  double sumX = 0.0, sumY = 0.0;
  for (int index = 1; index <= nodes.count; ++index) {
    sumX += nodes[index].screenX;
    sumY += nodes[index].screenY;
  }
  vx = static_cast<float>(sumX / nodes.count);
  vy = static_cast<float>(sumY / nodes.count);
}

void ComputeAxesTriad() {
  // Projects each world axis as a direction, normalised on screen unless it points along the view.
  for (int axis = 0; axis < 3; ++axis)
    ProjectDirectionToView(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f,
                           ProjectedAxes[axis][0], ProjectedAxes[axis][1]);
}
