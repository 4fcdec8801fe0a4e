#include "platform/gl/Shaders.h"

#include <string>

namespace platform::shaders {

namespace {

// What both mesh programs read, per vertex and per instance, and the normal an instance's matrix
// turns a vertex's into: the inverse transpose of rotation x scale, without inverting, by
// dividing by the squared scales.
const char* const kMeshInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
vec3 InstanceNormal(mat4 model) {
    mat3 m = mat3(model);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    return m * (aNormal / max(scale2, vec3(1e-12)));
}
)";

// Made once, before main: the programs are built only when a window opens.
const std::string kMeshVertexText = std::string(kMeshInstanceInputs) + R"(
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vNormal = InstanceNormal(model);
    vColor = aColor;
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

const std::string kFacetVertexText = std::string(kMeshInstanceInputs) + R"(
uniform vec3 uLightDirection;
uniform int uUnlit;
flat out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    float diffuse = max(dot(normalize(InstanceNormal(model)), -uLightDirection), 0.0);
    vColor = uUnlit == 1 ? aColor : vec4(aColor.rgb * (0.45 + 0.6 * diffuse), aColor.a);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

}  // namespace

const char* const kMeshVertex = kMeshVertexText.c_str();

const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform int uUnlit;
out vec4 fragColor;
void main() {
    if (uUnlit == 1) {
        fragColor = vColor;
        return;
    }
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    fragColor = vec4(vColor.rgb * (0.45 + 0.6 * diffuse), vColor.a);
}
)";

// The same instances, for meshes shaded flat from the last vertex of each triangle (BoxFaces):
// the light is worked out once a vertex instead of once a pixel.
const char* const kFacetVertex = kFacetVertexText.c_str();

const char* const kFacetFragment = R"(
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

const char* const kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

const char* const kFlatFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uMode == 1) color *= texture(uTexture, vUv);
    else if (uMode == 2) color.a *= texture(uTexture, vUv).r;
    fragColor = color;
}
)";

}  // namespace platform::shaders
