#pragma once

#include <string>

#include "engine/core/Script.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

// Text: screen text inside its rectangle, with the rich-text tags of RichText.h (<b>, <color=…>,
// <mspace=…>, line breaks) unless richText is off. fontSize is in canvas units (one em); lines
// wider than the rectangle wrap at spaces unless wrap is off; lines that do not fit vertically
// overflow the rectangle (they are still drawn). Its colour is the colour outside <color> tags.
namespace engine {

class Text : public Script<Text, Graphic> {
public:
    Text() = default;
    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("text", text);
        v("fontSize", fontSize);
        v("fontStyle", fontStyle);
        v("alignment", alignment);
        v("richText", richText);
        v("wrap", wrap);
        v("lineSpacing", lineSpacing);
    }

    // Editor-set fields
    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;       // 0 normal, 1 bold
    TextAnchor alignment = TextAnchor::UpperLeft;  // data files give the number (TextLayout.h)
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1.0f;

    // The glyphs as the window draws them: quads in screen pixels (y up), colours from the tags
    // times the tint. Laid out on every call.
    TextLayoutResult LayoutOnScreen() const;
};

}  // namespace engine
