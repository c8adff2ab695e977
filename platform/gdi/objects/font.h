// A logical font as created, and the session font it draws with.
#pragma once

#include "gdi/objects/gdi_object.h"
#include "gdi/text/bitmap_font.h"
#include "win16/gdi_text.h"

namespace platform::gdi {

// Pairs a font description with the bitmap face that draws it. The description is copied, but the
// face is held by reference and must outlive the font. Underline and strike-out come from the
// description, not from the face.
class Font final : public GdiObject {
  public:
    Font(const LOGFONT& description, const BitmapFont& face)
        : GdiObject(HandleType::Font), description_(description), face_(face) {}

    const LOGFONT& description() const { return description_; }
    const BitmapFont& face() const { return face_; }
    bool underline() const { return description_.lfUnderline != 0; }
    bool strike_out() const { return description_.lfStrikeOut != 0; }
    std::string describe() const override {
        return label("font") + " (" + face_.metrics().face + ")";
    }

  private:
    LOGFONT description_;
    const BitmapFont& face_;
};

}  // namespace platform::gdi
