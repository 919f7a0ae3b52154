// Horizontal glue: its SizeSpec from the constructor's sizes.
#include "layout/HGlue.h"

#include "core/SizeSpec.h"

// Sets up the SizeSpec once, at construction, with every constructor ending in Initialise. The
// forms without a shrink pass the natural width twice, so a natural width of 10 with a stretch of
// 5 gives a shrink of 10 as well.
HGlue::HGlue(std::int16_t natural, std::int16_t stretch) {
    Initialise(natural, natural, stretch);
}

HGlue::HGlue(std::int16_t natural, std::int16_t shrink, std::int16_t stretch) {
    Initialise(natural, shrink, stretch);
}

HGlue::HGlue(const char* instanceName, std::int16_t natural, std::int16_t stretch)
    : Glue(instanceName) {
    Initialise(natural, natural, stretch);
}

HGlue::HGlue(const char* instanceName, std::int16_t natural, std::int16_t shrink,
             std::int16_t stretch)
    : Glue(instanceName) {
    Initialise(natural, shrink, stretch);
}

HGlue::HGlue(DrawContext* context, std::int16_t natural, std::int16_t stretch) : Glue(context) {
    Initialise(natural, natural, stretch);
}

HGlue::HGlue(DrawContext* context, std::int16_t natural, std::int16_t shrink, std::int16_t stretch)
    : Glue(context) {
    Initialise(natural, shrink, stretch);
}

void HGlue::Initialise(std::int16_t natural, std::int16_t shrink, std::int16_t stretch) {
    SetClassName("HGlue");
    naturalSize->width = natural;
    naturalSize->height = 0;
    // The shrink comes before the stretch in this call. With a height of 0, the glue does not make
    // an HBox any higher.
    naturalSize->SetAllowances(shrink, stretch, FillAmount, FillAmount);
}
