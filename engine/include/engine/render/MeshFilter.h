#pragma once

#include "engine/core/Script.h"
#include "engine/render/Mesh.h"

// MeshFilter: which built-in mesh (Mesh.h) its object's MeshRenderer draws. Data only.
namespace engine {

class MeshFilter final : public Script<MeshFilter, Component> {
public:
    MeshFilter() = default;
    template <class V>
    void Fields(V& v) {
        v("mesh", mesh);
    }

    BuiltinMesh mesh = BuiltinMesh::None;  // editor-set

    const MeshData& meshData() const { return GetBuiltinMesh(mesh); }
};

}  // namespace engine
