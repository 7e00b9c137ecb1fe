/*
 * Sorts whatever enters the trigger by its tag: pooled road objects are dropped from the run's
 * records and recycled, note events are destroyed, and other tags are ignored. The tag selects the
 * component type that Recycle then looks for.
 */
#include "run/Collector.h"

#include "data/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "run/BallExplore.h"
#include "run/ColorBallTrap.h"
#include "run/ColorGate.h"
#include "run/GoldItem.h"
#include "run/InfiniteRun.h"
#include "run/MisteryBox.h"
#include "run/MoveBall.h"
#include "run/RunLinks.h"
#include "run/StaticBall.h"
#include "run/WhiteGate.h"

namespace {
template <class T>
void Recycle(engine::GameObject& go) {
    T* c = go.GetComponent<T>();
    if (!c) return;  // a tagged object without its component is not ours to recycle
    // With no run instance the object still goes back to its pool; just the Forget call is
    // skipped.
    if (InfiniteRun::Instance) InfiniteRun::Instance->Forget(c->gameObject());
    ObjectPool::Recycle(&go);
}
}  // namespace

void Collector::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    const std::string& tag = go.tag();
    // A new kind of pooled road object needs its own branch here, or this trigger will leave it on
    // the road.
    if (tag == "ColorGate")
        Recycle<ColorGate>(go);
    else if (tag == "WhiteGate")
        Recycle<WhiteGate>(go);
    else if (tag == "ColorTrap")
        Recycle<ColorBallTrap>(go);
    else if (tag == "StaticBall")
        Recycle<StaticBall>(go);
    else if (tag == "MoveBall")
        Recycle<MoveBall>(go);
    else if (tag == "GoldItem")
        Recycle<GoldItem>(go);
    else if (tag == "MisteryBox")
        Recycle<MisteryBox>(go);
    else if (tag == "BallExplore")
        Recycle<BallExplore>(go);
    else if (tag == "NoteEvent")
        engine::Destroy(go);
}
