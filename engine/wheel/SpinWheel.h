// The prize wheel: a turning face cut into pieces, under a fixed pointer at its top.
//
// Spin() picks the landing piece first (WheelPick.h), then turns the wheel clockwise over
// `spinDuration` seconds of game time with an in-out-quart ease: `fullTurns` whole turns and
// then on until the landing piece rests under the pointer, at a random point inside it that keeps
// `edgeClearance` of its width clear of either edge (a stop on a boundary would be unreadable).
// `onTick` runs once for every piece boundary that passes the pointer. When the turn ends the
// spin-end handler is called with the landing piece, once: it is forgotten before it runs, so it
// must be set again before every spin. A Spin() while a spin runs is ignored.
//
// The wheel turns its own object, so the icons and labels built as its children turn with it;
// it draws its face picture (`face`) under them.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/wheel/WheelPiece.h"

namespace wh {

class SpinWheel : public Behaviour<SpinWheel>, public Graphic {
 public:
  static constexpr const char* kTypeName = "SpinWheel";
  static void Describe(TypeBuilder<SpinWheel>& t);

  float spinDuration = 4.0f;  // seconds of game time
  int fullTurns = 4;
  float edgeClearance = 0.2f;  // of a piece's width, on each side
  std::shared_ptr<const Sprite> face;
  std::function<void()> onTick;

  // The pieces in wheel order, clockwise from the pointer; each gets its index here.
  void SetPieces(std::vector<WheelPiece> pieces);
  const std::vector<WheelPiece>& pieces() const { return pieces_; }
  int PieceCount() const { return static_cast<int>(pieces_.size()); }

  void SetSpinEndHandler(std::function<void(const WheelPiece&)> handler) { onSpinEnd_ = std::move(handler); }
  void Spin();
  bool IsSpinning() const { return spinning_; }

  // The clockwise turn so far, in degrees (not wrapped).
  float Angle() const { return angle_; }
  // The piece under the pointer now; -1 with no pieces.
  int PieceUnderPointer() const;
  // The piece the running (or last) spin lands on; -1 before the first spin.
  int LandingIndex() const { return landing_; }

  void Update() override;

  bool CatchesPointer() const override { return false; }
  void AppendDrawItems(const UiDrawContext& context, std::vector<UiDrawItem>& out) const override;

 private:
  float PieceWidth() const { return 360.0f / static_cast<float>(pieces_.size()); }
  void ApplyAngle();
  void Finish();

  std::vector<WheelPiece> pieces_;
  std::function<void(const WheelPiece&)> onSpinEnd_;
  bool spinning_ = false;
  float angle_ = 0.0f;
  float from_ = 0.0f, to_ = 0.0f, elapsed_ = 0.0f;
  int landing_ = -1;
};

}  // namespace wh
