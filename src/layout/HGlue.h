// HGlue: glue with a natural width and its own horizontal allowances, the
// fill amount vertically; the space between the children of an HBox.
#ifndef CORVEX_LAYOUT_HGLUE_H
#define CORVEX_LAYOUT_HGLUE_H

#include <cstdint>

#include "layout/Glue.h"

// The forms without a shrink let the glue shrink to nothing but not below.
// A literal 0 as the first of three arguments is ambiguous with the named
// form; write std::int16_t{0} there.
class HGlue : public Glue {
  public:
    HGlue(std::int16_t natural, std::int16_t stretch);
    HGlue(std::int16_t natural, std::int16_t shrink, std::int16_t stretch);
    HGlue(const char* instanceName, std::int16_t natural, std::int16_t stretch);
    HGlue(const char* instanceName, std::int16_t natural, std::int16_t shrink,
          std::int16_t stretch);
    HGlue(DrawContext* context, std::int16_t natural, std::int16_t stretch);
    HGlue(DrawContext* context, std::int16_t natural, std::int16_t shrink, std::int16_t stretch);

  private:
    void Initialise(std::int16_t natural, std::int16_t shrink, std::int16_t stretch);
};

#endif
