// Vertical glue: its SizeSpec from the constructor's sizes.
#include "layout/VGlue.h"

#include "core/SizeSpec.h"

// Builds vertical spacing by sending each constructor form through Initialise; the forms without a
// shrink pass the natural height in its place, so VGlue(10, 50) has height 10, shrink 10 and
// stretch 50.
VGlue::VGlue(std::int16_t natural, std::int16_t stretch) {
    Initialise(natural, natural, stretch);
}

VGlue::VGlue(std::int16_t natural, std::int16_t shrink, std::int16_t stretch) {
    Initialise(natural, shrink, stretch);
}

VGlue::VGlue(const char* instanceName, std::int16_t natural, std::int16_t stretch)
    : Glue(instanceName) {
    Initialise(natural, natural, stretch);
}

VGlue::VGlue(const char* instanceName, std::int16_t natural, std::int16_t shrink,
             std::int16_t stretch)
    : Glue(instanceName) {
    Initialise(natural, shrink, stretch);
}

VGlue::VGlue(DrawContext* context, std::int16_t natural, std::int16_t stretch) : Glue(context) {
    Initialise(natural, natural, stretch);
}

VGlue::VGlue(DrawContext* context, std::int16_t natural, std::int16_t shrink, std::int16_t stretch)
    : Glue(context) {
    Initialise(natural, shrink, stretch);
}

// SetAllowances takes the horizontal pair first, then the vertical shrink before the stretch.
// Swapping the last two would still compile, since both are 16-bit numbers.
void VGlue::Initialise(std::int16_t natural, std::int16_t shrink, std::int16_t stretch) {
    SetClassName("VGlue");
    naturalSize->width = 0;
    naturalSize->height = natural;
    naturalSize->SetAllowances(FillAmount, FillAmount, shrink, stretch);
}
