#include "Global/Crowd/CrowdMemberParticle.h"

#include "KelvoStandardUtils/Scripts/Core/PoolManager.h"

CrowdMemberParticle::CrowdMemberParticle() {
    Invokable("DestroyWithDelayProcess", &CrowdMemberParticle::DestroyWithDelayProcess);
}

void CrowdMemberParticle::Play(PlayerType playerType) {
    const auto side = static_cast<std::size_t>(playerType);
    if (_particleSystem) {
        // A colour list shorter than the sides is a data slip: the puff still shows, in white.
        _particleSystem->startColor = side < colors.size() ? colors[side] : engine::Color::White();
        _particleSystem->Play();
    }
    Invoke("DestroyWithDelayProcess", Delay);
}

void CrowdMemberParticle::DestroyWithDelayProcess() {
    if (auto* pool = KelvoStandardUtils::Scripts::Core::PoolManager::Instance())
        pool->Destroy<CrowdMemberParticle>(*this);
}
