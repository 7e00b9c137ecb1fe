/*
 * Writes the object's name to the log at both events.
 */
#include "data/Test.h"

#include "engine/core/Log.h"

void Test::OnEnable() {
    engine::Log("Created " + name());
}
void Test::OnDestroy() {
    engine::Log("Destroy " + name());
}
