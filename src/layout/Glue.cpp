// Glue: nothing but a SizeSpec.
#include "layout/Glue.h"

#include "core/SizeSpec.h"

// Each constructor sets only the class name and leaves the SizeSpec as Widget made it; drawing is
// an empty override.
Glue::Glue() {
    SetClassName("Glue");
}

Glue::Glue(const char* instanceName) : Widget(instanceName) {
    SetClassName("Glue");
}

Glue::Glue(DrawContext* context) : Widget(nullptr, context) {
    SetClassName("Glue");
}

Glue::~Glue() = default;

void Glue::RedrawArea(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
