#pragma once

#include <typeindex>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Ref.h>

#include "KelvoStandardUtils/Scripts/Core/PoolLine.h"
#include "KelvoStandardUtils/Scripts/Core/SerializedDictionary.h"

namespace KelvoStandardUtils::Scripts::Core {

// PoolDictionary: the typed pool's map from a component class to the pooled components of that
// class. An entry reads empty once its object has been destroyed behind the pool's back.
class PoolDictionary final : public SerializedDictionary<std::type_index, PoolLine> {};

}  // namespace KelvoStandardUtils::Scripts::Core
