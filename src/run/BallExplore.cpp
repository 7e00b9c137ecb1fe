/*
 * Turns a pooled object into a one-shot burst: Init puts it on the road point, gives its particle
 * systems one shared fading gradient, starts the effect and launches the coroutine that later
 * returns it to the pool. A missing child or component just leaves that effect out.
 */
#include "run/BallExplore.h"

#include "data/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "run/InfiniteRun.h"
#include "run/RoadLook.h"
#include "run/RunLinks.h"

using namespace engine;

namespace {
render::ParticleSystem* Effect(Transform* t) {
    return t ? t->gameObject().GetComponent<render::ParticleSystem>() : nullptr;
}
}  // namespace

void BallExplore::Init(Vector3 localPos, Color color) {
    RoadLook::PlaceAt(transform(), point);
    // The child lookups run once per object; a reused burst keeps these references and only takes
    // a new position and colour.
    if (!isLoaded) {
        Transform* ex = transform().Find("Explore");
        exploreEffect = Effect(ex);
        if (ex) {
            beam = Effect(ex->Find("Beam"));
            dust = Effect(ex->Find("Dust"));
            innerRing = Effect(ex->Find("InnerRing"));
            growRing = Effect(ex->Find("GrowRing"));
        }
        isLoaded = true;
    }
    if (exploreEffect) exploreEffect->transform().SetLocalPosition(localPos);
    // Colour keys at 0 and 1; the alpha fades from 0.5 to 0 over the particle's life.
    gradient = render::Gradient{
        {{0, Color(color.r, color.g, color.b, 0.5f)}, {1, Color(color.r, color.g, color.b, 0)}}};
    for (auto* fx : {exploreEffect.get(), beam.get(), dust.get(), innerRing.get(), growRing.get()}) {
        if (!fx) continue;
        fx->colorOverLifetimeEnabled = true;
        fx->colorOverLifetime = gradient;
    }
    if (exploreEffect) exploreEffect->Play();
    AutoDestroy(4);
}

void BallExplore::AutoDestroy(float delay) {
    StartCoroutine(_AutoDestroy(delay));
}

Routine BallExplore::_AutoDestroy(float delay) {
    co_await WaitForSeconds(delay);
    // InfiniteRun's instance may be empty once the wait is over, hence the test; Forget comes
    // before the pool takes the object back.
    if (InfiniteRun::Instance) InfiniteRun::Instance->Forget(gameObject());
    ObjectPool::Recycle(&gameObject());
}
