#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/ListedWhileEnabled.h"
#include "engine/core/Script.h"
#include "engine/text/TextLayout.h"

// TextMesh: text placed in the world (a gate's letter, a crowd's count), drawn by the window's
// renderer (platform/sdl) in the object's plane: x right, y up, read from a camera looking along
// +z. Data only. The text may carry the rich-text tags the screen text understands.
namespace engine {

class TextMesh final : public Script<TextMesh, ListedWhileEnabled<TextMesh>> {
public:
    // The point of the text's box that sits at the object's position. Data files give the number.
    using Anchor = TextAnchor;

    TextMesh() = default;
    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("color", color);
        v("fontSize", fontSize);
        v("anchor", anchor);
        v("fontStyle", fontStyle);
    }

    // Editor-set fields
    std::string text;
    Color color = Color::White();
    float fontSize = 1.0f;  // height of one line in world units at scale 1, > 0
    Anchor anchor = Anchor::MiddleCenter;
    FontStyle fontStyle = FontStyle::Normal;  // 0 normal, 1 bold; <b> tags still switch inside

    // allEnabled(): every enabled text on an object active in the hierarchy, in creation order.

    void Awake() override;  // replaces an impossible fontSize or anchor from data, with a warning

private:
};

}  // namespace engine
