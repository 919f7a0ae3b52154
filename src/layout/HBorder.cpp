// The horizontal rule's size.
#include "layout/HBorder.h"

#include "core/SizeSpec.h"

// Turns the thickness into a SizeSpec with a fixed height and a flexible width; only the form with
// a draw context does so during construction.
HBorder::HBorder(std::int16_t size) : Border(size) {
    SetClassName("HBorder");
}

HBorder::HBorder(const char* instanceName, std::int16_t size) : Border(instanceName, size) {
    SetClassName("HBorder");
}

HBorder::HBorder(DrawContext* context, std::int16_t size) : Border(context, size) {
    SetClassName("HBorder");
    // Within this constructor the call reaches HBorder's version, even for a derived object.
    ApplyProperties();
}

void HBorder::ApplyProperties() {
    naturalSize->height = thickness;
    naturalSize->hstretch = FillAmount;
    naturalSize->hshrink = FillAmount;
    naturalSize->vstretch = 0;
    naturalSize->vshrink = 0;
}
