#include "platform/backends/web_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/saturating_cast.h"

// The page side: platform/backends/web_platform_library.js.
extern "C" {
int pigmora_page_open(const char* selector, int width, int height);
int pigmora_page_create_image(int width, int height);
void pigmora_page_upload(int image, const std::uint8_t* data);
void pigmora_page_draw(int image, float x, float y, float width, float height);
void pigmora_page_listen(void (*onPointer)(void*, int, int, int, int, double, double, double),
                         void (*onView)(void*, double, double), void (*onChoose)(void*, int), void (*onKey)(void*, int),
                         void* userData);
void pigmora_page_fit(double side, double left);
int pigmora_page_control_focused();
}

namespace pigmora {
namespace {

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

void OnPagePointer(void* userData, int phase, int kind, int id, int buttons, double x, double y, double shownSide) {
  PlatformOf(userData).OnPointer(
      PointerReport{static_cast<PointerPhase>(phase), static_cast<PointerKind>(kind), id, buttons, x, y, shownSide});
}

void OnPageView(void* userData, double width, double devicePixelRatio) {
  PlatformOf(userData).OnView(width, devicePixelRatio);
}

void OnPageChoice(void* userData, int button) {
  PlatformOf(userData).OnChoose(button);
}

void OnPageKey(void* userData, int keyCode) {
  PlatformOf(userData).OnKeyControl(keyCode);
}

// Returning true keeps the page from scrolling with the wheel over the canvas.
EM_BOOL OnWheelTurn(int, const EmscriptenWheelEvent* event, void* userData) {
  PlatformOf(userData).OnWheel(event->deltaY, event->deltaMode);
  return EM_TRUE;
}

// Keys typed while one of the page's controls has the focus are the control's.
EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* userData) {
  if (pigmora_page_control_focused() != 0) return EM_FALSE;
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
  windowWidth_ = settings.width;
  gestures_ = PointerGestures(settings.width);
  ListenForInput();
  open_ = true;
  pacer_.Start(Milliseconds());
  return true;
}

void WebPlatform::ListenForInput() {
  const char* canvas = canvasSelector_.c_str();
  pigmora_page_listen(OnPagePointer, OnPageView, OnPageChoice, OnPageKey, this);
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
  if (ScaleX() > 0 && ScaleX() != texelSide_) {
    texelSide_ = ScaleX();
    PlaceCanvas();
  }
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

void WebPlatform::OnView(double width, double devicePixelRatio) {
  viewWidth_ = width;
  devicePixelRatio_ = devicePixelRatio;
  PlaceCanvas();
}

// Each drawn texel stays a whole number of device pixels: the window counts as that many cells.
void WebPlatform::PlaceCanvas() {
  const double texels = static_cast<double>(windowWidth_) / static_cast<double>(texelSide_);
  const int cells = std::max(SaturatingTruncate(std::round(texels)), 1);
  const CanvasPlacement placement = pigmora::PlaceCanvas(viewWidth_, devicePixelRatio_, windowWidth_, cells);
  pigmora_page_fit(placement.side, placement.left);
}

void WebPlatform::OnChoose(int button) {
  if (button >= static_cast<int>(MouseButton::Left) && button <= static_cast<int>(MouseButton::Middle)) {
    gestures_.ChooseSingleButton(static_cast<MouseButton>(button));
  }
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
  gestures_.Interrupt();
  wheelRemainder_ = 0;
}

}  // namespace pigmora
