// Message: the static text label, one line in the widget's font and colours,
// placed by an alignment inside its area, with padding and an optional
// highlighted (inverted) look.
#ifndef CORVEX_CONTROLS_MESSAGE_H
#define CORVEX_CONTROLS_MESSAGE_H

#include <cstdint>

#include "core/Widget.h"

class Message : public Widget {
  public:
    // The text is not copied and must outlive the message; a null text shows
    // nothing. The stretches go into the natural size (sign-extended).
    Message(const char* text, std::int16_t alignment, std::int16_t padding, std::int16_t hstretch,
            std::int16_t vstretch);
    Message(const char* instanceName, const char* text, std::int16_t alignment,
            std::int16_t padding, std::int16_t hstretch, std::int16_t vstretch);
    ~Message() override;

    // "text" replaces the text and "padding" the padding; then the natural
    // size is the text's with the padding around it, able to shrink back to
    // the bare text.
    void ApplyProperties() override;
    // Draws the message again only when the flag changes.
    void SetHighlight(std::int16_t on) override;
    void RedrawArea(std::int16_t left, std::int16_t bottom, std::int16_t right,
                    std::int16_t top) override;

    // Slot 15: stores the alignment and draws the message again.
    virtual void SetAlignment(std::int16_t newAlignment);

    // The padding a property value gives: its leading decimal number, held
    // within 0..maxPadding.
    static std::int16_t ParsePadding(const char* text);
    static constexpr std::int16_t maxPadding = 0x7FFF;

    const char* text;
    std::int16_t alignment;         // Alignment of the text block inside the area
    std::uint16_t padding : 15;     // blank pixels around the text on every side
    std::uint16_t highlighted : 1;  // foreground and background exchanged

  private:
    void Construct(const char* newText, std::int16_t newAlignment, std::int16_t newPadding,
                   std::int16_t hstretch, std::int16_t vstretch);
};

#endif
