// VGlue: glue with a natural height and its own vertical allowances, the
// fill amount horizontally; the space between the children of a VBox.
#ifndef CORVEX_LAYOUT_VGLUE_H
#define CORVEX_LAYOUT_VGLUE_H

#include <cstdint>

#include "layout/Glue.h"

// The forms without a shrink let the glue shrink to nothing but not below.
// A literal 0 as the first of three arguments is ambiguous with the named
// form; write std::int16_t{0} there.
class VGlue : public Glue {
  public:
    VGlue(std::int16_t natural, std::int16_t stretch);
    VGlue(std::int16_t natural, std::int16_t shrink, std::int16_t stretch);
    VGlue(const char* instanceName, std::int16_t natural, std::int16_t stretch);
    VGlue(const char* instanceName, std::int16_t natural, std::int16_t shrink,
          std::int16_t stretch);
    VGlue(DrawContext* context, std::int16_t natural, std::int16_t stretch);
    VGlue(DrawContext* context, std::int16_t natural, std::int16_t shrink, std::int16_t stretch);

  private:
    void Initialise(std::int16_t natural, std::int16_t shrink, std::int16_t stretch);
};

#endif
