#pragma once

// The renderer's shader sources, without their #version line (GlProgram adds it).
namespace platform::shaders {

// Lit meshes, one instance per renderer: model matrix and colour per instance.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The same, lit once a triangle from its last vertex's normal: flat faces that share corners
// (BoxFaces).
extern const char* const kFacetVertex;
extern const char* const kFacetFragment;

// Flat triangles for lines, text and screen UI: a colour per vertex, optionally times a texture.
// uMode 0: colour only; 1: colour x RGBA texture; 2: colour x coverage in the red channel (glyphs).
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;

}  // namespace platform::shaders
