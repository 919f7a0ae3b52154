// The draw context's construction, its state setters, the transform helpers,
// the clip and the mapping of toolkit points to the device.
#include "graphics/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "graphics/Brush.h"
#include "graphics/Color.h"
#include "graphics/DeviceState.h"
#include "graphics/FillPattern.h"
#include "graphics/Font.h"
#include "graphics/LineDrawer.h"
#include "graphics/Round.h"
#include "graphics/Transform.h"
#include "shell/Surface.h"

// Keeps a context's drawing state on two sides: counted references in its own fields, and a
// DeviceState that is told of new colours, pattern, font and background flag. The transform and
// origin stay on this side and act when Map or MapReal turns a toolkit point into a device point.
// The setters for colours, pattern and brush leave XOR mode before they change a field, so the
// device is then handed the old foreground and pattern.
FillPattern* solidPattern = nullptr;
FillPattern* clearPattern = nullptr;
FillPattern* sparseDither = nullptr;
FillPattern* halfDither = nullptr;
FillPattern* denseDither = nullptr;
Brush* singleBrush = nullptr;
DrawContext* defaultDrawContext = nullptr;

namespace {

FillPattern* PermanentPattern(std::uint16_t dither) {
    auto* pattern = new FillPattern(dither);
    pattern->Reference();
    return pattern;
}

void CreatePredefinedObjects() {
    // solidPattern is assigned first and stands for the whole set, so later constructions make
    // nothing new.
    if (solidPattern != nullptr) {
        return;
    }
    solidPattern = PermanentPattern(0xFFFF);
    clearPattern = PermanentPattern(0x0000);
    sparseDither = PermanentPattern(0x8020);
    halfDither = PermanentPattern(0xA5A5);
    denseDither = PermanentPattern(0xFAFA);
    singleBrush = new Brush(std::uint16_t{0xFFFF}, std::int16_t{0});
    singleBrush->Reference();
}

// Replaces held by next, moving the reference; a null next is kept as none.
template <typename Resource>
void Hold(Resource*& held, Resource* next) {
    // Taking the new reference before dropping the old one keeps an object alive when next and
    // held are the same and this is its last reference.
    if (next != nullptr) {
        next->Reference();
    }
    Release(held);
    held = next;
}

}  // namespace

DrawContext::DrawContext() {
    CreatePredefinedObjects();
    // The setters below call into the device, so it has to exist first. The fields start as null,
    // so the colours and the pattern count as changes and reach it.
    device = new DeviceState;
    SetColors(black, white);
    SetFillPattern(solidPattern);
    SetFillBackground(true);
    SetBrush(singleBrush);
    SetFont(standardFont);
    SetTextStyle(0);
    SetOrigin(0, 0);
    SetCurrentPoint(0, 0);
}

DrawContext::DrawContext(const DrawContext& other) : RefCounted() {
    CreatePredefinedObjects();
    device = new DeviceState;
    SetColors(other.foreground, other.background);
    SetFillPattern(other.fillPattern);
    SetBrush(other.brush);
    SetFont(other.font);
    SetTextStyle(other.textStyle);
    SetTransform(other.transform);
    SetOrigin(other.originX, other.originY);
    SetCurrentPoint(other.currentX, other.currentY);
    // The setters needed a device to talk to, but they end XOR mode and do not carry over the clip
    // or the background flag. Replacing the device last brings these across; copied earlier, its
    // XOR mode would be ended again.
    delete device;
    device = new DeviceState(*other.device);
}

DrawContext::~DrawContext() {
    Release(transform);
    Release(font);
    Release(brush);
    Release(foreground);
    Release(background);
    Release(fillPattern);
    delete device;
    delete lineDrawer;
}

void DrawContext::SetColors(Color* newForeground, Color* newBackground) {
    EndXorMode();
    if (newForeground != nullptr && newForeground != foreground) {
        Hold(foreground, newForeground);
        device->SetForeground(foreground);
    }
    if (newBackground != nullptr && newBackground != background) {
        Hold(background, newBackground);
        device->SetBackground(background);
    }
}

void DrawContext::SetFillPattern(FillPattern* pattern) {
    EndXorMode();
    if (pattern == fillPattern) {
        return;
    }
    Hold(fillPattern, pattern);
    device->SetFillPattern(fillPattern);
}

void DrawContext::SetBrush(Brush* newBrush) {
    EndXorMode();
    if (newBrush == brush) {
        return;
    }
    // The drawer reads the old brush's dash list, so it goes first.
    delete lineDrawer;
    lineDrawer = nullptr;
    Hold(brush, newBrush);
    lineDrawer = LineDrawer::ForBrush(brush);
}

void DrawContext::SetFont(Font* newFont) {
    if (newFont == font) {
        return;
    }
    Hold(font, newFont);
    device->SetFont(font);
}

void DrawContext::SetTransform(Transform* newTransform) {
    if (newTransform == transform) {
        return;
    }
    Hold(transform, newTransform);
}

void DrawContext::SetCurrentPoint(std::int16_t x, std::int16_t y) {
    currentX = x;
    currentY = y;
}

void DrawContext::GetCurrentPoint(std::int16_t& x, std::int16_t& y) const {
    x = currentX;
    y = currentY;
}

void DrawContext::SetOrigin(std::int16_t x, std::int16_t y) {
    originX = x;
    originY = y;
}

void DrawContext::GetOrigin(std::int16_t& x, std::int16_t& y) const {
    x = originX;
    y = originY;
}

void DrawContext::EnsureTransform() {
    if (transform == nullptr) {
        // A new transform counts its creator's reference, which the context
        // keeps as its own.
        transform = new Transform;
    }
}

void DrawContext::Translate(float dx, float dy) {
    if (dx != 0 || dy != 0) {
        EnsureTransform();
        transform->Translate(dx, dy);
    }
}

void DrawContext::Scale(float sx, float sy) {
    if (sx != 1 || sy != 1) {
        EnsureTransform();
        transform->Scale(sx, sy);
    }
}

void DrawContext::Rotate(float degrees) {
    const std::int16_t whole = Truncate(degrees);
    // 720 leaves no fraction and 720 % 360 is 0, so nothing happens and no transform is made;
    // 360.5 leaves a fraction and goes on to Rotate.
    if (degrees - float(whole) == 0 && whole % 360 == 0) {
        return;
    }
    EnsureTransform();
    transform->Rotate(degrees);
}

void DrawContext::SetFillBackground(bool fill) {
    // The flag lives only in the device state. Returning before EndXorMode means that repeating
    // the current value keeps XOR mode on, unlike repeating a pattern or brush.
    if (fill == device->FillsBackground()) {
        return;
    }
    EndXorMode();
    device->SetFillBackground(fill);
}

bool DrawContext::FillsBackground() const {
    return device->FillsBackground();
}

void DrawContext::SetClip(const Surface* surface, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                          std::int16_t y2) {
    const std::int32_t height = surface != nullptr ? surface->Height() : 0;
    const std::int32_t width = surface != nullptr ? surface->Width() : 0;
    const std::int32_t left = std::min(x1, x2);
    const std::int32_t right = std::max(x1, x2);
    // The flip swaps the corners' roles: the larger y gives the top row. With height 100 and y
    // from 10 to 29, top is 99 - 29 = 70 and bottom is 99 - 10 = 89, still 20 rows.
    const std::int32_t top = height - 1 - std::max(y1, y2);
    const std::int32_t bottom = height - 1 - std::min(y1, y2);
    // On a 200 by 100 surface, (0, 0)-(199, 99) meets all four tests. A null surface counts as 0
    // by 0, which no inclusive rectangle can match, so it always sets a clip.
    if (left == 0 && top == 0 && right - left + 1 == width && bottom - top + 1 == height) {
        ClearClip(surface);
        return;
    }
    device->SetClipRectangle(static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                             static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom));
}

void DrawContext::ClearClip(const Surface*) {
    device->ClearClipRectangle();
}

void DrawContext::BeginXorMode() {
    device->BeginXorMode();
}

void DrawContext::EndXorMode() {
    device->EndXorMode(foreground, fillPattern);
}

void DrawContext::Map(const Surface* surface, std::int16_t x, std::int16_t y, std::int16_t& dx,
                      std::int16_t& dy) const {
    std::int16_t tx = x;
    std::int16_t ty = y;
    if (transform != nullptr) {
        transform->Apply(x, y, tx, ty);
    }
    const std::int16_t height = surface != nullptr ? surface->Height() : 0;
    // The sums wrap in 16 bits, as the device coordinates they make.
    dx = static_cast<std::int16_t>(tx + originX);
    // With height 100, origin (5, 10) and no transform, (20, 30) becomes (25, 59), as 99 - 40 =
    // 59. The inner cast wraps the sum before the flip, so a ty of 32760 plus 10 counts as -32766.
    dy = static_cast<std::int16_t>(height - 1 - static_cast<std::int16_t>(ty + originY));
}

void DrawContext::MapReal(const Surface* surface, float x, float y, std::int16_t& dx,
                          std::int16_t& dy) const {
    float tx = x;
    float ty = y;
    if (transform != nullptr) {
        transform->Apply(x, y, tx, ty);
    }
    const double height = surface != nullptr ? surface->Height() : 0;
    dx = Round(double(originX) + tx);
    // Fractions survive the transform, origin and flip and are rounded once, here: height 100,
    // origin 10 and ty 30.25 hand 58.75 to Round.
    dy = Round((height - 1) - (double(originY) + ty));
}

bool DrawContext::UsesLineDrawer() const {
    // XOR mode bypasses the dash drawer even when one exists.
    return lineDrawer != nullptr && !device->IsXorMode();
}
