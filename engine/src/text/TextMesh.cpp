#include "engine/text/TextMesh.h"

#include <cmath>
#include <sstream>

#include "core/EnabledList.h"
#include "data/NumberText.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Never destroyed: a text may be destroyed after static destruction began.
EnabledList<TextMesh>& texts() {
    static auto* list = new EnabledList<TextMesh>;
    return *list;
}

}  // namespace

TextMesh::~TextMesh() {
    texts().Remove(creationOrder_.value());
}

std::vector<TextMesh*> TextMesh::allEnabled() {
    return texts().items();
}

void TextMesh::OnEnable() {
    texts().Add(this, creationOrder_.value());
}
void TextMesh::OnDisable() {
    texts().Remove(creationOrder_.value());
}

void TextMesh::Awake() {
    if (!std::isfinite(fontSize) || fontSize <= 0.0f) {
        Console::LogWarning("TextMesh on " + gameObject().Path() + ": fontSize " + NumberText(fontSize) +
                            " must be above 0; using 1");
        fontSize = 1.0f;
    }
    const int a = static_cast<int>(anchor);
    if (a < 0 || a > static_cast<int>(Anchor::LowerRight)) {
        Console::LogWarning("TextMesh on " + gameObject().Path() + ": anchor " + std::to_string(a) +
                            " is not 0 to 8 (UpperLeft .. LowerRight); using 4 (MiddleCenter)");
        anchor = Anchor::MiddleCenter;
    }
}

}  // namespace engine
