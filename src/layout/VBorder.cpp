// The vertical rule's size.
#include "layout/VBorder.h"

#include "core/SizeSpec.h"

// Gives a rule its SizeSpec from its thickness; of the three constructors the context form also
// calls ApplyProperties itself, so its naturalSize is filled in as soon as it is built.
VBorder::VBorder(std::int16_t size) : Border(size) {
    SetClassName("VBorder");
}

VBorder::VBorder(const char* instanceName, std::int16_t size) : Border(instanceName, size) {
    SetClassName("VBorder");
}

VBorder::VBorder(DrawContext* context, std::int16_t size) : Border(context, size) {
    SetClassName("VBorder");
    ApplyProperties();
}

void VBorder::ApplyProperties() {
    naturalSize->width = thickness;
    naturalSize->vstretch = FillAmount;
    naturalSize->vshrink = FillAmount;
    naturalSize->hstretch = 0;
    naturalSize->hshrink = 0;
}
