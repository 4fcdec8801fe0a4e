/*
 * Repairs a TextMesh's settings as it awakes, replacing an unusable font size or anchor and
 * logging a warning that names the object.
 */
#include "engine/text/TextMesh.h"

#include <cmath>
#include <sstream>

#include "core/EnabledList.h"
#include "data/NumberText.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"

namespace engine {

template class ListedWhileEnabled<TextMesh>;

void TextMesh::Awake() {
    // NaN would slip past the comparison alone, so finiteness is tested as well.
    if (!std::isfinite(fontSize) || fontSize <= 0.0f) {
        Console::LogWarning("TextMesh on " + gameObject().Path() + ": fontSize " + NumberText(fontSize) +
                            " must be above 0; using 1");
        fontSize = 1.0f;
    }
    const int a = static_cast<int>(anchor);
    // An enum can hold integers without a named value; LowerRight must stay the highest one.
    if (a < 0 || a > static_cast<int>(Anchor::LowerRight)) {
        Console::LogWarning("TextMesh on " + gameObject().Path() + ": anchor " + std::to_string(a) +
                            " is not 0 to 8 (UpperLeft .. LowerRight); using 4 (MiddleCenter)");
        anchor = Anchor::MiddleCenter;
    }
}

}  // namespace engine
