#include "platform/backends/web_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <utility>

// The page side: platform/backends/web_platform_library.js.
extern "C" {
int pigmora_page_open(const char* selector, int width, int height);
int pigmora_page_create_image(int width, int height);
void pigmora_page_upload(int image, const std::uint8_t* data);
void pigmora_page_draw(int image, float x, float y, float width, float height);
}

namespace pigmora {
namespace {

// DOM button numbers: 0 left, 1 middle (the wheel), 2 right.
bool ToButton(int domButton, MouseButton& button) {
  switch (domButton) {
    case 0: button = MouseButton::Left; return true;
    case 1: button = MouseButton::Middle; return true;
    case 2: button = MouseButton::Right; return true;
    default: return false;
  }
}

// DOM key codes to the input service's codes: space and digits as they are, letters as the
// lower-case ASCII the desktop platform reports. Other keys are not tracked.
bool ToKeyCode(unsigned long domKeyCode, int& keyCode) {
  constexpr unsigned long kSpace = 32;
  const bool digit = domKeyCode >= '0' && domKeyCode <= '9';
  const bool letter = domKeyCode >= 'A' && domKeyCode <= 'Z';
  if (domKeyCode != kSpace && !digit && !letter) return false;
  keyCode = static_cast<int>(letter ? domKeyCode + ('a' - 'A') : domKeyCode);
  return true;
}

// One wheel notch in each of the DOM's delta modes: browsers scroll 100 pixels or 3 lines a
// notch, and a page is the most any one notch scrolls.
double UnitsPerNotch(unsigned long deltaMode) {
  switch (deltaMode) {
    case DOM_DELTA_LINE: return 3;
    case DOM_DELTA_PAGE: return 1;
    default: return 100;
  }
}

WebPlatform& PlatformOf(void* userData) {
  return *static_cast<WebPlatform*>(userData);
}

// Returning true keeps the page from acting on the event: no text selection or auto-scroll
// from a press, no scrolling from the wheel over the canvas.
EM_BOOL OnMouseButton(int eventType, const EmscriptenMouseEvent* event, void* userData) {
  PlatformOf(userData).OnButton(event->button, eventType == EMSCRIPTEN_EVENT_MOUSEDOWN,
                                static_cast<int>(event->targetX), static_cast<int>(event->targetY));
  return EM_TRUE;
}

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void* userData) {
  PlatformOf(userData).OnPointerMove(static_cast<int>(event->targetX), static_cast<int>(event->targetY));
  return EM_FALSE;
}

EM_BOOL OnWheelTurn(int, const EmscriptenWheelEvent* event, void* userData) {
  PlatformOf(userData).OnWheel(event->deltaY, event->deltaMode);
  return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* userData) {
  return PlatformOf(userData).OnKeyDown(event->keyCode, event->repeat != 0) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnFocus(int, const EmscriptenFocusEvent*, void* userData) {
  PlatformOf(userData).OnActivationChange();
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent*, void* userData) {
  PlatformOf(userData).OnActivationChange();
  return EM_FALSE;
}

}  // namespace

// The millisecond clock counts from the epoch, so that each visit seeds the generator
// differently; it advances with the page's monotonic performance clock, which no change of the
// system time disturbs.
WebPlatform::WebPlatform(std::string canvasSelector)
    : canvasSelector_(std::move(canvasSelector)), clockOffset_(emscripten_date_now() - emscripten_performance_now()) {}

WebPlatform::~WebPlatform() {
  if (open_) emscripten_html5_remove_all_event_listeners();
}

std::uint32_t WebPlatform::ClockReading(double performanceMilliseconds) const {
  // Wraps after 2^32 ms like every 32-bit millisecond clock.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::floor(clockOffset_ + performanceMilliseconds)));
}

std::uint32_t WebPlatform::Milliseconds() {
  return ClockReading(emscripten_performance_now());
}

bool WebPlatform::OpenWindow(const WindowSettings& settings, std::string& error) {
  if (pigmora_page_open(canvasSelector_.c_str(), settings.width, settings.height) == 0) {
    error = "cannot open the window: the page has no canvas " + canvasSelector_ + " with a 2-D context";
    return false;
  }
  emscripten_set_window_title(title_.c_str());
  ListenForInput();
  open_ = true;
  pacer_.Start(Milliseconds());
  return true;
}

void WebPlatform::ListenForInput() {
  const char* canvas = canvasSelector_.c_str();
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouseButton);
  emscripten_set_mouseup_callback(canvas, this, EM_TRUE, OnMouseButton);
  emscripten_set_mousemove_callback(canvas, this, EM_TRUE, OnMouseMove);
  emscripten_set_wheel_callback(canvas, this, EM_TRUE, OnWheelTurn);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocus);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
}

bool WebPlatform::FrameDue(double callbackTime) {
  callbackTime_ = ClockReading(callbackTime);
  return open_ && pacer_.Due(callbackTime_);
}

ImageHandle WebPlatform::CreateImage(const ImageSettings& settings) {
  const ImageHandle image = BackendBase::CreateImage(settings);
  auto& frames = slots_.emplace_back(static_cast<std::size_t>(std::max(settings.frames, 1)));
  for (Slot& slot : frames) slot.pageImage = pigmora_page_create_image(settings.width, settings.height);
  return image;
}

// Mask blending: a pixel with alpha below one half is not drawn, any other replaces the window
// pixel; the page draws by alpha, so the upload makes each alpha 0 or 255. The draw tint
// scales each channel, as white leaves it unchanged.
void WebPlatform::Upload(ImageHandle image, int frame, Slot& slot) {
  const Pixmap& pixels = images_.Frame(image, frame);
  const auto rowBytes = static_cast<std::size_t>(pixels.Width()) * 4;
  staging_.resize(rowBytes * static_cast<std::size_t>(pixels.Height()));
  const DrawTint& tint = Tint();
  for (int y = 0; y < pixels.Height(); ++y) {
    const std::uint8_t* source = pixels.Data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.Pitch());
    std::uint8_t* target = staging_.data() + static_cast<std::size_t>(y) * rowBytes;
    for (std::size_t at = 0; at < rowBytes; at += 4) {
      target[at] = static_cast<std::uint8_t>(Modulate(source[at], tint.red));
      target[at + 1] = static_cast<std::uint8_t>(Modulate(source[at + 1], tint.green));
      target[at + 2] = static_cast<std::uint8_t>(Modulate(source[at + 2], tint.blue));
      target[at + 3] = source[at + 3] < 128 ? 0 : 255;
    }
  }
  pigmora_page_upload(slot.pageImage, staging_.data());
  slot.uploadedWith = Tint();
  slot.uploaded = true;
}

void WebPlatform::DrawImage(ImageHandle image, int frame, float x, float y) {
  if (!open_ || !images_.Contains(image)) return;
  Slot& slot = slots_[static_cast<std::size_t>(image)][static_cast<std::size_t>(frame)];
  const bool changed = images_.TakeChanged(image, frame);
  if (changed || !slot.uploaded || !(slot.uploadedWith == Tint())) Upload(image, frame, slot);
  const ImageSettings& settings = images_.Settings(image);
  pigmora_page_draw(slot.pageImage, x, y, static_cast<float>(settings.width) * ScaleX(),
                    static_cast<float>(settings.height) * ScaleY());
}

// What was drawn shows at the refresh this callback draws for; the pacer only learns that the
// frame went out and so when the next one is due.
void WebPlatform::PresentPaced() {
  pacer_.Presented(callbackTime_);
}

void WebPlatform::EndProgram(int /*exitCode*/) {
  if (open_) emscripten_html5_remove_all_event_listeners();
  open_ = false;
}

void WebPlatform::OnButton(int domButton, bool down, int x, int y) {
  input_.MovePointer(x, y);
  MouseButton button{};
  if (ToButton(domButton, button)) input_.SetButton(button, down);
}

// The wheel counts whole notches, forward (away from the user, negative DOM delta) positive;
// finer turns, as touchpads send them, add up until they make a notch.
void WebPlatform::OnWheel(double delta, unsigned long deltaMode) {
  wheelRemainder_ -= delta / UnitsPerNotch(deltaMode);
  const double notches = std::trunc(wheelRemainder_);
  wheelRemainder_ -= notches;
  if (notches != 0) input_.TurnWheel(static_cast<int>(notches));
}

bool WebPlatform::OnKeyDown(unsigned long keyCode, bool repeat) {
  int code = 0;
  if (!ToKeyCode(keyCode, code)) return false;
  if (!repeat) input_.PressKey(code);
  return code == kSpaceKey;
}

void WebPlatform::OnActivationChange() {
  input_.ChangeActivation();
  wheelRemainder_ = 0;
}

}  // namespace pigmora
