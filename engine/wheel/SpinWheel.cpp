/*
 * Plans a whole turn when it starts and then plays it back. Spin picks the piece and computes the
 * start and end angles; Update eases between them, counts the boundaries passed and calls Finish
 * at the end. angle_ is a clockwise total that keeps growing over the spins and is wrapped only
 * where a position on the wheel or a rotation is needed.
 */
#include "engine/wheel/SpinWheel.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/wheel/WheelPick.h"

namespace wh {

void SpinWheel::Describe(TypeBuilder<SpinWheel>& t) {
  t.Field("spinDuration", &SpinWheel::spinDuration)
      .Field("fullTurns", &SpinWheel::fullTurns)
      .Field("edgeClearance", &SpinWheel::edgeClearance)
      .ReadOnly("isSpinning", [](const SpinWheel& w) { return w.IsSpinning(); })
      .ReadOnly("angle", [](const SpinWheel& w) { return w.Angle(); })
      .ReadOnly("pieceCount", [](const SpinWheel& w) { return w.PieceCount(); })
      .ReadOnly("landingIndex", [](const SpinWheel& w) { return w.LandingIndex(); })
      .ReadOnly("pieceUnderPointer", [](const SpinWheel& w) { return w.PieceUnderPointer(); })
      .Method("Spin", &SpinWheel::Spin);
}

void SpinWheel::SetPieces(std::vector<WheelPiece> pieces) {
  pieces_ = std::move(pieces);
  // The index is overwritten with the list position, whatever the caller had put there.
  for (int i = 0; i < static_cast<int>(pieces_.size()); ++i) pieces_[i].index = i;
}

namespace {
float Wrap360(float a) {
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 only by the addition.
  const float w = std::fmod(a, 360.0f);
  return w < 0.0f ? w + 360.0f : w;
}
}  // namespace

int SpinWheel::PieceUnderPointer() const {
  if (pieces_.empty()) return -1;
  // Turned clockwise by a, the wheel shows at the pointer its own point at -a.
  const int i = static_cast<int>(std::floor(Wrap360(-angle_) / PieceWidth()));
  // Adding 360 to a tiny negative angle can round to exactly 360, which would give an index one
  // past the end.
  return std::min(i, PieceCount() - 1);
}

void SpinWheel::Spin() {
  if (spinning_ || pieces_.empty()) return;
  Random& random = gameObject().world().random;
  std::vector<float> chances;
  for (const WheelPiece& p : pieces_) chances.push_back(p.chance);
  landing_ = PickPiece(chances, random);

  const float width = PieceWidth();
  // The cap of 0.49 keeps the lower bound of the random range below the upper one.
  const float clear = std::clamp(edgeClearance, 0.0f, 0.49f);
  const float inside = random.Range(clear, 1.0f - clear);
  const float stopAt = (static_cast<float>(landing_) + inside) * width;  // on the wheel, clockwise
  from_ = angle_;
  // The last term is the shortest clockwise way to the stop. With 8 pieces of 45 degrees, landing
  // 2 and inside 0.5, stopAt is 112.5; from angle 0 with 4 turns that gives 1440 + 247.5 = 1687.5,
  // where PieceUnderPointer returns 2.
  to_ = angle_ + 360.0f * static_cast<float>(std::max(0, fullTurns)) + Wrap360(-stopAt - angle_);
  elapsed_ = 0.0f;
  spinning_ = true;
  // Ends within this call, handler included and without ticks, which also spares Update a division
  // by zero.
  if (spinDuration <= 0.0f) Finish();
}

void SpinWheel::Update() {
  if (!spinning_) return;
  elapsed_ += gameObject().world().time.deltaTime;
  const float t = std::min(1.0f, elapsed_ / spinDuration);
  const float before = angle_;
  angle_ = from_ + (to_ - from_) * Evaluate(Ease::InOutQuart, t);
  if (onTick && !pieces_.empty()) {
    const float width = PieceWidth();
    // A long frame may pass several boundaries: from 40 to 100 degrees with 45-degree pieces the
    // floors go from 0 to 2, so two ticks.
    const long passed =
        static_cast<long>(std::floor(angle_ / width)) - static_cast<long>(std::floor(before / width));
    for (long i = 0; i < passed; ++i) onTick();
  }
  ApplyAngle();
  if (t >= 1.0f) Finish();
}

void SpinWheel::Finish() {
  angle_ = to_;
  ApplyAngle();
  spinning_ = false;
  auto handler = std::move(onSpinEnd_);
  // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly. With
  // spinning_ already false, the handler may set a new handler and call Spin again.
  onSpinEnd_ = nullptr;
  if (handler) handler(pieces_[landing_]);
}

void SpinWheel::ApplyAngle() {
  // The UI counts turns counter-clockwise; the wheel turns clockwise.
  gameObject().transform().SetLocalRotation(
      glm::angleAxis(glm::radians(-Wrap360(angle_)), glm::vec3(0, 0, 1)));
}

void SpinWheel::AppendDrawItems(const UiDrawContext& ctx, std::vector<UiDrawItem>& out) const {
  if (!face || ctx.tint.a <= 0.0f || ctx.placement.local.w <= 0.0f) return;
  UiDrawItem item = ctx.Item(UiDrawKind::Quad);
  item.sprite = face;
  item.colour = ctx.tint;
  out.push_back(std::move(item));
}

}  // namespace wh
