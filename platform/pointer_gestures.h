// Pointers of every kind as the toy's mouse: what a page's pointer events (a mouse, a pen, the
// fingers on a touch screen) mean in buttons and canvas pixels, as pure code fed one event at a
// time and writing an InputState. The page shows the canvas scaled to fit the screen; positions
// are turned back into the canvas's own pixels here, so that a gesture paints the same on every
// screen.
//
// Which button a drag holds:
//   mouse   its left, right and middle buttons, each pressed and released on its own; the left
//           one holds the chosen button (SingleButton, the left by default)
//   pen     the chosen button while the tip (or the eraser end) touches; the right one when the
//           barrel button is held as the drag starts
//   touch   by the number of fingers down when the first finger first moves to another canvas
//           pixel: one the chosen button, two the right, three or more the middle. The drag
//           follows the first finger and ends as soon as any finger lifts; the fingers still
//           down then do nothing until all have lifted
#pragma once

#include <cstdint>
#include <vector>

#include "platform/input_state.h"
#include "platform/platform.h"

namespace pigmora {

enum class PointerKind : int { Mouse = 0, Pen = 1, Touch = 2 };
enum class PointerPhase : int { Down = 0, Move = 1, Up = 2, Cancel = 3 };

// One pointer event as the page reports it.
struct PointerReport {
  PointerPhase phase = PointerPhase::Move;
  PointerKind kind = PointerKind::Mouse;
  int id = 0;       // the page's pointer id: one per mouse, pen or finger while it is down
  int buttons = 0;  // the page's button bits: 1 left/tip/contact, 2 right/barrel, 4 middle, 32 eraser
  double x = 0;     // from the shown canvas's top-left corner, in CSS pixels
  double y = 0;
  double shownSide = 0;  // the canvas's shown width, in CSS pixels
};

// The canvas pixel under a point `offset` CSS pixels from the canvas's edge, when a canvas
// `canvasSide` pixels wide is shown `shownSide` CSS pixels wide: the offset divided by the display
// scale, rounded down, so a point left of or above the canvas gives a negative pixel. Shown at
// its own size, the canvas pixel is the whole CSS pixel.
int CanvasPixel(double offset, double shownSide, int canvasSide);

// The button a touch drag holds for the number of fingers down when it starts.
MouseButton ButtonForFingers(int fingers, MouseButton single);

// Where the page shows the canvas in a view `viewWidth` CSS pixels wide at `devicePixelRatio`
// device pixels per CSS pixel, in CSS pixels: its side and its distance from the view's left
// edge.
struct CanvasPlacement {
  double side = 0;
  double left = 0;
};

// A canvas `canvasSide` pixels wide of `cells` equal cells keeps its own size where the view has
// room for it. In a narrower view each cell becomes the largest whole number of device pixels
// that fits (at least one), so that every cell is a sharp block of equal size. The canvas stands
// centred to within a few CSS pixels, its left edge a whole number of CSS and of device pixels
// from the view's edge wherever the ratio allows one nearby.
CanvasPlacement PlaceCanvas(double viewWidth, double devicePixelRatio, int canvasSide, int cells);

class PointerGestures {
 public:
  // `canvasSide`: the canvas's width in its own pixels.
  explicit PointerGestures(int canvasSide) : canvasSide_(canvasSide) {}

  // The button that a mouse's left button, a pen's tip and a single finger hold from their next
  // press on; a drag already under way keeps its own.
  void ChooseSingleButton(MouseButton button) { single_ = button; }
  MouseButton SingleButton() const { return single_; }

  // Folds one pointer event into `input`: the pointer position and the three buttons.
  void Handle(const PointerReport& report, InputState& input);
  // The page lost or regained the focus and `input` released everything: a button or finger
  // still held paints again only after it has been lifted and pressed anew.
  void Interrupt();

 private:
  enum Source : std::size_t { kMouseLeft, kMouseRight, kMouseMiddle, kPen, kTouch, kSources };
  struct Hold {
    bool active = false;
    MouseButton button = MouseButton::Left;
  };

  void HandleMouse(const PointerReport& report);
  void HandlePen(const PointerReport& report);
  void HandleTouch(const PointerReport& report, InputState& input);
  int PixelX(const PointerReport& report) const { return CanvasPixel(report.x, report.shownSide, canvasSide_); }
  int PixelY(const PointerReport& report) const { return CanvasPixel(report.y, report.shownSide, canvasSide_); }
  void MoveTo(const PointerReport& report, InputState& input) const;
  void Apply(InputState& input) const;

  int canvasSide_;
  MouseButton single_ = MouseButton::Left;
  Hold holds_[kSources];
  int mouseButtons_ = 0;      // the mouse's button bits as last reported
  int penButtons_ = 0;        // the pen's contact and barrel bits as last reported
  std::vector<int> fingers_;  // ids of the fingers down, first first
  bool touchSpent_ = false;   // the touch drag has ended while fingers are still down
  int touchStartX_ = 0;       // where the first finger went down, in canvas pixels
  int touchStartY_ = 0;
};

}  // namespace pigmora
