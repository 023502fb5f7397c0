/*
 * Throws a burst of splinters whose number grows with the square root of the damage, adds itself
 * to the World on layer 5 and plays a hit sound tied to itself, which PreDestroy lets go of.
 */
#include "game/ships/HitParticleActor.h"

#include "engine/core/World.h"
#include "game/sound/SoundManager.h"

#include <algorithm>
#include <cmath>

namespace
{
    const int HitParticleLayer = 5;
}

int HitParticleActor::ParticleCount(float damage)
{
    // Bounded before the conversion, so that no damage (an infinite one included) leaves the int.
    const float kMostHalfCount = 1e9f;
    return 2 * static_cast<int>(std::min(std::floor(std::sqrt(std::max(0.0f, damage)) + 0.5f), kMostHalfCount));
}

float HitParticleActor::HitVolume(float damage)
{
    // Scales linearly below 10: 5 damage plays at 0.5.
    return std::min(damage / 10.0f, 1.0f);
}

HitParticleActor::HitParticleActor(float lifetime, float damage, const Vector2& size, const Vector2& position)
{
    const int count = ParticleCount(damage);
    const float life = std::max(0.0f, lifetime);
    SetSize(size);
    SetPosition(position);
    SetSprite("Resources/Images/splinter.png", 0, GL_CLAMP, GL_LINEAR);
    SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    SetEndColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    SetEndScale(1.5f);
    // The count drives the pull, the particle cap and the speeds: 9 damage gives 6 particles,
    // attractor strength 1.5 and speeds from 3 to 6.
    SetAttractorStrength(count * 0.25f);
    SetGravity(Vector2(0.0f, 0.0f));
    SetAttractor(position);
    SetMaxParticles(count);
    SetSpeedRange(count / 2.0f, static_cast<float>(count));
    SetParticleLifetime(life);
    SetSystemLifetime(life);
    // A full circle, so splinters fly out in every direction.
    SetSpread(6.2831855f);
    _pendingParticles += count;
    World::GetInstance()->Add(this, HitParticleLayer);
    SoundManager::PlayEffect(EK_Hit, this, HitVolume(damage));
}

void HitParticleActor::PreDestroy()
{
    ParticleActor::PreDestroy();
    SoundManager::ForgetSource(this);
}
