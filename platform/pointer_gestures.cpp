#include "platform/pointer_gestures.h"

#include <algorithm>
#include <cmath>

#include "platform/saturating_cast.h"

namespace pigmora {
namespace {

// The page's button bits.
constexpr int kPrimaryBit = 1;    // left button, pen tip, finger contact
constexpr int kSecondaryBit = 2;  // right button, pen barrel button
constexpr int kMiddleBit = 4;
constexpr int kEraserBit = 32;  // the pen's eraser end touching

constexpr int kFingersForRight = 2;
constexpr int kFingersForMiddle = 3;

// The page lays out in steps of 1/64 CSS pixel, which a device pixel of a third or of 8/21 CSS
// pixel does not divide: an edge placed at a fraction of a CSS pixel lands between device pixels
// and blurs. A whole number of CSS pixels that is also a whole number of device pixels lands
// exactly; the nearest one at or left of the centre within kMostOffCentre, else the whole CSS
// pixel there.
constexpr int kMostOffCentre = 8;

double CentredLeft(double centre, double ratio) {
  const double whole = std::floor(centre);
  for (double left = whole; left >= 0 && left > whole - kMostOffCentre; --left) {
    const double devicePixels = left * ratio;
    if (std::abs(devicePixels - std::round(devicePixels)) < 1e-9) return left;
  }
  return whole;
}

}  // namespace

int CanvasPixel(double offset, double shownSide, int canvasSide) {
  // Shown at its own size the division is exact and the pixel is the whole CSS pixel.
  if (!(shownSide > 0)) return 0;
  return SaturatingTruncate(std::floor(offset * canvasSide / shownSide));
}

MouseButton ButtonForFingers(int fingers, MouseButton single) {
  if (fingers >= kFingersForMiddle) return MouseButton::Middle;
  if (fingers == kFingersForRight) return MouseButton::Right;
  return single;
}

CanvasPlacement PlaceCanvas(double viewWidth, double devicePixelRatio, int canvasSide, int cells) {
  const double ratio = devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1;
  const double width = std::isfinite(viewWidth) ? std::max(viewWidth, 0.0) : canvasSide;
  CanvasPlacement placement;
  if (width >= canvasSide) {
    placement.side = canvasSide;
  } else {
    const double devicePixelsPerCell = std::max(std::floor(width * ratio / cells), 1.0);
    placement.side = cells * devicePixelsPerCell / ratio;
  }
  placement.left = CentredLeft(std::max((width - placement.side) / 2, 0.0), ratio);
  return placement;
}

void PointerGestures::Handle(const PointerReport& report, InputState& input) {
  switch (report.kind) {
    case PointerKind::Mouse:
      MoveTo(report, input);
      HandleMouse(report);
      break;
    case PointerKind::Pen:
      MoveTo(report, input);
      HandlePen(report);
      break;
    case PointerKind::Touch: HandleTouch(report, input); break;
  }
  Apply(input);
}

void PointerGestures::Interrupt() {
  for (Hold& hold : holds_) hold = {};
  // The fingers still down are forgotten: their moves and lifts do nothing, and the next finger
  // down starts afresh even if their lifts never arrive.
  fingers_.clear();
  touchSpent_ = false;
}

// Each mouse button is pressed and released on its own, as the page reports its bits: a
// button pressed while another is held arrives as a move with one more bit.
void PointerGestures::HandleMouse(const PointerReport& report) {
  struct Bit {
    int mask;
    Source source;
  };
  static constexpr Bit kBits[] = {{kPrimaryBit, kMouseLeft}, {kSecondaryBit, kMouseRight}, {kMiddleBit, kMouseMiddle}};
  const int buttons = report.phase == PointerPhase::Cancel ? 0 : report.buttons;
  for (const Bit& bit : kBits) {
    const bool was = (mouseButtons_ & bit.mask) != 0;
    const bool is = (buttons & bit.mask) != 0;
    if (was == is) continue;
    Hold& hold = holds_[bit.source];
    hold.active = is;
    if (!is) continue;
    hold.button = bit.source == kMouseLeft    ? single_
                  : bit.source == kMouseRight ? MouseButton::Right
                                              : MouseButton::Middle;
  }
  mouseButtons_ = buttons;
}

// The pen holds one button from the moment any of its bits is set until all are clear.
void PointerGestures::HandlePen(const PointerReport& report) {
  const int buttons =
      report.phase == PointerPhase::Cancel ? 0 : report.buttons & (kPrimaryBit | kSecondaryBit | kEraserBit);
  Hold& hold = holds_[kPen];
  if (penButtons_ == 0 && buttons != 0) hold = {true, (buttons & kSecondaryBit) != 0 ? MouseButton::Right : single_};
  if (buttons == 0) hold.active = false;
  penButtons_ = buttons;
}

void PointerGestures::HandleTouch(const PointerReport& report, InputState& input) {
  Hold& hold = holds_[kTouch];
  const auto finger = std::find(fingers_.begin(), fingers_.end(), report.id);
  const bool first = !fingers_.empty() && fingers_.front() == report.id;
  switch (report.phase) {
    case PointerPhase::Down:
      if (finger != fingers_.end()) return;
      if (fingers_.empty()) {
        touchSpent_ = false;
        touchStartX_ = PixelX(report);
        touchStartY_ = PixelY(report);
        input.MovePointer(touchStartX_, touchStartY_);
      }
      fingers_.push_back(report.id);
      return;
    case PointerPhase::Move: {
      if (!first || touchSpent_) return;
      const int x = PixelX(report);
      const int y = PixelY(report);
      if (!hold.active) {
        if (x == touchStartX_ && y == touchStartY_) return;
        hold = {true, ButtonForFingers(static_cast<int>(fingers_.size()), single_)};
      }
      input.MovePointer(x, y);
      return;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      if (finger == fingers_.end()) return;
      fingers_.erase(finger);
      // The drag ends with the first lift; the first finger lifted before it moved ends the
      // gesture too, as the drag would have followed it.
      if (hold.active || first) touchSpent_ = true;
      hold.active = false;
      if (fingers_.empty()) touchSpent_ = false;
      return;
  }
}

void PointerGestures::MoveTo(const PointerReport& report, InputState& input) const {
  input.MovePointer(PixelX(report), PixelY(report));
}

// A button is down while any pointer holds it.
void PointerGestures::Apply(InputState& input) const {
  for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    const bool held = std::any_of(std::begin(holds_), std::end(holds_),
                                  [button](const Hold& hold) { return hold.active && hold.button == button; });
    input.SetButton(button, held);
  }
}

}  // namespace pigmora
